#include "StatusBoard.h"

#include "ui/theme/Density.h"
#include "ui/theme/ThemeManager.h"

#include <QAbstractListModel>
#include <QApplication>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <cmath>

namespace zelvo {

// The items of one column.
class BoardModel final : public QAbstractListModel {
public:
    static constexpr int IdRole = Qt::UserRole + 1;

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(m_items.size()); }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid() || index.row() >= m_items.size())
            return {};
        if (role == IdRole)
            return m_items[index.row()].id;
        if (role == Qt::AccessibleTextRole || role == Qt::DisplayRole)
            return m_items[index.row()].data.toMap().value(QStringLiteral("title"), m_items[index.row()].id);
        return {};
    }
    void setItems(QList<BoardItem> items)
    {
        beginResetModel();
        m_items = std::move(items);
        endResetModel();
    }
    const BoardItem& item(int row) const { return m_items.at(row); }

private:
    QList<BoardItem> m_items;
};

namespace {

class BoardCardDelegate final : public QStyledItemDelegate {
public:
    BoardCardDelegate(const StatusBoard& board, const BoardModel& model, const BoardCardRenderer& renderer,
                      QObject* parent)
        : QStyledItemDelegate(parent)
        , m_board(board)
        , m_model(model)
        , m_renderer(renderer)
    {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const int width = option.rect.width() > 0 ? option.rect.width() : StatusBoard::columnWidth - 24;
        return {width, m_renderer.heightFor(m_model.item(index.row()), width) + density::metrics().boardCardGap};
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const BoardItem& item = m_model.item(index.row());
        painter->save();
        if (item.id == m_board.draggingId())
            painter->setOpacity(0.3);
        const QRect card = option.rect.adjusted(0, 0, 0, -density::metrics().boardCardGap);
        m_renderer.paint(painter, card, item, option.state & QStyle::State_MouseOver);
        if (option.state & QStyle::State_HasFocus && option.state & QStyle::State_Selected) {
            painter->setRenderHint(QPainter::Antialiasing);
            painter->setPen(QPen(ThemeManager::currentPalette().ring, 2));
            painter->setBrush(Qt::NoBrush);
            painter->drawRoundedRect(QRectF(card).adjusted(1, 1, -1, -1), 8, 8);
        }
        painter->restore();
    }

private:
    const StatusBoard& m_board;
    const BoardModel& m_model;
    const BoardCardRenderer& m_renderer;
};

} // namespace

// One column: its head and its drop area (a list of cards).
class BoardColumnWidget final : public QWidget {
public:
    BoardColumnWidget(const BoardColumn& column, StatusBoard& board, const BoardCardRenderer& renderer)
        : QWidget(&board)
        , m_column(column)
    {
        setObjectName(QStringLiteral("boardColumn_") + column.status);
        setFixedWidth(StatusBoard::columnWidth);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(8);

        auto* head = new QWidget(this);
        auto* headRow = new QHBoxLayout(head);
        headRow->setContentsMargins(4, 0, 4, 0);
        headRow->setSpacing(8);
        m_dot = new QLabel(head);
        m_dot->setFixedSize(8, 8);
        m_dot->setStyleSheet(QStringLiteral("background: %1; border-radius: 4px;").arg(column.dot.name()));
        auto* label = new QLabel(column.label, head);
        QFont bold = label->font();
        bold.setWeight(QFont::DemiBold);
        label->setFont(bold);
        m_count = new QLabel(QStringLiteral("0"), head);
        m_count->setObjectName(QStringLiteral("columnCount"));
        m_count->setProperty("role", QStringLiteral("muted"));
        headRow->addWidget(m_dot);
        headRow->addWidget(label);
        headRow->addStretch(1);
        headRow->addWidget(m_count);
        layout->addWidget(head);

        m_list = new QListView(this);
        m_list->setObjectName(QStringLiteral("boardList_") + column.status);
        m_list->setAccessibleName(column.label);
        m_list->setModel(&m_model);
        m_list->setItemDelegate(new BoardCardDelegate(board, m_model, renderer, m_list));
        m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
        m_list->setMouseTracking(true);
        m_list->setSelectionMode(QAbstractItemView::SingleSelection);
        m_list->setMinimumHeight(StatusBoard::minimumDropHeight);
        m_list->setFrameShape(QFrame::NoFrame);
        m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_list->viewport()->setAutoFillBackground(false);
        m_list->setStyleSheet(QStringLiteral("QListView { background: transparent; border: none; padding: 8px; }"));
        m_list->viewport()->installEventFilter(&board);
        m_list->installEventFilter(&board);
        layout->addWidget(m_list, 1);
    }

    void setItems(QList<BoardItem> items)
    {
        m_count->setText(QString::number(items.size()));
        m_model.setItems(std::move(items));
    }

    void changeEvent(QEvent* event) override
    {
        // A density change re-polishes the board: the cards take their new spacing.
        if (event->type() == QEvent::StyleChange)
            m_list->doItemsLayout();
        QWidget::changeEvent(event);
    }

    void setHovered(bool hovered)
    {
        m_hovered = hovered;
        update();
    }

