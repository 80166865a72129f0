/*
 * Holds the model, card delegate and widget for one board column. setItems asks the renderer for
 * the tallest card, and the delegate gives that height through cardHeight as every row's size, so
 * all rows share one height. The delegate paints each card through the renderer, dims the card
 * StatusBoard is dragging and rings the focused one. StatusBoard filters the list's events and
 * calls setHovered to light up the drop area painted behind the list.
 */
#include "BoardColumnWidget.h"

#include "ListWindow.h"

#include "ui/theme/Density.h"
#include "ui/theme/ThemeManager.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace zelvo {

QString BoardModel::moveHint()
{
    // The keys the board handles in its event filter, for those who cannot drag.
    return QObject::tr("Ctrl+Right moves the card to the next column, Ctrl+Left to the previous one.");
}

// A flat list: only the invisible root has rows.
int BoardModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_items.size()); }

QVariant BoardModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_items.size())
        return {};
    const BoardItem& item = m_items[index.row()];
    switch (role) {
    case IdRole:
        return item.id;
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
    case Qt::ToolTipRole: {
        // Screen readers announce what the card says, never its id.
        const QString text = m_renderer.accessibleText(item);
        // Falls back to the item's "title" field when the renderer gives no text.
        const QString shown = text.isEmpty() ? item.data.toMap().value(QStringLiteral("title")).toString() : text;
        // Only the tooltip adds the move hint, on its own line; display and accessible text stay
        // the card's own words.
        return role == Qt::ToolTipRole ? shown + u'\n' + moveHint() : shown;
    }
    case Qt::AccessibleDescriptionRole:
        return moveHint();
    default:
        return {};
    }
}

void BoardModel::setItems(QList<BoardItem> items)
{
    // The same cards again or more of them below keep the column's scroll position and its current card.
    const qsizetype shown = m_items.size();
    // Unless continuesRows accepts the new list as going on from the shown rows, the view is
    // reset, losing its scroll position and current card.
    if (!continuesRows(m_items, items)) {
        beginResetModel();
        m_items = std::move(items);
        endResetModel();
        return;
    }
    // Only the new tail is reported as inserted: with 20 shown and 30 given, rows 20 to 29 are
    // inserted.
    if (items.size() > shown) {
        beginInsertRows({}, int(shown), int(items.size() - 1));
        m_items = std::move(items);
        endInsertRows();
    } else {
        m_items = std::move(items);
    }
    // The rows shown before are marked changed, so their cards repaint with the new data.
    Q_EMIT dataChanged(index(0), index(int(shown - 1)));
}

namespace {

class BoardCardDelegate final : public QStyledItemDelegate {
public:
    BoardCardDelegate(const StatusBoard& board, const BoardColumnWidget& column, const BoardCardRenderer& renderer,
                      QObject* parent)
        : QStyledItemDelegate(parent)
        , m_board(board)
        , m_column(column)
        , m_renderer(renderer)
    {}

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        // Every row has the same size: the column's common card height plus the gap below it,
        // which paint() leaves empty.
        return {m_column.cardWidth(), m_column.cardHeight() + BoardColumnWidget::cardGap()};
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const BoardItem& item = m_column.model().item(index.row());
        painter->save();
        // The card being dragged stays in place at 30% opacity.
        if (item.id == m_board.draggingId())
            painter->setOpacity(0.3);
        // Trims the bottom gap from sizeHint off the card's rectangle.
        const QRect card = option.rect.adjusted(0, 0, 0, -BoardColumnWidget::cardGap());
        m_renderer.paint(painter, card, item, option.state & QStyle::State_MouseOver);
        // The ring is drawn only on the focused, selected card, inset by 1 so the 2-pixel pen
        // stays inside the card.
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
    const BoardColumnWidget& m_column;
    const BoardCardRenderer& m_renderer;
};

} // namespace

