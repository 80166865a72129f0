#pragma once

#include <QByteArray>
#include <QColor>
#include <QString>

namespace zelvo {

// The SVG of a Lucide icon compiled into the program (resources/icons.txt), with its stroke in `color`. The theme
// writes the style sheet's icons from it and the widgets draw their icons from it, so it lives here, below both.
QByteArray iconSvg(const QString& name, const QColor& color);

} // namespace zelvo
