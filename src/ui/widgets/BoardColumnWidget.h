#pragma once

#include "StatusBoard.h"

#include <QAbstractListModel>

#include <optional>

class QLabel;
class QListView;

namespace zelvo {

// The items of one board column.
class BoardModel final : public QAbstractListModel {
public:
    static constexpr int IdRole = Qt::UserRole + 1;

    explicit BoardModel(const BoardCardRenderer& renderer)
        : m_renderer(renderer)
    {}

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    void setItems(QList<BoardItem> items);
    const BoardItem& item(int row) const { return m_items.at(row); }
    const QList<BoardItem>& items() const { return m_items; }
    // How to move a card from the keyboard: its accessible description and the end of its tooltip.
    static QString moveHint();

private:
    const BoardCardRenderer& m_renderer;
    QList<BoardItem> m_items;
};

// One column of the board: its head (dot, label, count) and its drop area, a list of cards drawn by one
// delegate. Every card of a column has the same height (the tallest the renderer asks for), so a column of
// any length lays out at once and its cards never overlap.
class BoardColumnWidget final : public QWidget {
public:
    // The gap between two cards, at the current density.
    static int cardGap();
    static constexpr int listPadding = 8;

    BoardColumnWidget(const BoardColumn& column, StatusBoard& board, const BoardCardRenderer& renderer,
                      QWidget* parent);

    void setItems(QList<BoardItem> items);
    // The head's number: the column's total when it holds only its first items; none: its number of cards.
    void setTotal(std::optional<qint64> total);
    qint64 total() const { return m_total.value_or(count()); }
    void setHovered(bool hovered);

    const BoardColumn& column() const { return m_column; }
    QListView* list() const { return m_list; }

protected:
    void changeEvent(QEvent* event) override;

public:
    const BoardModel& model() const { return m_model; }
    int count() const { return m_model.rowCount(); }
    int cardHeight() const { return m_cardHeight; }
    int cardWidth() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    BoardColumn m_column;
    const BoardCardRenderer& m_renderer;
    BoardModel m_model;
    QListView* m_list;
    QLabel* m_count;
    std::optional<qint64> m_total;
    int m_cardHeight = 40;
    bool m_hovered = false;
};

} // namespace zelvo
