/*
 * Draws the shared frame of line charts. The value range comes from the subclass's points, is
 * widened to round ticks, and becomes a plot rectangle placed beside the widest tick label.
 * geometry() is recomputed from the current size and values on each call, and position() maps a
 * point into it, so painting, hover hit tests and pointPosition always agree. Mouse moves pick the
 * point nearest in x as m_hovered; leaving, wheeling or hiding clear it and repaint.
 */
#include "LineChart.h"

#include "ui/theme/ThemePalette.h"

#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace zelvo {

QList<double> niceTicks(double& low, double& high)
{
    // An empty range (all values equal) is padded by a tenth of its size, at least 1: 5 and 5
    // become 4 and 6. This gives the step below a positive range to take a logarithm of.
    if (high - low <= 0) {
        const double pad = std::max(std::abs(high) * 0.1, 1.0);
        low -= pad;
        high += pad;
    }
    const double rough = (high - low) / 4;
    const double magnitude = std::pow(10, std::floor(std::log10(rough)));
    double step = magnitude;
    // Takes the smallest round step that is at least a quarter of the range: for 3 to 47, rough is
    // 11 and magnitude 10, so 2×10 is chosen, giving ticks 0, 20, 40, 60.
    for (double factor : {1.0, 2.0, 2.5, 5.0, 10.0}) {
        step = factor * magnitude;
        if (step >= rough)
            break;
    }
    low = std::floor(low / step) * step;
    high = std::ceil(high / step) * step;
    QList<double> ticks;
    // Half a step of slack keeps the top tick despite rounding drift; a tick within a millionth of
    // a step of zero is written as exactly 0.
    for (double tick = low; tick <= high + step / 2; tick += step)
        ticks.append(std::abs(tick) < step / 1e6 ? 0 : tick);
    return ticks;
}

LineChart::LineChart(const LineChartStyle& style, QWidget* parent)
    : QWidget(parent)
    , m_style(style)
{
    setMouseTracking(true);
}

QFont LineChart::axisFont() const
{
    QFont small = font();
    small.setPixelSize(11);
    return small;
}

LineChart::Geometry LineChart::geometry() const
{
    Geometry g;
    const int count = pointCount();
    // With no points the default frame is returned: no ticks, range 0 to 1, empty plot.
    if (count == 0)
        return g;
    double low = valueAt(0);
    double high = low;
    for (int i = 1; i < count; ++i) {
        low = std::min(low, valueAt(i));
        high = std::max(high, valueAt(i));
    }
    if (m_style.fromZero)
        low = std::min(low, 0.0);
    g.ticks = niceTicks(low, high);
    g.low = low;
    g.high = high;
    const QFontMetrics metrics(axisFont());
    int labelWidth = 0;
    for (double tick : g.ticks)
        labelWidth = std::max(labelWidth, metrics.horizontalAdvance(tickText(tick)));
    const double left = m_style.leftPad + labelWidth + m_style.labelGap;
    g.plot =
        QRectF(left, m_style.topPad, width() - left - m_style.rightPad, height() - m_style.topPad - m_style.bottomAxis);
    return g;
}

QPointF LineChart::position(const Geometry& g, int index) const
{
    const int count = pointCount();
    double x = 0;
    if (m_style.centeredPoints)
        x = g.plot.left() + g.plot.width() / double(std::max(count, 1)) * (index + 0.5);
    else
        x = count < 2 ? g.plot.center().x() : g.plot.left() + g.plot.width() * index / double(count - 1);
    const double span = g.high - g.low;
    // The span guard keeps a zero range from dividing by zero.
    const double y = g.plot.bottom() - (valueAt(index) - g.low) / (span > 0 ? span : 1) * g.plot.height();
    return {x, y};
}

QPointF LineChart::pointPosition(int index) const
{
    if (index < 0 || index >= pointCount())
        return {};
    return position(geometry(), index);
}

QStringList LineChart::axisLabels() const
{
    QStringList labels;
    for (double tick : geometry().ticks)
        labels.append(tickText(tick));
    return labels;
}

bool LineChart::paintMessage(QPainter& painter, const ThemePalette& palette, int flags)
{
    const QString text = message();
    if (text.isEmpty())
        return false;
    painter.setPen(palette.mutedForeground);
    painter.drawText(rect(), Qt::AlignCenter | flags, text);
    return true;
}

void LineChart::paintValueAxis(QPainter& painter, const ThemePalette& palette, const Geometry& g)
{
    QPen grid(palette.border, 1, Qt::DashLine);
    if (!m_style.gridDashes.isEmpty())
        grid.setDashPattern(m_style.gridDashes);
    for (double tick : g.ticks) {
        const double y = g.plot.bottom() - (tick - g.low) / (g.high - g.low) * g.plot.height();
        painter.setPen(grid);
        painter.drawLine(QPointF(g.plot.left(), y), QPointF(g.plot.right(), y));
        painter.setPen(palette.mutedForeground);
        painter.drawText(QRectF(m_style.leftPad, y - 8, g.plot.left() - m_style.leftPad - 8, 16),
                         Qt::AlignRight | Qt::AlignVCenter, tickText(tick));
    }
}

void LineChart::mouseMoveEvent(QMouseEvent* event)
{
    int nearest = -1;
    // While a message replaces the line nothing is hovered; only horizontal distance counts, and
    // the first point wins ties.
    if (message().isEmpty()) {
        const double x = event->position().x();
        const Geometry g = geometry();
        double best = 0;
        for (int i = 0; i < pointCount(); ++i) {
            const double distance = std::abs(position(g, i).x() - x);
            if (nearest < 0 || distance < best) {
                nearest = i;
                best = distance;
            }
        }
    }
    if (nearest != m_hovered) {
        m_hovered = nearest;
        // Clears any widget tooltip whenever the hovered point changes, and repaints to move the
        // highlight.
        setToolTip(QString());
        update();
    }
    if (m_style.systemToolTip && m_hovered >= 0)
        QToolTip::showText(event->globalPosition().toPoint(), tooltipText(), this);
    QWidget::mouseMoveEvent(event);
}

void LineChart::leaveEvent(QEvent* event)
{
    clearHover();
    QWidget::leaveEvent(event);
}

// Scrolling moves the chart under a pointer that stays still, so no leave event comes: the wheel that scrolls the page
// passes through here first.
void LineChart::wheelEvent(QWheelEvent* event)
{
    clearHover();
    // Ignored so the wheel still reaches the scrolling parent.
    event->ignore();
}

void LineChart::hideEvent(QHideEvent* event)
{
    clearHover();
    QWidget::hideEvent(event);
}

void LineChart::clearHover()
{
    // Nothing hovered means nothing to hide or repaint.
    if (m_hovered < 0)
        return;
    m_hovered = -1;
    if (m_style.systemToolTip)
        QToolTip::hideText();
    update();
}

} // namespace zelvo
