#pragma once

#include "PaletteEntry.h"
#include "records/Companies.h"
#include "records/Products.h"
#include "records/Search.h"

namespace zelvo {

// The entries of each palette group, in the order they are listed when nothing is typed.
namespace paletteEntries {

// "Search results": one entry per result, in the order the search returned them.
QList<PaletteEntry> searchResults(const QList<SearchResult>& results);
// "Quick add": the five record kinds quick create makes.
QList<PaletteEntry> quickAdd();
// "Navigate": every screen of the sidebar, in its order.
QList<PaletteEntry> navigate();
// "Companies" and "Products": one entry per record, with a dot in its colour.
QList<PaletteEntry> companies(const QList<Company>& companies);
QList<PaletteEntry> products(const QList<Product>& products);

// The icon of a search result's kind.
QString searchKindIcon(const QString& type);

} // namespace paletteEntries

} // namespace zelvo
