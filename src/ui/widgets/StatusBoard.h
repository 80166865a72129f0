#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <memory>
#include <optional>

class QListView;
class QScrollArea;
class QTimer;

namespace zelvo {

class BoardColumnWidget;
class BoardDragPreview;

struct BoardColumn {
    QString status;
    QString label;
    QColor dot;
};

struct BoardItem {
    QString id;
    QString status;
    QVariant data; // whatever the card renderer needs
};

// Draws the cards of one board: their height for a width, and the card itself.
class BoardCardRenderer {
public:
    virtual ~BoardCardRenderer() = default;
    virtual int heightFor(const BoardItem& item, int width) const = 0;
    virtual void paint(QPainter* painter, const QRect& rect, const BoardItem& item, bool hovered) const = 0;
    // What a screen reader announces for the card (and its tooltip); empty: the item's data "title".
    virtual QString accessibleText(const BoardItem&) const { return {}; }
};

// Status columns side by side (256 px each, scrolling sideways when they do not fit), each with its dot, label and
// count, and a drop area at least 96 px high. Items stand in the column of their status, in the order given.
//
// Mouse: a press that moves less than 6 px is a click (cardClicked); moving 6 px or more starts a drag, the card
// stays in place at 30% opacity and a copy with a stronger shadow follows the pointer; the drop area under the
// pointer is tinted. Near an edge of the board, or of a column's list, the board scrolls that way while the drag
// lasts. Dropping on another column asks for the move (moveRequested); dropping on its own column, outside every
// column, or pressing Escape changes nothing.
// Keyboard: arrows move within a column, Enter opens the card, Ctrl+Left/Right move it to the neighbouring column
// (each card's tooltip and accessible description say so).
// A column may hold only the first of its items: its head then shows the total it is given, and scrolling its list
// near the end asks for more (moreWanted).
class StatusBoard : public QWidget {
    Q_OBJECT

public:
    static constexpr int columnWidth = 256;
    // How close to an edge the pointer must be during a drag for the board to scroll.
    static constexpr int autoScrollMargin = 48;
    static constexpr int dragThreshold = 6;
    static constexpr int minimumDropHeight = 96;

    StatusBoard(QList<BoardColumn> columns, std::shared_ptr<BoardCardRenderer> renderer, QWidget* parent = nullptr);
    ~StatusBoard() override;

    void setItems(const QList<BoardItem>& items);
    // Replaces one column's cards alone; the other columns keep theirs, with their scroll positions and focus.
    void setColumnItems(int column, QList<BoardItem> items);
    // The number the column's head shows: the given total, or with none the number of its cards.
    void setColumnTotal(int column, std::optional<qint64> total);

    int columnCount() const { return static_cast<int>(m_columns.size()); }
    int countIn(int column) const;
    // The number in the column's head.
    qint64 totalIn(int column) const;
    QListView* columnList(int column) const;
    QWidget* dropArea(int column) const;
    bool isDragging() const { return !m_draggingId.isEmpty(); }
    const QString& draggingId() const { return m_draggingId; }
    QWidget* dragPreview() const;
    QScrollArea* scrollArea() const { return m_scroll; }

Q_SIGNALS:
    void moveRequested(const QString& itemId, const QString& newStatus);
    void cardClicked(const QString& itemId);
    // The column's list was scrolled to within a screenful of its last card.
    void moreWanted(const QString& status);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    int columnIndexOf(const QObject* viewport) const;
    int columnAt(const QPoint& globalPos) const;
    void startDrag(const QPoint& globalPos);
    void moveDrag(const QPoint& globalPos);
    void finishDrag(const QPoint& globalPos, bool cancelled);
    void setHoveredColumn(int column);
    void autoScroll();
    const BoardItem* findItem(const QString& id) const;

    QList<BoardColumn> m_columns;
    std::shared_ptr<BoardCardRenderer> m_renderer;
    QList<BoardColumnWidget*> m_columnWidgets;
    QScrollArea* m_scroll = nullptr;

    QString m_pressedId;
    QPoint m_pressPos;
    QPoint m_grabOffset;
    QString m_draggingId;
    BoardDragPreview* m_preview = nullptr;
    int m_hoveredColumn = -1;
    QPoint m_dragPos; // global, the pointer's last position during a drag
    QTimer* m_autoScroll = nullptr;
};

} // namespace zelvo
