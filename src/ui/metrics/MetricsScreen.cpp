#include "MetricsScreen.h"

#include "MetricEntryForm.h"
#include "MetricTableModel.h"
#include "ui/context/AppContext.h"
#include "ui/context/MarketingReads.h"
#include "ui/feedback/ReadFailureView.h"
#include "ui/panels/MetricTrendChart.h"
#include "ui/panels/RecordOptions.h"
#include "ui/prefs/UiPreferences.h"
#include "ui/theme/Density.h"
#include "ui/widgets/Buttons.h"
#include "ui/widgets/Card.h"
#include "ui/widgets/Icons.h"
#include "ui/widgets/PageHeading.h"
#include "ui/widgets/RecordSelect.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace zelvo {

namespace {

constexpr int rowHeight = 38;
constexpr int tableMaxRows = 14;
// The fewest rows the table keeps on a short window, where it shrinks so the page itself never scrolls.
constexpr int tableMinRows = 3;

} // namespace

MetricsScreen::MetricsScreen(AppContext& context, QWidget* parent)
    : QWidget(parent)
    , m_context(context)
{
    setObjectName(QStringLiteral("metricsScreen"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(density::pageMargins());
    column->setSpacing(20);
    auto* heading = new PageHeading(tr("Metrics"),
                                    tr("Track the numbers behind your marketing — one quick entry at a time."), this);
    m_log = makeButton(tr("Log metric"), ButtonVariant::Primary, heading);
    m_log->setObjectName(QStringLiteral("logMetric"));
    m_log->setIcon(Icons::icon(IconName::TrendUp, IconRole::PrimaryForeground));
    heading->addAction(m_log);
    column->addWidget(heading);

    auto* filters = new QHBoxLayout;
    filters->setSpacing(12);
    m_product = new RecordSelect(tr("All products"), this);
    m_product->setObjectName(QStringLiteral("metricsProductFilter"));
    m_product->setAccessibleName(tr("Product"));
    m_product->setMinimumWidth(220);
    m_metric = new RecordSelect(tr("All metrics"), this);
    m_metric->setObjectName(QStringLiteral("metricsTypeFilter"));
    m_metric->setAccessibleName(tr("Metric"));
    m_metric->setMinimumWidth(200);
    filters->addWidget(m_product);
    filters->addWidget(m_metric);
    filters->addStretch(1);
    column->addLayout(filters);

    m_trendCard = new Card(QStringLiteral(" "), {}, IconRole::Muted, this);
    m_trendCard->setObjectName(QStringLiteral("trendCard"));
    m_chart = new MetricTrendChart(context, m_trendCard);
    m_trendCard->body()->addWidget(m_chart);
    m_trendCard->hide();
    column->addWidget(m_trendCard);

    m_stack = new QStackedWidget;
    m_loading = new QWidget(m_stack);
    m_empty =
        new EmptyState(IconName::TrendUp, tr("No metrics logged yet"),
                       tr("Log impressions, sales, followers, or any number you want to track over time."), m_stack);
    QPushButton* first = m_empty->addAction(tr("Log your first metric"));
    m_table = new QTableView(m_stack);
    m_table->setObjectName(QStringLiteral("metricsTable"));
    m_table->setAccessibleName(tr("Metric entries"));
    m_model = new MetricTableModel(m_table);
    m_table->setModel(m_model);
    m_table->setItemDelegateForColumn(MetricTableModel::ValueColumn, new MetricValueDelegate(m_table));
    m_table->verticalHeader()->hide();
    m_table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_table->verticalHeader()->setDefaultSectionSize(rowHeight);
    m_table->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // The value and its change are never cut; the other columns share what is left.
    m_table->horizontalHeader()->setSectionResizeMode(MetricTableModel::ValueColumn, QHeaderView::ResizeToContents);
    m_table->horizontalHeader()->setHighlightSections(false);
    m_table->setShowGrid(false);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setWordWrap(false);
    m_table->setTextElideMode(Qt::ElideRight);
    m_stack->addWidget(m_loading);
    m_stack->addWidget(m_empty);
    m_stack->addWidget(m_table);
    m_failure = new ReadFailureView(m_stack, this);
    // The table takes the height left below the filters (up to its rows) and scrolls itself: one scrolling area.
    column->addWidget(m_failure, 1);
    column->addStretch(0);

    connect(m_table->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        // Within a page of the end of what is read: read the next window.
        const QScrollBar* bar = m_table->verticalScrollBar();
        if (value >= bar->maximum() - bar->pageStep())
            readMore();
    });
    connect(m_log, &QPushButton::clicked, this, &MetricsScreen::openLogMetric);
    connect(first, &QPushButton::clicked, this, &MetricsScreen::openLogMetric);

    Database& db = m_context.database();
    m_products = observe(m_context, reads::products(db));
    bindRecordOptions(m_product, m_products);
    m_types = observe(m_context, reads::metricTypes(db));
    bindRecordOptions(m_metric, m_types);
    connect(m_types.get(), &QueryObserver::changed, this, &MetricsScreen::showTrend);
    // The product filter starts at the active product as it is when the screen opens; later header changes do
    // not move it.
    m_product->setValue(m_context.preferences().activeProductId());
    connect(m_product, &RecordSelect::valueChosen, this, &MetricsScreen::observeEntries);
    connect(m_metric, &RecordSelect::valueChosen, this, &MetricsScreen::observeEntries);
    observeEntries();
}

MetricsScreen::~MetricsScreen() = default;

void MetricsScreen::observeEntries()
{
    m_limit = firstWindow;
    readWindow();
    showTrend();
}

void MetricsScreen::readMore()
{
    const auto* window = m_entries.data();
    // More only once the current window has arrived and was full (a shorter one is the whole list).
    if (!window || window->rows.size() < m_limit)
        return;
    m_limit += pageSize;
    readWindow();
}

void MetricsScreen::readWindow()
{
    MetricFilter filter;
    filter.productId = m_product->value();
    filter.metricTypeId = m_metric->value();
    // Only the newest read is followed: an older read that finishes later changes nothing.
    m_entries = observe(m_context, reads::metricsFirst(m_context.database(), filter, m_limit));
    connect(m_entries.get(), &QueryObserver::changed, this, &MetricsScreen::showEntries);
    m_failure->clearWatched();
    for (QueryObserver* read : {m_products.get(), m_types.get(), m_entries.get()})
        m_failure->watch(read);
    showEntries();
}

void MetricsScreen::showEntries()
{
    const auto* window = m_entries.data();
    if (!window) {
        // A longer window of the same list keeps the rows shown until it arrives; a new filter shows nothing.
        if (m_limit == firstWindow)
            m_stack->setCurrentWidget(m_loading);
        return;
    }
    if (window->rows.isEmpty()) {
        m_model->setWindow({});
        m_stack->setCurrentWidget(m_empty);
        return;
    }
    m_model->setWindow(*window);
    // The table shows up to a screenful of rows, as many as the window has room for, and scrolls the rest itself.
    const int head = m_table->horizontalHeader()->sizeHint().height() + 4;
    const qsizetype rows = window->rows.size();
    m_table->setMaximumHeight(head + int(std::min<qsizetype>(rows, tableMaxRows)) * rowHeight);
    m_table->setMinimumHeight(head + int(std::min<qsizetype>(rows, tableMinRows)) * rowHeight);
    m_stack->setCurrentWidget(m_table);
}

void MetricsScreen::showTrend()
{
    const QString typeId = m_metric->value();
    const MetricType* type = nullptr;
    if (const auto* types = m_types.data()) {
        for (const MetricType& candidate : *types) {
            if (candidate.id == typeId)
                type = &candidate;
        }
    }
    if (typeId.isEmpty() || !type) {
        m_trendCard->hide();
        return;
    }
    m_trendCard->titleLabel()->setText(tr("%1 over time").arg(type->name));
    m_chart->showType(type->id, m_product->value(), type->unit);
    m_trendCard->show();
}

MetricEntryForm* MetricsScreen::openLogMetric()
{
    auto* form = new MetricEntryForm(m_context, m_product->value(), this);
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->open();
    return form;
}

} // namespace zelvo
