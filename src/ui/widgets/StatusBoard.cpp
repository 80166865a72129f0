/*
 * Lays out a row of status columns as a sideways-scrolling strip and runs its own mouse and
 * keyboard handling for clicking, dragging and moving cards between columns. Items are sorted into
 * BoardColumnWidget instances by status. Presses, moves, releases and keys that reach a column's
 * list or viewport pass through eventFilter. A press records the card. A move past dragThreshold
 * calls startDrag, and later moves go to moveDrag while a 16 ms timer drives autoScroll. A release
 * or Escape ends in finishDrag, which emits moveRequested only for a drop on a different column.
 * Drag state lives in m_pressedId, m_draggingId, m_preview, m_hoveredColumn and m_dragPos, and
 * isDragging() is true exactly while m_draggingId is non-empty.
 */
#include "StatusBoard.h"

#include "BoardColumnWidget.h"
#include "BoardDragPreview.h"

#include <QHBoxLayout>
#include <QHash>
#include <QKeyEvent>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace zelvo {

StatusBoard::StatusBoard(QList<BoardColumn> columns, std::shared_ptr<BoardCardRenderer> renderer, QWidget* parent)
    : QWidget(parent)
    , m_columns(std::move(columns))
    , m_renderer(std::move(renderer))
{
    setObjectName(QStringLiteral("statusBoard"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // The board scrolls only sideways; each column's list scrolls its own cards vertically, so the
    // outer vertical bar is switched off.
    m_scroll = new QScrollArea(this);
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* strip = new QWidget(m_scroll);
    strip->setObjectName(QStringLiteral("boardStrip"));
    auto* row = new QHBoxLayout(strip);
    row->setContentsMargins(0, 0, 0, 4);
    row->setSpacing(12);
    for (const BoardColumn& column : std::as_const(m_columns)) {
        // The column widget gets the board and the renderer by reference, so both must outlive it;
        // the board holds the renderer's shared_ptr for its whole life.
        auto* widget = new BoardColumnWidget(column, *this, *m_renderer, strip);
        // Stretch factor 1 shares spare width equally between columns; the trailing zero-stretch
        // item below keeps the strip left-packed.
        row->addWidget(widget, 1);
        m_columnWidgets.append(widget);
        QListView* list = widget->list();
        connect(list->verticalScrollBar(), &QScrollBar::valueChanged, this,
                [this, list, status = column.status](int value) {
                    // Fires once the scroll value is within one viewport height of the maximum.
                    // For example, with a maximum of 1000 and a 400 px viewport, every change to a
                    // value of 600 or more emits, so the signal can repeat while the user keeps
                    // scrolling near the end.
                    if (value >= list->verticalScrollBar()->maximum() - list->viewport()->height())
                        Q_EMIT moreWanted(status);
                });
    }
    row->addStretch(0);
    m_scroll->setWidget(strip);
    outer->addWidget(m_scroll);

    // Drives autoScroll at roughly 60 ticks per second. It runs only between startDrag and
    // finishDrag.
    m_autoScroll = new QTimer(this);
    m_autoScroll->setInterval(16);
    connect(m_autoScroll, &QTimer::timeout, this, &StatusBoard::autoScroll);
}

// The preview is parented to the window, not to the board, so the board deletes it itself if it is
// destroyed mid-drag.
StatusBoard::~StatusBoard() { delete m_preview; }

QWidget* StatusBoard::dragPreview() const { return m_preview; }

void StatusBoard::setItems(const QList<BoardItem>& items)
{
    // One pass sorts the items into their columns, however many there are.
    QHash<QString, qsizetype> columnOf;
    // Maps each status to its column index. If two columns share a status, insert keeps the later
    // index, so only that column receives those items.
    for (qsizetype i = 0; i < m_columns.size(); ++i)
        columnOf.insert(m_columns[i].status, i);
    QList<QList<BoardItem>> perColumn(m_columns.size());
    for (const BoardItem& item : items) {
        // Items whose status matches no column are dropped without notice. Items keep their
        // relative order within each column.
        if (const auto it = columnOf.constFind(item.status); it != columnOf.constEnd())
            perColumn[*it].append(item);
    }
    for (qsizetype i = 0; i < m_columnWidgets.size(); ++i)
        m_columnWidgets[i]->setItems(std::move(perColumn[i]));
}

void StatusBoard::setColumnItems(int column, QList<BoardItem> items)
{
    // The column index must lie in 0..columnCount()-1; the same holds for every accessor below
    // that takes a column.
    m_columnWidgets.at(column)->setItems(std::move(items));
}

void StatusBoard::setColumnTotal(int column, std::optional<qint64> total)
{
    m_columnWidgets.at(column)->setTotal(total);
}

int StatusBoard::countIn(int column) const { return m_columnWidgets.at(column)->count(); }

qint64 StatusBoard::totalIn(int column) const { return m_columnWidgets.at(column)->total(); }

QListView* StatusBoard::columnList(int column) const { return m_columnWidgets.at(column)->list(); }

QWidget* StatusBoard::dropArea(int column) const { return m_columnWidgets.at(column)->list()->viewport(); }

// Searches every column's model in order and returns a pointer into that model's storage. The
// pointer is only valid until that column's items are replaced.
const BoardItem* StatusBoard::findItem(const QString& id) const
{
    for (const BoardColumnWidget* column : m_columnWidgets) {
        for (const BoardItem& item : column->model().items()) {
            if (item.id == id)
                return &item;
        }
    }
    return nullptr;
}

// Accepts either a column's list or its viewport, because presses arrive on the viewport while key
// events arrive on the list itself.
int StatusBoard::columnIndexOf(const QObject* object) const
{
    for (int i = 0; i < m_columnWidgets.size(); ++i) {
        if (m_columnWidgets[i]->list() == object || m_columnWidgets[i]->list()->viewport() == object)
            return i;
    }
    return -1;
}

// Hit-tests only visible lists, and only the list area, not the column head. -1 means the point is
// outside every list, which finishDrag treats as no move.
int StatusBoard::columnAt(const QPoint& globalPos) const
{
    for (int i = 0; i < m_columnWidgets.size(); ++i) {
        QListView* list = m_columnWidgets[i]->list();
        if (list->isVisible() && list->rect().contains(list->mapFromGlobal(globalPos)))
            return i;
    }
    return -1;
}

bool StatusBoard::eventFilter(QObject* watched, QEvent* event)
{
    // Objects that belong to no column go straight to the base filter untouched.
    const int column = columnIndexOf(watched);
    if (column < 0)
        return QWidget::eventFilter(watched, event);
    QListView* list = m_columnWidgets[column]->list();

    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // Only presses on the viewport are taken. The press is consumed even on empty space, so
        // the list's own press handling never runs there.
        if (mouse->button() != Qt::LeftButton || watched != list->viewport())
            break;
        const QModelIndex index = list->indexAt(mouse->position().toPoint());
        // An empty id means the press missed every card; the move and release branches then let
        // events through.
        m_pressedId = index.isValid() ? index.data(BoardModel::IdRole).toString() : QString();
        m_pressPos = mouse->globalPosition().toPoint();
        if (index.isValid())
            m_grabOffset = mouse->position().toPoint() - list->visualRect(index).topLeft();
        return true;
    }
    case QEvent::MouseMove: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (!(mouse->buttons() & Qt::LeftButton) || m_pressedId.isEmpty())
            break;
        const QPoint global = mouse->globalPosition().toPoint();
        const QPoint moved = global - m_pressPos;
        // Euclidean distance from the press point. With the threshold at 6, a move of (4, 4),
        // about 5.7 px, is still a click, while (5, 4), about 6.4 px, starts the drag.
        if (!isDragging() && std::hypot(moved.x(), moved.y()) >= dragThreshold)
            startDrag(global);
        if (isDragging())
            moveDrag(global);
        return true;
    }
    case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton || m_pressedId.isEmpty())
            break;
        // Copied before clearing, because finishDrag and the click signal both run after
        // m_pressedId is reset.
        const QString pressed = m_pressedId;
        m_pressedId.clear();
        if (isDragging()) {
            finishDrag(mouse->globalPosition().toPoint(), false);
        } else {
            Q_EMIT cardClicked(pressed);
        }
        return true;
    }
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        // Escape can reach either the list or the board (after grabKeyboard). Both paths clear the
        // press and cancel with the current cursor position.
        if (isDragging() && key->key() == Qt::Key_Escape) {
            m_pressedId.clear();
            finishDrag(QCursor::pos(), true);
            return true;
        }
        const QModelIndex current = list->currentIndex();
        // Card keys are handled only on the list, which owns the current index; the viewport never
        // gets them.
        if (!current.isValid() || watched != list)
            break;
        const QString id = current.data(BoardModel::IdRole).toString();
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Space) {
            Q_EMIT cardClicked(id);
            return true;
        }
        if (key->modifiers() & Qt::ControlModifier && (key->key() == Qt::Key_Left || key->key() == Qt::Key_Right)) {
            // Ctrl+Left from column 0 gives -1 and Ctrl+Right from the last column gives
            // columnCount(). Neither emits, but the key is still consumed so the list does not
            // move its current index.
            const int target = column + (key->key() == Qt::Key_Left ? -1 : 1);
            if (target >= 0 && target < m_columnWidgets.size())
                Q_EMIT moveRequested(id, m_columns[target].status);
            return true;
        }
        break;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void StatusBoard::keyPressEvent(QKeyEvent* event)
{
    // During a drag the board holds the keyboard: Escape cancels.
    if (isDragging() && event->key() == Qt::Key_Escape) {
        m_pressedId.clear();
        finishDrag(QCursor::pos(), true);
        return;
    }
    QWidget::keyPressEvent(event);
}

