/*
 * A clickable card frame showing an avatar, a name row with optional badges, an optional subtitle
 * and a description clamped to two lines. ClampedText draws text in a fixed number of lines and
 * elides the last one. Every child ignores the mouse so the card itself gets clicks; a left-button
 * release inside the card, or Return, Enter or Space, emits activated. The card paints its own
 * background, using the accent colour while hovered and a 2 px ring-coloured border while focused.
 */
#include "RecordCard.h"

#include "ui/theme/ThemeManager.h"
#include "ui/widgets/ElidedLabel.h"
#include "ui/widgets/RecordAvatar.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QTextLayout>
#include <QVBoxLayout>

namespace zelvo {

RecordCard::RecordCard(const Content& content, bool compact, QWidget* parent)
    : QFrame(parent)
    , m_content(content)
{
    setObjectName(QStringLiteral("recordCard"));
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(content.name);
    setAccessibleDescription(content.subtitle);
    auto* row = new QHBoxLayout(this);
    // Compact cards use 14/12 px margins; full cards use 18/16 px.
    row->setContentsMargins(compact ? 14 : 18, compact ? 12 : 16, compact ? 14 : 18, compact ? 12 : 16);
    row->setSpacing(12);
    auto* avatar = new RecordAvatar(compact ? AvatarSize::Small : AvatarSize::Medium, this);
    avatar->setRecord(content.name, content.color, content.logoPath);
    avatar->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(avatar, 0, Qt::AlignTop);
    auto* column = new QVBoxLayout;
    column->setSpacing(3);
    m_nameRow = new QHBoxLayout;
    m_nameRow->setSpacing(8);
    auto* name = new ElidedLabel(content.name, this);
    name->setObjectName(QStringLiteral("cardName"));
    QFont bold = name->font();
    bold.setWeight(QFont::DemiBold);
    name->setFont(bold);
    m_nameRow->addWidget(name, 1);
    column->addLayout(m_nameRow);
    // The subtitle and description widgets are created only when their text is non-empty, so empty
    // ones take no space.
    if (!content.subtitle.isEmpty()) {
        auto* subtitle = new ElidedLabel(content.subtitle, this);
        subtitle->setObjectName(QStringLiteral("cardSubtitle"));
        subtitle->setProperty("role", QStringLiteral("small"));
        column->addWidget(subtitle);
    }
    if (!content.description.isEmpty()) {
        auto* description = new ClampedText(content.description, 2, this);
        description->setObjectName(QStringLiteral("cardDescription"));
        column->addSpacing(4);
        column->addWidget(description);
    }
    column->addStretch(1);
    row->addLayout(column, 1);
    // Each child that exists at this point ignores mouse events, so presses and releases reach the
    // card. Badges added later get the same attribute in addBadge.
    for (QWidget* child : findChildren<QWidget*>())
        child->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void RecordCard::addBadge(QWidget* badge)
{
    badge->setParent(this);
    badge->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_nameRow->addWidget(badge, 0, Qt::AlignVCenter);
}

void RecordCard::mouseReleaseEvent(QMouseEvent* event)
{
    QFrame::mouseReleaseEvent(event);
    // activated fires only when the release lands inside the card, so pressing and dragging off
    // the card does not activate it.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT activated();
}

void RecordCard::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        // Return, Enter and Space are consumed here and not passed on to QFrame.
        Q_EMIT activated();
        return;
    default:
        QFrame::keyPressEvent(event);
    }
}

void RecordCard::enterEvent(QEnterEvent* event)
{
    m_hovered = true;
    update();
    QFrame::enterEvent(event);
}

void RecordCard::leaveEvent(QEvent* event)
{
    m_hovered = false;
    update();
    QFrame::leaveEvent(event);
}

void RecordCard::paintEvent(QPaintEvent*)
{
    const ThemePalette& palette = ThemeManager::currentPalette();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset keeps the 1 px line sharp. With focus, a further 0.5 px inset keeps the
    // 2 px pen inside the widget.
    const QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setBrush(m_hovered ? palette.accent : palette.card);
    painter.setPen(QPen(hasFocus() ? palette.ring : palette.border, hasFocus() ? 2 : 1));
    painter.drawRoundedRect(
        frame.adjusted(hasFocus() ? 0.5 : 0, hasFocus() ? 0.5 : 0, hasFocus() ? -0.5 : 0, hasFocus() ? -0.5 : 0), 10,
        10);
}

ClampedText::ClampedText(const QString& text, int lines, QWidget* parent)
    : QWidget(parent)
    , m_text(QString(text).replace(u'\n', u' '))
    , m_lines(lines)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setAccessibleName(text);
    QFont small = font();
    small.setPixelSize(13);
    setFont(small);
}

int ClampedText::heightForWidth(int width) const
{
    // Lays the text out at the given width and counts lines up to m_lines. The height is at least
    // one line spacing: text that needs 3 lines with m_lines of 2 gives 2 × lineSpacing.
    QTextLayout layout(m_text, font());
    layout.beginLayout();
    int count = 0;
    while (count < m_lines) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        // The width is held at 1 or more for the layout.
        line.setLineWidth(std::max(width, 1));
        ++count;
    }
    layout.endLayout();
    return std::max(count, 1) * fontMetrics().lineSpacing();
}

// The hint assumes a width of 200 px.
QSize ClampedText::sizeHint() const { return {200, heightForWidth(200)}; }

void ClampedText::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(ThemeManager::currentPalette().mutedForeground);
    const QFontMetrics metrics = fontMetrics();
    QTextLayout layout(m_text, font());
    layout.beginLayout();
    qreal y = 0;
    for (int i = 0; i < m_lines; ++i) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width());
        const bool last = i == m_lines - 1;
        // On the last allowed line, all remaining text from that line's start is trimmed and
        // elided to the width, so any overflow ends in an ellipsis.
        const QString part = m_text.mid(line.textStart(), last ? -1 : line.textLength());
        const QString shown = last ? metrics.elidedText(part.trimmed(), Qt::ElideRight, width()) : part;
        // The text is drawn at its baseline, which is the line's top plus the font ascent.
        painter.drawText(QPointF(0, y + metrics.ascent()), shown);
        y += metrics.lineSpacing();
    }
    layout.endLayout();
}

} // namespace zelvo
