/*
 * Lays out a list screen of record cards for subclasses. The constructor builds only the heading
 * and its "New" button. The subclass then adds its own widgets to column() and calls finishPage,
 * which appends the grid or empty state, both inside a failure view, and wires both create buttons
 * to one callback. showCards switches between the grid and the empty state.
 */
#include "CardGridPage.h"

#include "ui/feedback/ReadFailureView.h"
#include "ui/navigation/Router.h"
#include "ui/theme/Density.h"
#include "ui/widgets/Buttons.h"
#include "ui/widgets/Card.h"
#include "ui/widgets/CardGrid.h"
#include "ui/widgets/Icons.h"
#include "ui/widgets/PageHeading.h"

#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace zelvo {

CardGridPage::CardGridPage(AppContext& context, Router& router, const CardGridPageTexts& texts, QWidget* parent)
    : QWidget(parent)
    , m_context(context)
    , m_router(router)
{
    m_column = new QVBoxLayout(this);
    // Margins come from the density settings; the 20-pixel gap separates the heading from whatever
    // follows.
    m_column->setContentsMargins(density::pageMargins());
    m_column->setSpacing(20);
    auto* heading = new PageHeading(texts.title, texts.description, this);
    m_new = makeButton(texts.newText, ButtonVariant::Primary, heading);
    m_new->setObjectName(texts.newName);
    m_new->setIcon(Icons::icon(IconName::Plus, IconRole::PrimaryForeground));
    heading->addAction(m_new);
    m_column->addWidget(heading);
}

void CardGridPage::finishPage(const CardGridPageTexts& texts, std::function<void()> openNew)
{
    // Called once, after the subclass has added its widgets, so the cards land below them.
    m_stack = new QStackedWidget;
    // The grid is built with the arguments 3 and 260.
    m_grid = new CardGrid(3, 260, m_stack);
    m_grid->setObjectName(texts.gridName);
    m_empty = new EmptyState(texts.emptyIcon, texts.emptyTitle, texts.emptyDescription, m_stack);
    QPushButton* first = m_empty->addAction(texts.firstText);
    m_stack->addWidget(m_grid);
    m_stack->addWidget(m_empty);
    m_failure = new ReadFailureView(m_stack, this);
    m_column->addWidget(m_failure);
    // The stretch keeps the content at the top when the page is taller than it.
    m_column->addStretch(1);

    connect(m_new, &QPushButton::clicked, this, openNew);
    connect(first, &QPushButton::clicked, this, openNew);
}

void CardGridPage::showCards(const QList<QWidget*>& cards)
{
    m_grid->setCards(cards);
    // The cast gives both branches of the conditional one pointer type. An empty list shows the
    // empty state; any card shows the grid.
    m_stack->setCurrentWidget(cards.isEmpty() ? static_cast<QWidget*>(m_empty) : m_grid);
}

} // namespace zelvo
