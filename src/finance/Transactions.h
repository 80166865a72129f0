#pragma once

#include "storage/Connection.h"
#include "storage/Record.h"
#include "storage/WhereClause.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace zelvo {

// One money movement on an account of a company. The amount is never negative: the type gives the direction.
// A transfer leaves account_id with amount and arrives in transfer_account_id with to_amount (null: the same
// amount). Transactions are never edited after they are stored; only their tags change.
struct TransactionRecord {
    static constexpr const char* table = "transactions";

    QString id;
    QString companyId;
    QString accountId;
    QString type; // "expense", "income" or "transfer"
    QString categoryId;
    double amount = 0;
    std::optional<double> toAmount;
    QString transferAccountId;
    QString currency; // the account's currency when the transaction was logged
    QString date;     // yyyy-MM-dd
    QString payee;
    QString notes;
    QString productId;
    QString campaignId;
    QString recurringTemplateId;
    QString createdAt;
    QString updatedAt;
    // The bank's own id of an entry imported from a statement (OFX FITID, CAMT reference, MT940 bank reference);
    // null for everything else. An import skips an entry whose id the account already holds.
    QString bankId;
    // Where the category came from: categorySourceRule, categorySourceSuggested, or null for the user's own.
    QString categorySource;

    static constexpr auto columns()
    {
        return std::tuple{column("id", &TransactionRecord::id),
                          column("company_id", &TransactionRecord::companyId),
                          column("account_id", &TransactionRecord::accountId),
                          column("type", &TransactionRecord::type),
                          column("category_id", &TransactionRecord::categoryId),
                          column("amount", &TransactionRecord::amount),
                          column("to_amount", &TransactionRecord::toAmount),
                          column("transfer_account_id", &TransactionRecord::transferAccountId),
                          column("currency", &TransactionRecord::currency),
                          column("date", &TransactionRecord::date),
                          column("payee", &TransactionRecord::payee),
                          column("notes", &TransactionRecord::notes),
                          column("product_id", &TransactionRecord::productId),
                          column("campaign_id", &TransactionRecord::campaignId),
                          column("recurring_template_id", &TransactionRecord::recurringTemplateId),
                          column("created_at", &TransactionRecord::createdAt),
                          column("updated_at", &TransactionRecord::updatedAt),
                          column("bank_id", &TransactionRecord::bankId),
                          column("category_source", &TransactionRecord::categorySource)};
    }
};

inline const QString transactionTypeExpense = QStringLiteral("expense");
inline const QString transactionTypeIncome = QStringLiteral("income");
inline const QString transactionTypeTransfer = QStringLiteral("transfer");
inline const QString categorySourceRule = QStringLiteral("rule");
inline const QString categorySourceSuggested = QStringLiteral("suggested");
bool isTransactionType(const QString& type);
// The checks every write of a type or an amount goes through (transactions and recurring templates): ArgumentError
// for another type, and for a negative amount or one beyond the amount limits (AmountLimits.h), naming the column.
void checkTransactionType(const QString& type);
void checkMoneyAmount(double amount, const char* column);

// A transaction as the lists show it: the names of what it refers to (null when unset or gone) and its tag names
// joined by "||" (null without tags).
struct TransactionRow : TransactionRecord {
    QString accountName;
    QString accountCurrency;
    QString categoryName;
    QString categoryColor;
    QString transferAccountName;
    QString productName;
    QString campaignName;
    QString tagsConcat;

    static constexpr auto columns()
    {
        return std::tuple_cat(TransactionRecord::columns(),
                              std::tuple{column("account_name", &TransactionRow::accountName),
                                         column("account_currency", &TransactionRow::accountCurrency),
                                         column("category_name", &TransactionRow::categoryName),
                                         column("category_color", &TransactionRow::categoryColor),
                                         column("transfer_account_name", &TransactionRow::transferAccountName),
                                         column("product_name", &TransactionRow::productName),
                                         column("campaign_name", &TransactionRow::campaignName),
                                         column("tags_concat", &TransactionRow::tagsConcat)});
    }
};

// The tag names of a list row: tags_concat split at "||"; none for null or empty text.
QStringList tagNames(const TransactionRow& row);

// The members of the transaction list filter. Each applies only when it is present and not empty; all that apply
// must hold.
struct TransactionFilter {
    QString companyId = {};
    QString accountId = {}; // the transaction's account or a transfer's destination: a transfer shows under both
    QString categoryId = {};
    QString type = {};
    QString tagId = {};  // transactions linked to the tag; one with several tags is listed once
    QString search = {}; // payee or notes contain it, by LIKE: ASCII case-insensitive, % and _ are wildcards

    static constexpr auto columns()
    {
        return std::tuple{
            column("companyId", &TransactionFilter::companyId),   column("accountId", &TransactionFilter::accountId),
            column("categoryId", &TransactionFilter::categoryId), column("type", &TransactionFilter::type),
            column("tagId", &TransactionFilter::tagId),           column("search", &TransactionFilter::search)};
    }
};

// The conditions of the list for a filter, on the transactions aliased t, and the list's order: what
// list_transactions reads, for reads that need other columns of the same rows (the CSV export).
WhereClause transaction_list_where(const TransactionFilter& filter);
inline constexpr const char* transactionListOrder = " ORDER BY t.date DESC, t.created_at DESC";

// Newest first: by date descending, then by creation descending.
QList<TransactionRow> list_transactions(Connection& connection, const TransactionFilter& filter);
// The first `limit` rows of that list, in its order: what a screen shows before the user scrolls further, so a long
// list is read a window at a time (the database keeps only the top rows while it sorts).
QList<TransactionRow> list_transactions_first(Connection& connection, const TransactionFilter& filter, qsizetype limit);
std::optional<TransactionRecord> get_transaction(Connection& connection, const QString& id);
// Inserts every column with a new id and one timestamp for created_at and updated_at. Refuses (ArgumentError) a
// type other than expense, income and transfer, an amount or received amount that is negative or beyond the amount
// limits, a currency that is not offered, and a date that is not a yyyy-MM-dd calendar day, since balances and
// reports read them as such. One INSERT, so a refused
// transaction leaves nothing behind, also inside an outer Transaction guard (the CSV import runs all its rows in one).
TransactionRecord create_transaction(Connection& connection, const TransactionRecord& input);
// Its tag links and attached asset rows go with it (the files stay).
void delete_transaction(Connection& connection, const QString& id);

// A transaction category, shared by all companies.
struct TransactionCategory {
    static constexpr const char* table = "transaction_categories";

    QString id;
    QString name;
    QString kind; // "expense" or "income"
    QString color;

    static constexpr auto columns()
    {
        return std::tuple{column("id", &TransactionCategory::id), column("name", &TransactionCategory::name),
                          column("kind", &TransactionCategory::kind), column("color", &TransactionCategory::color)};
    }
};

// Every category: all expense ones, then all income ones, each by name.
QList<TransactionCategory> list_categories(Connection& connection);
// Refuses (ArgumentError) a colour that is not #rrggbb in lower case.
TransactionCategory create_category(Connection& connection, const TransactionCategory& input);

// The ids of the tags linked to a transaction.
QStringList get_transaction_tags(Connection& connection, const QString& transactionId);
// Replaces the transaction's tags with the given ones, in order, as one unit.
void set_transaction_tags(Connection& connection, const QString& transactionId, const QStringList& tagIds);

} // namespace zelvo
