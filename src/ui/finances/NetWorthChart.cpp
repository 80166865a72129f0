/*
 * Draws the net-worth series on top of LineChart, which supplies the geometry, the value axis, the
 * hover index and the painting of messages. setLoading and setSeries both clear the hover and
 * repaint; setSeries also ends the loading state. paintEvent draws nothing of the series when
 * paintMessage returns true. Otherwise it draws the value axis, the thinned date labels, a
 * gradient-filled area and the line, and lastly the marker of the hovered point. The currency
 * given with the series formats both the axis ticks and the tooltip.
 */
#include "NetWorthChart.h"

#include "finance/Money.h"
#include "finance/Reports.h"
#include "ui/theme/ThemeManager.h"
#include "ui/widgets/DateFormat.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace zelvo {

namespace {

LineChartStyle netWorthStyle()
{
    LineChartStyle style;
    style.systemToolTip = true;
    return style;
}

} // namespace

NetWorthChart::NetWorthChart(QWidget* parent)
    : LineChart(netWorthStyle(), parent)
{
    setObjectName(QStringLiteral("netWorthChart"));
    setMinimumHeight(chartHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void NetWorthChart::setLoading()
{
    m_loading = true;
    // Clearing the hover keeps an index from the old series from being drawn or described against
    // the new one.
    resetHover();
    update();
}

void NetWorthChart::setSeries(const QList<NetWorthPoint>& points, NetWorthRange range, const QString& currency)
{
    m_points = points;
    m_range = range;
    m_currency = currency;
    m_loading = false;
    resetHover();
    update();
}

QString NetWorthChart::message() const
{
    if (m_loading)
        return tr("Loading…");
    if (!hasNetWorthHistory(m_points))
        return tr("Not enough history yet.");
    return {};
}

QString NetWorthChart::tickText(double value) const { return format_money(value, m_currency); }

QFont NetWorthChart::axisFont() const
{
    QFont font = QApplication::font();
    font.setPixelSize(11);
    return font;
}

QString NetWorthChart::tooltipText() const
{
    const int hovered = hoveredIndex();
    // The bounds check also covers a hover index that outlives a shorter series.
    if (hovered < 0 || hovered >= m_points.size())
        return {};
    const NetWorthPoint& point = m_points.at(hovered);
    return tr("%1\nNet worth: %2").arg(displayDate(point.date), format_money(point.netWorth, m_currency));
}

void NetWorthChart::paintEvent(QPaintEvent*)
{
    const ThemePalette& palette = ThemeManager::currentPalette();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // When paintMessage returns true, the loading or too-little-history text is all that shows: no
    // axis, dates, area or line are drawn.
    if (paintMessage(painter, palette))
        return;
    const Geometry g = geometry();
    painter.setFont(axisFont());
    const QFontMetrics metrics(painter.font());

    paintValueAxis(painter, palette, g);

    // Dates: as many as fit without overlapping, always the first and the last.
    const QString pattern = netWorthAxisDateFormat(m_range);
    // The label width is measured on a date with a two-digit day and month, with every 0 replaced
    // by 8, plus 12 px of gap. This gives a wide case for the pattern, so real labels spaced this
    // far apart do not overlap.
    const int labelWidth =
        metrics.horizontalAdvance(formatDate(QDate(2030, 9, 30), pattern).replace(QLatin1Char('0'), u'8')) + 12;
    const int room = std::max(1, int(g.plot.width() / labelWidth));
    // For example, a 600 px plot with 80 px labels gives room 7; with 30 points, every = ceil(30 /
    // 7) = 5.
    const int every = std::max(1, int(std::ceil(double(m_points.size()) / room)));
    painter.setPen(palette.mutedForeground);
    for (int i = 0; i < m_points.size(); ++i) {
        if (i % every != 0 && i != m_points.size() - 1)
            continue;
        // This drops a label that falls fewer than every steps before the last one, so it cannot
        // crowd it. With 30 points and every 5, labels go at 0, 5, 10, 15, 20 and 29, and 25 is
        // skipped because it is only 4 steps away.
        if (i != m_points.size() - 1 && (m_points.size() - 1 - i) < every && i != 0)
            continue;
        const QPointF at = position(g, i);
        // Point dates are ISO strings, parsed here and then shown in the range's pattern.
        const QString label = formatDate(QDate::fromString(m_points.at(i).date, Qt::ISODate), pattern);
        painter.drawText(QRectF(at.x() - labelWidth / 2.0, g.plot.bottom() + 6, labelWidth, 16), Qt::AlignCenter,
                         label);
    }

    // The area under the line, then the line.
    QPainterPath line;
    for (int i = 0; i < m_points.size(); ++i) {
        const QPointF at = position(g, i);
        if (i == 0)
            line.moveTo(at);
        else
            line.lineTo(at);
    }
    QPainterPath area = line;
    // The line is closed down to the plot bottom under the last point and then under the first,
    // which makes the region to fill.
    area.lineTo(position(g, int(m_points.size()) - 1).x(), g.plot.bottom());
    area.lineTo(position(g, 0).x(), g.plot.bottom());
    area.closeSubpath();
    // The vertical gradient fades the primary colour from alpha 0.28 at the plot top to 0.02 at
    // the bottom.
    QLinearGradient fill(0, g.plot.top(), 0, g.plot.bottom());
    QColor top = palette.primary;
    top.setAlphaF(0.28);
    QColor bottom = palette.primary;
    bottom.setAlphaF(0.02);
    fill.setColorAt(0, top);
    fill.setColorAt(1, bottom);
    // The area is filled without an outline first, so the 2 px line drawn next sits on top of it.
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawPath(area);
    painter.setPen(QPen(palette.primary, 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(line);

    // The hovered point gets a 1 px guide across the full plot height and a dot of radius 5 ringed
    // in the card colour.
    if (const int hovered = hoveredIndex(); hovered >= 0 && hovered < m_points.size()) {
        const QPointF at = position(g, hovered);
        painter.setPen(QPen(palette.border, 1));
        painter.drawLine(QPointF(at.x(), g.plot.top()), QPointF(at.x(), g.plot.bottom()));
        painter.setPen(QPen(palette.card, 2));
        painter.setBrush(palette.primary);
        painter.drawEllipse(at, 5, 5);
    }
}

} // namespace zelvo
