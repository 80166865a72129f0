#include "TransactionImport.h"

#include "finance/Transactions.h"
#include "storage/Transaction.h"

#include <sqlite3.h>

namespace zelvo {

namespace {

TransactionRecord transactionFor(const TransactionImportTarget& target, const ImportRow& row)
{
    ImportedTransactionValues values = imported_transaction_values(row);
    TransactionRecord record;
    record.companyId = target.companyId;
    record.accountId = target.accountId;
    record.type = std::move(values.type);
    record.categoryId = target.categoryId.isEmpty() ? QString() : target.categoryId;
    record.amount = values.amount;
    record.currency = target.currency;
    record.date = std::move(values.date);
    record.payee = std::move(values.payee);
    record.notes = std::move(values.notes);
    return record;
}

} // namespace

QString import_currency(const QList<AccountRow>& accounts, const QString& accountId)
{
    for (const AccountRow& account : accounts) {
        if (account.id == accountId)
            return account.currency;
    }
    return QStringLiteral("USD");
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
    TransactionImportResult result;
    Transaction import(connection);
    for (const ImportRow& row : keptRows) {
        try {
            Transaction rowUnit(connection);
            create_transaction(connection, transactionFor(target, row));
            rowUnit.commit();
            ++result.imported;
        } catch (const ArgumentError&) {
            ++result.failed;
        } catch (const DatabaseError& error) {
            if (!is_row_error(error))
                throw;
            ++result.failed;
        }
    }
    import.commit();
    return result;
}

} // namespace zelvo
