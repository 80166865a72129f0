/*
 * Defines the light and dark palettes in OKLCH and hands out one shared instance of each, built on
 * the first call and kept for the process.
 */
#include "ThemePalette.h"

#include "Oklch.h"

namespace zelvo {

namespace {

ThemePalette lightPalette()
{
    ThemePalette p;
    p.background = oklch(1.00, 0, 0);
    p.foreground = oklch(0.18, .01, 285);
    p.card = oklch(1.00, 0, 0);
    p.primary = oklch(0.52, .21, 280);
    p.primaryForeground = oklch(0.98, .005, 285);
    p.muted = oklch(0.96, .005, 285);
    p.mutedForeground = oklch(0.50, .02, 285);
    p.accent = oklch(0.94, .02, 280);
    p.destructive = oklch(0.58, .22, 27);
    p.success = oklch(0.62, .15, 145);
    p.warning = oklch(0.75, .16, 75);
    p.border = oklch(0.90, .005, 285);
    p.input = oklch(0.90, .005, 285);
    p.sidebar = oklch(0.985, .003, 285);
    p.sidebarActive = oklch(0.94, .01, 280);
    // The focus ring is the primary colour at 55% opacity.
    p.ring = oklch(0.52, .21, 280, 0.55);
    return p;
}

ThemePalette darkPalette()
{
    ThemePalette p;
    p.background = oklch(0.16, .01, 285);
    p.foreground = oklch(0.93, .005, 285);
    p.card = oklch(0.19, .01, 285);
    p.primary = oklch(0.70, .18, 280);
    p.primaryForeground = oklch(0.16, .01, 285);
    p.muted = oklch(0.26, .01, 285);
    p.mutedForeground = oklch(0.65, .015, 285);
    p.accent = oklch(0.30, .03, 280);
    p.destructive = oklch(0.62, .2, 27);
    p.success = oklch(0.68, .15, 145);
    p.warning = oklch(0.78, .15, 75);
    // The dark border and input are translucent sRGB white rather than OKLCH, so they lighten
    // whatever surface lies beneath them; 26 and 38 of 255 give the 10% and 15% in the comments.
    p.border = QColor(255, 255, 255, 26); // white at 10%
    p.input = QColor(255, 255, 255, 38);  // white at 15%
    p.sidebar = oklch(0.14, .01, 285);
    p.sidebarActive = oklch(0.24, .02, 280);
    p.ring = oklch(0.70, .18, 280, 0.6);
    return p;
}

} // namespace

const ThemePalette& ThemePalette::forTheme(ResolvedTheme theme)
{
    static const ThemePalette light = lightPalette();
    static const ThemePalette dark = darkPalette();
    // Any value other than Dark gets the light palette.
    return theme == ResolvedTheme::Dark ? dark : light;
}

} // namespace zelvo
