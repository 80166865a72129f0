#pragma once

#include "ImportRows.h"
#include "StatementAnalysis.h"
#include "StatementTable.h"

#include "finance/Accounts.h"
#include "storage/Connection.h"

#include <QList>
#include <QString>

#include <functional>

namespace zelvo {

// Where the rows of one import go.
struct TransactionImportTarget {
    QString companyId;
    QString accountId;
    // The account's currency (import_currency), given to every row.
    QString currency;
    // The default category of every row, whatever its type; null or empty for none.
    QString categoryId;
    // Run the company's categorization rules and learned suggestions on each row (ImportCategorizer.h).
    bool categorize = true;
};

struct TransactionImportResult {
    qsizetype imported = 0;
    qsizetype failed = 0;
    // Rows left out because no date or amount could be read, the amount was 0, or they were transfers.
    qsizetype leftOut = 0;
    // Rows left out because the account already held them.
    qsizetype alreadyImported = 0;
    // The rows left out, by reason (import_statement only).
    LeftOutCounts leftOutBy = {};
    // Imported rows whose category came from a rule, and from a learned suggestion.
    qsizetype categorizedByRule = 0;
    qsizetype categorizedBySuggestion = 0;

    bool operator==(const TransactionImportResult&) const = default;
};

// The currency an import into the account uses: that of the account in the loaded list, or "USD" when the account
// is not in it.
QString import_currency(const QList<AccountRow>& accounts, const QString& accountId);

// Inserts one transaction per kept row, in file order, through create_transaction: type expense for a negative
// amount and income otherwise, the amount without its sign, the target's company, account and currency, the row's
// date, payee and notes (null when empty). With target.categorize, the company's rules and then its learned
// suggestions categorize each row first (ImportCategorizer, built once for the import): the category, marked as
// from a rule or suggested, a renamed payee, tags, a product and campaign. The target's category goes to the rows
// they leave without one.
//
// The whole import is one database transaction: a row the database or create_transaction refuses (a constraint, a
// value it cannot take) is left out alone and counted as failed, and the import goes on. A failure that is not the
// row's own (the database is locked or read-only, the disk is full, an I/O error) throws and leaves nothing of the
// import behind. Callers refresh their lists once, afterwards.
TransactionImportResult import_transactions(Connection& connection, const TransactionImportTarget& target,
                                            const QList<ImportRow>& keptRows);

// Imports a statement table through a mapping, reading its rows one at a time straight into the database (no list
// of rows is built, so a file of a million rows costs little more memory than its text). Every kept row becomes a
// transaction as import_transactions makes it; a row with a category name (the program's own export) takes the
// category of that name when one exists (of the row's kind, else any) before rules and suggestions. With
// skipDuplicates, a row matching a transaction the account already holds (date, type, amount and payee) is left
// out, each stored transaction matching one row. All in one database transaction.
// Throws ArgumentError, writing nothing, while the table has a problem (a quote never closed) or the mapping
// lacks the date or the amount.
TransactionImportResult import_statement(Connection& connection, const TransactionImportTarget& target,
                                         const StatementTable& table, const ImportMapping& mapping,
                                         const StatementAnalysis& analysis, const ImportContext& context,
                                         bool skipDuplicates);

// The same, reporting progress now and then: progress(rows read, data rows of the table), from the thread the
// import runs on (the dialog's progress bar).
using ImportProgress = std::function<void(qsizetype rowsRead, qsizetype dataRows)>;
TransactionImportResult import_statement(Connection& connection, const TransactionImportTarget& target,
                                         const StatementTable& table, const ImportMapping& mapping,
                                         const StatementAnalysis& analysis, const ImportContext& context,
                                         bool skipDuplicates, const ImportProgress& progress);

// Whether a database error belongs to the row being written (so the import can skip the row) rather than to the
// database as a whole.
bool is_row_error(const DatabaseError& error);

} // namespace zelvo
