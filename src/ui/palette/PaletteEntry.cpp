/*
 * Gives each palette group its translated heading, in the CommandPalette context, so headings
 * share translations with the palette's other strings.
 */
#include "PaletteEntry.h"

#include <QCoreApplication>

namespace zelvo {

QString paletteGroupHeading(PaletteGroup group)
{
    switch (group) {
    case PaletteGroup::SearchResults:
        return QCoreApplication::translate("CommandPalette", "Search results");
    case PaletteGroup::QuickAdd:
        return QCoreApplication::translate("CommandPalette", "Quick add");
    case PaletteGroup::Navigate:
        return QCoreApplication::translate("CommandPalette", "Navigate");
    case PaletteGroup::Companies:
        return QCoreApplication::translate("CommandPalette", "Companies");
    case PaletteGroup::Products:
        return QCoreApplication::translate("CommandPalette", "Products");
    }
    // Reached only for a value outside the enum, which gets an empty heading.
    return {};
}

} // namespace zelvo
