/*
 * Records the user's own category choices by clearing category_source, which is what lets
 * PayeeIndex::load learn from those rows.
 */
#include "TransactionCategoryChoice.h"

#include "finance/Transactions.h"
#include "storage/RecordValues.h"

namespace zelvo {

void set_transaction_category(Connection& connection, const QString& transactionId, const QString& categoryId)
{
    const std::optional<QString> type =
        connection.selectValue<QString>("SELECT type FROM transactions WHERE id = ?", {transactionId});
    // An unknown id returns without a write.
    if (!type)
        return;
    // Clearing a transfer's category (an empty id) is allowed.
    if (*type == transactionTypeTransfer && !categoryId.isEmpty())
        throw ArgumentError(QStringLiteral("A transfer has no category."));
    connection.execute("UPDATE transactions SET category_id = ?, category_source = NULL, updated_at = ? WHERE id = ?",
                       {nullWhenEmpty(categoryId), nowTimestamp(), transactionId});
}

void accept_transaction_category(Connection& connection, const QString& transactionId)
{
    // The condition leaves updated_at alone on a row whose category is already the user's.
    connection.execute("UPDATE transactions SET category_source = NULL, updated_at = ? "
                       "WHERE id = ? AND category_source IS NOT NULL",
                       {nowTimestamp(), transactionId});
}

} // namespace zelvo
