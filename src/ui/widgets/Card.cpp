#include "Card.h"

#include "Buttons.h"
#include "IconLabel.h"
#include "StatusBadge.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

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
    column->setAlignment(Qt::AlignHCenter);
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
        auto* text = new QLabel(description, this);
        text->setObjectName(QStringLiteral("emptyDescription"));
        text->setProperty("role", QStringLiteral("muted"));
        text->setAlignment(Qt::AlignCenter);
        text->setWordWrap(true);
        text->setMaximumWidth(460);
        column->addWidget(text, 0, Qt::AlignHCenter);
    }
    column->addStretch(1);
    setAccessibleName(title);
}

void EmptyState::holdDescriptionAtFullWidth()
{
    if (auto* description = findChild<QLabel*>(QStringLiteral("emptyDescription")))
        description->setMinimumWidth(description->maximumWidth());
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
