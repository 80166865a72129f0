/*
 * Shows the model's rows as a wrapping grid of painted cards and turns mouse, key, context-menu,
 * tooltip and drop events into row-level signals for the screen. It owns the thumbnail cache and
 * the card delegate, keeps the delegate's cell size in step with the viewport width through
 * updateGrid(), and passes it the pointer position so the button underneath is highlighted.
 * Hit-testing runs AssetCardDelegate::layout() on each card's visual rectangle, so what is clicked
 * is what was painted. A click acts only when press and release land on the same part of the same
 * row.
 */
#include "AssetGridView.h"

#include "AssetCardValues.h"
#include "AssetGridModel.h"
#include "AssetThumbnails.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QToolTip>

namespace zelvo {

namespace {

// Keeps only URLs naming local files with a non-empty path; missing mime data or data without URLs
// gives an empty list, which the drag handlers refuse.
QStringList localFiles(const QMimeData* mime)
{
    QStringList paths;
    if (!mime || !mime->hasUrls())
        return paths;
    const QList<QUrl> urls = mime->urls();
    for (const QUrl& url : urls) {
        if (url.isLocalFile() && !url.toLocalFile().isEmpty())
            paths.append(url.toLocalFile());
    }
    return paths;
}

} // namespace

// The thumbnail cache is built before the delegate, which keeps a reference to it; both are
// children of the view.
AssetGridView::AssetGridView(AssetGridModel& model, QWidget* parent)
    : QListView(parent)
    , m_model(model)
    , m_thumbnails(new AssetThumbnails(this))
    , m_delegate(new AssetCardDelegate(model, *m_thumbnails, this))
{
    setObjectName(QStringLiteral("assetGrid"));
    setModel(&m_model);
    setItemDelegate(m_delegate);
    // List mode with left-to-right flow and wrapping lays the cards out as a grid; uniform item
    // sizes let the view place thousands of cards without asking each one for its size.
    setViewMode(QListView::ListMode);
    setFlow(QListView::LeftToRight);
    setWrapping(true);
    setResizeMode(QListView::Adjust);
    setMovement(QListView::Static);
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::NoSelection);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setFrameShape(QFrame::NoFrame);
    // Mouse tracking and hover give the view move events and the delegate State_MouseOver with no
    // button held.
    setMouseTracking(true);
    setAttribute(Qt::WA_Hover);
    viewport()->setAttribute(Qt::WA_Hover);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    // Files can be dropped in, but cards are never dragged out.
    setDragDropMode(QAbstractItemView::DropOnly);
    viewport()->setAutoFillBackground(false);
    setAccessibleName(tr("Assets"));
    // When a thumbnail arrives, only the cards showing that file are repainted.
    connect(m_thumbnails, &AssetThumbnails::loaded, this, [this](const QString& path) {
        const QList<int> rows = m_model.rowsWithFile(path);
        for (int row : rows)
            update(m_model.index(row));
    });
    // Run once here so the delegate and the grid have a cell size before the first resize.
    updateGrid();
}

int AssetGridView::columnsFor(int width)
{
    // Each column needs a 180-pixel card plus its 16-pixel gap, 196 pixels: 400 gives 2, 800 gives
    // 4, 980 and up give 5, and below 392 it still gives 2.
    return qBound(minColumns, width / (minCardWidth + AssetCardDelegate::gap), maxColumns);
}

void AssetGridView::updateGrid()
{
    const int width = viewport()->width();
    m_columns = columnsFor(width);
    // One pixel spare: the view wraps a row whose cells would end exactly at the viewport's edge.
    const int cellWidth = qMax((width - 1) / m_columns, 40);
    // Example: an 801-pixel viewport gives 4 columns of 200-pixel cells, 184-pixel cards and a
    // cell height of 184 + 100 + 16 = 300.
    const int cardWidth = cellWidth - AssetCardDelegate::gap;
    const QSize cell(cellWidth, cardWidth + AssetCardDelegate::textHeight + AssetCardDelegate::gap);
    // An unchanged cell returns early, so the delegate and grid size are set again only when the
    // width changes the cell.
    if (cell == gridSize())
        return;
    m_delegate->setCellSize(cell);
    setGridSize(cell);
}

