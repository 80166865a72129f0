#include "ImportTexts.h"

#include "ImportRows.h"

#include <QCoreApplication>
#include <QStringList>

namespace zelvo {

namespace {

// The reasons of the rows left out, each with its count, in the order the reader finds them.
QStringList reasonParts(const LeftOutCounts& leftOut)
{
    QStringList parts;
    const auto add = [&](LeftOutReason reason, const char* one, const char* many) {
        if (const qsizetype rows = leftOut.count(reason))
            parts.append(import_counted_text(rows, one, many));
    };
    add(LeftOutReason::NoDate, "%n without a date that can be read", "%n without a date that can be read");
    add(LeftOutReason::NoAmount, "%n without an amount that can be read", "%n without an amount that can be read");
    add(LeftOutReason::ZeroAmount, "%n with an amount of 0", "%n with an amount of 0");
    add(LeftOutReason::Transfer, "%n transfer (record it between two accounts)",
        "%n transfers (record them between two accounts)");
    return parts;
}

} // namespace

QString import_counted_text(qsizetype count, const char* one, const char* many)
{
    return QCoreApplication::translate("ImportTexts", count == 1 ? one : many, nullptr, int(count));
}

QString import_no_data_rows_text() { return QStringLiteral("That file has no data rows."); }

QString import_count_text(qsizetype keptRows, qsizetype dataRows)
{
    return import_count_text(keptRows, dataRows, dataRows - keptRows);
}

namespace {

QString countLine(qsizetype keptRows, qsizetype dataRows)
{
    return import_counted_text(dataRows, "%1 of %n row will import", "%1 of %n rows will import").arg(keptRows);
}

} // namespace

QString import_count_text(qsizetype keptRows, qsizetype dataRows, qsizetype leftOutRows)
{
    QString text = countLine(keptRows, dataRows);
    if (leftOutRows > 0)
        text += QCoreApplication::translate("ImportTexts", " (others are missing a date or amount)");
    return text + u'.';
}

QString import_count_text(qsizetype keptRows, qsizetype dataRows, const LeftOutCounts& leftOut)
{
    const qsizetype unreadable = leftOut.count(LeftOutReason::NoDate) + leftOut.count(LeftOutReason::NoAmount);
    if (leftOut.total() == unreadable)
        return import_count_text(keptRows, dataRows, unreadable);
    return countLine(keptRows, dataRows) + QCoreApplication::translate("ImportTexts", "; left out: %1.")
                                               .arg(reasonParts(leftOut).join(QStringLiteral(", ")));
}

QString import_left_out_text(const LeftOutCounts& leftOut)
{
    if (leftOut.total() == 0)
        return {};
    return import_counted_text(leftOut.total(), "Left out %n row: %1.", "Left out %n rows: %1.")
        .arg(reasonParts(leftOut).join(QStringLiteral(", ")));
}

QString import_already_imported_text(qsizetype rows)
{
    return import_counted_text(rows, "%n row is already in the account and will be skipped.",
                               "%n rows are already in the account and will be skipped.");
}

QString import_skipped_text(qsizetype rows)
{
    return import_counted_text(rows, "Skipped %n row already in the account.",
                               "Skipped %n rows already in the account.");
}

QString import_button_text(qsizetype keptRows)
{
    return import_counted_text(keptRows, "Import %n transaction", "Import %n transactions");
}

QString import_result_text(qsizetype imported, qsizetype failed)
{
    QString text = import_counted_text(imported, "Imported %n transaction", "Imported %n transactions");
    if (failed > 0)
        text += QCoreApplication::translate("ImportTexts", ", %1 failed").arg(failed);
    return text + u'.';
}

} // namespace zelvo
