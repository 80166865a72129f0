#pragma once

#include "finance/Accounts.h"

#include <QWidget>

namespace zelvo {

// The net-worth chart: the area under a line through the series' points in the primary colour, dates along the
// bottom (the range's axis format), amounts at the left in the reporting currency and dashed grid lines. The point
// under the pointer is marked and a tooltip gives its date and amount. "Loading…" while the series loads; with
// fewer than two points, "Not enough history yet.".
class NetWorthChart : public QWidget {
    Q_OBJECT

public:
    static constexpr int chartHeight = 240;

    explicit NetWorthChart(QWidget* parent = nullptr);

    void setLoading();
    void setSeries(const QList<NetWorthPoint>& points, NetWorthRange range, const QString& currency);
    const QList<NetWorthPoint>& points() const { return m_points; }
    bool isLoading() const { return m_loading; }
    // The text shown instead of the line; empty while the line shows.
    QString message() const;
    int hoveredIndex() const { return m_hovered; }
    // The hovered point's date ("MMM d, yyyy") and, beneath it, "Net worth: " and the amount.
    QString tooltipText() const;
    QPointF pointPosition(int index) const;
    // The texts of the vertical axis, bottom to top.
    QStringList axisLabels() const;

    QSize sizeHint() const override { return {520, chartHeight}; }
    QSize minimumSizeHint() const override { return {220, chartHeight}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    struct Geometry {
        QRectF plot;
        double low = 0;
        double high = 1;
        QList<double> ticks;
    };
    Geometry geometry() const;
    QPointF position(const Geometry& g, int index) const;
    QString tickText(double value) const;

    QList<NetWorthPoint> m_points;
    NetWorthRange m_range = defaultNetWorthRange;
    QString m_currency = QStringLiteral("USD");
    bool m_loading = true;
    void clearHover();

    int m_hovered = -1;
};

} // namespace zelvo