void AssetGridView::resizeEvent(QResizeEvent* event)
{
    // The grid is recomputed before the base class handles the resize, so that handling sees the
    // new cell size.
    updateGrid();
    QListView::resizeEvent(event);
}

// With no card under the point it returns None and leaves *row as the caller set it; otherwise it
// sets *row and asks the delegate which part of that card's rectangle is hit.
AssetCardDelegate::Part AssetGridView::partAt(const QPoint& point, int* row) const
{
    const QModelIndex index = indexAt(point);
    if (!index.isValid())
        return AssetCardDelegate::Part::None;
    *row = index.row();
    return AssetCardDelegate::partAt(visualRect(index), point,
                                     AssetCardValues::isStoredFile(m_model.asset(index.row())));
}

// Part::None falls back to the card's centre.
QPoint AssetGridView::partCenter(int row, AssetCardDelegate::Part part) const
{
    const AssetCardDelegate::Layout parts = AssetCardDelegate::layout(visualRect(m_model.index(row)));
    switch (part) {
    case AssetCardDelegate::Part::Preview:
        return parts.preview.center();
    case AssetCardDelegate::Part::Name:
        return parts.name.center();
    case AssetCardDelegate::Part::Reveal:
        return parts.reveal.center();
    case AssetCardDelegate::Part::SaveCopy:
        return parts.saveCopy.center();
    case AssetCardDelegate::Part::Delete:
        return parts.remove.center();
    case AssetCardDelegate::Part::None:
        break;
    }
    return parts.card.center();
}

void AssetGridView::mouseMoveEvent(QMouseEvent* event)
{
    // The pointer goes to the delegate before the repaint; the whole viewport is repainted on each
    // move so a card the pointer has just left loses its highlight too.
    m_delegate->setPointer(event->position().toPoint());
    int row = -1;
    const AssetCardDelegate::Part part = partAt(event->position().toPoint(), &row);
    // The name is not clickable, so it keeps the arrow cursor like empty space.
    const bool clickable = part != AssetCardDelegate::Part::None && part != AssetCardDelegate::Part::Name;
    viewport()->setCursor(clickable ? Qt::PointingHandCursor : Qt::ArrowCursor);
    viewport()->update();
    QListView::mouseMoveEvent(event);
}

// The base class is not called, so no selection or drag starts; the pressed card becomes current
// so Enter, Delete and the menu key act on it.
void AssetGridView::mousePressEvent(QMouseEvent* event)
{
    m_pressedRow = -1;
    m_pressedPart = partAt(event->position().toPoint(), &m_pressedRow);
    if (m_pressedRow >= 0)
        setCurrentIndex(m_model.index(m_pressedRow));
    event->accept();
}

void AssetGridView::mouseReleaseEvent(QMouseEvent* event)
{
    int row = -1;
    const AssetCardDelegate::Part part = partAt(event->position().toPoint(), &row);
    // An action needs a left-button release on the same row and part as the press; pressing one
    // button and releasing over another does nothing.
    const bool same = event->button() == Qt::LeftButton && row >= 0 && row == m_pressedRow && part == m_pressedPart;
    // The press is forgotten on every release, matched or not.
    m_pressedRow = -1;
    m_pressedPart = AssetCardDelegate::Part::None;
    event->accept();
    if (!same)
        return;
    // The actions show only on hover or focus; a click lands on them only where they are drawn.
    switch (part) {
    case AssetCardDelegate::Part::Preview:
        Q_EMIT openRequested(row);
        break;
    case AssetCardDelegate::Part::Reveal:
        Q_EMIT revealRequested(row);
        break;
    case AssetCardDelegate::Part::SaveCopy:
        Q_EMIT saveCopyRequested(row);
        break;
    case AssetCardDelegate::Part::Delete:
        Q_EMIT deleteRequested(row);
        break;
    default:
        break;
    }
}

// The second press of a double click arrives here instead of in mousePressEvent, so the release
// after it finds no press and does nothing; the base class is skipped so the view adds no
// activation of its own.
void AssetGridView::mouseDoubleClickEvent(QMouseEvent* event) { event->accept(); }

