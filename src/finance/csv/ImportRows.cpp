#include "ImportRows.h"

#include "CsvParser.h"
#include "ImportAmount.h"
#include "ImportDate.h"
#include "storage/RecordValues.h"

#include <cmath>

namespace zelvo {

namespace {

// The cell of a mapped column, empty text when the row is too short for it.
QStringView cellAt(const QStringList& row, qsizetype column)
{
    return column >= 0 && column < row.size() ? QStringView(row[column]) : QStringView();
}

QString trimmedCell(const QStringList& row, std::optional<qsizetype> column)
{
    return column ? cellAt(row, *column).trimmed().toString() : QString();
}

} // namespace

std::optional<ImportTable> read_import_table(QStringView fileText)
{
    QList<QStringList> rows = parse_csv(fileText);
    if (rows.size() < 2)
        return std::nullopt;
    ImportTable table;
    table.header = rows.takeFirst();
    table.dataRows = std::move(rows);
    return table;
}

QList<ImportRow> convert_import_rows(const QList<QStringList>& dataRows, const ImportMapping& mapping)
{
    QList<ImportRow> rows;
    if (!mapping.date || !mapping.amount)
        return rows;
    rows.reserve(dataRows.size());
    for (const QStringList& cells : dataRows) {
        ImportRow row;
        row.date = parse_import_date(cellAt(cells, *mapping.date));
        row.amount = read_import_amount(cellAt(cells, *mapping.amount));
        row.payee = trimmedCell(cells, mapping.payee);
        row.notes = trimmedCell(cells, mapping.notes);
        rows.append(std::move(row));
    }
    return rows;
}

bool is_kept_import_row(const ImportRow& row)
{
    return row.date.has_value() && !std::isnan(row.amount) && row.amount != 0;
}

QList<ImportRow> kept_import_rows(const QList<QStringList>& dataRows, const ImportMapping& mapping)
{
    QList<ImportRow> kept;
    for (ImportRow& row : convert_import_rows(dataRows, mapping)) {
        if (is_kept_import_row(row))
            kept.append(std::move(row));
    }
    return kept;
}

ImportedTransactionValues imported_transaction_values(const ImportRow& keptRow)
{
    ImportedTransactionValues values;
    values.type = keptRow.amount < 0 ? QStringLiteral("expense") : QStringLiteral("income");
    values.amount = std::abs(keptRow.amount);
    values.date = keptRow.date.value_or(QString());
    values.payee = nullWhenEmpty(keptRow.payee);
    values.notes = nullWhenEmpty(keptRow.notes);
    return values;
}

} // namespace zelvo
