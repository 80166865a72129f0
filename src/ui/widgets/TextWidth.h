#pragma once

#include <QFont>
#include <QString>

class QPaintDevice;

namespace zelvo {

// The width a text takes when painted, rounded up to whole pixels. QFontMetrics rounds the advance to an integer,
// while painting and eliding lay glyphs out at fractional positions: a box as wide as QFontMetrics says can be a
// fraction too narrow, and elidedText then cuts a text that fits ("Amex ca…" while longer names show whole).
int paintedTextWidth(const QFont& font, const QString& text, const QPaintDevice* device = nullptr);

// The text as it shows on one line within maxWidth: whole when it fits, else cut at the right with an ellipsis.
QString fittedText(const QFont& font, const QString& text, int maxWidth, const QPaintDevice* device = nullptr);

} // namespace zelvo
