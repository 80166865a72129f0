/*
 * Draws a metric's history as a line chart. It has value ticks on dashed grid lines, dates spread
 * evenly along the bottom, a line with a dot per point, and a tooltip box for the point nearest
 * the mouse. Points come either from a history query observed through showType, or directly from
 * setPoints, which drops any query. geometry derives the value range and the plot rectangle from
 * the current points and the widget size. It is recomputed on every paint and mouse move, and
 * position maps each point into it. While the query is unread, or with fewer than two points, a
 * message is drawn instead.
 */
#include "MetricTrendChart.h"

#include "finance/Money.h"
#include "ui/AppContext.h"
#include "ui/query/MarketingReads.h"
#include "ui/theme/ThemeManager.h"
#include "ui/widgets/DateFormat.h"
#include "ui/widgets/Sparkline.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace zelvo {

namespace {

constexpr double leftPad = 8;
constexpr double topPad = 12;
constexpr double rightPad = 16;
constexpr double bottomAxis = 26;

// Round tick values covering [low, high]: 1, 2 or 5 times a power of ten apart, about five of them.
QList<double> niceTicks(double& low, double& high)
{
    // A flat range is widened so that a step can be found. All values 0 give [-1, 1]. All values
    // 50 give [45, 55].
    if (high - low <= 0) {
        const double pad = std::max(std::abs(high) * 0.1, 1.0);
        low -= pad;
        high += pad;
    }
    // Worked example for low 0 and high 87. rough is 21.75 and magnitude is 10. Factor 1 gives 10
    // and factor 2 gives 20, both too small, so factor 2.5 gives step 25. The range becomes [0,
    // 100] with ticks 0, 25, 50, 75, 100.
    const double rough = (high - low) / 4;
    const double magnitude = std::pow(10, std::floor(std::log10(rough)));
    double step = magnitude;
    for (double factor : {1.0, 2.0, 2.5, 5.0, 10.0}) {
        step = factor * magnitude;
        if (step >= rough)
            break;
    }
    low = std::floor(low / step) * step;
    high = std::ceil(high / step) * step;
    QList<double> ticks;
    // Adding half a step to the limit keeps the top tick despite floating-point drift. A value
    // within a millionth of a step from zero is snapped to 0, so its label reads "0".
    for (double tick = low; tick <= high + step / 2; tick += step)
        ticks.append(std::abs(tick) < step / 1e6 ? 0 : tick);
    return ticks;
}

QString tickText(double value) { return format_number(value); }

} // namespace

QString metricValueText(double value, const QString& unit)
{
    const QString number = format_number(value);
    // Only the unit "usd" is shown, as " USD". Any other unit leaves the bare number.
    return unit == QLatin1String("usd") ? number + QStringLiteral(" USD") : number;
}

