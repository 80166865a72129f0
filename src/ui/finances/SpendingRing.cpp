/*
 * Draws spending as a ring of slices with a legend beside it, and sizes the widget for it.
 * paintSpendingRing takes a painter, a rect and a scale, so SpendingRing::paintEvent draws with it
 * at scale 1 and other painters can draw the same figure. The constants below are shared by
 * drawing, sizing and hit-testing, so these agree. Slices take their share of the total of
 * non-negative values, clockwise from 12 o'clock; sliceAt reverses that geometry to find the slice
 * under the mouse for tooltips.
 */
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
// In unscaled pixels, each use multiplied by the scale: ringSide = 2*90+8 = 188, a square holding
// the ring with a margin; legendLeft = 204 starts the legend 16 to its right.
constexpr int ringSide = 2 * int(outerRadius) + 8;
constexpr int legendLeft = ringSide + 16;
// The narrowest column of the legend, when it flows into several.
constexpr int legendColumn = 160;

// Negative values count as zero, here and in each slice's span, so they draw no arc and take no
// share.
double total(const QList<SpendingSlice>& slices)
{
    double sum = 0;
    for (const SpendingSlice& slice : slices)
        sum += std::max(0.0, slice.value);
    return sum;
}

// The ring's centre: at the rect's left, halfway down the rect (or down the ring, when the rect is lower).
QPointF ringCenter(const QRectF& rect, qreal scale)
{
    const qreal side = ringSide * scale;
    // Taking the larger of the ring's side and the rect's height keeps the ring whole in a short
    // rect: height 100 with side 188 puts the centre 94 below the top.
    return {rect.left() + side / 2, rect.top() + std::max(side, rect.height()) / 2};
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
    // sizeHint depends on the slice count, so the layout is told the size may have changed.
    updateGeometry();
    update();
}

QSize SpendingRing::sizeHint() const { return spendingRingSize(m_slices.size()).toSize(); }

QSizeF spendingRingSize(qsizetype sliceCount, qreal scale)
{
    // The width leaves 260 for the legend beside the ring; the height is the larger of the ring
    // and 22 per slice plus 8: ten slices give max(188, 228) = 228.
    return QSizeF(ringSide + 260, std::max<qreal>(ringSide, qreal(sliceCount) * legendLine + 8)) * scale;
}

qreal compactSpendingRingHeight(qsizetype sliceCount, qreal width, qreal scale)
{
    // Columns of 160 that fit beside the ring, at least one: width 600 at scale 1 gives
    // (600−204)/160 = 2; seven slices then need 4 rows, 96 high, so the ring's 188 decides.
    const qsizetype columns = std::max<qsizetype>(1, qsizetype((width / scale - legendLeft) / legendColumn));
    const qsizetype rows = (sliceCount + columns - 1) / columns;
    return std::max<qreal>(ringSide, qreal(rows) * legendLine + 8) * scale;
}

QPointF SpendingRing::center() const { return ringCenter(QRectF(rect()), 1); }

int SpendingRing::sliceAt(const QPoint& point) const
{
    const QPointF d = QPointF(point) - center();
    const qreal r = std::hypot(d.x(), d.y());
    const double sum = total(m_slices);
    // Points inside the hole, outside the ring, or on a ring with no positive total hit nothing.
    if (r < innerRadius || r > outerRadius || sum <= 0)
        return -1;
    // Angles clockwise from 12 o'clock, as the slices are drawn.
    qreal angle = std::atan2(d.x(), -d.y()) * 180 / M_PI;
    if (angle < 0)
        angle += 360;
    qreal start = 0;
    for (int i = 0; i < m_slices.size(); ++i) {
        // Full spans are used without the gaps, so the 2° gap between two slices is split between
        // its neighbours.
        const qreal span = 360 * std::max(0.0, m_slices[i].value) / sum;
        if (angle >= start && angle < start + span)
            return i;
        start += span;
    }
    return -1;
}

