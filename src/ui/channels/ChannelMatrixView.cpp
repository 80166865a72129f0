/*
 * Draws and drives the product × channel table. The view fixes every section size, lays a
 * "Product" label over the header corner, and gives painting to two helpers: ProductHeader draws
 * each product as a coloured dot and its name, and ChannelCellDelegate draws each cell by the
 * state the model reports under StateRole. cellColors turns that state into colours from the
 * current theme palette, and the legend swatches call it too, so cells and legend match. Return,
 * Enter, Space and left-button releases all go through open, which emits cellOpened only for a
 * valid cell whose state is not None. The model must be set through setMatrixModel, because open
 * reads cells from m_model, not from model().
 */
#include "ChannelMatrixView.h"

#include "ChannelMatrixModel.h"
#include "ui/theme/ThemeManager.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

namespace zelvo {

// Active and Idle get translucent tints of the success and warning colours, with a fainter fill
// (alpha 40 or 45) and a stronger border (110 or 120). None, and any int that is not a known
// state, falls to the default branch: a transparent fill and a dashed palette border.
CellColors cellColors(int state)
{
    const ThemePalette& palette = ThemeManager::currentPalette();
    // The colour is taken by value, so setting its alpha changes only the copy and leaves the
    // palette entry as it was.
    const auto tint = [](QColor color, int alpha) {
        color.setAlpha(alpha);
        return color;
    };
    switch (ChannelCellState(state)) {
    case ChannelCellState::Active:
        return {tint(palette.success, 40), tint(palette.success, 110), false};
    case ChannelCellState::Idle:
        return {tint(palette.warning, 45), tint(palette.warning, 120), false};
    case ChannelCellState::None:
    default:
        return {Qt::transparent, palette.border, true};
    }
}

// Fixed resize modes make every cell cellWidth × cellHeight (112 × 58) and the product column
// productWidth (200) wide. ChannelsScreen relies on cellHeight when it sizes this view.
ChannelMatrixView::ChannelMatrixView(QWidget* parent)
    : QTableView(parent)
{
    setObjectName(QStringLiteral("channelMatrix"));
    setAccessibleName(tr("Channel matrix"));
    setVerticalHeader(new ProductHeader(this));
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(cellHeight);
    verticalHeader()->setFixedWidth(productWidth);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setDefaultSectionSize(cellWidth);
    horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setMinimumSectionSize(60);
    // The delegate paints the whole cell, including the focus ring, so the grid is switched off.
    setItemDelegate(new ChannelCellDelegate(this));
    setShowGrid(false);
    // With no selection and no editing, the only marked cell is the current one, which the
    // delegate rings while the view has focus.
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setCornerButtonEnabled(false);
    // Tab moves focus out of the table instead of stepping between cells; the arrow keys still
    // move the current cell.
    setTabKeyNavigation(false);
    // The built-in corner button is disabled, and this label takes its place over the corner. It
    // ignores the mouse so clicks reach whatever lies beneath it.
    m_corner = new QLabel(tr("Product"), this);
    m_corner->setObjectName(QStringLiteral("matrixCorner"));
    m_corner->setProperty("role", QStringLiteral("small"));
    m_corner->setContentsMargins(12, 0, 0, 0);
    m_corner->setAttribute(Qt::WA_TransparentForMouseEvents);
}

// m_model is stored before setModel so that open can read cells. The corner is placed again
// because the header sizes can change once the model supplies its headers.
void ChannelMatrixView::setMatrixModel(ChannelMatrixModel* model)
{
    m_model = model;
    setModel(model);
    placeCorner();
}

// The base class runs first, so the headers already have their new geometry when the corner is
// placed.
void ChannelMatrixView::resizeEvent(QResizeEvent* event)
{
    QTableView::resizeEvent(event);
    placeCorner();
}

void ChannelMatrixView::placeCorner()
{
    // The corner above the product names holds the column's heading.
    m_corner->setGeometry(frameWidth(), frameWidth(), verticalHeader()->width(), horizontalHeader()->height());
    m_corner->raise();
}

// Does nothing without a model or for an invalid index, such as a click below the last row. It
// also ignores a cell whose state is None.
void ChannelMatrixView::open(const QModelIndex& index)
{
    if (!m_model || !index.isValid())
        return;
    const ChannelMatrixRow* row = m_model->cell(index);
    if (row && channelCellState(*row) != ChannelCellState::None)
        Q_EMIT cellOpened(index.row(), index.column());
}

// The three open keys are consumed here. All other keys, the arrows included, reach QTableView's
// handling.
void ChannelMatrixView::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        open(currentIndex());
        return;
    default:
        QTableView::keyPressEvent(event);
    }
}

