#pragma once

#include <QColor>
#include <QList>
#include <QString>

namespace zelvo {

// The groups of the command palette, in their order when nothing is typed.
enum class PaletteGroup { SearchResults, QuickAdd, Navigate, Companies, Products };

// One selectable line of the palette: what it shows and what choosing it does (go to `path`, or open quick create
// for `quickKind`).
struct PaletteEntry {
    PaletteGroup group = PaletteGroup::Navigate;
    QString text;
    QString subtitle; // search results only; empty for none
    QString label;    // the kind at the right of a search result
    QString icon;     // a Lucide name; empty when the entry shows a colour dot
    QColor dot;
    QString path;
    QString quickKind;
};

// A line of the filtered list: a group's heading (with a separator above unless it is the first group) or an entry
// with the letters that matched the typed text.
struct PaletteRow {
    bool heading = false;
    bool separatorAbove = false;
    PaletteGroup group = PaletteGroup::Navigate;
    PaletteEntry entry;
    QList<int> textMatches;     // indexes into entry.text
    QList<int> subtitleMatches; // indexes into entry.subtitle
};

QString paletteGroupHeading(PaletteGroup group);

} // namespace zelvo
