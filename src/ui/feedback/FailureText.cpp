/*
 * Turns failure texts into sentences for the user. SQLite constraint messages are matched by
 * pattern and reworded per table or column. Argument-check texts get their leading column put into
 * words and a final full stop, and other texts pass unchanged. failureText rethrows a stored
 * exception to choose the path by its type, so a refused value can be named in the duplicate
 * message.
 */
#include "FailureText.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace zelvo {

namespace {

// The failure sentences share one translation context.
struct FailureTexts {
    // Gives the struct a static tr in the FailureText context, matching the QT_TRANSLATE_NOOP
    // marks below, so lookups and extraction agree.
    Q_DECLARE_TR_FUNCTIONS(FailureText)
};

// A column name as a person says it: "target_audience" reads "Target audience", "url" reads "URL".
QString fieldWords(QString column)
{
    if (column == QLatin1String("url"))
        return QStringLiteral("URL");
    column.replace(u'_', u' ');
    if (!column.isEmpty())
        column[0] = column[0].toUpper();
    return column;
}

QString sentence(QString text)
{
    text = text.trimmed();
    // No full stop is added after text already ending in ., !, ? or an ellipsis; empty text stays
    // empty.
    if (!text.isEmpty() && !QStringLiteral(".!?…").contains(text.back()))
        text += u'.';
    return text;
}

// "UNIQUE constraint failed: tags.name" (or several columns, "budgets.company_id, budgets.category_id").
QString duplicateText(const QString& columns, const QString& value)
{
    // Only the table before the first dot decides: "budgets.company_id, budgets.category_id" gives
    // "budgets".
    const QString table = columns.section(u'.', 0, 0).trimmed();
    // Without a value, the wording that names no value is used.
    const auto named = [&value](const char* withValue, const char* withoutValue) {
        return value.isEmpty() ? FailureTexts::tr(withoutValue) : FailureTexts::tr(withValue).arg(value);
    };
    if (table == QLatin1String("tags"))
        return named(QT_TRANSLATE_NOOP("FailureText", "A tag named “%1” already exists."),
                     QT_TRANSLATE_NOOP("FailureText", "A tag with this name already exists."));
    if (table == QLatin1String("metric_types"))
        return named(QT_TRANSLATE_NOOP("FailureText", "A metric type named “%1” already exists."),
                     QT_TRANSLATE_NOOP("FailureText", "A metric type with this name already exists."));
    if (table == QLatin1String("channels"))
        return named(QT_TRANSLATE_NOOP("FailureText", "A channel named “%1” already exists."),
                     QT_TRANSLATE_NOOP("FailureText", "A channel with this name already exists."));
    if (table == QLatin1String("budgets"))
        return FailureTexts::tr("This category already has a budget.");
    if (table == QLatin1String("task_tags") || table == QLatin1String("transaction_tags"))
        return FailureTexts::tr("This tag is already attached.");
    return FailureTexts::tr("A record with the same value already exists.");
}

} // namespace

QString friendlyFailureText(const QString& text, bool fromArgumentCheck, const QString& value)
{
    static const QRegularExpression unique(QStringLiteral("^UNIQUE constraint failed: (.+)$"));
    static const QRegularExpression notNull(QStringLiteral("^NOT NULL constraint failed: \\w+\\.(\\w+)$"));
    // Matches a lower-case leading word followed by one of these verbs, such as "payee" in "payee
    // may be at most…".
    static const QRegularExpression leadingField(QStringLiteral("^([a-z][a-z_]*) (may|must|is|has|needs)\\b"));

    if (const auto match = unique.match(text); match.hasMatch())
        return duplicateText(match.captured(1), value);
    if (text == QLatin1String("FOREIGN KEY constraint failed"))
        return FailureTexts::tr(
            "This record refers to something that no longer exists (it may have been deleted in another "
            "window). Reload and try again.");
    if (const auto match = notNull.match(text); match.hasMatch())
        return FailureTexts::tr("%1 is required.").arg(fieldWords(match.captured(1)));
    // CHECK failures are not reworded; the raw text is kept in parentheses.
    if (text.startsWith(QLatin1String("CHECK constraint failed")))
        return FailureTexts::tr("A value is not allowed here (%1).").arg(text);
    // Everything below applies only to argument checks; other texts nobody matched are returned
    // untouched.
    if (!fromArgumentCheck)
        return text;
    // The argument checks name the column first, in lower case ("payee may be at most 500 characters long").
    QString friendly = text;
    // Replaces only the captured column, so "target_audience must…" becomes "Target audience
    // must…"; without a match, only the first letter is raised.
    if (const auto match = leadingField.match(text); match.hasMatch())
        friendly.replace(0, match.capturedLength(1), fieldWords(match.captured(1)));
    else if (!friendly.isEmpty())
        friendly[0] = friendly[0].toUpper();
    return sentence(friendly);
}

QString failureText(std::exception_ptr error)
{
    try {
        // Handlers are tried in order: a RefusedValueError reaches the first and passes its value,
        // and anything of none of the three kinds goes to describeError.
        std::rethrow_exception(error);
    } catch (const RefusedValueError& e) {
        return friendlyFailureText(e.message(), false, e.value());
    } catch (const ArgumentError& e) {
        return friendlyFailureText(e.message(), true);
    } catch (const Error& e) {
        return friendlyFailureText(e.message(), false);
    } catch (...) {
        return describeError(std::current_exception());
    }
}

} // namespace zelvo
