#pragma once

#include "finance/Accounts.h"
#include "ui/widgets/charts/LineChart.h"

namespace zelvo {

// The net-worth chart: the area under a line through the series' points in the primary colour, dates along the
// bottom (the range's axis format), amounts at the left in the reporting currency and dashed grid lines. The point
// under the pointer is marked and a tooltip gives its date and amount. "Loading…" while the series loads; with
// fewer than two points, "Not enough history yet.".
class NetWorthChart : public LineChart {
    Q_OBJECT

public:
    static constexpr int chartHeight = 240;

    explicit NetWorthChart(QWidget* parent = nullptr);

    void setLoading();
    void setSeries(const QList<NetWorthPoint>& points, NetWorthRange range, const QString& currency);
    const QList<NetWorthPoint>& points() const { return m_points; }
    bool isLoading() const { return m_loading; }
    // The text shown instead of the line; empty while the line shows.
    QString message() const override;
    // The hovered point's date ("MMM d, yyyy") and, beneath it, "Net worth: " and the amount.
    QString tooltipText() const override;

    QSize sizeHint() const override { return {520, chartHeight}; }
    QSize minimumSizeHint() const override { return {220, chartHeight}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    int pointCount() const override { return int(m_points.size()); }
    double valueAt(int index) const override { return m_points.at(index).netWorth; }
    QString tickText(double value) const override;
    QFont axisFont() const override;

private:
    QList<NetWorthPoint> m_points;
    NetWorthRange m_range = defaultNetWorthRange;
    QString m_currency = QStringLiteral("USD");
    bool m_loading = true;
};

} // namespace zelvo
