#include "Card.h"

#include "Buttons.h"
#include "IconLabel.h"
#include "StatusBadge.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace zelvo {

Card::Card(QWidget* parent)
    : QFrame(parent)
{
    build({}, {}, IconRole::Muted);
}

Card::Card(const QString& title, const QString& iconName, IconRole iconRole, QWidget* parent)
    : QFrame(parent)
{
    build(title, iconName, iconRole);
}

void Card::build(const QString& title, const QString& iconName, IconRole iconRole)
{
    setProperty("role", QStringLiteral("card"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 18, 20, 18);
    column->setSpacing(14);
    if (!title.isEmpty()) {
        m_head = new QHBoxLayout;
        m_head->setSpacing(8);
        if (!iconName.isEmpty())
            m_head->addWidget(new IconLabel(iconName, iconRole, 16, this));
        m_title = new QLabel(title, this);
        m_title->setProperty("role", QStringLiteral("cardTitle"));
        m_head->addWidget(m_title);
        m_head->addStretch(1);
        m_count = new StatusBadge(QString(), {}, this);
        m_count->setObjectName(QStringLiteral("cardCount"));
        m_count->hide();
        m_head->addWidget(m_count);
        column->addLayout(m_head);
        setAccessibleName(title);
    }
    m_body = new QVBoxLayout;
    m_body->setSpacing(6);
    column->addLayout(m_body, 1);
}

void Card::setCount(int count)
{
    if (!m_count)
        return;
    m_count->setLabel(QString::number(count));
    m_count->show();
}

void Card::addHeadAction(QWidget* action)
{
    if (m_head)
        m_head->addWidget(action);
}

EmptyState::EmptyState(const QString& iconName, const QString& title, const QString& description, QWidget* parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("emptyState"));
    setProperty("role", QStringLiteral("emptyState"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 36, 24, 36);
    column->setSpacing(8);
    // The content stays together in the middle however tall the panel is stretched.
    column->addStretch(1);
    auto* icon = new IconLabel(iconName, IconRole::Muted, 36, this);
    column->addWidget(icon, 0, Qt::AlignHCenter);
    column->addSpacing(4);
    auto* heading = new QLabel(title, this);
    heading->setObjectName(QStringLiteral("emptyTitle"));
    heading->setProperty("role", QStringLiteral("emptyTitle"));
    heading->setAlignment(Qt::AlignCenter);
    column->addWidget(heading);
    if (!description.isEmpty()) {
        // The description spans the panel's width and keeps its lines narrower by its side margins: a wrapped
        // label that the layout aligns (or caps below the width it measures at) gets the height of fewer lines than
        // it then shows, and its last line is cut.
        m_description = new QLabel(description, this);
        m_description->setObjectName(QStringLiteral("emptyDescription"));
        m_description->setProperty("role", QStringLiteral("muted"));
        m_description->setAlignment(Qt::AlignCenter);
        m_description->setWordWrap(true);
        column->addWidget(m_description);
    }
    column->addStretch(1);
    setAccessibleName(title);
}

void EmptyState::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    fitDescription();
}

void EmptyState::fitDescription()
{
    if (!m_description)
        return;
    const QMargins outer = layout()->contentsMargins();
    const int room = contentsRect().width() - outer.left() - outer.right();
    const int side = std::max(0, (room - descriptionWidth) / 2);
    if (m_description->contentsMargins().left() != side)
        m_description->setContentsMargins(side, 0, side, 0);
    // Layouts around the panel (a stack of pages, a scrolling page) ask for its size hint, not its height for this
    // width; as its minimum, the height its wrapped lines need here holds with any of them.
    const int needed = layout()->totalHeightForWidth(width());
    if (needed > 0 && minimumHeight() != needed)
        setMinimumHeight(needed);
}

QPushButton* EmptyState::addAction(const QString& text)
{
    auto* button = makeButton(text, ButtonVariant::Primary, this);
    button->setObjectName(QStringLiteral("emptyStateAction"));
    button->setIcon(Icons::icon(IconName::Plus, IconRole::PrimaryForeground));
    // Above the closing stretch, right below the text.
    auto* column = static_cast<QVBoxLayout*>(layout());
    column->insertSpacing(column->count() - 1, 8);
    column->insertWidget(column->count() - 1, button, 0, Qt::AlignHCenter);
    return button;
}

} // namespace zelvo
