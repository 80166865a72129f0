/*
 * Builds the import dialog's count sentences by choosing the English singular or plural form and
 * passing it to Qt translation in the "ImportTexts" context, with the count as %n. The
 * import_count_text overloads build on one another: the two-count form derives the left-out rows
 * as a difference. The LeftOutCounts form falls back to that plain wording when only unreadable
 * dates or amounts were left out, and otherwise lists each reason through reasonParts. The
 * remaining functions word the already-imported lines, the button and the result.
 */
#include "ImportTexts.h"

#include "ImportRows.h"

#include <QCoreApplication>
#include <QStringList>

namespace zelvo {

namespace {

// The reasons of the rows left out, each with its count, in the order the reader finds them.
QStringList reasonParts(const LeftOutCounts& leftOut)
{
    // Only reasons with a non-zero count appear, in the fixed order NoDate, NoAmount, ZeroAmount,
    // Transfer; AlreadyImported is never listed. Example: "2 without an amount that can be read, 1
    // transfer (record it between two accounts)".
    QStringList parts;
    const auto add = [&](LeftOutReason reason, const char* one, const char* many) {
        if (const qsizetype rows = leftOut.count(reason))
            parts.append(import_counted_text(rows, one, many));
    };
    // Both English forms are the same because no counted noun follows %n, but both are still
    // passed so that translations can differ.
    add(LeftOutReason::NoDate, QT_TRANSLATE_NOOP("ImportTexts", "%n without a date that can be read"),
        QT_TRANSLATE_NOOP("ImportTexts", "%n without a date that can be read"));
    add(LeftOutReason::NoAmount, QT_TRANSLATE_NOOP("ImportTexts", "%n without an amount that can be read"),
        QT_TRANSLATE_NOOP("ImportTexts", "%n without an amount that can be read"));
    add(LeftOutReason::ZeroAmount, QT_TRANSLATE_NOOP("ImportTexts", "%n with an amount of 0"),
        QT_TRANSLATE_NOOP("ImportTexts", "%n with an amount of 0"));
    add(LeftOutReason::Transfer, QT_TRANSLATE_NOOP("ImportTexts", "%n transfer (record it between two accounts)"),
        QT_TRANSLATE_NOOP("ImportTexts", "%n transfers (record them between two accounts)"));
    return parts;
}

} // namespace

QString import_counted_text(qsizetype count, const char* one, const char* many)
{
    // Only a count of exactly 1 takes the singular form, so 0 reads "0 rows".
    return QCoreApplication::translate("ImportTexts", count == 1 ? one : many, nullptr, int(count));
}

QString import_no_data_rows_text() { return QStringLiteral("That file has no data rows."); }

QString import_count_text(qsizetype keptRows, qsizetype dataRows)
{
    // Here rows already in the account count as left out too. Example: 8 kept of 10 gives 2 and
    // the parenthesis.
    return import_count_text(keptRows, dataRows, dataRows - keptRows);
}

QString import_count_text(qsizetype keptRows, qsizetype dataRows, qsizetype leftOutRows)
{
    // translate fills %n with dataRows and arg fills %1 with keptRows. Example: 8, 10, 2 gives "8
    // of 10 rows will import (others are missing a date or amount)."
    if (leftOutRows > 0)
        return import_counted_text(
                   dataRows,
                   QT_TRANSLATE_NOOP("ImportTexts", "%1 of %n row will import (others are missing a date or amount)."),
                   QT_TRANSLATE_NOOP("ImportTexts", "%1 of %n rows will import (others are missing a date or amount)."))
            .arg(keptRows);
    return import_counted_text(dataRows, QT_TRANSLATE_NOOP("ImportTexts", "%1 of %n row will import."),
                               QT_TRANSLATE_NOOP("ImportTexts", "%1 of %n rows will import."))
        .arg(keptRows);
}

QString import_count_text(qsizetype keptRows, qsizetype dataRows, const LeftOutCounts& leftOut)
{
    const qsizetype unreadable = leftOut.count(LeftOutReason::NoDate) + leftOut.count(LeftOutReason::NoAmount);
    // total() leaves out AlreadyImported, so the shorter sentence applies when only dates or
    // amounts failed. When nothing at all was left out, unreadable is 0 and no parenthesis is
    // added.
    if (leftOut.total() == unreadable)
        return import_count_text(keptRows, dataRows, unreadable);
    // keptRows is turned into text so that the two-string arg fills %1 and %2 in one pass.
    return import_counted_text(dataRows, QT_TRANSLATE_NOOP("ImportTexts", "%1 of %n row will import; left out: %2."),
                               QT_TRANSLATE_NOOP("ImportTexts", "%1 of %n rows will import; left out: %2."))
        .arg(QString::number(keptRows), reasonParts(leftOut).join(QStringLiteral(", ")));
}

QString import_left_out_text(const LeftOutCounts& leftOut)
{
    // Only AlreadyImported rows, or none at all, give an empty text.
    if (leftOut.total() == 0)
        return {};
    return import_counted_text(leftOut.total(), QT_TRANSLATE_NOOP("ImportTexts", "Left out %n row: %1."),
                               QT_TRANSLATE_NOOP("ImportTexts", "Left out %n rows: %1."))
        .arg(reasonParts(leftOut).join(QStringLiteral(", ")));
}

QString import_already_imported_text(qsizetype rows)
{
    return import_counted_text(
        rows, QT_TRANSLATE_NOOP("ImportTexts", "%n row is already in the account and will be skipped."),
        QT_TRANSLATE_NOOP("ImportTexts", "%n rows are already in the account and will be skipped."));
}

QString import_skipped_text(qsizetype rows)
{
    return import_counted_text(rows, QT_TRANSLATE_NOOP("ImportTexts", "Skipped %n row already in the account."),
                               QT_TRANSLATE_NOOP("ImportTexts", "Skipped %n rows already in the account."));
}

QString import_button_text(qsizetype keptRows)
{
    return import_counted_text(keptRows, QT_TRANSLATE_NOOP("ImportTexts", "Import %n transaction"),
                               QT_TRANSLATE_NOOP("ImportTexts", "Import %n transactions"));
}

QString import_result_text(qsizetype imported, qsizetype failed)
{
    // %n is the imported count and %1 the failed one; with no failures the second part is dropped.
    if (failed > 0)
        return import_counted_text(imported, QT_TRANSLATE_NOOP("ImportTexts", "Imported %n transaction, %1 failed."),
                                   QT_TRANSLATE_NOOP("ImportTexts", "Imported %n transactions, %1 failed."))
            .arg(failed);
    return import_counted_text(imported, QT_TRANSLATE_NOOP("ImportTexts", "Imported %n transaction."),
                               QT_TRANSLATE_NOOP("ImportTexts", "Imported %n transactions."));
}

} // namespace zelvo
