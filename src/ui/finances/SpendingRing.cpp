#include "SpendingRing.h"

#include "finance/Money.h"
#include "ui/theme/ThemeManager.h"
#include "ui/widgets/ColorDot.h"

#include <QHelpEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>

#include <cmath>

namespace zelvo {

namespace {
constexpr qreal innerRadius = 50;
constexpr qreal outerRadius = 90;
constexpr qreal gapDegrees = 2;
constexpr int legendLine = 22;
constexpr int ringSide = 2 * int(outerRadius) + 8;

double total(const QList<SpendingSlice>& slices)
{
    double sum = 0;
    for (const SpendingSlice& slice : slices)
        sum += std::max(0.0, slice.value);
    return sum;
}
} // namespace

SpendingRing::SpendingRing(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("spendingRing"));
    setMouseTracking(true);
}

void SpendingRing::setSlices(const QList<SpendingSlice>& slices, const QString& currency)
{
    m_slices = slices;
    m_currency = currency;
    QStringList names;
    for (const SpendingSlice& slice : slices)
        names.append(slice.name + QStringLiteral(" ") + format_money(slice.value, currency));
    setAccessibleDescription(names.join(QStringLiteral(", ")));
    updateGeometry();
    update();
}

QSize SpendingRing::sizeHint() const
{
    return {ringSide + 260, std::max(ringSide, int(m_slices.size()) * legendLine + 8)};
}

QPointF SpendingRing::center() const { return {ringSide / 2.0, std::max(ringSide, height()) / 2.0}; }

int SpendingRing::sliceAt(const QPoint& point) const
{
    const QPointF d = QPointF(point) - center();
    const qreal r = std::hypot(d.x(), d.y());
    const double sum = total(m_slices);
    if (r < innerRadius || r > outerRadius || sum <= 0)
        return -1;
    // Angles clockwise from 12 o'clock, as the slices are drawn.
    qreal angle = std::atan2(d.x(), -d.y()) * 180 / M_PI;
    if (angle < 0)
        angle += 360;
    qreal start = 0;
    for (int i = 0; i < m_slices.size(); ++i) {
        const qreal span = 360 * std::max(0.0, m_slices[i].value) / sum;
        if (angle >= start && angle < start + span)
            return i;
        start += span;
    }
    return -1;
}

void SpendingRing::paintEvent(QPaintEvent*)
{
    const ThemePalette& palette = ThemeManager::currentPalette();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double sum = total(m_slices);
    const QPointF c = center();
    const QRectF outer(c.x() - outerRadius, c.y() - outerRadius, 2 * outerRadius, 2 * outerRadius);
    const QRectF inner(c.x() - innerRadius, c.y() - innerRadius, 2 * innerRadius, 2 * innerRadius);
    const bool gaps = m_slices.size() > 1;
    qreal start = 0;
    for (const SpendingSlice& slice : m_slices) {
        const qreal span = sum > 0 ? 360 * std::max(0.0, slice.value) / sum : 0;
        const qreal drawn = gaps ? std::max<qreal>(0, span - gapDegrees) : span;
        if (drawn > 0) {
            // Qt's angles run counter-clockwise from 3 o'clock; the ring runs clockwise from 12.
            const qreal qtStart = 90 - start - (gaps ? gapDegrees / 2 : 0);
            QPainterPath path;
            path.arcMoveTo(outer, qtStart);
            path.arcTo(outer, qtStart, -drawn);
            path.arcTo(inner, qtStart - drawn, drawn);
            path.closeSubpath();
            painter.fillPath(path, colorFromText(slice.color));
        }
        start += span;
    }
    // The legend beside the ring.
    painter.setPen(palette.foreground);
    const QFontMetrics metrics(font());
    int y = int(c.y()) - int(m_slices.size()) * legendLine / 2;
    const int x = ringSide + 16;
    for (const SpendingSlice& slice : m_slices) {
        painter.setBrush(colorFromText(slice.color));
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(QRectF(x, y + legendLine / 2.0 - 5, 10, 10));
        painter.setPen(palette.foreground);
        const QString text = metrics.elidedText(slice.name, Qt::ElideRight, std::max(40, width() - x - 20));
        painter.drawText(QRect(x + 18, y, width() - x - 18, legendLine), Qt::AlignVCenter | Qt::AlignLeft, text);
        y += legendLine;
    }
}

bool SpendingRing::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const int index = sliceAt(help->pos());
        if (index >= 0) {
            const SpendingSlice& slice = m_slices[index];
            QToolTip::showText(help->globalPos(),
                               slice.name + QStringLiteral(": ") + format_money(slice.value, m_currency));
        } else {
            QToolTip::hideText();
        }
        return true;
    }
    return QWidget::event(event);
}

} // namespace zelvo