void StatusBoard::startDrag(const QPoint& globalPos)
{
    const BoardItem* item = findItem(m_pressedId);
    if (!item)
        return;
    m_draggingId = item->id;

    // The copy that follows the pointer: the card drawn once, at the size it has in its column.
    int width = columnWidth - 2 * BoardColumnWidget::listPadding;
    // Fallback size used when no column shows the item's status. A matching column's actual card
    // size replaces it below, so the preview matches the card on screen.
    int height = m_renderer->heightFor(*item, width);
    for (BoardColumnWidget* column : std::as_const(m_columnWidgets)) {
        if (column->column().status == item->status) {
            width = column->cardWidth();
            height = column->cardHeight();
        }
    }
    // The pixmap is allocated in device pixels and tagged with the ratio, so on a 2x screen a
    // 232×80 card becomes a 464×160 image drawn at 232×80 logical size.
    QPixmap image(QSize(width, height) * devicePixelRatioF());
    image.setDevicePixelRatio(devicePixelRatioF());
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    m_renderer->paint(&painter, QRect(0, 0, width, height), *item, true);
    painter.end();

    // Parented to the top-level window so the preview can float over every column and over the
    // scroll area's edges.
    m_preview = new BoardDragPreview(image, window());
    m_preview->show();
    m_preview->raise();
    // Routes keys to the board for the rest of the drag so Escape works wherever focus was;
    // finishDrag releases it.
    grabKeyboard();
    // Repaints every list so each column can draw the dragged card in its dragging state.
    for (BoardColumnWidget* column : std::as_const(m_columnWidgets))
        column->list()->viewport()->update();
    // Places the preview and hover state at once, before the first timer tick or mouse move.
    moveDrag(globalPos);
    m_autoScroll->start();
}

