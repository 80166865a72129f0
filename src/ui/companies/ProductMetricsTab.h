#pragma once

#include "records/Metrics.h"
#include "ui/context/Reads.h"

#include <QAbstractButton>
#include <QWidget>

class QButtonGroup;
class QGridLayout;
class QLabel;

namespace zelvo {

class AppContext;
class MetricTrendChart;

// One metric type of a product's snapshot: its name, latest value and "prev: " with the previous value when there
// is one. Selectable; the selected tile is drawn highlighted.
class MetricSnapshotTile : public QAbstractButton {
    Q_OBJECT

public:
    MetricSnapshotTile(const MetricSnapshotRow& row, QWidget* parent = nullptr);
    const MetricSnapshotRow& row() const { return m_row; }
    QString previousText() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    MetricSnapshotRow m_row;
};

// The product page's "Metrics" tab: one tile per metric type of the product's snapshot, the first selected once
// the snapshot has loaded, and the trend chart of the selected type for this product.
class ProductMetricsTab : public QWidget {
    Q_OBJECT

public:
    ProductMetricsTab(AppContext& context, const QString& productId, QWidget* parent = nullptr);
    ~ProductMetricsTab() override;

    QList<MetricSnapshotTile*> tiles() const { return m_tiles; }
    QString selectedTypeId() const { return m_selected; }
    void selectType(const QString& metricTypeId);
    MetricTrendChart* chart() const { return m_chart; }
    QLabel* emptyText() const { return m_empty; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void showSnapshot();
    void arrangeTiles();

    AppContext& m_context;
    QString m_productId;
    QString m_selected;
    QLabel* m_empty;
    QGridLayout* m_grid;
    QButtonGroup* m_group;
    MetricTrendChart* m_chart;
    QList<MetricSnapshotTile*> m_tiles;
    int m_columns = 0;
    Query<QList<MetricSnapshotRow>> m_snapshot;
};

} // namespace zelvo
