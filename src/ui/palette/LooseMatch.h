#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace zelvo {

// How well typed text matches a text loosely: the typed letters (whitespace skipped, case ignored) appear in the
// text in order, not necessarily side by side. Higher scores are closer matches: letters that stand together, that
// start the text or a word, and a match that starts early in a short text.
struct LooseMatch {
    int score = 0;
    QList<int> positions; // indexes into the text of the matched letters, ascending
};

// Nothing when the text does not hold the typed letters in order. Empty typed text matches everything with score 0.
std::optional<LooseMatch> looseMatch(const QString& text, const QString& typed);

} // namespace zelvo
