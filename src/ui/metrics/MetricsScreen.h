#pragma once

#include "records/Metrics.h"
#include "records/Products.h"
#include "ui/context/Reads.h"

#include <QWidget>

class QPushButton;
class QStackedWidget;
class QTableView;

namespace zelvo {

class AppContext;
class Card;
class EmptyState;
class MetricEntryForm;
class MetricTableModel;
class MetricTrendChart;
class ReadFailureView;
class RecordSelect;

// /metrics: the product and metric filters (the product starts at the header's active product), the chosen type's
// trend card, and the matching entries as a table with each entry's change against the previous entry of its
// type; "Log metric" opens the entry form for the filtered product. The table reads the first entries and more as
// the user scrolls down, so a long history is never held whole.
class MetricsScreen : public QWidget {
    Q_OBJECT

public:
    explicit MetricsScreen(AppContext& context, QWidget* parent = nullptr);
    ~MetricsScreen() override;

    RecordSelect* productFilter() const { return m_product; }
    RecordSelect* metricFilter() const { return m_metric; }
    QPushButton* logButton() const { return m_log; }
    Card* trendCard() const { return m_trendCard; }
    MetricTrendChart* chart() const { return m_chart; }
    EmptyState* emptyState() const { return m_empty; }
    QTableView* table() const { return m_table; }
    MetricTableModel* model() const { return m_model; }
    MetricEntryForm* openLogMetric();

    // The list is read a window at a time: the first rows, and more as the user scrolls.
    static constexpr qsizetype firstWindow = 100;
    static constexpr qsizetype pageSize = 300;
    qsizetype windowLimit() const { return m_limit; }

private:
    void observeEntries();
    void readMore();
    void readWindow();
    void showEntries();
    void showTrend();

    AppContext& m_context;
    RecordSelect* m_product = nullptr;
    RecordSelect* m_metric = nullptr;
    QPushButton* m_log = nullptr;
    Card* m_trendCard = nullptr;
    MetricTrendChart* m_chart = nullptr;
    QStackedWidget* m_stack = nullptr;
    EmptyState* m_empty = nullptr;
    QWidget* m_loading = nullptr;
    QTableView* m_table = nullptr;
    MetricTableModel* m_model = nullptr;
    ReadFailureView* m_failure = nullptr;

    Query<QList<Product>> m_products;
    Query<QList<MetricType>> m_types;
    Query<MetricWindow> m_entries;
    qsizetype m_limit = firstWindow;
};

} // namespace zelvo
