/*
 * Folds text for comparison and splits payees into stable words. payee_tokens works on the output
 * of fold_text, so its tokens are already lower case and without accents.
 */
#include "TextFolding.h"

namespace zelvo {

namespace {

bool isPlainAscii(QStringView text)
{
    for (const QChar c : text) {
        if (c.unicode() >= 0x80)
            return false;
    }
    return true;
}

} // namespace

QString fold_text(QStringView text)
{
    // Statements are mostly ASCII: those need no decomposition, which costs more than the rest of a match.
    if (isPlainAscii(text))
        return text.toString().toLower();
    // Lowering comes before decomposition. The non-spacing marks are then dropped, and the few
    // listed letters, which do not decompose this way, are replaced by hand.
    const QString decomposed = text.toString().toLower().normalized(QString::NormalizationForm_D);
    QString out;
    out.reserve(decomposed.size());
    for (const QChar c : decomposed) {
        if (c.category() == QChar::Mark_NonSpacing)
            continue;
        if (c == u'ß')
            out += QStringLiteral("ss");
        else if (c == u'ł')
            out += u'l';
        else if (c == u'ø')
            out += u'o';
        else if (c == u'æ')
            out += QStringLiteral("ae");
        else
            out += c;
    }
    return out;
}

QStringList payee_tokens(QStringView payee)
{
    const QString folded = fold_text(payee);
    QStringList tokens;
    qsizetype start = -1;
    bool hasDigit = false;
    const auto finish = [&](qsizetype end) {
        // A run holding a digit or shorter than two characters is dropped, and a repeat keeps its
        // first position. "US*2K4" gives us, and 2k4 is dropped.
        if (start >= 0 && !hasDigit && end - start >= 2) {
            const QString token = folded.mid(start, end - start);
            if (!tokens.contains(token))
                tokens.append(token);
        }
        start = -1;
        hasDigit = false;
    };
    for (qsizetype i = 0; i < folded.size(); ++i) {
        const QChar c = folded.at(i);
        if (c.isLetter() || c.isDigit()) {
            if (start < 0)
                start = i;
            hasDigit = hasDigit || c.isDigit();
        } else {
            finish(i);
        }
    }
    // Closes a run that lasts to the end of the text.
    finish(folded.size());
    return tokens;
}

} // namespace zelvo
