/*
 * Builds the channels page from one observed channel-matrix query. The page holds a heading, the
 * matrix table, a three-entry legend, a "no products" message and a read-failure view. Each change
 * of the query calls showMatrix, which reloads the model, shows either the message or the table
 * with its legend, puts the current cell back clamped to the new size, and fixes the table height
 * to at most maxVisibleRows rows. The view's cellOpened signal leads to openCell, which opens a
 * ChannelCellDialog. Theme changes only trigger repaints, because colours are read from the
 * palette at paint time.
 */
#include "ChannelsScreen.h"

#include "ChannelCellDialog.h"
#include "ChannelMatrixModel.h"
#include "ChannelMatrixView.h"
#include "ui/context/AppContext.h"
#include "ui/context/MarketingReads.h"
#include "ui/feedback/ReadFailureView.h"
#include "ui/theme/Density.h"
#include "ui/theme/ThemeManager.h"
#include "ui/widgets/PageHeading.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QScrollBar>
#include <QVBoxLayout>

namespace zelvo {

namespace {

constexpr int maxVisibleRows = 10;

// A small square in a cell state's colours, for the legend.
class StateSwatch final : public QWidget {
public:
    // The swatch has a fixed 16 × 16 size so every legend entry lines up.
    StateSwatch(ChannelCellState state, QWidget* parent)
        : QWidget(parent)
        , m_state(state)
    {
        setFixedSize(16, 16);
    }

protected:
    // Uses the same cellColors as the cell delegate, so a swatch always looks like a cell of its
    // state. The rectangle is inset by half a pixel so the 1 px border stays inside the widget.
    void paintEvent(QPaintEvent*) override
    {
        const CellColors colors = cellColors(int(m_state));
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPen pen(colors.border, 1);
        if (colors.dashed)
            pen.setStyle(Qt::DashLine);
        painter.setPen(pen);
        painter.setBrush(colors.fill);
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    }

private:
    ChannelCellState m_state;
};

} // namespace

// The message, table and legend all start hidden. showMatrix decides which of them appear, and it
// leaves them hidden while the query has no data yet.
ChannelsScreen::ChannelsScreen(AppContext& context, QWidget* parent)
    : QWidget(parent)
    , m_context(context)
{
    setObjectName(QStringLiteral("channelsScreen"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(density::pageMargins());
    column->setSpacing(20);
    column->addWidget(new PageHeading(
        tr("Channels"), tr("Where you're active per product, at a glance. Click a cell to see what's there."), this));

    auto* content = new QWidget;
    auto* inner = new QVBoxLayout(content);
    inner->setContentsMargins(0, 0, 0, 0);
    inner->setSpacing(14);
    m_noProducts = new QLabel(tr("Add a product to see the channel matrix."), content);
    m_noProducts->setObjectName(QStringLiteral("noProducts"));
    m_noProducts->setProperty("role", QStringLiteral("muted"));
    m_noProducts->hide();
    inner->addWidget(m_noProducts);
    m_view = new ChannelMatrixView(content);
    // The model is parented to the view, so it is destroyed along with it.
    m_model = new ChannelMatrixModel(m_view);
    m_view->setMatrixModel(m_model);
    m_view->hide();
    inner->addWidget(m_view);

    m_legend = new QWidget(content);
    m_legend->setObjectName(QStringLiteral("matrixLegend"));
    auto* legend = new QHBoxLayout(m_legend);
    legend->setContentsMargins(0, 0, 0, 0);
    legend->setSpacing(8);
    // The legend runs Active, Idle, None. Each entry is a swatch and its state label, followed by
    // a 12 px gap.
    for (ChannelCellState state : {ChannelCellState::Active, ChannelCellState::Idle, ChannelCellState::None}) {
        legend->addWidget(new StateSwatch(state, m_legend));
        auto* label = new QLabel(channelCellStateLabel(state), m_legend);
        label->setProperty("role", QStringLiteral("small"));
        legend->addWidget(label);
        legend->addSpacing(12);
    }
    legend->addStretch(1);
    m_legend->hide();
    inner->addWidget(m_legend);
    m_failure = new ReadFailureView(content, this);
    column->addWidget(m_failure);
    column->addStretch(1);

    connect(m_view, &ChannelMatrixView::cellOpened, this, &ChannelsScreen::openCell);
    // Nothing caches colours, so repainting the viewport and the legend is enough to follow a new
    // theme.
    connect(&m_context.theme(), &ThemeManager::themeChanged, this, [this] {
        m_view->viewport()->update();
        m_legend->update();
    });
    // The first showMatrix call below covers the case where the query already holds data before
    // any change signal arrives.
    m_matrix = observe(m_context, reads::channelMatrix(m_context.database()));
    connect(m_matrix.get(), &QueryObserver::changed, this, &ChannelsScreen::showMatrix);
    m_failure->watch(m_matrix.get());
    showMatrix();
}

ChannelsScreen::~ChannelsScreen() = default;

// Returns at once while the query has no data. The current cell is read before setMatrix replaces
// the contents, then clamped: (5, 3) in a new matrix of 4 products × 6 channels becomes (3, 3).
void ChannelsScreen::showMatrix()
{
    const auto* matrix = m_matrix.data();
    if (!matrix)
        return;
    const QModelIndex current = m_view->currentIndex();
    m_model->setMatrix(*matrix);
    const bool empty = m_model->rowCount() == 0;
    m_noProducts->setVisible(empty);
    m_view->setVisible(!empty);
    m_legend->setVisible(!empty);
    if (empty)
        return;
    if (current.isValid())
        m_view->setCurrentIndex(m_model->index(std::min(current.row(), m_model->rowCount() - 1),
                                               std::min(current.column(), m_model->columnCount() - 1)));
    // Up to ten products show at once; the table scrolls the others itself, keeping the channel names in view.
    const int rows = std::min(m_model->rowCount(), maxVisibleRows);
    // Height = header + rows × 58 + scroll-bar height + both frame edges. Twelve products count as
    // 10 rows, or 580 px of cells. The scroll-bar height is added whether or not the bar is
    // visible.
    const int scrollBar = m_view->horizontalScrollBar()->sizeHint().height();
    m_view->setFixedHeight(m_view->horizontalHeader()->sizeHint().height() + rows * ChannelMatrixView::cellHeight +
                           scrollBar + 2 * m_view->frameWidth());
}

// Returns nullptr, with no dialog, when the model has no cell at that position. The dialog deletes
// itself when closed.
ChannelCellDialog* ChannelsScreen::openCell(int row, int column)
{
    const ChannelMatrixRow* cell = m_model->cell(row, column);
    if (!cell)
        return nullptr;
    auto* dialog = new ChannelCellDialog(m_context, *cell, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
    return dialog;
}

} // namespace zelvo
