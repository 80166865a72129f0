/*
 * Splits MT940 text into fields one line at a time and hands each completed field to a visitor,
 * which can stop the walk early. At most one field is held open. It is handed on when the next tag
 * starts, when a SWIFT header or end-of-message line arrives, or when the text ends.
 * has_mt940_fields drives the same walk to check that a ":20:", ":25:" and balance or entry appear
 * in that order.
 */
#include "Mt940Fields.h"

#include <QRegularExpression>

#include <optional>

namespace zelvo {

namespace {

// Control characters some banks put around a message (SOH, ETX, SUB) are no part of its text.
QString withoutControlCharacters(QStringView line)
{
    QString clean;
    clean.reserve(line.size());
    for (const QChar c : line) {
        // Only tab and characters from space upward, except DEL, are kept, so the carriage return
        // of CRLF line endings is dropped here too.
        if (c == u'\t' || (c.unicode() >= 0x20 && c.unicode() != 0x7F))
            clean += c;
    }
    return clean;
}

const QRegularExpression& fieldStart()
{
    // The tag is two digits and an optional capital letter: ":60F:EUR" captures "60F", and the
    // field's first line is what follows the second colon.
    static const QRegularExpression pattern(QStringLiteral("^:(\\d{2}[A-Z]?):"));
    return pattern;
}

} // namespace

void for_each_mt940_field(const QString& text, const std::function<bool(const Mt940Field&)>& visit)
{
    std::optional<Mt940Field> field;
    // Hands on the open field; false when the visitor wants no more.
    const auto close = [&] {
        // Closing with no open field counts as "go on", so closing twice in a row is harmless.
        const bool more = !field || visit(*field);
        field.reset();
        return more;
    };
    qsizetype lineNumber = 0;
    for (const QStringView rawLine : QStringView(text).tokenize(u'\n')) {
        ++lineNumber;
        QString line = withoutControlCharacters(rawLine);
        // SWIFT blocks: the text block begins after "{4:" and ends with "-}"; the blocks before it are headers.
        if (const qsizetype block = line.indexOf(QLatin1String("{4:")); block >= 0) {
            // The text after "{4:" on the same line is kept, so a field tag written right after
            // the block opener is still read.
            line = line.mid(block + 3);
            if (!close())
                return;
        } else if (line.startsWith(u'{')) {
            if (!close())
                return;
            continue;
        }
        if (line.trimmed() == u"-" || line.startsWith(QLatin1String("-}"))) {
            if (!close() || !visit({QStringLiteral("-"), {}, lineNumber}))
                return;
            continue;
        }
        if (const QRegularExpressionMatch match = fieldStart().match(line); match.hasMatch()) {
            if (!close())
                return;
            field = Mt940Field{match.captured(1), {line.mid(match.capturedLength())}, lineNumber};
        } else if (field && !line.trimmed().isEmpty()) {
            field->lines.append(line);
        }
    }
    // A last field with no "-" after it is still handed on, and the visitor's answer no longer
    // matters.
    close();
}

bool has_mt940_fields(const QString& head)
{
    bool statementStarted = false;
    bool accountSeen = false;
    bool found = false;
    for_each_mt940_field(head, [&](const Mt940Field& field) {
        if (field.tag == u"20") {
            statementStarted = true;
            // A ":20:" resets the account flag, so a ":25:" only counts when it follows the latest
            // ":20:".
            accountSeen = false;
        } else if (statementStarted && field.tag == u"25") {
            accountSeen = true;
        } else if (accountSeen && (field.tag.startsWith(u"60") || field.tag == u"61" || field.tag.startsWith(u"62"))) {
            found = true;
        }
        // Returning false once a match is found stops the walk, so the rest of the head is not
        // read.
        return !found;
    });
    return found;
}

} // namespace zelvo
