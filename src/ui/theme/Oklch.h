#pragma once

#include <QColor>

namespace zelvo {

// Converts a colour given in OKLCH (lightness 0..1, chroma, hue in degrees) to sRGB, clamping to the sRGB gamut.
// The palette is written in OKLCH; Qt draws in sRGB, so every role is converted once.
QColor oklch(double lightness, double chroma, double hueDegrees, double alpha = 1.0);

} // namespace zelvo
