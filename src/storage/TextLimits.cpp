/*
 * Picks the length limit for a column from its name and checks a text against it, turning the
 * first problem found into an ArgumentError. textLimit and textProblem feed checkText, and
 * checkTextColumn applies it to text values only.
 */
#include "TextLimits.h"

#include "Error.h"

#include <algorithm>

namespace zelvo {

namespace {

bool isOneOf(std::string_view column, std::initializer_list<std::string_view> names)
{
    return std::find(names.begin(), names.end(), column) != names.end();
}

} // namespace

qsizetype textLimit(std::string_view table, std::string_view column)
{
    // Column names match whatever the table is, so a column named notes in any table gets the long
    // limit; only tags.name is told apart by its table.
    if (isOneOf(column, {"notes", "description", "body", "goal", "target_audience", "links_json"}))
        return maxLongTextLength;
    if (isOneOf(column, {"url", "link", "file_path", "logo_path"}))
        return maxAddressLength;
    if (table == "tags" && column == "name")
        return maxTagNameLength;
    return maxNameLength;
}

QString textProblem(const QString& text, qsizetype limit, QStringView field)
{
    // size() counts UTF-16 units, so a character outside the Basic Multilingual Plane counts
    // twice; the checks stop at the first problem found.
    if (text.size() > limit)
        return QStringLiteral("%1 may be at most %2 characters long").arg(field, QString::number(limit));
    if (text.contains(QChar(u'\0')))
        return QStringLiteral("%1 must not contain a NUL character").arg(field);
    // A lone half of a surrogate pair has no UTF-8 form: it would be stored as U+FFFD without a word.
    if (!text.isValidUtf16())
        return QStringLiteral("%1 is not valid Unicode text").arg(field);
    return {};
}

void checkText(const QString& text, qsizetype limit, QStringView field)
{
    const QString problem = textProblem(text, limit, field);
    if (!problem.isEmpty())
        throw ArgumentError(problem);
}

void checkTextColumn(std::string_view table, const char* column, const SqlValue& value)
{
    if (const QString* text = std::get_if<QString>(&value))
        checkText(*text, textLimit(table, column), QString::fromLatin1(column));
}

} // namespace zelvo
