/*
 * Measures painted text width in whole pixels and fits text into a given width, cutting only what
 * truly does not fit.
 */
#include "TextWidth.h"

#include <QFontMetricsF>
#include <QPaintDevice>

#include <cmath>

namespace zelvo {

namespace {

QFontMetricsF metricsOf(const QFont& font, const QPaintDevice* device)
{
    return device ? QFontMetricsF(font, device) : QFontMetricsF(font);
}

} // namespace

int paintedTextWidth(const QFont& font, const QString& text, const QPaintDevice* device)
{
    return int(std::ceil(metricsOf(font, device).horizontalAdvance(text)));
}

QString fittedText(const QFont& font, const QString& text, int maxWidth, const QPaintDevice* device)
{
    // Checked first so a text that fits is never cut; a negative maxWidth elides as zero.
    if (paintedTextWidth(font, text, device) <= maxWidth)
        return text;
    return metricsOf(font, device).elidedText(text, Qt::ElideRight, qreal(std::max(0, maxWidth)));
}

} // namespace zelvo