// The base handler runs first and moves the current cell. The cell opened is the one under the
// release point, so a press in one cell and a release in another opens the second. Other mouse
// buttons open nothing.
void ChannelMatrixView::mouseReleaseEvent(QMouseEvent* event)
{
    QTableView::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton)
        open(indexAt(event->position().toPoint()));
}

// The sections do not respond to clicks and are not highlighted, since rows are not selectable.
ProductHeader::ProductHeader(QWidget* parent)
    : QHeaderView(Qt::Vertical, parent)
{
    setObjectName(QStringLiteral("productHeader"));
    setSectionsClickable(false);
    setHighlightSections(false);
}

// Paints the section itself rather than through the style. It fills the background, draws a border
// on the right edge, then a dot of radius 4.5 centred 17 px from the left and the name from 30 px
// to 8 px short of the right edge. In a 200 px section the name gets 162 px and is cut with an
// ellipsis beyond that. save and restore keep pen, brush and font changes out of other sections.
void ProductHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    const ThemePalette& palette = ThemeManager::currentPalette();
    painter->save();
    painter->fillRect(rect, palette.background);
    painter->setPen(palette.border);
    painter->drawLine(rect.topRight(), rect.bottomRight());
    painter->setRenderHint(QPainter::Antialiasing);
    const QColor color = model()->headerData(logicalIndex, Qt::Vertical, ChannelMatrixModel::ColorRole).value<QColor>();
    const QString name = model()->headerData(logicalIndex, Qt::Vertical, Qt::DisplayRole).toString();
    painter->setPen(Qt::NoPen);
    painter->setBrush(color);
    painter->drawEllipse(QPointF(rect.left() + 17, rect.center().y() + 0.5), 4.5, 4.5);
    QFont bold = font();
    bold.setWeight(QFont::Medium);
    painter->setFont(bold);
    painter->setPen(palette.foreground);
    const QRect text = rect.adjusted(30, 0, -8, 0);
    painter->drawText(text, Qt::AlignLeft | Qt::AlignVCenter,
                      QFontMetrics(bold).elidedText(name, Qt::ElideRight, text.width()));
    painter->restore();
}

// The cell is drawn 4 px inside its section, so a 112 × 58 section gives a 104 × 50 rounded box.
// The focus ring is drawn 2 px outside that box. A None cell shows its display text centred in
// muted colour. Any other cell shows the text in DemiBold above an 11 px muted "open", and the two
// lines are centred as one block. For example, heights of 17 and 14 make a 31 px block that starts
// 15.5 px above the cell centre.
void ChannelCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const ThemePalette& palette = ThemeManager::currentPalette();
    const int state = index.data(ChannelMatrixModel::StateRole).toInt();
    const CellColors colors = cellColors(state);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QRectF cell = QRectF(option.rect).adjusted(4, 4, -4, -4);
    QPen border(colors.border, 1);
    if (colors.dashed)
        border.setStyle(Qt::DashLine);
    painter->setPen(border);
    painter->setBrush(colors.fill);
    painter->drawRoundedRect(cell, 8, 8);
    // When the cell is painted outside a view, the cast gives null and no ring is drawn.
    const auto* view = qobject_cast<const QAbstractItemView*>(option.widget);
    if (view && view->hasFocus() && view->currentIndex() == index) {
        painter->setPen(QPen(palette.ring, 2));
        painter->setBrush(Qt::NoBrush);
        painter->drawRoundedRect(cell.adjusted(-2, -2, 2, 2), 9, 9);
    }
    const QString text = index.data(Qt::DisplayRole).toString();
    if (ChannelCellState(state) == ChannelCellState::None) {
        painter->setPen(palette.mutedForeground);
        painter->drawText(cell, Qt::AlignCenter, text);
    } else {
        QFont bold = option.font;
        bold.setWeight(QFont::DemiBold);
        painter->setFont(bold);
        painter->setPen(palette.foreground);
        const QFontMetrics metrics(bold);
        QFont small = option.font;
        small.setPixelSize(11);
        const QFontMetrics smallMetrics(small);
        const double total = metrics.height() + smallMetrics.height();
        const double top = cell.center().y() - total / 2;
        painter->drawText(QRectF(cell.left(), top, cell.width(), metrics.height()), Qt::AlignCenter, text);
        painter->setFont(small);
        painter->setPen(palette.mutedForeground);
        painter->drawText(QRectF(cell.left(), top + metrics.height(), cell.width(), smallMetrics.height()),
                          Qt::AlignCenter, tr("open"));
    }
    painter->restore();
}

} // namespace zelvo
