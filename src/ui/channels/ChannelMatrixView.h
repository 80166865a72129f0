#pragma once

#include <QHeaderView>
#include <QStyledItemDelegate>
#include <QTableView>

class QLabel;

namespace zelvo {

class ChannelMatrixModel;

// The product × channel table. The product column is the vertical header, so it stays in place when the table
// scrolls sideways; the channel names head the columns. Arrow keys move between cells; Enter, Space or a click
// opens a cell that has tasks.
class ChannelMatrixView : public QTableView {
    Q_OBJECT

public:
    static constexpr int cellWidth = 112;
    static constexpr int cellHeight = 58;
    static constexpr int productWidth = 200;

    explicit ChannelMatrixView(QWidget* parent = nullptr);

    void setMatrixModel(ChannelMatrixModel* model);
    ChannelMatrixModel* matrixModel() const { return m_model; }
    // The rectangle of a cell in viewport coordinates (tests click there).
    QRect cellRect(int row, int column) const { return visualRect(model()->index(row, column)); }

Q_SIGNALS:
    // A cell with tasks was chosen.
    void cellOpened(int row, int column);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void open(const QModelIndex& index);
    void placeCorner();

    ChannelMatrixModel* m_model = nullptr;
    QLabel* m_corner;
};

// The product names at the left: a dot in the product's colour and the name.
class ProductHeader : public QHeaderView {
    Q_OBJECT

public:
    explicit ProductHeader(QWidget* parent = nullptr);

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
};

// A matrix cell in its state: untouched (dashed, muted "—"), idle (warning tint) or active (success tint), the
// latter two with "open/total" over the word "open".
class ChannelCellDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

// The fill and border of a cell state (also the legend's swatches).
struct CellColors {
    QColor fill;
    QColor border;
    bool dashed = false;
};
CellColors cellColors(int state);

} // namespace zelvo
