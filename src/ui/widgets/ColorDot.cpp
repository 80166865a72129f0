#include "ColorDot.h"

#include <QPainter>
#include <QPixmap>

namespace zelvo {

// Paints one centred dot per device pixel ratio and combines the pixmaps into a single icon.
QIcon colorDotIcon(const QColor& color, int diameter)
{
    QIcon icon;
    // A 1x and a 2x pixmap let the icon stay sharp on ordinary and high-density screens.
    for (const qreal ratio : {1.0, 2.0}) {
        const int canvas = 16;
        QPixmap pixmap(QSize(canvas, canvas) * ratio);
        pixmap.setDevicePixelRatio(ratio);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(color);
        // The dot is centred in the 16-pixel canvas; a diameter of 10 gives an offset of 3.
        const qreal offset = (canvas - diameter) / 2.0;
        painter.drawEllipse(QRectF(offset, offset, diameter, diameter));
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

QColor colorFromText(const QString& text)
{
    const QColor color = QColor::fromString(text);
    return color.isValid() ? color : QColor(0x7c, 0x3a, 0xed);
}

} // namespace zelvo
