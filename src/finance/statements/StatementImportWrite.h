#pragma once

#include "BankStatement.h"

#include "finance/Transactions.h"
#include "finance/csv/ExistingTransactions.h"
#include "finance/csv/TransactionImport.h"
#include "storage/Connection.h"

#include <QList>
#include <QSet>
#include <QString>

#include <functional>
#include <optional>

namespace zelvo {

// A step that may adjust an entry's transaction before it is stored (a category, a cleaner payee); it never
// changes the account, the amount or the date.
using StatementEntryAdjustment = std::function<void(const BankStatementEntry& entry, TransactionRecord& record)>;

struct StatementImportOptions {
    // Leaves out entries the account already holds: by the bank's id where the entry has one (exact), by date,
    // type, amount and payee where it has none.
    bool skipDuplicates = true;
    // Runs on every entry that is about to be stored; none leaves the values as the statement gives them.
    StatementEntryAdjustment adjust;
};

// What an entry of a statement does in an import.
enum class StatementEntryOutcome { Import, AlreadyImported, LeftOut };

// The transaction an entry becomes: type expense for a negative amount, else income; the amount without its sign;
// the target's company, account, currency and category; the entry's date, payee (null when empty), description as
// the notes (null when empty) and bank id (null when empty).
TransactionRecord statement_entry_transaction(const TransactionImportTarget& target, const BankStatementEntry& entry);

// Whether an entry can be stored at all: a calendar date and an amount other than 0.
bool is_importable_entry(const BankStatementEntry& entry);

// What an account already holds, as an import of statement entries compares them: the bank ids of its
// transactions, and (for entries without an id) their date, type, amount and payee. A transaction matched by its
// content matches one entry only; a bank id matches every entry that repeats it.
class StatementDuplicates {
public:
    StatementDuplicates() = default;
    // Reads the account's bank ids; the content of its transactions only when some entry needs it.
    static StatementDuplicates load(Connection& connection, const QString& accountId, const BankStatement& statement);

    // Whether the account holds the entry already; a matched content is used up, and an entry about to be stored
    // counts as held from now on, by its id.
    bool use(const BankStatementEntry& entry);
    void remember(const BankStatementEntry& entry);

private:
    QSet<QString> m_bankIds;
    std::optional<ExistingTransactions> m_content;
};

// One entry as the import will treat it, for previews.
struct StatementPreviewRow {
    BankStatementEntry entry;
    TransactionRecord record;
    StatementEntryOutcome outcome = StatementEntryOutcome::Import;
};

struct StatementImportPreview {
    QList<StatementPreviewRow> rows;
    qsizetype toImport = 0;
    qsizetype alreadyImported = 0;
    // Entries without a usable date or with an amount of 0, and entries the reader skipped.
    qsizetype leftOut = 0;
};

// The first rowLimit entries as they would be stored, each with its outcome, and the counts of the whole
// statement; duplicates is copied, so the caller's stays as loaded. No duplicates: nothing is already imported.
StatementImportPreview preview_bank_statement_import(const TransactionImportTarget& target,
                                                     const BankStatement& statement,
                                                     const StatementDuplicates* duplicates,
                                                     const StatementImportOptions& options, qsizetype rowLimit = 10);

// Stores the statement's entries in the target account, in statement order, in one database transaction; with
// target.categorize the company's rules and learned suggestions categorize them as they do a CSV import. Entries
// left out (no usable date, amount 0, skipped by the reader) count as leftOut, those the account holds as
// alreadyImported; an entry the database or create_transaction refuses is left out alone and counted as failed.
// A failure that is not the entry's own (locked, read-only, disk full) throws and leaves nothing behind.
TransactionImportResult import_bank_statement(Connection& connection, const TransactionImportTarget& target,
                                              const BankStatement& statement,
                                              const StatementImportOptions& options = {});

} // namespace zelvo
