#pragma once

#include <QColor>
#include <QIcon>

namespace zelvo {

// A small filled circle in a colour, as an icon (product dots in drop-downs and lists).
QIcon colorDotIcon(const QColor& color, int diameter = 10);

// A colour from stored text ("#7c3aed"); the default accent when the text is not a colour.
QColor colorFromText(const QString& text);

} // namespace zelvo
