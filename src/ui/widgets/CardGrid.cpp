/*
 * Lays child cards out in a QGridLayout whose column count follows the widget's width, between 1
 * and maxColumns. setCards always rebuilds the grid; resizes rebuild it only when the column count
 * changes. An empty stretching row below the cards absorbs extra height.
 */
#include "CardGrid.h"

#include <QGridLayout>
#include <QResizeEvent>

#include <algorithm>

namespace zelvo {

CardGrid::CardGrid(int maxColumns, int minCardWidth, QWidget* parent)
    : QWidget(parent)
    , m_maxColumns(maxColumns)
    , m_minCardWidth(minCardWidth)
    , m_grid(new QGridLayout(this))
{
    m_grid->setContentsMargins(0, 0, 0, 0);
    m_grid->setSpacing(16);
}

void CardGrid::setCards(const QList<QWidget*>& cards)
{
    for (QWidget* card : std::as_const(m_cards)) {
        // Old cards leave the layout and are hidden at once, but are deleted later, so one whose
        // own handler is running is not destroyed under it.
        m_grid->removeWidget(card);
        card->hide();
        card->deleteLater();
    }
    m_cards = cards;
    for (QWidget* card : cards)
        card->setParent(this);
    arrange(true);
}

void CardGrid::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    arrange(false);
}

void CardGrid::arrange(bool force)
{
    // Before the first layout the width is 0, so room for every column is assumed.
    const int available = width() > 0 ? width() : m_minCardWidth * m_maxColumns;
    const int spacing = m_grid->horizontalSpacing();
    // n cards need n·w + (n−1)·s pixels, so n = (available + s) / (w + s). For example, 700
    // pixels, a card width of 220 and spacing of 16 give 716 / 236 = 3.
    const int fit = std::max(1, (available + spacing) / (m_minCardWidth + spacing));
    const int columns = std::clamp(fit, 1, m_maxColumns);
    if (columns == m_columns && !force)
        return;
    m_columns = columns;
    for (QWidget* card : std::as_const(m_cards))
        m_grid->removeWidget(card);
    const int rows = (int(m_cards.size()) + columns - 1) / columns;
    // Stretches are cleared on every earlier row, including the old filler row, so no stretch is
    // left on a row that now holds cards.
    for (int r = 0; r <= m_lastRows; ++r)
        m_grid->setRowStretch(r, 0);
    for (int i = 0; i < m_cards.size(); ++i) {
        m_grid->addWidget(m_cards[i], i / columns, i % columns);
        m_cards[i]->show();
    }
    // Rows keep their cards' height: when the grid is given more height than its cards need, an empty row below
    // them takes it.
    m_grid->setRowStretch(rows, 1);
    m_lastRows = rows;
    // Columns beyond the current count get no stretch and collapse.
    for (int c = 0; c < m_maxColumns; ++c)
        m_grid->setColumnStretch(c, c < columns ? 1 : 0);
}

} // namespace zelvo
