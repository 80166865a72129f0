#pragma once

// The finance reads of the screens, each with its query key and the "runs only when" rule of the key table.

#include "Reads.h"
#include "finance/Accounts.h"
#include "finance/Budgets.h"
#include "finance/Consolidation.h"
#include "finance/Recurring.h"
#include "finance/Reports.h"
#include "finance/Transactions.h"
#include "finance/categorize/CategorizationRules.h"
#include "storage/Error.h"

#include <QJsonObject>

namespace zelvo::reads {

// A rate map as a key element: code to factor.
inline QJsonObject ratesKey(const RateMap& rates)
{
    QJsonObject json;
    for (auto it = rates.cbegin(); it != rates.cend(); ++it)
        json.insert(it.key(), it.value());
    return json;
}

// "accounts", company id, include-archived flag — runs only with a company id
inline auto accounts(Database& db, const QString& companyId, bool includeArchived = false)
{
    return makeRead(
        db, QueryKey{QString::fromLatin1(keys::accounts), companyId, includeArchived},
        [companyId, includeArchived](Connection& c) { return list_accounts(c, companyId, includeArchived); },
        !companyId.isEmpty());
}

// "accounts", "net-worth", company id, range key, currency, rates map — runs only with a company id and when the
// caller's rate set is ready (enabled).
inline auto netWorthSeries(Database& db, const QString& companyId, NetWorthRange range, const QString& currency,
                           const RateMap& rates, bool enabled)
{
    return makeRead(
        db,
        QueryKey{QString::fromLatin1(keys::accounts), QString::fromLatin1(keys::netWorth), companyId,
                 netWorthRangeKey(range), currency, ratesKey(rates)},
        [companyId, range, currency, rates](Connection& c) {
            return net_worth_series(c, companyId, range, currency, rates);
        },
        enabled && !companyId.isEmpty());
}

// "transaction-categories"
inline auto transactionCategories(Database& db)
{
    return makeRead(db, QueryKey{QString::fromLatin1(keys::transactionCategories)},
                    [](Connection& c) { return list_categories(c); });
}

// "transactions", filter object
inline auto transactions(Database& db, const TransactionFilter& filter)
{
    return makeRead(db, QueryKey{QString::fromLatin1(keys::transactions), filterKey(filter)},
                    [filter](Connection& c) { return list_transactions(c, filter); });
}

// "transactions", filter object, "first", limit: the first rows of the list (a window the screen grows as the
// user scrolls)
inline auto transactionsFirst(Database& db, const TransactionFilter& filter, qsizetype limit)
{
    return makeRead(db,
                    QueryKey{QString::fromLatin1(keys::transactions), filterKey(filter),
                             QString::fromLatin1(keys::first), qint64(limit)},
                    [filter, limit](Connection& c) { return list_transactions_first(c, filter, limit); });
}

// "transactions", "totals", company id, first date, last date — runs only with a company id
inline auto typeTotals(Database& db, const QString& companyId, const QString& start, const QString& end)
{
    return makeRead(
        db, QueryKey{QString::fromLatin1(keys::transactions), QString::fromLatin1(keys::totals), companyId, start, end},
        [companyId, start, end](Connection& c) { return type_totals(c, companyId, start, end); }, !companyId.isEmpty());
}

// "transactions", "category-spend", company id, first date, last date, type — runs only with a company id
inline auto categorySpend(Database& db, const QString& companyId, const QString& start, const QString& end,
                          const QString& type)
{
    return makeRead(
        db,
        QueryKey{QString::fromLatin1(keys::transactions), QString::fromLatin1(keys::categorySpend), companyId, start,
                 end, type},
        [companyId, start, end, type](Connection& c) { return category_totals(c, companyId, start, end, type); },
        !companyId.isEmpty());
}

// "transaction-tags", transaction id — runs only with an id
inline auto transactionTags(Database& db, const QString& transactionId)
{
    return makeRead(
        db, QueryKey{QString::fromLatin1(keys::transactionTags), transactionId},
        [transactionId](Connection& c) { return get_transaction_tags(c, transactionId); }, !transactionId.isEmpty());
}

// "budgets", company id, window start, window end — runs only with a company id
inline auto budgets(Database& db, const QString& companyId, const QString& start, const QString& end)
{
    return makeRead(
        db, QueryKey{QString::fromLatin1(keys::budgets), companyId, start, end},
        [companyId, start, end](Connection& c) { return list_budgets(c, companyId, start, end); },
        !companyId.isEmpty());
}

// "recurring-templates", company id — runs only with a company id
inline auto recurringTemplates(Database& db, const QString& companyId)
{
    return makeRead(
        db, QueryKey{QString::fromLatin1(keys::recurringTemplates), companyId},
        [companyId](Connection& c) { return list_recurring_templates(c, companyId); }, !companyId.isEmpty());
}

// "categorization-rules", company id — runs only with a company id
inline auto categorizationRules(Database& db, const QString& companyId)
{
    return makeRead(
        db, QueryKey{QString::fromLatin1(keys::categorizationRules), companyId},
        [companyId](Connection& c) { return list_categorization_rules(c, companyId); }, !companyId.isEmpty());
}

// "accounts", "consolidated", picked currency, range: every company's figures added up, with the stored rates only
// (the network is never asked on the database thread; the screen fetches fresh rates beside it and reads again).
inline auto consolidatedFinances(Database& db, const QString& pickedCurrency, NetWorthRange range)
{
    return makeRead(db,
                    QueryKey{QString::fromLatin1(keys::accounts), QStringLiteral("consolidated"), pickedCurrency,
                             netWorthRangeKey(range)},
                    [pickedCurrency, range](Connection& c) {
                        return consolidated_finances(c, pickedCurrency, range, RateFetcher());
                    });
}

} // namespace zelvo::reads
