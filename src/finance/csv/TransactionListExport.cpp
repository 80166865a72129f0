/*
 * Turns transactions into CSV export text in two ways. transaction_list_csv_text copies the
 * exported fields of rows already listed into TransactionExportRows and hands them to
 * transactions_csv_text. transaction_list_csv_utf8 queries the database with the filter's where
 * clause and the list order, and appends each result row to UTF-8 bytes as it steps, so no list of
 * records is built.
 */
#include "TransactionListExport.h"

#include "storage/Statement.h"

#include <sqlite3.h>

namespace zelvo {

TransactionExportRow transaction_export_row(const TransactionRow& row)
{
    TransactionExportRow exported;
    exported.date = row.date;
    exported.type = row.type;
    exported.accountName = row.accountName;
    exported.categoryName = row.categoryName;
    exported.payee = row.payee;
    exported.amount = row.amount;
    exported.currency = row.currency;
    exported.notes = row.notes;
    return exported;
}

QString transaction_list_csv_text(const QList<TransactionRow>& rows)
{
    QList<TransactionExportRow> exported;
    exported.reserve(rows.size());
    for (const TransactionRow& row : rows)
        exported.append(transaction_export_row(row));
    return transactions_csv_text(exported);
}

QByteArray transaction_list_csv_utf8(Connection& connection, const TransactionFilter& filter)
{
    const WhereClause where = transaction_list_where(filter);
    const QByteArray sql = QByteArrayLiteral("SELECT t.date, t.type, a.name, c.name, t.payee, t.amount, t.currency,"
                                             " t.notes FROM transactions t"
                                             " JOIN accounts a ON a.id = t.account_id"
                                             " LEFT JOIN transaction_categories c ON c.id = t.category_id") +
                           where.sql() + transactionListOrder;
    // Column text from SQLite stays valid only until the next step, so each record is appended
    // before stepping again.
    StatementUse use(connection.prepared(sql));
    use->bindAll(where.values());
    sqlite3_stmt* const statement = use->handle();
    // A NULL column (no category from the left join, no payee or notes) gives an empty view. The
    // length comes from sqlite3_column_bytes, so text is not cut at an embedded zero byte.
    const auto text = [statement](int column) {
        const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
        return bytes ? QByteArrayView(bytes, sqlite3_column_bytes(statement, column)) : QByteArrayView();
    };
    QByteArray out = transactions_csv_header();
    while (use->step()) {
        // The newline goes before each record, so the text has no trailing newline, and an empty
        // result is the header alone.
        out += '\n';
        // Columns follow the select list: 0 date, 1 type, 2 account, 3 category, 4 payee, 5 amount
        // (read as a double), 6 currency, 7 notes.
        append_transaction_csv_record(out, text(0), text(1), text(2), text(3), text(4),
                                      sqlite3_column_double(statement, 5), text(6), text(7));
    }
    return out;
}

} // namespace zelvo
