#include "Mt940Fields.h"

#include <QRegularExpression>

namespace zelvo {

namespace {

// Control characters some banks put around a message (SOH, ETX, SUB) are no part of its text.
QString withoutControlCharacters(QStringView line)
{
    QString clean;
    clean.reserve(line.size());
    for (const QChar c : line) {
        if (c == u'\t' || (c.unicode() >= 0x20 && c.unicode() != 0x7F))
            clean += c;
    }
    return clean;
}

const QRegularExpression& fieldStart()
{
    static const QRegularExpression pattern(QStringLiteral("^:(\\d{2}[A-Z]?):"));
    return pattern;
}

} // namespace

QList<Mt940Field> split_mt940_fields(const QString& text)
{
    QList<Mt940Field> fields;
    bool fieldOpen = false;
    qsizetype lineNumber = 0;
    for (const QStringView rawLine : QStringView(text).tokenize(u'\n')) {
        ++lineNumber;
        QString line = withoutControlCharacters(rawLine);
        // SWIFT blocks: the text block begins after "{4:" and ends with "-}"; the blocks before it are headers.
        if (const qsizetype block = line.indexOf(QLatin1String("{4:")); block >= 0) {
            line = line.mid(block + 3);
            fieldOpen = false;
        } else if (line.startsWith(u'{')) {
            fieldOpen = false;
            continue;
        }
        if (line.trimmed() == u"-" || line.startsWith(QLatin1String("-}"))) {
            fields.append({QStringLiteral("-"), {}, lineNumber});
            fieldOpen = false;
            continue;
        }
        if (const QRegularExpressionMatch match = fieldStart().match(line); match.hasMatch()) {
            fields.append({match.captured(1), {line.mid(match.capturedLength())}, lineNumber});
            fieldOpen = true;
        } else if (fieldOpen && !line.trimmed().isEmpty()) {
            fields.last().lines.append(line);
        }
    }
    return fields;
}

bool has_mt940_fields(const QString& head)
{
    bool statementStarted = false;
    bool accountSeen = false;
    for (const Mt940Field& field : split_mt940_fields(head)) {
        if (field.tag == u"20") {
            statementStarted = true;
            accountSeen = false;
        } else if (statementStarted && field.tag == u"25") {
            accountSeen = true;
        } else if (accountSeen && (field.tag.startsWith(u"60") || field.tag == u"61" || field.tag.startsWith(u"62"))) {
            return true;
        }
    }
    return false;
}

} // namespace zelvo
