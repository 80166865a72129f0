#pragma once

#include "ImportRows.h"

#include "finance/Accounts.h"
#include "storage/Connection.h"

#include <QList>
#include <QString>

namespace zelvo {

// Where the rows of one import go.
struct TransactionImportTarget {
    QString companyId;
    QString accountId;
    // The account's currency (import_currency), given to every row.
    QString currency;
    // The default category of every row, whatever its type; null or empty for none.
    QString categoryId;
};

struct TransactionImportResult {
    qsizetype imported = 0;
    qsizetype failed = 0;

    bool operator==(const TransactionImportResult&) const = default;
};

// The currency an import into the account uses: that of the account in the loaded list, or "USD" when the account
// is not in it.
QString import_currency(const QList<AccountRow>& accounts, const QString& accountId);

// Inserts one transaction per kept row, in file order, through create_transaction: type expense for a negative
// amount and income otherwise, the amount without its sign, the target's company, account, currency and category,
// the row's date, payee and notes (null when empty), nothing else.
//
// The whole import is one database transaction: a row the database or create_transaction refuses (a constraint, a
// value it cannot take) is left out alone and counted as failed, and the import goes on. A failure that is not the
// row's own (the database is locked or read-only, the disk is full, an I/O error) throws and leaves nothing of the
// import behind. Callers refresh their lists once, afterwards.
TransactionImportResult import_transactions(Connection& connection, const TransactionImportTarget& target,
                                            const QList<ImportRow>& keptRows);

// Whether a database error belongs to the row being written (so the import can skip the row) rather than to the
// database as a whole.
bool is_row_error(const DatabaseError& error);

} // namespace zelvo
