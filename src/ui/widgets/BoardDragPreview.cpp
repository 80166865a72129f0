/*
 * Paints the card and its layered shadow once, into a transparent pixmap that is larger than the
 * card by shadowMargin on every side; paintEvent then only copies that pixmap. moveCardTo and
 * cardGeometry convert between the card's rectangle and the widget's own, which is the card grown
 * by that margin all round.
 */
#include "BoardDragPreview.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace zelvo {

namespace {

constexpr int shadowOffsetY = 8;
constexpr qreal cardRadius = 8;

// A soft shadow: rounded rectangles growing outwards, each a little fainter.
void paintShadow(QPainter& painter, const QRectF& card)
{
    // With shadowMargin 18 there are 16 steps. Rings run from the widest (i = 16, alpha 1) to the
    // card's own size (i = 0, alpha 11), so each inner ring lies over the fainter outer ones and
    // the shadow darkens towards the card.
    const int steps = BoardDragPreview::shadowMargin - 2;
    painter.setPen(Qt::NoPen);
    for (int i = steps; i >= 0; --i) {
        const qreal t = qreal(i) / steps;
        const int alpha = int(std::round(10 * (1 - t) * (1 - t))) + 1;
        painter.setBrush(QColor(0, 0, 0, alpha));
        // The ring is pushed down by 4.8 and grows 0.9 per step sideways and downwards but only
        // 0.6 upwards, so the shadow falls mostly below the card.
        const QRectF ring = card.translated(0, shadowOffsetY * 0.6).adjusted(-i * 0.9, -i * 0.6, i * 0.9, i * 0.9);
        painter.drawRoundedRect(ring, cardRadius + i * 0.6, cardRadius + i * 0.6);
    }
}

} // namespace

BoardDragPreview::BoardDragPreview(const QPixmap& card, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("boardDragPreview"));
    // Pointer events go through the preview to whatever lies under it while it follows the
    // pointer.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    const qreal ratio = card.devicePixelRatio();
    const QSizeF cardSize = card.deviceIndependentSize();
    const QSize size = (cardSize + QSizeF(2 * shadowMargin, 2 * shadowMargin)).toSize();
    // The size is in device-independent pixels, and the pixmap is allocated at the card's ratio. A
    // 200×100 card at ratio 2 gives a 236×136 widget over a 472×272 pixmap.
    m_image = QPixmap(size * ratio);
    m_image.setDevicePixelRatio(ratio);
    m_image.fill(Qt::transparent);
    QPainter painter(&m_image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF cardRect(QPointF(shadowMargin, shadowMargin), cardSize);
    paintShadow(painter, cardRect);
    painter.drawPixmap(cardRect.topLeft(), card);
    painter.end();
    setFixedSize(size);
}

// Subtracting the margin puts the card, not the widget's corner, at the given point; cardGeometry
// below undoes the same shift.
void BoardDragPreview::moveCardTo(const QPoint& cardTopLeft) { move(cardTopLeft - QPoint(shadowMargin, shadowMargin)); }

QRect BoardDragPreview::cardGeometry() const
{
    return geometry().adjusted(shadowMargin, shadowMargin, -shadowMargin, -shadowMargin);
}

void BoardDragPreview::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_image);
}

} // namespace zelvo
