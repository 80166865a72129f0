#include "LooseMatch.h"

#include <QVarLengthArray>

#include <limits>

namespace zelvo {

namespace {

// Scores of one matched letter. The weights favour runs of letters and word starts over scattered letters, so
// "set" ranks "Settings" above "Assets and templates".
const int letterScore = 16;
const int textStartBonus = 24;
const int wordStartBonus = 16;
const int camelBonus = 8;
const int runBonus = 16;
const int gapOpenPenalty = 6;
const int gapLetterPenalty = 1;
const int maxGapPenalty = 20;
const int leadPenaltyCap = 12;
const int lengthPenaltyCap = 8;
const int impossible = std::numeric_limits<int>::min() / 2;

int boundaryBonus(const QString& text, int index)
{
    if (index == 0)
        return textStartBonus;
    const QChar before = text.at(index - 1);
    const QChar here = text.at(index);
    if (!before.isLetterOrNumber())
        return wordStartBonus;
    if (before.isLower() && here.isUpper())
        return camelBonus;
    return 0;
}

int gapPenalty(int gap)
{
    return gap <= 0 ? 0 : std::min(maxGapPenalty, gapOpenPenalty + gapLetterPenalty * (gap - 1));
}

} // namespace

std::optional<LooseMatch> looseMatch(const QString& text, const QString& typed)
{
    QString needle;
    needle.reserve(typed.size());
    for (const QChar c : typed) {
        if (!c.isSpace())
            needle.append(c.toCaseFolded());
    }
    if (needle.isEmpty())
        return LooseMatch{};

    // Folded letter by letter, so indexes into it are indexes into the text.
    QString hay(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i)
        hay[i] = text.at(i).toCaseFolded();
    const int n = int(needle.size());
    const int m = int(hay.size());

    // A quick pass first: most entries do not hold the letters at all.
    int scan = 0;
    for (int i = 0; i < n; ++i) {
        while (scan < m && hay.at(scan) != needle.at(i))
            ++scan;
        if (scan == m)
            return std::nullopt;
        ++scan;
    }

    // best[i][j]: the best score of matching the first i + 1 letters with letter i at text index j; from[i][j] the
    // index of letter i - 1 in that alignment. The best alignment of all is kept, so the bold letters are the ones
    // that scored.
    QVarLengthArray<int, 1024> best(n * m, impossible);
    QVarLengthArray<int, 1024> from(n * m, -1);
    for (int j = 0; j < m; ++j) {
        if (hay.at(j) == needle.at(0))
            best[j] = letterScore + boundaryBonus(text, j) - std::min(leadPenaltyCap, j);
    }
    // Beyond fullGap letters the gap's penalty stops growing, so far predecessors are compared by a running maximum.
    const int fullGap = maxGapPenalty - gapOpenPenalty + 1;
    for (int i = 1; i < n; ++i) {
        const int* previousRow = best.data() + (i - 1) * m;
        int farBest = impossible;
        int farFrom = -1;
        for (int j = i; j < m; ++j) {
            const int farthestNear = j - 1 - fullGap;
            if (farthestNear >= 0 && previousRow[farthestNear] > farBest) {
                farBest = previousRow[farthestNear];
                farFrom = farthestNear;
            }
            if (hay.at(j) != needle.at(i))
                continue;
            int top = farBest == impossible ? impossible : farBest - maxGapPenalty;
            int topFrom = farBest == impossible ? -1 : farFrom;
            for (int k = std::max(i - 1, farthestNear + 1); k < j; ++k) {
                if (previousRow[k] == impossible)
                    continue;
                const int gap = j - k - 1;
                const int candidate = previousRow[k] + (gap == 0 ? runBonus : -gapPenalty(gap));
                if (candidate >= top) {
                    top = candidate;
                    topFrom = k;
                }
            }
            if (topFrom < 0)
                continue;
            best[i * m + j] = top + letterScore + boundaryBonus(text, j);
            from[i * m + j] = topFrom;
        }
    }

    int end = -1;
    int score = impossible;
    for (int j = n - 1; j < m; ++j) {
        if (best[(n - 1) * m + j] > score) {
            score = best[(n - 1) * m + j];
            end = j;
        }
    }
    if (end < 0)
        return std::nullopt;

    LooseMatch match;
    match.score = score - std::min(lengthPenaltyCap, (m - n) / 8);
    match.positions.resize(n);
    for (int i = n - 1, j = end; i >= 0; --i) {
        match.positions[i] = j;
        j = from[i * m + j];
    }
    return match;
}

} // namespace zelvo
