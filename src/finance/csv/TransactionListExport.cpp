#include "TransactionListExport.h"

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

} // namespace zelvo
