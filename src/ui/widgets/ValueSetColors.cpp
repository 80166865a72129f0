/*
 * Maps stored status and priority values to the colours widgets draw them in, with a fallback for
 * any value not listed. The accent swatches are converted from hex once and cached.
 */
#include "ValueSetColors.h"

#include "finance/CategoryRules.h"
#include "ui/theme/Oklch.h"

#include <QList>

namespace zelvo {

namespace {

// Shared by task and campaign statuses: grey for any unlisted value, emerald for done.
QColor grey() { return oklch(0.707, .022, 261.325); }
QColor emerald() { return oklch(0.696, .17, 162.48); }

} // namespace

QColor taskStatusColor(const QString& status)
{
    if (status == u"doing")
        return oklch(0.623, .214, 259.815);
    if (status == u"blocked")
        return oklch(0.637, .237, 25.331);
    if (status == u"done")
        return emerald();
    return grey();
}

QColor priorityTextColor(const QString& priority, ResolvedTheme theme)
{
    const bool dark = theme == ResolvedTheme::Dark;
    if (priority == u"medium")
        return dark ? oklch(0.828, .189, 84.429) : oklch(0.666, .179, 58.318);
    if (priority == u"high")
        return dark ? oklch(0.704, .191, 22.216) : oklch(0.577, .245, 27.325);
    // Low, and any other value, uses the theme palette's muted text colour, so it follows the
    // theme.
    return ThemePalette::forTheme(theme).mutedForeground;
}

QColor campaignStatusColor(const QString& status)
{
    if (status == u"planned")
        return oklch(0.707, .165, 254.624);
    if (status == u"in_progress")
        return oklch(0.769, .188, 70.08);
    if (status == u"published")
        return oklch(0.627, .265, 303.9);
    if (status == u"measuring")
        return oklch(0.715, .143, 215.221);
    if (status == u"done")
        return emerald();
    return grey();
}

const QList<QColor>& accentSwatchColors()
{
    // Built on the first call and kept for the program's life, in the same order as
    // accentSwatches().
    static const QList<QColor> swatches = [] {
        QList<QColor> colors;
        for (const QString& hex : accentSwatches())
            colors.append(QColor::fromString(hex));
        return colors;
    }();
    return swatches;
}

} // namespace zelvo