void paintSpendingRing(QPainter& painter, const QRectF& rect, const QList<SpendingSlice>& slices,
                       const RingStyle& style)
{
    const qreal s = style.scale;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const double sum = total(slices);
    const QPointF c = ringCenter(rect, s);
    const qreal outerR = outerRadius * s;
    const qreal innerR = innerRadius * s;
    const QRectF outer(c.x() - outerR, c.y() - outerR, 2 * outerR, 2 * outerR);
    const QRectF inner(c.x() - innerR, c.y() - innerR, 2 * innerR, 2 * innerR);
    // A single slice has no gap and closes into a full ring.
    const bool gaps = slices.size() > 1;
    qreal start = 0;
    for (const SpendingSlice& slice : slices) {
        const qreal span = sum > 0 ? 360 * std::max(0.0, slice.value) / sum : 0;
        // Each slice loses 2° to the gap, 1° at each end through qtStart; a slice under 2° is not
        // drawn, but start still moves past its span.
        const qreal drawn = gaps ? std::max<qreal>(0, span - gapDegrees) : span;
        if (drawn > 0) {
            // Qt's angles run counter-clockwise from 3 o'clock; the ring runs clockwise from 12.
            const qreal qtStart = 90 - start - (gaps ? gapDegrees / 2 : 0);
            QPainterPath path;
            path.arcMoveTo(outer, qtStart);
            // The outer arc runs clockwise, the inner arc back counter-clockwise, and closing the
            // path joins them into the band.
            path.arcTo(outer, qtStart, -drawn);
            path.arcTo(inner, qtStart - drawn, drawn);
            path.closeSubpath();
            painter.fillPath(path, colorFromText(slice.color));
        }
        start += span;
    }

    // The legend beside the ring, in as many columns as the rect's height asks for.
    const qreal line = legendLine * s;
    // Lines that fit the rect's height, at least one, then the columns they need: a rect 100 high
    // at scale 1 fits 4 lines, so ten slices take 3 columns of 4 rows.
    const qsizetype fit = std::max<qsizetype>(1, qsizetype((rect.height() - 8 * s) / line));
    const qsizetype columns = std::max<qsizetype>(1, (slices.size() + fit - 1) / fit);
    const qsizetype rows = (slices.size() + columns - 1) / columns;
    const qreal left = rect.left() + legendLeft * s;
    const qreal columnWidth = (rect.right() - left) / qreal(columns);
    // The legend block is centred vertically on the ring's centre.
    const qreal top = c.y() - qreal(rows) * line / 2;
    painter.setFont(style.font);
    const QFontMetricsF metrics(style.font, painter.device());
    for (qsizetype i = 0; i < slices.size(); ++i) {
        const SpendingSlice& slice = slices[i];
        // Slices fill column by column: index i lies in column i / rows, on line i % rows.
        const qreal x = left + qreal(i / rows) * columnWidth;
        const qreal y = top + qreal(i % rows) * line;
        painter.setBrush(colorFromText(slice.color));
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(QRectF(x, y + line / 2 - 5 * s, 10 * s, 10 * s));
        painter.setPen(style.text);
        qreal nameWidth = columnWidth - 20 * s;
        // Amounts appear only when the style gives a currency; each sits right-aligned in its
        // column, and the name loses the amount's width plus 8.
        if (!style.amountsCurrency.isEmpty()) {
            const QString amount = format_money(slice.value, style.amountsCurrency);
            const qreal amountWidth = metrics.horizontalAdvance(amount);
            const QRectF amountBox(x + columnWidth - 12 * s - amountWidth, y, amountWidth, line);
            painter.drawText(amountBox, Qt::AlignVCenter | Qt::AlignRight, amount);
            nameWidth -= amountWidth + 8 * s;
        }
        // The name always keeps at least 40 scaled pixels, even where that reaches into the
        // amount.
        const QString text = metrics.elidedText(slice.name, Qt::ElideRight, std::max(40 * s, nameWidth));
        painter.drawText(QRectF(x + 18 * s, y, std::max(40 * s, nameWidth), line), Qt::AlignVCenter | Qt::AlignLeft,
                         text);
    }
    painter.restore();
}

void SpendingRing::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintSpendingRing(painter, QRectF(rect()), m_slices, {ThemeManager::currentPalette().foreground, font(), 1});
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
        // Every tooltip event is consumed here, so the tooltip always names the slice under the
        // pointer, or none is shown.
        return true;
    }
    return QWidget::event(event);
}

} // namespace zelvo
