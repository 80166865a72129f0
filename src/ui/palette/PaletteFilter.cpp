/*
 * Turns the palette's entries and the typed text into the rows the list shows. Each entry is
 * scored with looseMatch against its visible text. Matches are bucketed by group and sorted by
 * score within each bucket, and when something is typed the buckets are ordered by their best
 * score. A heading row then goes before each non-empty bucket, with a separator above every
 * heading but the first.
 */
#include "PaletteFilter.h"

#include "LooseMatch.h"

#include <algorithm>
#include <array>

namespace zelvo {

namespace {

// Must equal the number of PaletteGroup values, since a group's enum value indexes the buckets and
// becomes the heading's group again.
constexpr int groupCount = 5;

struct Scored {
    int score;
    qsizetype order; // position in the given list, so equal scores keep their order
    PaletteRow row;
};

// The visible text as one line: text, subtitle and label, separated by spaces, so the typed letters may run on
// from the title into the subtitle. Matched indexes are split back into text and subtitle afterwards.
std::optional<Scored> scoreEntry(const PaletteEntry& entry, const QString& typed, qsizetype order)
{
    QString visible = entry.text;
    // The subtitle begins one past the text, after the joining space. For text "Acme" (4 letters),
    // the subtitle starts at index 5.
    const qsizetype subtitleStart = visible.size() + 1;
    if (!entry.subtitle.isEmpty())
        visible += u' ' + entry.subtitle;
    if (!entry.label.isEmpty())
        visible += u' ' + entry.label;
    std::optional<LooseMatch> match = looseMatch(visible, typed);
    if (!match)
        return std::nullopt;
    Scored scored{match->score, order, PaletteRow{}};
    scored.row.group = entry.group;
    scored.row.entry = entry;
    // Positions in the label are dropped, since the delegate draws the label without bold letters.
    for (const int position : std::as_const(match->positions)) {
        if (position < entry.text.size())
            scored.row.textMatches.append(position);
        else if (!entry.subtitle.isEmpty() && position >= subtitleStart &&
                 position < subtitleStart + entry.subtitle.size())
            scored.row.subtitleMatches.append(int(position - subtitleStart));
    }
    return scored;
}

} // namespace

QList<PaletteRow> filterPalette(const QList<PaletteEntry>& entries, const QString& typed)
{
    std::array<QList<Scored>, groupCount> groups;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        if (std::optional<Scored> scored = scoreEntry(entries.at(i), typed, i))
            groups[std::size_t(entries.at(i).group)].append(std::move(*scored));
    }

    std::array<int, groupCount> order{};
    for (int g = 0; g < groupCount; ++g) {
        order[std::size_t(g)] = g;
        // The sort is stable, so entries with equal scores keep the order they were given in.
        std::stable_sort(groups[std::size_t(g)].begin(), groups[std::size_t(g)].end(),
                         [](const Scored& a, const Scored& b) { return a.score > b.score; });
    }
    // Typed text of whitespace only counts as nothing typed. looseMatch then scores every entry 0,
    // so the groups keep their enum order and the entries keep the given order.
    const bool ranked = !typed.trimmed().isEmpty();
    if (ranked) {
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            const auto& first = groups[std::size_t(a)];
            const auto& second = groups[std::size_t(b)];
            // Empty groups sort after groups that have entries.
            if (first.isEmpty() || second.isEmpty())
                return !first.isEmpty() && second.isEmpty();
            // Groups are compared by their first, best entry. If Navigate's best score is 90 and
            // Companies' is 120, Companies comes first. Ties keep enum order because the sort is
            // stable.
            return first.constFirst().score > second.constFirst().score;
        });
    }

    QList<PaletteRow> rows;
    for (const int g : order) {
        const QList<Scored>& group = groups[std::size_t(g)];
        if (group.isEmpty())
            continue;
        PaletteRow heading;
        heading.heading = true;
        heading.separatorAbove = !rows.isEmpty();
        heading.group = PaletteGroup(g);
        rows.append(heading);
        for (const Scored& scored : group)
            rows.append(scored.row);
    }
    return rows;
}

} // namespace zelvo