BoardColumnWidget::BoardColumnWidget(const BoardColumn& column, StatusBoard& board, const BoardCardRenderer& renderer,
                                     QWidget* parent)
    : QWidget(parent)
    , m_column(column)
    , m_renderer(renderer)
    , m_model(renderer)
{
    setObjectName(QStringLiteral("boardColumn_") + column.status);
    // Every column keeps its width, so titles and chips are never cut; the board scrolls sideways instead.
    setFixedWidth(StatusBoard::columnWidth);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);

    auto* head = new QWidget(this);
    auto* headRow = new QHBoxLayout(head);
    headRow->setContentsMargins(4, 0, 4, 0);
    headRow->setSpacing(8);
    auto* dot = new QLabel(head);
    dot->setFixedSize(8, 8);
    // An 8-pixel square with a 4-pixel radius draws as a round dot in the column's colour.
    dot->setStyleSheet(QStringLiteral("background: %1; border-radius: 4px;").arg(column.dot.name()));
    auto* label = new QLabel(column.label, head);
    QFont bold = label->font();
    bold.setWeight(QFont::DemiBold);
    label->setFont(bold);
    // Shows 0 until setItems or setTotal sets the number.
    m_count = new QLabel(QStringLiteral("0"), head);
    m_count->setObjectName(QStringLiteral("columnCount"));
    m_count->setProperty("role", QStringLiteral("muted"));
    headRow->addWidget(dot);
    headRow->addWidget(label);
    headRow->addStretch(1);
    headRow->addWidget(m_count);
    layout->addWidget(head);

    m_list = new QListView(this);
    m_list->setObjectName(QStringLiteral("boardList_") + column.status);
    m_list->setAccessibleName(column.label);
    m_list->setModel(&m_model);
    // The delegate keeps references to the board, this column and the renderer; it is parented to
    // the list, a child of this widget.
    m_list->setItemDelegate(new BoardCardDelegate(board, *this, renderer, m_list));
    // Uniform sizes let the view use one size hint for every row, which matches the delegate.
    m_list->setUniformItemSizes(true);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_list->setMouseTracking(true);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setMinimumHeight(StatusBoard::minimumDropHeight);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The viewport is left unfilled so the rounded fill from paintEvent shows behind the cards.
    m_list->viewport()->setAutoFillBackground(false);
    m_list->setStyleSheet(
        QStringLiteral("QListView { background: transparent; border: none; padding: %1px; }").arg(listPadding));
    // The board filters events of both the viewport and the list; by moveHint, it handles
    // Ctrl+Left and Ctrl+Right there.
    m_list->viewport()->installEventFilter(&board);
    m_list->installEventFilter(&board);
    layout->addWidget(m_list, 1);
}

// The viewport's width, never below 40 pixels, for instance before the list is laid out.
int BoardColumnWidget::cardWidth() const { return std::max(40, m_list->viewport()->width()); }

int BoardColumnWidget::cardGap() { return density::metrics().boardCardGap; }

void BoardColumnWidget::changeEvent(QEvent* event)
{
    // A density change re-polishes the board: the cards take their new spacing.
    if (event->type() == QEvent::StyleChange)
        m_list->doItemsLayout();
    QWidget::changeEvent(event);
}

void BoardColumnWidget::setTotal(std::optional<qint64> total)
{
    m_total = total;
    // total() falls back to the number of cards when no total is set.
    m_count->setText(QString::number(this->total()));
}

void BoardColumnWidget::setItems(QList<BoardItem> items)
{
    // Heights are measured at the narrowest the cards get, beside the list's scroll bar: a title that wraps onto a
    // second line there still has room, and nothing is drawn past the card's border.
    const int width = StatusBoard::columnWidth - 2 * listPadding - m_list->verticalScrollBar()->sizeHint().width();
    int height = 0;
    for (const BoardItem& item : std::as_const(items))
        height = std::max(height, m_renderer.heightFor(item, width));
    const int before = m_cardHeight;
    // At least 24 pixels, even when the list is empty or every card is shorter.
    m_cardHeight = std::max(height, 24);
    m_model.setItems(std::move(items));
    // Cards kept in place take a new common height only through a fresh layout.
    if (m_cardHeight != before)
        m_list->doItemsLayout();
    // Refreshes the number, which follows the card count when no total is set.
    m_count->setText(QString::number(total()));
}

void BoardColumnWidget::setHovered(bool hovered)
{
    m_hovered = hovered;
    update();
}

void BoardColumnWidget::paintEvent(QPaintEvent*)
{
    const ThemePalette& palette = ThemeManager::currentPalette();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // When hovered, the full accent colour with a dashed primary border; otherwise muted at 60%
    // with no border.
    QColor fill = m_hovered ? palette.accent : palette.muted;
    if (!m_hovered)
        fill.setAlphaF(0.6f);
    painter.setPen(m_hovered ? QPen(palette.primary, 1, Qt::DashLine) : Qt::NoPen);
    painter.setBrush(fill);
    // The fill follows the list's geometry, not the whole widget, so the head stays unfilled; the
    // half-pixel inset keeps the 1-pixel border sharp.
    painter.drawRoundedRect(QRectF(m_list->geometry()).adjusted(0.5, 0.5, -0.5, -0.5), themeRadius, themeRadius);
}

} // namespace zelvo
