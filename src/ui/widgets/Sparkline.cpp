/*
 * Paints a trend line by mapping the values to evenly spaced points inside the widget and stroking
 * a monotone cubic path through them. monotonePath picks a tangent at each point from the slopes
 * on either side and turns each span between points into a cubic Bézier segment.
 */
#include "Sparkline.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace zelvo {

QPainterPath monotonePath(const QList<QPointF>& points)
{
    QPainterPath path;
    const qsizetype n = points.size();
    if (n == 0)
        return path;
    path.moveTo(points[0]);
    // One point gives a path with no segment; two give a straight line, since there is no inner
    // point to shape.
    if (n == 1)
        return path;
    if (n == 2) {
        path.lineTo(points[1]);
        return path;
    }
    // Fritsch–Carlson tangents.
    QList<double> slopes(n - 1);
    for (qsizetype i = 0; i + 1 < n; ++i) {
        const double dx = points[i + 1].x() - points[i].x();
        // Points sharing an x count as flat, avoiding a division by zero.
        slopes[i] = dx == 0 ? 0 : (points[i + 1].y() - points[i].y()) / dx;
    }
    QList<double> tangents(n);
    tangents[0] = slopes[0];
    tangents[n - 1] = slopes[n - 2];
    for (qsizetype i = 1; i + 1 < n; ++i) {
        // At a peak, a dip or beside a flat span the tangent is zero, so the curve cannot rise
        // past the higher of its two points.
        if (slopes[i - 1] * slopes[i] <= 0) {
            tangents[i] = 0;
        } else {
            const double h0 = points[i].x() - points[i - 1].x();
            const double h1 = points[i + 1].x() - points[i].x();
            const double w1 = 2 * h1 + h0;
            const double w2 = h1 + 2 * h0;
            // With equal spacing w1 equals w2 and this is the harmonic mean of the two slopes:
            // slopes 1 and 3 give 2 / (1 + 1/3) = 1.5.
            tangents[i] = (w1 + w2) / (w1 / slopes[i - 1] + w2 / slopes[i]);
        }
    }
    for (qsizetype i = 0; i + 1 < n; ++i) {
        const double h = points[i + 1].x() - points[i].x();
        // Control points a third of the span along each tangent give the cubic Hermite segment
        // with those end slopes.
        const QPointF c1(points[i].x() + h / 3, points[i].y() + tangents[i] * h / 3);
        const QPointF c2(points[i + 1].x() - h / 3, points[i + 1].y() - tangents[i + 1] * h / 3);
        path.cubicTo(c1, c2, points[i + 1]);
    }
    return path;
}

Sparkline::Sparkline(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("sparkline"));
    setFixedHeight(32);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void Sparkline::setValues(const QList<double>& values)
{
    m_values = values;
    update();
}

void Sparkline::setColor(const QColor& color)
{
    m_color = color;
    update();
}

void Sparkline::setLineWidth(qreal width)
{
    m_lineWidth = width;
    update();
}

void Sparkline::paintEvent(QPaintEvent*)
{
    if (m_values.size() < 2)
        return;
    const auto [low, high] = std::minmax_element(m_values.begin(), m_values.end());
    const double span = *high - *low;
    // Insets by the line width, plus one pixel vertically, so the round-capped stroke stays within
    // the 32-pixel height.
    const QRectF area = QRectF(rect()).adjusted(m_lineWidth, m_lineWidth + 1, -m_lineWidth, -m_lineWidth - 1);
    QList<QPointF> points;
    for (qsizetype i = 0; i < m_values.size(); ++i) {
        const double x = area.left() + area.width() * i / (m_values.size() - 1);
        // The lowest value maps to the bottom and the highest to the top; e.g. values 2, 4, 6 put
        // 4 at mid-height. Equal values draw a flat line across the centre.
        const double y = span == 0 ? area.center().y() : area.bottom() - area.height() * (m_values[i] - *low) / span;
        points.append({x, y});
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(m_color, m_lineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(monotonePath(points));
}

} // namespace zelvo