    const BoardColumn& column() const { return m_column; }
    QListView* list() const { return m_list; }
    const BoardModel& model() const { return m_model; }
    int count() const { return m_model.rowCount(); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const ThemePalette& palette = ThemeManager::currentPalette();
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QColor fill = m_hovered ? palette.accent : palette.muted;
        if (!m_hovered)
            fill.setAlphaF(0.6f);
        painter.setPen(m_hovered ? QPen(palette.primary, 1, Qt::DashLine) : Qt::NoPen);
        painter.setBrush(fill);
        painter.drawRoundedRect(QRectF(m_list->geometry()).adjusted(0.5, 0.5, -0.5, -0.5), themeRadius, themeRadius);
    }

private:
    BoardColumn m_column;
    BoardModel m_model;
    QListView* m_list;
    QLabel* m_dot;
    QLabel* m_count;
    bool m_hovered = false;
};

StatusBoard::StatusBoard(QList<BoardColumn> columns, std::shared_ptr<BoardCardRenderer> renderer, QWidget* parent)
    : QWidget(parent)
    , m_columns(std::move(columns))
    , m_renderer(std::move(renderer))
{
    setObjectName(QStringLiteral("statusBoard"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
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
        auto* widget = new BoardColumnWidget(column, *this, *m_renderer);
        widget->setParent(strip);
        row->addWidget(widget);
        m_columnWidgets.append(widget);
    }
    row->addStretch(1);
    m_scroll->setWidget(strip);
    outer->addWidget(m_scroll);
}

StatusBoard::~StatusBoard() { delete m_preview; }

void StatusBoard::setItems(const QList<BoardItem>& items)
{
    m_items = items;
    for (BoardColumnWidget* column : std::as_const(m_columnWidgets)) {
        QList<BoardItem> inColumn;
        for (const BoardItem& item : items) {
            if (item.status == column->column().status)
                inColumn.append(item);
        }
        column->setItems(std::move(inColumn));
    }
}

int StatusBoard::countIn(int column) const { return m_columnWidgets.at(column)->count(); }

QListView* StatusBoard::columnList(int column) const { return m_columnWidgets.at(column)->list(); }

QWidget* StatusBoard::dropArea(int column) const { return m_columnWidgets.at(column)->list()->viewport(); }

const BoardItem* StatusBoard::findItem(const QString& id) const
{
    for (const BoardItem& item : m_items) {
        if (item.id == id)
            return &item;
    }
    return nullptr;
}

int StatusBoard::columnIndexOf(const QObject* object) const
{
    for (int i = 0; i < m_columnWidgets.size(); ++i) {
        if (m_columnWidgets[i]->list() == object || m_columnWidgets[i]->list()->viewport() == object)
            return i;
    }
    return -1;
}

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
    const int column = columnIndexOf(watched);
    if (column < 0)
        return QWidget::eventFilter(watched, event);
    QListView* list = m_columnWidgets[column]->list();

    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton || watched != list->viewport())
            break;
        const QModelIndex index = list->indexAt(mouse->position().toPoint());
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
        if (isDragging() && key->key() == Qt::Key_Escape) {
            m_pressedId.clear();
            finishDrag(QCursor::pos(), true);
            return true;
        }
        const QModelIndex current = list->currentIndex();
        if (!current.isValid() || watched != list)
            break;
        const QString id = current.data(BoardModel::IdRole).toString();
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Space) {
            Q_EMIT cardClicked(id);
            return true;
        }
        if (key->modifiers() & Qt::ControlModifier && (key->key() == Qt::Key_Left || key->key() == Qt::Key_Right)) {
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

    // The copy that follows the pointer: the card drawn once, lifted by a stronger shadow.
    const int width = columnWidth - 16;
    const int height = m_renderer->heightFor(*item, width);
    QPixmap image(QSize(width, height) * devicePixelRatioF());
    image.setDevicePixelRatio(devicePixelRatioF());
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    m_renderer->paint(&painter, QRect(0, 0, width, height), *item, true);
    painter.end();

    auto* preview = new QLabel(window());
    preview->setObjectName(QStringLiteral("boardDragPreview"));
    preview->setPixmap(image);
    preview->setFixedSize(width, height);
    preview->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* shadow = new QGraphicsDropShadowEffect(preview);
    shadow->setBlurRadius(24);
    shadow->setOffset(0, 8);
    shadow->setColor(QColor(0, 0, 0, 90));
    preview->setGraphicsEffect(shadow);
    preview->show();
    preview->raise();
    m_preview = preview;
    grabKeyboard();
    for (BoardColumnWidget* column : std::as_const(m_columnWidgets))
        column->list()->viewport()->update();
    moveDrag(globalPos);
}

void StatusBoard::moveDrag(const QPoint& globalPos)
{
    if (m_preview)
        m_preview->move(m_preview->parentWidget()->mapFromGlobal(globalPos) - m_grabOffset);
    setHoveredColumn(columnAt(globalPos));
}

void StatusBoard::finishDrag(const QPoint& globalPos, bool cancelled)
{
    const QString id = m_draggingId;
    const int target = cancelled ? -1 : columnAt(globalPos);
    m_draggingId.clear();
    releaseKeyboard();
    delete m_preview;
    m_preview = nullptr;
    setHoveredColumn(-1);
    for (BoardColumnWidget* column : std::as_const(m_columnWidgets))
        column->list()->viewport()->update();
    const BoardItem* item = findItem(id);
    if (item && target >= 0 && m_columns[target].status != item->status)
        Q_EMIT moveRequested(id, m_columns[target].status);
}

void StatusBoard::setHoveredColumn(int column)
{
    if (column == m_hoveredColumn)
        return;
    if (m_hoveredColumn >= 0)
        m_columnWidgets[m_hoveredColumn]->setHovered(false);
    m_hoveredColumn = column;
    if (column >= 0)
        m_columnWidgets[column]->setHovered(true);
}

} // namespace zelvo
