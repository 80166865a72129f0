/*
 * Turns parsed statement entries into transaction records and stores or previews them. outcomeOf
 * sorts each entry as left out, already held or to import. StatementDuplicates answers the
 * duplicate test from the account's bank ids, and from existing transaction content only for
 * entries without an id; each entry that is stored is remembered, so a later repeat of its id in
 * the file counts as held. The import runs in one database transaction with a larger page cache,
 * applies the optional adjustment and categorizer, and counts refusals per entry; the preview uses
 * the same sorting on a copy, without writing.
 */
#include "StatementImportWrite.h"

#include "finance/categorize/ImportCategorizer.h"
#include "finance/csv/ImportRows.h"
#include "storage/Error.h"
#include "storage/RecordValues.h"
#include "storage/ScopedPageCache.h"
#include "storage/Transaction.h"

#include <cmath>

namespace zelvo {

namespace {

// The entry as the content match of the CSV import reads a row.
ImportRow contentRow(const BankStatementEntry& entry)
{
    ImportRow row;
    row.date = entry.date;
    row.payee = entry.payee.trimmed();
    row.amount = entry.amount;
    return row;
}

StatementEntryOutcome outcomeOf(const BankStatementEntry& entry, StatementDuplicates* duplicates)
{
    // This check comes first, so an unusable entry is LeftOut even when its bank id is already
    // held.
    if (!is_importable_entry(entry))
        return StatementEntryOutcome::LeftOut;
    // Without duplicates (skipping turned off, or no set given to the preview), nothing counts as
    // already imported.
    if (duplicates && duplicates->use(entry))
        return StatementEntryOutcome::AlreadyImported;
    return StatementEntryOutcome::Import;
}

TransactionRecord adjustedTransaction(const TransactionImportTarget& target, const BankStatementEntry& entry,
                                      const StatementImportOptions& options)
{
    // The adjustment runs on the finished base record, so it sees the target's default category
    // and the entry's trimmed payee.
    TransactionRecord record = statement_entry_transaction(target, entry);
    if (options.adjust)
        options.adjust(entry, record);
    return record;
}

// The company's rules, then its learned suggestions, as the CSV import applies them: the category where a rule or a
// confident suggestion gives one (the import's default category is only for the entries they leave without), a
// rule's payee, product and campaign. The tags to add come back in the result.
CategorizationResult categorize(const ImportCategorizer& categorizer, const BankStatementEntry& entry,
                                TransactionRecord& record)
{
    CategorizationResult categorized =
        categorizer.categorize({entry.payee, entry.description, entry.amount, record.accountId});
    // An empty field in the result leaves the record's value as it is, for example the import's
    // default category.
    if (!categorized.categoryId.isEmpty()) {
        record.categoryId = categorized.categoryId;
        record.categorySource = categorized.categorySource();
    }
    if (!categorized.payee.isEmpty())
        record.payee = categorized.payee;
    if (!categorized.productId.isEmpty())
        record.productId = categorized.productId;
    if (!categorized.campaignId.isEmpty())
        record.campaignId = categorized.campaignId;
    return categorized;
}

// false when the entry itself is refused (by create_transaction or a constraint); any other failure is thrown.
bool insertEntry(Connection& connection, const TransactionRecord& record, const QStringList& tagIds)
{
    try {
        if (tagIds.isEmpty()) {
            create_transaction(connection, record);
            return true;
        }
        // An entry with tags is more than one statement: a savepoint keeps it whole.
        Transaction whole(connection);
        const TransactionRecord stored = create_transaction(connection, record);
        set_transaction_tags(connection, stored.id, tagIds);
        whole.commit();
        return true;
    } catch (const ArgumentError&) {
        return false;
    } catch (const DatabaseError& error) {
        // An error that is not about this row, such as a locked database, propagates out of
        // import_bank_statement before its commit.
        if (!is_row_error(error))
            throw;
        return false;
    }
}

} // namespace

TransactionRecord statement_entry_transaction(const TransactionImportTarget& target, const BankStatementEntry& entry)
{
    TransactionRecord record;
    record.companyId = target.companyId;
    record.accountId = target.accountId;
    record.categoryId = nullWhenEmpty(target.categoryId);
    // The sign picks the type and the stored amount is its magnitude: -42.5 becomes an expense of
    // 42.5, and 100 an income of 100. A 0 would be income, but is_importable_entry keeps it out of
    // imports.
    record.type = entry.amount < 0 ? transactionTypeExpense : transactionTypeIncome;
    record.amount = std::abs(entry.amount);
    record.currency = target.currency;
    record.date = entry.date;
    record.payee = nullWhenEmpty(entry.payee.trimmed());
    record.notes = nullWhenEmpty(entry.description.trimmed());
    record.bankId = nullWhenEmpty(entry.bankId);
    return record;
}

bool is_importable_entry(const BankStatementEntry& entry)
{
    // An amount of NaN, infinity or 0 is refused whatever the date; a date counts only when
    // parseDateText yields a valid QDate.
    return std::isfinite(entry.amount) && entry.amount != 0 && parseDateText(entry.date).isValid();
}

StatementDuplicates StatementDuplicates::load(Connection& connection, const QString& accountId,
                                              const BankStatement& statement)
{
    StatementDuplicates duplicates;
    // Answered from the partial index on (account_id, bank_id).
    for (const SqlRow& row : connection.select(
             "SELECT bank_id FROM transactions WHERE account_id = ? AND bank_id IS NOT NULL", {accountId})) {
        if (const auto* id = std::get_if<QString>(&row.values[0]))
            duplicates.m_bankIds.insert(*id);
    }
    // The content of existing transactions is loaded at most once, and only when at least one
    // entry lacks a bank id; a file where every entry has an id never reads it.
    for (const BankStatementEntry& entry : statement.entries) {
        if (entry.bankId.isEmpty()) {
            duplicates.m_content = ExistingTransactions::load(connection, accountId);
            break;
        }
    }
    return duplicates;
}

bool StatementDuplicates::use(const BankStatementEntry& entry)
{
    if (!entry.bankId.isEmpty())
        return m_bankIds.contains(entry.bankId);
    // Without loaded content, no entry lacking an id can match. A content match uses up the stored
    // transaction, so two identical entries are both skipped only when two identical transactions
    // are stored.
    return m_content && m_content->use(contentRow(entry));
}

// Entries without an id are not recorded, so a later identical entry in the same file is still
// compared only with the account's stored content.
void StatementDuplicates::remember(const BankStatementEntry& entry)
{
    // An id the file repeats is one entry of the bank's: the second is held already.
    if (!entry.bankId.isEmpty())
        m_bankIds.insert(entry.bankId);
}

StatementImportPreview preview_bank_statement_import(const TransactionImportTarget& target,
                                                     const BankStatement& statement,
                                                     const StatementDuplicates* duplicates,
                                                     const StatementImportOptions& options, qsizetype rowLimit)
{
    StatementImportPreview preview;
    // held is what outcomeOf and remember() modify; it stays empty when duplicate skipping is off,
    // so every usable entry counts as Import.
    std::optional<StatementDuplicates> held;
    if (duplicates && options.skipDuplicates)
        held = *duplicates;
    preview.leftOut = statement.skipped.size();
    for (const BankStatementEntry& entry : statement.entries) {
        const StatementEntryOutcome outcome = outcomeOf(entry, held ? &*held : nullptr);
        switch (outcome) {
        case StatementEntryOutcome::Import:
            ++preview.toImport;
            if (held)
                held->remember(entry);
            break;
        case StatementEntryOutcome::AlreadyImported:
            ++preview.alreadyImported;
            break;
        case StatementEntryOutcome::LeftOut:
            ++preview.leftOut;
            break;
        }
        // The counts cover every entry, but rows stop at rowLimit, so a limit of 0 gives counts
        // only; a row's record is built even for a LeftOut entry.
        if (preview.rows.size() < rowLimit)
            preview.rows.append({entry, adjustedTransaction(target, entry, options), outcome});
    }
    return preview;
}

TransactionImportResult import_bank_statement(Connection& connection, const TransactionImportTarget& target,
                                              const BankStatement& statement, const StatementImportOptions& options)
{
    // One INSERT per entry, as the CSV import does, and for the same reason no savepoint per entry: a refused
    // INSERT leaves nothing behind on its own.
    TransactionImportResult result;
    result.leftOut = statement.skipped.size();
    const ScopedPageCache roomy(connection, bulkWritePageCacheKiB);
    Transaction import(connection);
    std::optional<StatementDuplicates> duplicates;
    // This is loaded only when duplicates are skipped; without it, every usable entry is inserted,
    // even one the account already holds.
    if (options.skipDuplicates)
        duplicates = StatementDuplicates::load(connection, target.accountId, statement);
    std::optional<ImportCategorizer> categorizer;
    if (target.categorize)
        categorizer.emplace(connection, target.companyId);
    for (const BankStatementEntry& entry : statement.entries) {
        switch (outcomeOf(entry, duplicates ? &*duplicates : nullptr)) {
        case StatementEntryOutcome::LeftOut:
            ++result.leftOut;
            continue;
        case StatementEntryOutcome::AlreadyImported:
            ++result.alreadyImported;
            continue;
        case StatementEntryOutcome::Import:
            break;
        }
        TransactionRecord record = adjustedTransaction(target, entry, options);
        CategorizationResult categorized;
        if (categorizer)
            categorized = categorize(*categorizer, entry, record);
        if (insertEntry(connection, record, categorized.tagIds)) {
            ++result.imported;
            if (categorized.source == CategorizationSource::Rule)
                ++result.categorizedByRule;
            else if (categorized.source == CategorizationSource::Suggestion)
                ++result.categorizedBySuggestion;
            // For example, take entries A and B that both carry id X, new to the account: A is
            // stored and X is remembered, so B counts as alreadyImported. If A is refused, B is
            // still tried.
            if (duplicates)
                duplicates->remember(entry);
        } else {
            ++result.failed;
        }
    }
    import.commit();
    return result;
}

} // namespace zelvo
