#pragma once

#include "TransactionExport.h"

#include "finance/Transactions.h"

#include <QList>
#include <QString>

namespace zelvo {

// A listed transaction as the export writes it: its stored date, type, amount and currency, the names of its account
// and category, its payee and notes (empty when it has none).
TransactionExportRow transaction_export_row(const TransactionRow& row);

// The CSV text of the transactions as listed (list_transactions order: newest first), by transactions_csv_text.
QString transaction_list_csv_text(const QList<TransactionRow>& rows);

// The same text, in UTF-8, for the transactions list_transactions would list with the filter: the rows are read one
// by one and written straight into the text, with no list of records in between.
QByteArray transaction_list_csv_utf8(Connection& connection, const TransactionFilter& filter);

} // namespace zelvo
