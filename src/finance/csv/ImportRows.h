#pragma once

#include "ImportMapping.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

namespace zelvo {

// A CSV file split for import: the first row names the columns, every further row is a data row.
struct ImportTable {
    QStringList header;
    QList<QStringList> dataRows;
};

// Parses a file's text for import; none when it has fewer than two rows (see import_no_data_rows_text).
std::optional<ImportTable> read_import_table(QStringView fileText);

// One data row as the import reads it.
struct ImportRow {
    // The date as "yyyy-MM-dd" (parse_import_date), or none.
    std::optional<QString> date;
    // Trimmed; empty when unmapped.
    QString payee;
    // Trimmed; empty when unmapped.
    QString notes;
    // Signed: negative is an expense. NaN when the cell is not a number (read_import_amount).
    double amount = 0;
};

// Every data row read through the mapping; no rows at all while date or amount is unmapped. A cell the row lacks
// (its column lies beyond the row's end) reads as empty text.
QList<ImportRow> convert_import_rows(const QList<QStringList>& dataRows, const ImportMapping& mapping);

// Whether a row goes into the import: it has a date and its amount is a number other than 0.
bool is_kept_import_row(const ImportRow& row);

// The rows of convert_import_rows that go into the import, in file order.
QList<ImportRow> kept_import_rows(const QList<QStringList>& dataRows, const ImportMapping& mapping);

// What a kept row contributes to its new transaction; the importer adds the company, account, currency and
// default category.
struct ImportedTransactionValues {
    // "expense" for a negative amount, else "income".
    QString type;
    // The amount without its sign.
    double amount = 0;
    QString date;
    // Null (not empty) when the row has none, so the transaction stores NULL.
    QString payee;
    QString notes;
};

// The values of a kept row's transaction. A row without a date gives a null date; the importer only passes kept
// rows.
ImportedTransactionValues imported_transaction_values(const ImportRow& keptRow);

} // namespace zelvo
