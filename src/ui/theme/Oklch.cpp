/*
 * Converts an OKLCH colour to an sRGB QColor: hue and chroma become the OKLab a and b axes, OKLab
 * goes through the cubed LMS step to linear sRGB, and each channel is then clamped and
 * gamma-encoded.
 */
#include "Oklch.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace zelvo {

namespace {

double toSrgbChannel(double linear)
{
    const double clamped = std::clamp(linear, 0.0, 1.0);
    // Out-of-gamut channels are clamped to 0..1 first; then the sRGB curve applies, linear below
    // the threshold and a 1/2.4 power above it.
    return clamped <= 0.0031308 ? 12.92 * clamped : 1.055 * std::pow(clamped, 1.0 / 2.4) - 0.055;
}

} // namespace

QColor oklch(double lightness, double chroma, double hueDegrees, double alpha)
{
    const double hue = hueDegrees * std::numbers::pi / 180.0;
    const double a = chroma * std::cos(hue);
    const double b = chroma * std::sin(hue);

    const double l = std::pow(lightness + 0.3963377774 * a + 0.2158037573 * b, 3);
    const double m = std::pow(lightness - 0.1055613458 * a - 0.0638541728 * b, 3);
    const double s = std::pow(lightness - 0.0894841775 * a - 1.2914855480 * b, 3);

    // With chroma 0 and lightness 1, l, m and s are all 1 and each row sums to 1, so the result is
    // white.
    const double red = 4.0767416621 * l - 3.3077115913 * m + 0.2309699292 * s;
    const double green = -1.2684380046 * l + 2.6097574011 * m - 0.3413193965 * s;
    const double blue = -0.0041960863 * l - 0.7034186147 * m + 1.7076147010 * s;

    QColor color;
    color.setRgbF(static_cast<float>(toSrgbChannel(red)), static_cast<float>(toSrgbChannel(green)),
                  static_cast<float>(toSrgbChannel(blue)), static_cast<float>(alpha));
    return color;
}

} // namespace zelvo
