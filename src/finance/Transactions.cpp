/*
 * Storage access for transactions, their categories and their tag links. A listing joins each
 * transaction to its account, category, transfer account, product, campaign and tag names in one
 * query. The WHERE part is built from the filter by transaction_list_where, and
 * transactionListOrder is appended after it. create_transaction runs checkTransaction before
 * writing, so a bad type, amount, currency or date throws before anything reaches the table. Tag
 * reads and writes both go through the transactionTags link description.
 */
#include "Transactions.h"

#include "records/HexColor.h"
#include "storage/RecordValues.h"
#include "storage/RecordWrites.h"
#include "storage/WhereClause.h"
#include "values/AmountLimits.h"
#include "values/Currencies.h"

namespace zelvo {

namespace {

// The account join is inner, so a row whose account is missing is left out; the other joins are
// LEFT joins, so their names come back null when the link is empty. Tag names are packed into one
// string joined by '||', which tagNames hands to splitTagNames.
constexpr const char* transactionListSelect = R"sql(
    SELECT t.*,
           a.name AS account_name,
           a.currency AS account_currency,
           c.name AS category_name,
           c.color AS category_color,
           ta.name AS transfer_account_name,
           p.name AS product_name,
           cp.name AS campaign_name,
           (SELECT group_concat(g.name, '||')
            FROM transaction_tags tt JOIN tags g ON g.id = tt.tag_id
            WHERE tt.transaction_id = t.id) AS tags_concat
    FROM transactions t
    JOIN accounts a ON a.id = t.account_id
    LEFT JOIN transaction_categories c ON c.id = t.category_id
    LEFT JOIN accounts ta ON ta.id = t.transfer_account_id
    LEFT JOIN products p ON p.id = t.product_id
    LEFT JOIN campaigns cp ON cp.id = t.campaign_id)sql";

// Names the link table, the owner column and the linked column; get_transaction_tags and
// set_transaction_tags share it.
const LinkTable transactionTags{"transaction_tags", "transaction_id", "tag_id"};

void checkTransaction(const TransactionRecord& input)
{
    checkTransactionType(input.type);
    checkMoneyAmount(input.amount, "amount");
    // to_amount is optional, and only a present value is checked.
    if (input.toAmount)
        checkMoneyAmount(*input.toAmount, "to_amount");
    // A null currency passes unchecked, but any other value, an empty string included, must pass
    // checkCurrencyCode.
    if (!input.currency.isNull())
        checkCurrencyCode(input.currency);
    // The date must parse as a real calendar date, not merely match the text pattern.
    if (!parseDateText(input.date).isValid())
        throw ArgumentError(QStringLiteral("date must be a calendar date yyyy-MM-dd"));
}

} // namespace

bool isTransactionType(const QString& type)
{
    return type == transactionTypeExpense || type == transactionTypeIncome || type == transactionTypeTransfer;
}

void checkTransactionType(const QString& type)
{
    if (!isTransactionType(type))
        throw ArgumentError(QStringLiteral("type must be expense, income or transfer"));
}

void checkMoneyAmount(double amount, const char* column)
{
    checkNonNegativeAmount(amount, QString::fromLatin1(column));
}

QStringList tagNames(const TransactionRow& row) { return splitTagNames(row.tagsConcat); }

WhereClause transaction_list_where(const TransactionFilter& filter)
{
    WhereClause where;
    where.whenPresent(filter.companyId, "t.company_id = ?")
        .whenPresent(filter.accountId, "(t.account_id = ? OR t.transfer_account_id = ?)", 2)
        .whenPresent(filter.categoryId, "t.category_id = ?")
        .whenPresent(filter.type, "t.type = ?")
        .whenPresent(filter.tagId,
                     "EXISTS (SELECT 1 FROM transaction_tags tt WHERE tt.transaction_id = t.id AND tt.tag_id = ?)");
    if (!filter.search.isEmpty()) {
        // The search text is wrapped in % so that it matches anywhere in the payee or the notes.
        const QString pattern = u'%' + filter.search + u'%';
        where.add("(t.payee LIKE ? OR t.notes LIKE ?)", {pattern, pattern});
    }
    return where;
}

QList<TransactionRow> list_transactions(Connection& connection, const TransactionFilter& filter)
{
    const WhereClause where = transaction_list_where(filter);
    // The WHERE text sits between the fixed select and the order, and its values are bound in the
    // same order as its placeholders.
    return connection.selectAs<TransactionRow>(QByteArray(transactionListSelect) + where.sql() + transactionListOrder,
                                               where.values());
}

QList<TransactionRow> list_transactions_first(Connection& connection, const TransactionFilter& filter, qsizetype limit)
{
    const WhereClause where = transaction_list_where(filter);
    SqlValues values = where.values();
    // A negative limit is raised to 0, so the query returns no rows instead of SQLite treating a
    // negative LIMIT as no limit.
    values.append(qint64(std::max<qsizetype>(limit, 0)));
    return connection.selectAs<TransactionRow>(
        QByteArray(transactionListSelect) + where.sql() + transactionListOrder + " LIMIT ?", values);
}

std::optional<TransactionRecord> get_transaction(Connection& connection, const QString& id)
{
    return getRecord<TransactionRecord>(connection, id);
}

TransactionRecord create_transaction(Connection& connection, const TransactionRecord& input)
{
    checkTransaction(input);
    return createRecord(connection, input);
}

void delete_transaction(Connection& connection, const QString& id) { deleteRecord<TransactionRecord>(connection, id); }

QList<TransactionCategory> list_categories(Connection& connection)
{
    // Ordering by kind and then by name keeps the categories of each kind together and
    // alphabetical.
    return connection.selectAs<TransactionCategory>("SELECT * FROM transaction_categories ORDER BY kind, name");
}

TransactionCategory create_category(Connection& connection, const TransactionCategory& input)
{
    // A null colour is accepted, but any other value, an empty string included, must pass
    // checkHexColor.
    if (!input.color.isNull())
        checkHexColor(input.color);
    return createRecord(connection, input);
}

QStringList get_transaction_tags(Connection& connection, const QString& transactionId)
{
    return linkedIds(connection, transactionTags, transactionId);
}

void set_transaction_tags(Connection& connection, const QString& transactionId, const QStringList& tagIds)
{
    replaceLinkSet(connection, transactionTags, transactionId, tagIds);
}

} // namespace zelvo
