#pragma once

#include "records/Metrics.h"
#include "ui/context/Reads.h"
#include "ui/widgets/charts/LineChart.h"

namespace zelvo {

class AppContext;

// The trend of one metric type (for one product or all): the type's history, one point per date with the sum of
// that date's values, drawn as a smooth monotone line in the primary colour with a dot at each point, dates along
// the bottom ("MMM d"), values at the left and dashed horizontal grid lines. The point under the pointer grows
// and a tooltip shows its date and value (" USD" after values of a type whose unit is usd). "Loading…" while the
// history loads; with fewer than two points, a hint instead of the line.
class MetricTrendChart : public LineChart {
    Q_OBJECT

public:
    static constexpr int chartHeight = 224;

    MetricTrendChart(AppContext& context, QWidget* parent = nullptr);

    // Follows the history of this type and product (empty for all products).
    void showType(const QString& metricTypeId, const QString& productId, const QString& unit);

    // Or draws given points (a chart without a read of its own).
    void setPoints(const QList<MetricHistoryPoint>& points, const QString& unit);

    const QList<MetricHistoryPoint>& points() const { return m_points; }
    bool isLoading() const { return m_loading; }
    // The text shown instead of the line ("Loading…", the two-entries hint), empty when the line shows.
    QString message() const override;
    // The tooltip of the point under the pointer: date, then "Value" and the number.
    QString tooltipText() const override;

    QSize sizeHint() const override { return {480, chartHeight}; }
    QSize minimumSizeHint() const override { return {200, chartHeight}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    int pointCount() const override { return int(m_points.size()); }
    double valueAt(int index) const override { return m_points.at(index).value; }
    QString tickText(double value) const override;

private:
    void showRead();

    AppContext& m_context;
    Query<QList<MetricHistoryPoint>> m_history;
    QList<MetricHistoryPoint> m_points;
    QString m_unit;
    bool m_loading = false;
};

// A metric value as the table and the tooltip show it: US English grouping, at most 2 decimals, then " USD" when
// the unit is exactly "usd".
QString metricValueText(double value, const QString& unit);

} // namespace zelvo
