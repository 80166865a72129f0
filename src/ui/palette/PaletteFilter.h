#pragma once

#include "PaletteEntry.h"

namespace zelvo {

// The palette's list for the typed text. With nothing typed, every entry in the given order under its group's
// heading, groups in their fixed order. Otherwise only the entries whose visible text (text, subtitle and label)
// holds the typed letters in order, best match first within each group, groups ordered by their best entry, and
// groups without entries left out. No entry at all: an empty list ("No results found.").
QList<PaletteRow> filterPalette(const QList<PaletteEntry>& entries, const QString& typed);

} // namespace zelvo
