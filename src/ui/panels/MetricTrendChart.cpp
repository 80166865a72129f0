/*
 * Draws one metric's history as a line chart on top of LineChart. The data comes from one of two
 * sources. showType observes a read and refreshes on each change, with a missing result meaning
 * the read is still loading. setPoints drops any observed read and draws a fixed list. The base
 * class draws the message, the value axis and the hover index, and this class supplies the point
 * count, the values, the tick text and the tooltip. paintEvent adds non-overlapping date labels,
 * the monotone line, the dots and a tooltip box kept inside the widget.
 */
#include "MetricTrendChart.h"

#include "finance/Money.h"
#include "ui/context/AppContext.h"
#include "ui/context/MarketingReads.h"
#include "ui/theme/ThemeManager.h"
#include "ui/widgets/DateFormat.h"
#include "ui/widgets/Sparkline.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace zelvo {

namespace {

LineChartStyle metricTrendStyle()
{
    LineChartStyle style;
    style.leftPad = 8;
    style.labelGap = 8;
    style.rightPad = 16;
    style.fromZero = true; // a count or an amount is read against zero
    style.centeredPoints = true;
    style.gridDashes = {3, 3};
    return style;
}

} // namespace

QString metricValueText(double value, const QString& unit)
{
    const QString number = format_number(value);
    // The " USD" suffix applies only to the exact lowercase unit "usd"; any other unit shows the
    // bare number.
    return unit == QLatin1String("usd") ? number + QStringLiteral(" USD") : number;
}