void AssetGridView::keyPressEvent(QKeyEvent* event)
{
    // Return, Enter and Space open the current card and Delete asks to delete it; every other key,
    // arrows included, goes to the base class, which moves the current index.
    const QModelIndex current = currentIndex();
    if (current.isValid() &&
        (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space)) {
        Q_EMIT openRequested(current.row());
        return;
    }
    if (current.isValid() && event->key() == Qt::Key_Delete) {
        Q_EMIT deleteRequested(current.row());
        return;
    }
    QListView::keyPressEvent(event);
}

void AssetGridView::contextMenuEvent(QContextMenuEvent* event)
{
    // A mouse menu targets the card under the pointer, mapped from the view into the viewport; a
    // keyboard menu targets the current card. With no card there, no menu shows.
    const QModelIndex index =
        event->reason() == QContextMenuEvent::Mouse ? indexAt(viewport()->mapFrom(this, event->pos())) : currentIndex();
    if (!index.isValid())
        return;
    const int row = index.row();
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("assetMenu"));
    connect(menu.addAction(tr("Open")), &QAction::triggered, this, [this, row] { Q_EMIT openRequested(row); });
    // Reveal and save are offered only for stored files, as on the card.
    if (AssetCardValues::isStoredFile(m_model.asset(row))) {
        connect(menu.addAction(tr("Reveal in folder")), &QAction::triggered, this,
                [this, row] { Q_EMIT revealRequested(row); });
        connect(menu.addAction(tr("Save a copy…")), &QAction::triggered, this,
                [this, row] { Q_EMIT saveCopyRequested(row); });
    }
    menu.addSeparator();
    connect(menu.addAction(tr("Delete")), &QAction::triggered, this, [this, row] { Q_EMIT deleteRequested(row); });
    // A keyboard menu opens at the centre of the current card, in screen coordinates.
    const QPoint at = event->reason() == QContextMenuEvent::Mouse ? event->globalPos()
                                                                  : viewport()->mapToGlobal(visualRect(index).center());
    menu.exec(at);
}

void AssetGridView::leaveEvent(QEvent* event)
{
    // (-1, -1) lies outside every card, so no button stays highlighted after the pointer leaves.
    m_delegate->setPointer({-1, -1});
    viewport()->update();
    QListView::leaveEvent(event);
}

bool AssetGridView::viewportEvent(QEvent* event)
{
    // The tip depends on the part under the pointer: the asset's name over the preview or name,
    // the action's label over a button. The event is consumed even when no tip shows, so the base
    // view never adds its own.
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        int row = -1;
        const AssetCardDelegate::Part part = partAt(help->pos(), &row);
        QString tip;
        if (part == AssetCardDelegate::Part::Preview || part == AssetCardDelegate::Part::Name)
            tip = AssetCardValues::name(m_model.asset(row));
        else if (part == AssetCardDelegate::Part::Reveal)
            tip = tr("Reveal in folder");
        else if (part == AssetCardDelegate::Part::SaveCopy)
            tip = tr("Save a copy…");
        else if (part == AssetCardDelegate::Part::Delete)
            tip = tr("Delete");
        if (tip.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), tip, viewport());
        return true;
    }
    return QListView::viewportEvent(event);
}

void AssetGridView::dragEnterEvent(QDragEnterEvent* event)
{
    // Enter and move both accept only drags carrying local files, so the drop stays allowed
    // anywhere on the viewport.
    if (!localFiles(event->mimeData()).isEmpty())
        event->acceptProposedAction();
    else
        event->ignore();
}

void AssetGridView::dragMoveEvent(QDragMoveEvent* event)
{
    if (!localFiles(event->mimeData()).isEmpty())
        event->acceptProposedAction();
    else
        event->ignore();
}

void AssetGridView::dropEvent(QDropEvent* event)
{
    const QStringList paths = localFiles(event->mimeData());
    if (paths.isEmpty()) {
        event->ignore();
        return;
    }
    // The view only passes the paths on; the screen creates the assets.
    event->acceptProposedAction();
    Q_EMIT filesDropped(paths);
}

} // namespace zelvo
