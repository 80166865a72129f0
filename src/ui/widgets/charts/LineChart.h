#pragma once

#include <QFont>
#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QWidget>

class QPainter;

namespace zelvo {

struct ThemePalette;

// What tells the line charts apart where they share their frame.
struct LineChartStyle {
    double leftPad = 0;   // before the value labels
    double labelGap = 10; // between the value labels and the plot
    double topPad = 12;
    double rightPad = 12;
    double bottomAxis = 26; // room for the dates
    // Values read against zero: the axis starts at zero unless a value is below it.
    bool fromZero = false;
    // Points as categories, spread evenly with half a step of room at either end; otherwise the first and the last
    // point sit on the plot's edges.
    bool centeredPoints = false;
    // The dashes of the grid lines; empty for the plain dashed line.
    QList<qreal> gridDashes;
    // The hovered point's tooltip as the system's tooltip (otherwise the chart draws its own).
    bool systemToolTip = false;
};

// The frame of a line chart over a series of points: the value axis with round ticks at the left, dashed grid
// lines, the message shown instead of the line (loading, too few points), and the hovered point, the one nearest
// the pointer along the dates. Subclasses give the points' values and texts and draw the dates and the line.
class LineChart : public QWidget {
    Q_OBJECT

public:
    // The text shown instead of the line; empty while the line shows.
    virtual QString message() const = 0;
    // The hovered point's date, then its value on a second line.
    virtual QString tooltipText() const = 0;
    int hoveredIndex() const { return m_hovered; }
    // Where point index is drawn (tests move the pointer there); nothing for an index that is not a point.
    QPointF pointPosition(int index) const;
    // The texts of the value axis, bottom to top.
    QStringList axisLabels() const;

protected:
    struct Geometry {
        QRectF plot;
        double low = 0;
        double high = 1;
        QList<double> ticks;
    };

    LineChart(const LineChartStyle& style, QWidget* parent);

    virtual int pointCount() const = 0;
    virtual double valueAt(int index) const = 0;
    virtual QString tickText(double value) const = 0;
    // The font of the axes' texts.
    virtual QFont axisFont() const;

    Geometry geometry() const;
    QPointF position(const Geometry& g, int index) const;
    // Draws the message centred when there is one and says whether it did.
    bool paintMessage(QPainter& painter, const ThemePalette& palette, int flags = 0);
    // The grid lines with their values at the left.
    void paintValueAxis(QPainter& painter, const ThemePalette& palette, const Geometry& g);
    // A new series: nothing is hovered.
    void resetHover() { m_hovered = -1; }
    void clearHover();

    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    LineChartStyle m_style;
    int m_hovered = -1;
};

// Round tick values covering [low, high], which they widen to the outer ticks: 1, 2, 2.5 or 5 times a power of
// ten apart, about five of them. An empty range is widened first.
QList<double> niceTicks(double& low, double& high);

} // namespace zelvo
