/*
 * Turns header and direction cells into comparable keys and scores them against keyword lists to
 * choose each mapping field's column. normalised_header is the shared first step:
 * header_match_score and direction_of both look up its output, and find_column keeps the
 * best-scoring header cell.
 */
#include "ImportMapping.h"

#include <QHash>

namespace zelvo {

QString normalised_header(QStringView cell)
{
    // Lowering before NFD decomposition splits letters like "é" into a base letter and a
    // non-spacing mark, which the loop drops.
    const QString decomposed = cell.toString().toLower().normalized(QString::NormalizationForm_D);
    QString out;
    out.reserve(decomposed.size());
    // Starting as if just after a separator drops leading punctuation and blanks; each later run
    // of them becomes one blank, and a trailing one is chopped below.
    bool blank = true;
    for (const QChar c : decomposed) {
        if (c.category() == QChar::Mark_NonSpacing)
            continue;
        if (c.isLetterOrNumber()) {
            // "ł" has no decomposition into a base letter and mark, so it is mapped by hand, and
            // "ß" becomes "ss".
            if (c == u'ł')
                out += u'l';
            else if (c == u'ß')
                out += QStringLiteral("ss");
            else
                out += c;
            blank = false;
        } else if (!blank) {
            out += u' ';
            blank = true;
        }
    }
    if (out.endsWith(u' '))
        out.chop(1);
    return out;
}

int header_match_score(QStringView cell, const QStringList& keywords)
{
    const QString name = normalised_header(cell);
    if (name.isEmpty())
        return 0;
    // Padding both sides with blanks makes the contains test match whole words only: " net " is
    // not found in " internet ".
    const QString padded = u' ' + name + u' ';
    const int count = int(keywords.size());
    int best = 0;
    for (int rank = 0; rank < count; ++rank) {
        const QString& keyword = keywords[rank];
        // For n keywords, exact scores run from 2n+1 down to n+2 and contained ones from n down to
        // 1, so any exact match beats any contained one; an exact match still returns after a
        // contained one was recorded.
        if (name == keyword)
            return 2 * count - rank + 1;
        if (best == 0 && padded.contains(u' ' + keyword + u' '))
            best = count - rank;
    }
    return best;
}

std::optional<qsizetype> find_column(const QStringList& headerCells, const QStringList& keywords)
{
    std::optional<qsizetype> found;
    int bestScore = 0;
    for (qsizetype index = 0; index < headerCells.size(); ++index) {
        const int score = header_match_score(headerCells[index], keywords);
        if (score > bestScore) {
            bestScore = score;
            found = index;
        }
    }
    return found;
}

QString import_column_label(const QString& headerCell, qsizetype index)
{
    const QString trimmed = headerCell.trimmed();
    return trimmed.isEmpty() ? QStringLiteral("Column %1").arg(index + 1) : trimmed;
}

bool is_own_export_header(const QStringList& headerCells)
{
    static const QStringList own = {QStringLiteral("Date"),     QStringLiteral("Type"),  QStringLiteral("Account"),
                                    QStringLiteral("Category"), QStringLiteral("Payee"), QStringLiteral("Amount"),
                                    QStringLiteral("Currency"), QStringLiteral("Notes")};
    if (headerCells.size() != own.size())
        return false;
    for (qsizetype i = 0; i < own.size(); ++i) {
        if (headerCells[i].trimmed() != own[i])
            return false;
    }
    return true;
}

int direction_of(QStringView cell)
{
    static const QHash<QString, int> tokens = [] {
        QHash<QString, int> map;
        for (const char* out : {"d",        "dr",       "db",         "debit",     "debet",    "af",      "s",
                                "soll",     "out",      "withdrawal", "expense",   "-",        "ausgang", "cargo",
                                "addebito", "uitgaand", "outgoing",   "money out", "paid out", "outflow"})
            map.insert(QString::fromLatin1(out), -1);
        for (const char* in : {"c", "cr", "credit", "bij", "h", "haben", "in", "deposit", "income", "+", "eingang",
                               "abono", "accredito", "inkomend", "incoming", "money in", "paid in", "inflow"})
            map.insert(QString::fromLatin1(in), 1);
        return map;
    }();
    const QStringView trimmed = cell.trimmed();
    // Cells longer than 12 characters are rejected outright; the longest token, "withdrawal", has
    // 10.
    if (trimmed.isEmpty() || trimmed.size() > 12)
        return 0;
    QString key = normalised_header(trimmed);
    // A cell of symbols only normalises to empty and is then looked up as trimmed, which matches
    // only the two sign tokens.
    if (key.isEmpty())
        key = trimmed.toString(); // "+" and "-"
    return tokens.value(key, 0);
}

} // namespace zelvo
