#include "TransactionImport.h"

#include "ExistingTransactions.h"

#include "finance/Transactions.h"
#include "finance/categorize/ImportCategorizer.h"
#include "storage/RecordValues.h"
#include "storage/ScopedPageCache.h"
#include "storage/Transaction.h"
#include "values/Currencies.h"

#include <sqlite3.h>

namespace zelvo {

namespace {

// The categories by name, for rows that name theirs: one of the row's kind first, else any of that name.
class CategoriesByName {
public:
    explicit CategoriesByName(Connection& connection)
    {
        for (const TransactionCategory& category : list_categories(connection)) {
            m_byKindAndName.insert(category.kind + u'\x1f' + category.name, category.id);
            if (!m_byName.contains(category.name))
                m_byName.insert(category.name, category.id);
        }
    }

    QString find(const QString& kind, const QString& name) const
    {
        return m_byKindAndName.value(kind + u'\x1f' + name, m_byName.value(name));
    }

private:
    QHash<QString, QString> m_byKindAndName;
    QHash<QString, QString> m_byName;
};

// What the import adds to the rows it writes: the categories named in the file, and the categorizer.
struct RowCategorizing {
    const CategoriesByName* categories = nullptr;
    const ImportCategorizer* categorizer = nullptr;
};

TransactionRecord transactionFor(const TransactionImportTarget& target, const ImportRow& row,
                                 const RowCategorizing& with, CategorizationResult& categorized)
{
    ImportedTransactionValues values = imported_transaction_values(row);
    TransactionRecord record;
    record.companyId = target.companyId;
    record.accountId = target.accountId;
    if (with.categories && !row.categoryName.isEmpty())
        record.categoryId = with.categories->find(values.type, row.categoryName);
    if (with.categorizer) {
        categorized = with.categorizer->categorize({row.payee, row.notes, row.amount.value_or(0), target.accountId});
        if (!record.categoryId.isEmpty()) {
            // The file names the category: the rules' other actions still apply.
            categorized.categoryId.clear();
            categorized.source = CategorizationSource::None;
        }
        if (record.categoryId.isEmpty() && !categorized.categoryId.isEmpty()) {
            record.categoryId = categorized.categoryId;
            record.categorySource = categorized.categorySource();
        }
        if (!categorized.payee.isEmpty())
            values.payee = categorized.payee;
        record.productId = nullWhenEmpty(categorized.productId);
        record.campaignId = nullWhenEmpty(categorized.campaignId);
    }
    if (record.categoryId.isEmpty())
        record.categoryId = nullWhenEmpty(target.categoryId);
    record.type = std::move(values.type);
    record.amount = values.amount;
    record.currency = target.currency;
    record.date = std::move(values.date);
    record.payee = std::move(values.payee);
    record.notes = std::move(values.notes);
    return record;
}

// How the categorized rows are counted.
void countCategorized(const CategorizationResult& categorized, TransactionImportResult& result)
{
    if (categorized.source == CategorizationSource::Rule)
        ++result.categorizedByRule;
    else if (categorized.source == CategorizationSource::Suggestion)
        ++result.categorizedBySuggestion;
}

// Inserts one row; false when the row itself is refused (by create_transaction or a constraint of the database).
// Any other failure is thrown.
bool insertRow(Connection& connection, const TransactionImportTarget& target, const ImportRow& row,
               const RowCategorizing& with, TransactionImportResult& result)
{
    try {
        CategorizationResult categorized;
        const TransactionRecord record = transactionFor(target, row, with, categorized);
        if (categorized.tagIds.isEmpty()) {
            create_transaction(connection, record);
        } else {
            // A row with tags is more than one statement: a savepoint keeps it whole (see import_transactions).
            Transaction whole(connection);
            const TransactionRecord stored = create_transaction(connection, record);
            set_transaction_tags(connection, stored.id, categorized.tagIds);
            whole.commit();
        }
        countCategorized(categorized, result);
        return true;
    } catch (const ArgumentError&) {
        return false;
    } catch (const DatabaseError& error) {
        if (!is_row_error(error))
            throw;
        return false;
    }
}

std::optional<ImportCategorizer> categorizerFor(Connection& connection, const TransactionImportTarget& target)
{
    if (!target.categorize)
        return std::nullopt;
    return ImportCategorizer(connection, target.companyId);
}

} // namespace

QString import_currency(const QList<AccountRow>& accounts, const QString& accountId)
{
    // The same rule as the transaction form's: the account's currency, or the default one.
    const AccountRow* account = findAccount(accounts, accountId);
    return account ? account->currency : defaultCurrency;
}

bool is_row_error(const DatabaseError& error)
{
    switch (error.sqliteCode() & 0xff) {
    case SQLITE_CONSTRAINT: // NOT NULL, CHECK, foreign key, unique, or a trigger's RAISE
    case SQLITE_MISMATCH:
    case SQLITE_TOOBIG:
        return true;
    default:
        return false;
    }
}

TransactionImportResult import_transactions(Connection& connection, const TransactionImportTarget& target,
                                            const QList<ImportRow>& keptRows)
{
    // A row is one INSERT, which SQLite applies whole or not at all: a refused row leaves nothing behind without a
    // savepoint of its own. Savepoints are not free here: under one, SQLite keeps a copy of every page it changes,
    // and a savepoint per row (or per batch of rows, as the pages are spread over the indexes) made an import of
    // 100,000 rows about 35% slower than plain inserts. Only a row that a rule gives tags takes more than one
    // statement, and only such a row gets a nested Transaction guard.
    TransactionImportResult result;
    const ScopedPageCache roomy(connection, bulkWritePageCacheKiB);
    Transaction import(connection);
    const std::optional<ImportCategorizer> categorizer = categorizerFor(connection, target);
    const RowCategorizing with{nullptr, categorizer ? &*categorizer : nullptr};
    for (const ImportRow& row : keptRows) {
        if (insertRow(connection, target, row, with, result))
            ++result.imported;
        else
            ++result.failed;
    }
    import.commit();
    return result;
}

TransactionImportResult import_statement(Connection& connection, const TransactionImportTarget& target,
                                         const StatementTable& table, const ImportMapping& mapping,
                                         const StatementAnalysis& analysis, const ImportContext& context,
                                         bool skipDuplicates)
{
    return import_statement(connection, target, table, mapping, analysis, context, skipDuplicates, {});
}

TransactionImportResult import_statement(Connection& connection, const TransactionImportTarget& target,
                                         const StatementTable& table, const ImportMapping& mapping,
                                         const StatementAnalysis& analysis, const ImportContext& context,
                                         bool skipDuplicates, const ImportProgress& progress)
{
    if (const std::optional<QString> problem = table.problem())
        throw ArgumentError(*problem);
    if (!mapping.date)
        throw ArgumentError(QStringLiteral("Map the Date column to import."));
    if (!mapping.isComplete())
        throw ArgumentError(QStringLiteral("Map the Amount column (or Debit and Credit) to import."));

    TransactionImportResult result;
    const ScopedPageCache roomy(connection, bulkWritePageCacheKiB);
    Transaction import(connection);
    std::optional<ExistingTransactions> existing;
    if (skipDuplicates)
        existing = ExistingTransactions::load(connection, target.accountId);
    std::optional<CategoriesByName> categories;
    if (mapping.category)
        categories.emplace(connection);
    const std::optional<ImportCategorizer> categorizer = categorizerFor(connection, target);
    const RowCategorizing with{categories ? &*categories : nullptr, categorizer ? &*categorizer : nullptr};
    const ImportRowReader reader(mapping, analysis, context.referenceYear);
    StatementTable::Rows rows = table.rows();
    QStringList cells;
    const qsizetype dataRows = table.dataRowCount();
    // About two hundred reports over the whole import, however long it is.
    const qsizetype reportEvery = std::max<qsizetype>(1, dataRows / 200);
    qsizetype read = 0;
    while (rows.next(cells)) {
        if (progress && read % reportEvery == 0)
            progress(read, dataRows);
        ++read;
        const ImportRow row = reader.read(cells, rows.line());
        if (!row.isKept()) {
            ++result.leftOut;
            result.leftOutBy.add(row.leftOut);
        } else if (existing && existing->use(row)) {
            ++result.alreadyImported;
            result.leftOutBy.add(LeftOutReason::AlreadyImported);
        } else if (insertRow(connection, target, row, with, result)) {
            ++result.imported;
        } else {
            ++result.failed;
        }
    }
    import.commit();
    if (progress)
        progress(read, dataRows);
    return result;
}

} // namespace zelvo
