/*
 * Sizes and paints a pill badge from fixed pixel constants: an outline in the theme's border
 * colour, an optional dot, then the label. The palette is read on each paint, so the border and
 * the default text colour follow the current theme.
 */
#include "StatusBadge.h"

#include "ui/theme/ThemeManager.h"

#include <QPainter>

namespace zelvo {

namespace {
constexpr int dotSize = 6;
constexpr int paddingX = 8;
constexpr int gap = 6;
constexpr int badgeHeight = 22;
} // namespace

StatusBadge::StatusBadge(const QString& label, const QColor& dot, QWidget* parent)
    : QWidget(parent)
    , m_label(label)
    , m_dot(dot)
{
    QFont small = font();
    small.setPixelSize(12);
    small.setWeight(QFont::Medium);
    setFont(small);
    setAccessibleName(label);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void StatusBadge::setLabel(const QString& label)
{
    m_label = label;
    setAccessibleName(label);
    // The width depends on the label, so layouts are told to ask for the size again.
    updateGeometry();
    update();
}

void StatusBadge::setDotColor(const QColor& dot)
{
    m_dot = dot;
    // Whether the dot is valid adds or removes its width, so the size hint changes too.
    updateGeometry();
    update();
}

void StatusBadge::setTextColor(const QColor& color)
{
    m_text = color;
    update();
}

QSize StatusBadge::sizeHint() const
{
    const int text = fontMetrics().horizontalAdvance(m_label);
    // E.g. a label 40 pixels wide gives 56 by 22 without a dot and 68 by 22 with one.
    return {paddingX * 2 + text + (m_dot.isValid() ? dotSize + gap : 0), badgeHeight};
}

void StatusBadge::paintEvent(QPaintEvent*)
{
    const ThemePalette& palette = ThemeManager::currentPalette();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset puts the 1-pixel pen on pixel centres; a radius of half the height
    // rounds the ends into semicircles.
    const QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(palette.border, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(frame, frame.height() / 2, frame.height() / 2);

    int x = paddingX;
    if (m_dot.isValid()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_dot);
        painter.drawEllipse(QRectF(x, (height() - dotSize) / 2.0, dotSize, dotSize));
        x += dotSize + gap;
    }
    // An unset text colour falls back to the theme's foreground.
    painter.setPen(m_text.isValid() ? m_text : palette.foreground);
    painter.drawText(QRect(x, 0, width() - x, height()), Qt::AlignVCenter | Qt::AlignLeft, m_label);
}

} // namespace zelvo