void StatusBoard::moveDrag(const QPoint& globalPos)
{
    m_dragPos = globalPos;
    if (m_preview)
        m_preview->moveCardTo(m_preview->parentWidget()->mapFromGlobal(globalPos) - m_grabOffset);
    setHoveredColumn(columnAt(globalPos));
}

// While a card is dragged near an edge, the board (sideways) and the column under the pointer (up and down)
// scroll towards it, faster the closer the pointer is, so every column and every place in a long one is reachable.
void StatusBoard::autoScroll()
{
    if (!isDragging()) {
        // Acts as a guard in case a tick arrives after the drag has ended.
        m_autoScroll->stop();
        return;
    }
    // Scroll step per tick, with a margin of min(48, length/4). For an 800 px length, a pointer at
    // 10 gives -(48-10)/2 = -19, at 47 it gives -2 (the minimum), and at 400 it gives 0; the right
    // or bottom edge mirrors this with positive steps.
    const auto speed = [](int position, int length) {
        const int margin = std::min(autoScrollMargin, length / 4);
        if (position < margin)
            return -std::max(2, (margin - position) / 2);
        if (position > length - margin)
            return std::max(2, (position - (length - margin)) / 2);
        return 0;
    };
    bool moved = false;
    QWidget* viewport = m_scroll->viewport();
    const QPoint inBoard = viewport->mapFromGlobal(m_dragPos);
    // Sideways board scrolling happens only while the pointer is vertically inside the board's
    // viewport.
    if (inBoard.y() >= 0 && inBoard.y() < viewport->height()) {
        QScrollBar* bar = m_scroll->horizontalScrollBar();
        const int before = bar->value();
        bar->setValue(before + speed(inBoard.x(), viewport->width()));
        moved = bar->value() != before;
    }
    if (m_hoveredColumn >= 0) {
        QListView* list = m_columnWidgets[m_hoveredColumn]->list();
        const QPoint inList = list->viewport()->mapFromGlobal(m_dragPos);
        QScrollBar* bar = list->verticalScrollBar();
        const int before = bar->value();
        bar->setValue(before + speed(inList.y(), list->viewport()->height()));
        moved = moved || bar->value() != before;
    }
    // Scrolling slides content under a still pointer, so the hovered column is looked up again.
    if (moved)
        setHoveredColumn(columnAt(m_dragPos));
}

void StatusBoard::finishDrag(const QPoint& globalPos, bool cancelled)
{
    // The id and drop column are taken before state is cleared, because columnAt and the signal
    // below need them after the reset.
    const QString id = m_draggingId;
    const int target = cancelled ? -1 : columnAt(globalPos);
    m_draggingId.clear();
    m_autoScroll->stop();
    releaseKeyboard();
    delete m_preview;
    m_preview = nullptr;
    setHoveredColumn(-1);
    for (BoardColumnWidget* column : std::as_const(m_columnWidgets))
        column->list()->viewport()->update();
    // The signal is emitted last, once all drag state is cleared, so a slot that refreshes the
    // board sees no drag in progress. A drop on the card's own column, or an item gone from every
    // column, emits nothing.
    const BoardItem* item = findItem(id);
    if (item && target >= 0 && m_columns[target].status != item->status)
        Q_EMIT moveRequested(id, m_columns[target].status);
}

void StatusBoard::setHoveredColumn(int column)
{
    // Setting the same column again does nothing, so repeated calls during moves cost nothing. -1
    // clears the hover.
    if (column == m_hoveredColumn)
        return;
    if (m_hoveredColumn >= 0)
        m_columnWidgets[m_hoveredColumn]->setHovered(false);
    m_hoveredColumn = column;
    if (column >= 0)
        m_columnWidgets[column]->setHovered(true);
}

} // namespace zelvo