MetricTrendChart::MetricTrendChart(AppContext& context, QWidget* parent)
    : LineChart(metricTrendStyle(), parent)
    , m_context(context)
{
    setObjectName(QStringLiteral("metricTrendChart"));
    setFixedHeight(chartHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccessibleName(tr("Trend chart"));
    // Repaints on a theme change, because paintEvent reads the current palette's colours each time
    // it draws.
    connect(&m_context.theme(), &ThemeManager::themeChanged, this, qOverload<>(&QWidget::update));
}

void MetricTrendChart::showType(const QString& metricTypeId, const QString& productId, const QString& unit)
{
    m_unit = unit;
    // Replacing m_history swaps in the new type's observer. The immediate showRead shows its
    // current state without waiting for a change.
    m_history = observe(m_context, reads::metricHistory(m_context.database(), metricTypeId, productId));
    connect(m_history.get(), &QueryObserver::changed, this, &MetricTrendChart::showRead);
    showRead();
}

void MetricTrendChart::showRead()
{
    const auto* points = m_history.data();
    // A read without data yet counts as loading. Its points are cleared so the previous type's
    // line doesn't linger.
    m_loading = !points;
    m_points = points ? *points : QList<MetricHistoryPoint>();
    // The hover is reset because the old hovered index may not exist in the new points.
    resetHover();
    update();
}

void MetricTrendChart::setPoints(const QList<MetricHistoryPoint>& points, const QString& unit)
{
    // Dropping the observed read keeps a later change from overwriting the given points.
    m_history.reset();
    m_loading = false;
    m_points = points;
    m_unit = unit;
    resetHover();
    update();
}

QString MetricTrendChart::message() const
{
    if (m_loading)
        return tr("Loading…");
    // Zero or one point gives the hint, since a line needs two.
    if (m_points.size() < 2)
        return tr("Log at least two entries to see a trend line.");
    return {};
}

QString MetricTrendChart::tooltipText() const
{
    const int hovered = hoveredIndex();
    // Guards against a hover index left over from an older, longer list of points.
    if (hovered < 0 || hovered >= m_points.size())
        return {};
    const MetricHistoryPoint& point = m_points.at(hovered);
    return tr("%1\nValue: %2").arg(displayDate(point.date), metricValueText(point.value, m_unit));
}

QString MetricTrendChart::tickText(double value) const { return format_number(value); }

void MetricTrendChart::paintEvent(QPaintEvent*)
{
    const ThemePalette& palette = ThemeManager::currentPalette();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // When a message applies, the base class draws it and the chart itself is skipped.
    if (paintMessage(painter, palette, Qt::TextWordWrap))
        return;
    const QFont small = axisFont();
    painter.setFont(small);
    const QFontMetrics metrics(small);
    const Geometry g = geometry();

    paintValueAxis(painter, palette, g);

    // Dates along the bottom, as many as fit without touching.
    QList<QPointF> positions;
    for (int i = 0; i < m_points.size(); ++i)
        positions.append(position(g, i));
    double lastRight = -1e9;
    painter.setPen(palette.mutedForeground);
    for (int i = 0; i < m_points.size(); ++i) {
        // Only the first ten characters of the date, the ISO day, are parsed, so a date with a
        // time after it still yields a label.
        const QString label =
            formatDate(QDate::fromString(m_points[i].date.left(10), Qt::ISODate), QStringLiteral("MMM d"));
        const double w = metrics.horizontalAdvance(label);
        const double left = positions[i].x() - w / 2;
        // Labels are centred on their point and skipped when they would come within 8 pixels of
        // the last drawn label or run past the right edge. With 30-pixel labels at x=100 and
        // x=110, the first spans 85 to 115; the second would start at 95, before 123, so it is
        // skipped.
        if (left < lastRight + 8 || left + w > width())
            continue;
        painter.drawText(QRectF(left, g.plot.bottom() + 6, w + 2, 16), Qt::AlignLeft | Qt::AlignVCenter, label);
        lastRight = left + w;
    }

    painter.setPen(QPen(palette.primary, 2));
    painter.setBrush(Qt::NoBrush);
    // The line uses the same positions as the labels and dots, so all three line up.
    painter.drawPath(monotonePath(positions));
    painter.setPen(Qt::NoPen);
    const int hovered = hoveredIndex();
    for (int i = 0; i < positions.size(); ++i) {
        // The hovered point's dot grows from radius 3 to 5.
        const double radius = i == hovered ? 5 : 3;
        painter.setBrush(palette.primary);
        painter.drawEllipse(positions[i], radius, radius);
    }

    if (hovered >= 0) {
        // The tooltip box beside the point, kept inside the chart.
        const QStringList lines = tooltipText().split(u'\n');
        QFont bold = small;
        bold.setWeight(QFont::DemiBold);
        // The width fits the wider of the bold date line and the value line, plus 10 pixels of
        // padding on each side; the height fits two lines plus 14.
        const double boxWidth =
            std::max(QFontMetrics(bold).horizontalAdvance(lines.value(0)), metrics.horizontalAdvance(lines.value(1))) +
            20;
        const double boxHeight = 2 * metrics.lineSpacing() + 14;
        // The box starts 12 pixels right of the point and just above it. It flips to the left when
        // it would pass the right edge, and below the point when it would rise above the top.
        QPointF at = positions[hovered] + QPointF(12, -boxHeight - 8);
        if (at.x() + boxWidth > width() - 2)
            at.setX(positions[hovered].x() - boxWidth - 12);
        if (at.y() < 2)
            at.setY(positions[hovered].y() + 8);
        const QRectF box(at, QSizeF(boxWidth, boxHeight));
        painter.setPen(QPen(palette.border, 1));
        painter.setBrush(palette.card);
        painter.drawRoundedRect(box, 6, 6);
        painter.setPen(palette.foreground);
        painter.setFont(bold);
        painter.drawText(box.adjusted(10, 7, -10, 0), Qt::AlignLeft | Qt::AlignTop, lines.value(0));
        painter.setFont(small);
        painter.setPen(palette.primary);
        // The value line sits one line spacing below the date, in the primary colour.
        painter.drawText(box.adjusted(10, 7 + metrics.lineSpacing(), -10, 0), Qt::AlignLeft | Qt::AlignTop,
                         lines.value(1));
    }
}

} // namespace zelvo
