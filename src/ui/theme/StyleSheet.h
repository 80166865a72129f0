#pragma once

#include "Density.h"
#include "ThemePalette.h"

#include <QString>

namespace zelvo {

// The application's style sheet for a palette: the template compiled into the program with every colour role
// filled in, and the few icons the sheet needs (check marks, arrows) drawn in the theme's colours. The compact
// density adds the tighter paddings of compact.qss after it.
QString styleSheetFor(const ThemePalette& palette, Density density = Density::Comfortable);

// CSS-style text for a colour, with its alpha.
QString cssColor(const QColor& color);

} // namespace zelvo
