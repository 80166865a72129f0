#include "NetWorthChart.h"

#include "finance/Money.h"
#include "finance/Reports.h"
#include "ui/theme/ThemeManager.h"
#include "ui/widgets/DateFormat.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>
#include <QWheelEvent>

#include <cmath>

namespace zelvo {

namespace {

constexpr double topPad = 12;
constexpr double rightPad = 12;
constexpr double bottomAxis = 26;

QList<double> niceTicks(double& low, double& high)
{
    if (high - low <= 0) {
        const double pad = std::max(std::abs(high) * 0.1, 1.0);
        low -= pad;
        high += pad;
    }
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
    for (double tick = low; tick <= high + step / 2; tick += step)
        ticks.append(std::abs(tick) < step / 1e6 ? 0 : tick);
    return ticks;
}

QFont axisFont()
{
    QFont font = QApplication::font();
    font.setPixelSize(11);
    return font;
}

} // namespace

NetWorthChart::NetWorthChart(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("netWorthChart"));
    setMouseTracking(true);
    setMinimumHeight(chartHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void NetWorthChart::setLoading()
{
    m_loading = true;
    m_hovered = -1;
    update();
}

void NetWorthChart::setSeries(const QList<NetWorthPoint>& points, NetWorthRange range, const QString& currency)
{
    m_points = points;
    m_range = range;
    m_currency = currency;
    m_loading = false;
    m_hovered = -1;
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

NetWorthChart::Geometry NetWorthChart::geometry() const
{
    Geometry g;
    if (m_points.isEmpty())
        return g;
    double low = m_points.first().netWorth;
    double high = low;
    for (const NetWorthPoint& point : m_points) {
        low = std::min(low, point.netWorth);
        high = std::max(high, point.netWorth);
    }
    g.ticks = niceTicks(low, high);
    g.low = low;
    g.high = high;
    const QFontMetrics metrics(axisFont());
    int labelWidth = 0;
    for (double tick : g.ticks)
        labelWidth = std::max(labelWidth, metrics.horizontalAdvance(tickText(tick)));
    g.plot = QRectF(labelWidth + 10, topPad, width() - labelWidth - 10 - rightPad, height() - topPad - bottomAxis);
    return g;
}

QPointF NetWorthChart::position(const Geometry& g, int index) const
{
    const double x = m_points.size() < 2 ? g.plot.center().x()
                                         : g.plot.left() + g.plot.width() * index / double(m_points.size() - 1);
    const double span = g.high - g.low;
    const double y = g.plot.bottom() - (m_points.at(index).netWorth - g.low) / (span > 0 ? span : 1) * g.plot.height();
    return {x, y};
}

QPointF NetWorthChart::pointPosition(int index) const
{
    if (index < 0 || index >= m_points.size())
        return {};
    return position(geometry(), index);
}

QStringList NetWorthChart::axisLabels() const
{
    QStringList labels;
    for (double tick : geometry().ticks)
        labels.append(tickText(tick));
    return labels;
}

QString NetWorthChart::tooltipText() const
{
    if (m_hovered < 0 || m_hovered >= m_points.size())
        return {};
    const NetWorthPoint& point = m_points.at(m_hovered);
    return tr("%1\nNet worth: %2").arg(displayDate(point.date), format_money(point.netWorth, m_currency));
}

void NetWorthChart::paintEvent(QPaintEvent*)
{
    const ThemePalette& palette = ThemeManager::currentPalette();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QString text = message();
    if (!text.isEmpty()) {
        painter.setPen(palette.mutedForeground);
        painter.drawText(rect(), Qt::AlignCenter, text);
        return;
    }
    const Geometry g = geometry();
    painter.setFont(axisFont());
    const QFontMetrics metrics(painter.font());

    // Grid lines and amounts.
    QPen grid(palette.border, 1, Qt::DashLine);
    for (double tick : g.ticks) {
        const double y = g.plot.bottom() - (tick - g.low) / (g.high - g.low) * g.plot.height();
        painter.setPen(grid);
        painter.drawLine(QPointF(g.plot.left(), y), QPointF(g.plot.right(), y));
        painter.setPen(palette.mutedForeground);
        painter.drawText(QRectF(0, y - 8, g.plot.left() - 8, 16), Qt::AlignRight | Qt::AlignVCenter, tickText(tick));
    }

    // Dates: as many as fit without overlapping, always the first and the last.
    const QString pattern = netWorthAxisDateFormat(m_range);
    const int labelWidth =
        metrics.horizontalAdvance(formatDate(QDate(2030, 9, 30), pattern).replace(QLatin1Char('0'), u'8')) + 12;
    const int room = std::max(1, int(g.plot.width() / labelWidth));
    const int every = std::max(1, int(std::ceil(double(m_points.size()) / room)));
    painter.setPen(palette.mutedForeground);
    for (int i = 0; i < m_points.size(); ++i) {
        if (i % every != 0 && i != m_points.size() - 1)
            continue;
        if (i != m_points.size() - 1 && (m_points.size() - 1 - i) < every && i != 0)
            continue;
        const QPointF at = position(g, i);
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
    area.lineTo(position(g, int(m_points.size()) - 1).x(), g.plot.bottom());
    area.lineTo(position(g, 0).x(), g.plot.bottom());
    area.closeSubpath();
    QLinearGradient fill(0, g.plot.top(), 0, g.plot.bottom());
    QColor top = palette.primary;
    top.setAlphaF(0.28);
    QColor bottom = palette.primary;
    bottom.setAlphaF(0.02);
    fill.setColorAt(0, top);
    fill.setColorAt(1, bottom);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawPath(area);
    painter.setPen(QPen(palette.primary, 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(line);

    if (m_hovered >= 0 && m_hovered < m_points.size()) {
        const QPointF at = position(g, m_hovered);
        painter.setPen(QPen(palette.border, 1));
        painter.drawLine(QPointF(at.x(), g.plot.top()), QPointF(at.x(), g.plot.bottom()));
        painter.setPen(QPen(palette.card, 2));
        painter.setBrush(palette.primary);
        painter.drawEllipse(at, 5, 5);
    }
}

void NetWorthChart::mouseMoveEvent(QMouseEvent* event)
{
    if (!message().isEmpty())
        return;
    const Geometry g = geometry();
    int nearest = -1;
    double best = 0;
    for (int i = 0; i < m_points.size(); ++i) {
        const double distance = std::abs(position(g, i).x() - event->position().x());
        if (nearest < 0 || distance < best) {
            nearest = i;
            best = distance;
        }
    }
    if (nearest != m_hovered) {
        m_hovered = nearest;
        update();
    }
    if (m_hovered >= 0)
        QToolTip::showText(event->globalPosition().toPoint(), tooltipText(), this);
}

void NetWorthChart::leaveEvent(QEvent*) { clearHover(); }

// Scrolling moves the chart under a pointer that stays still, so no leave event comes: the wheel that scrolls the page
// passes through here first.
void NetWorthChart::wheelEvent(QWheelEvent* event)
{
    clearHover();
    event->ignore();
}

void NetWorthChart::hideEvent(QHideEvent*) { clearHover(); }

void NetWorthChart::clearHover()
{
    if (m_hovered < 0)
        return;
    m_hovered = -1;
    QToolTip::hideText();
    update();
}

} // namespace zelvo