MetricTrendChart::MetricTrendChart(AppContext& context, QWidget* parent)
    : QWidget(parent)
    , m_context(context)
{
    setObjectName(QStringLiteral("metricTrendChart"));
    setMouseTracking(true);
    setFixedHeight(chartHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccessibleName(tr("Trend chart"));
    // Repaints when the theme changes, because colours are read from the current palette on each
    // paint.
    connect(&m_context.theme(), &ThemeManager::themeChanged, this, qOverload<>(&QWidget::update));
}

void MetricTrendChart::showType(const QString& metricTypeId, const QString& productId, const QString& unit)
{
    m_unit = unit;
    m_history = observe(m_context, reads::metricHistory(m_context.database(), metricTypeId, productId));
    // The new query replaces the old one, and its changes repaint through showRead.
    connect(m_history.get(), &QueryObserver::changed, this, &MetricTrendChart::showRead);
    showRead();
}

void MetricTrendChart::showRead()
{
    const auto* points = m_history.data();
    // No data yet means the query has not been read, so the chart shows "Loading…".
    m_loading = !points;
    m_points = points ? *points : QList<MetricHistoryPoint>();
    // The hover is dropped because its index may not match the new points.
    m_hovered = -1;
    update();
}

void MetricTrendChart::setPoints(const QList<MetricHistoryPoint>& points, const QString& unit)
{
    // Dropping the query stops a later read from overwriting the points set here.
    m_history.reset();
    m_loading = false;
    m_points = points;
    m_unit = unit;
    m_hovered = -1;
    update();
}

QString MetricTrendChart::message() const
{
    if (m_loading)
        return tr("Loading…");
    if (m_points.size() < 2)
        return tr("Log at least two entries to see a trend line.");
    return {};
}

QString MetricTrendChart::tooltipText() const
{
    if (m_hovered < 0 || m_hovered >= m_points.size())
        return {};
    const MetricHistoryPoint& point = m_points.at(m_hovered);
    return tr("%1\nValue: %2").arg(displayDate(point.date), metricValueText(point.value, m_unit));
}

MetricTrendChart::Geometry MetricTrendChart::geometry() const
{
    Geometry g;
    double low = 0;
    double high = 0;
    bool first = true;
    for (const MetricHistoryPoint& point : m_points) {
        // The first point seeds both limits.
        low = first ? point.value : std::min(low, point.value);
        high = first ? point.value : std::max(high, point.value);
        first = false;
    }
    // Values start from zero unless they go below it, as a count or an amount is read against zero.
    low = std::min(low, 0.0);
    g.ticks = niceTicks(low, high);
    g.low = low;
    g.high = high;
    double labelWidth = 0;
    const QFontMetrics metrics(font());
    for (double tick : g.ticks)
        labelWidth = std::max<double>(labelWidth, metrics.horizontalAdvance(tickText(tick)));
    // The plot starts after the widest tick label plus 8 px. It leaves rightPad on the right and
    // bottomAxis below for the dates.
    g.plot = QRectF(leftPad + labelWidth + 8, topPad, width() - leftPad - labelWidth - 8 - rightPad,
                    height() - topPad - bottomAxis);
    return g;
}

QPointF MetricTrendChart::pointPosition(int index) const { return position(geometry(), index); }

QPointF MetricTrendChart::position(const Geometry& g, int index) const
{
    const qsizetype n = m_points.size();
    // Dates are categories, spread evenly with half a step of room at either end.
    const double step = g.plot.width() / double(std::max<qsizetype>(n, 1));
    const double x = g.plot.left() + step * (index + 0.5);
    // The range after niceTicks is never empty, so the division is defined. low sits at the plot's
    // bottom and high at its top.
    const double y = g.plot.bottom() - (m_points.at(index).value - g.low) / (g.high - g.low) * g.plot.height();
    return {x, y};
}

void MetricTrendChart::paintEvent(QPaintEvent*)
{
    const ThemePalette& palette = ThemeManager::currentPalette();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QString text = message();
    // A message replaces the whole chart, so no grid or line is drawn.
    if (!text.isEmpty()) {
        painter.setPen(palette.mutedForeground);
        painter.drawText(rect(), Qt::AlignCenter | Qt::TextWordWrap, text);
        return;
    }
    QFont small = font();
    small.setPixelSize(11);
    painter.setFont(small);
    const QFontMetrics metrics(small);
    const Geometry g = geometry();

    // Dashed horizontal grid lines with their values.
    QPen grid(palette.border, 1, Qt::DashLine);
    grid.setDashPattern({3, 3});
    for (double tick : g.ticks) {
        const double y = g.plot.bottom() - (tick - g.low) / (g.high - g.low) * g.plot.height();
        painter.setPen(grid);
        painter.drawLine(QPointF(g.plot.left(), y), QPointF(g.plot.right(), y));
        painter.setPen(palette.mutedForeground);
        const QString label = tickText(tick);
        // Each label is right-aligned in the column left of the plot, in a 16 px box centred on
        // its grid line.
        painter.drawText(QRectF(leftPad, y - 8, g.plot.left() - leftPad - 8, 16), Qt::AlignRight | Qt::AlignVCenter,
                         label);
    }

    // Dates along the bottom, as many as fit without touching.
    QList<QPointF> positions;
    for (int i = 0; i < m_points.size(); ++i)
        positions.append(position(g, i));
    double lastRight = -1e9;
    painter.setPen(palette.mutedForeground);
    for (int i = 0; i < m_points.size(); ++i) {
        // Only the first ten characters of a date are read as an ISO date, and they are shown as
        // "MMM d".
        const QString label =
            formatDate(QDate::fromString(m_points[i].date.left(10), Qt::ISODate), QStringLiteral("MMM d"));
        const double w = metrics.horizontalAdvance(label);
        const double left = positions[i].x() - w / 2;
        // A label is skipped when it starts within 8 px of the last label drawn or would run past
        // the right edge. The first label is never blocked by another label.
        if (left < lastRight + 8 || left + w > width())
            continue;
        painter.drawText(QRectF(left, g.plot.bottom() + 6, w + 2, 16), Qt::AlignLeft | Qt::AlignVCenter, label);
        lastRight = left + w;
    }

    painter.setPen(QPen(palette.primary, 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(monotonePath(positions));
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < positions.size(); ++i) {
        // The hovered point's dot is drawn larger, at radius 5 instead of 3.
        const double radius = i == m_hovered ? 5 : 3;
        painter.setBrush(palette.primary);
        painter.drawEllipse(positions[i], radius, radius);
    }

    if (m_hovered >= 0) {
        // The tooltip box beside the point, kept inside the chart.
        const QStringList lines = tooltipText().split(u'\n');
        QFont bold = small;
        bold.setWeight(QFont::DemiBold);
        // The box is as wide as the wider of its two lines, plus 20 px of padding.
        const double boxWidth =
            std::max(QFontMetrics(bold).horizontalAdvance(lines.value(0)), metrics.horizontalAdvance(lines.value(1))) +
            20;
        const double boxHeight = 2 * metrics.lineSpacing() + 14;
        // The box starts 12 px to the right of the point and just above it. It moves to the left
        // of the point when it would pass the right edge, and below the point when it would pass
        // the top.
        QPointF at = positions[m_hovered] + QPointF(12, -boxHeight - 8);
        if (at.x() + boxWidth > width() - 2)
            at.setX(positions[m_hovered].x() - boxWidth - 12);
        if (at.y() < 2)
            at.setY(positions[m_hovered].y() + 8);
        const QRectF box(at, QSizeF(boxWidth, boxHeight));
        painter.setPen(QPen(palette.border, 1));
        painter.setBrush(palette.card);
        painter.drawRoundedRect(box, 6, 6);
        painter.setPen(palette.foreground);
        painter.setFont(bold);
        painter.drawText(box.adjusted(10, 7, -10, 0), Qt::AlignLeft | Qt::AlignTop, lines.value(0));
        painter.setFont(small);
        painter.setPen(palette.primary);
        painter.drawText(box.adjusted(10, 7 + metrics.lineSpacing(), -10, 0), Qt::AlignLeft | Qt::AlignTop,
                         lines.value(1));
    }
}

void MetricTrendChart::mouseMoveEvent(QMouseEvent* event)
{
    int nearest = -1;
    // No point is hovered while a message is shown. Otherwise the nearest point is chosen by
    // horizontal distance only.
    if (message().isEmpty()) {
        const double x = event->position().x();
        const Geometry g = geometry();
        double best = 1e18;
        for (int i = 0; i < m_points.size(); ++i) {
            const double distance = std::abs(position(g, i).x() - x);
            if (distance < best) {
                best = distance;
                nearest = i;
            }
        }
    }
    if (nearest != m_hovered) {
        m_hovered = nearest;
        // The widget tooltip is cleared because the tooltip box is drawn in paintEvent. A repaint
        // happens only when the hovered point changes.
        setToolTip(QString());
        update();
    }
    QWidget::mouseMoveEvent(event);
}

void MetricTrendChart::leaveEvent(QEvent* event)
{
    // Leaving the widget removes the hover and its tooltip box.
    m_hovered = -1;
    update();
    QWidget::leaveEvent(event);
}

} // namespace zelvo
