#pragma once

// The finance reads of the accounts, budgets, recurring and reports tabs and of the consolidated screen, each with
// its query key and its "runs only when" rule.

#include "finance/Accounts.h"
#include "finance/Budgets.h"
#include "finance/Recurring.h"
#include "finance/Reports.h"
#include "finance/Transactions.h"
#include "ui/query/Reads.h"

#include <QJsonObject>

namespace zelvo::financeReads {

// "accounts", company id (empty when none), include-archived flag — runs only with a company id
inline auto accounts(Database& db, const QString& companyId, bool includeArchived)
{
    return makeRead(
        db, QueryKey{QString::fromLatin1(keys::accounts), companyId, includeArchived},
        [companyId, includeArchived](Connection& c) { return list_accounts(c, companyId, includeArchived); },
        !companyId.isEmpty());
}

// The rates of a rate set as a key element.
inline QJsonObject ratesKey(const RateMap& rates)
{
    QJsonObject json;
    for (auto it = rates.begin(); it != rates.end(); ++it)
        json.insert(it.key(), it.value());
    return json;
}

// "accounts", "net-worth", company id, range key, currency, rates — runs only with a company id and a rate set
inline auto netWorthSeries(Database& db, const QString& companyId, NetWorthRange range, const QString& currency,
                           const RateMap& rates, bool ratesReady)
{
    return makeRead(
        db,
        QueryKey{QString::fromLatin1(keys::accounts), QString::fromLatin1(keys::netWorth), companyId,
                 netWorthRangeKey(range), currency, ratesKey(rates)},
        [companyId, range, currency, rates](Connection& c) {
            return net_worth_series(c, companyId, range, currency, rates);
        },
        !companyId.isEmpty() && ratesReady);
}

// "transaction-categories"
inline auto categories(Database& db)
{
    return makeRead(db, QueryKey{QString::fromLatin1(keys::transactionCategories)},
                    [](Connection& c) { return list_categories(c); });
}

// "budgets", company id, start, end — runs only with a company id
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

// "transactions", "totals", company id, start, end — runs only with a company id
inline auto typeTotals(Database& db, const QString& companyId, const QString& start, const QString& end)
{
    return makeRead(
        db, QueryKey{QString::fromLatin1(keys::transactions), QString::fromLatin1(keys::totals), companyId, start, end},
        [companyId, start, end](Connection& c) { return type_totals(c, companyId, start, end); }, !companyId.isEmpty());
}

// "transactions", "category-spend", company id, start, end, type — runs only with a company id
inline auto categoryTotals(Database& db, const QString& companyId, const QString& start, const QString& end,
                           const QString& type)
{
    return makeRead(
        db,
        QueryKey{QString::fromLatin1(keys::transactions), QString::fromLatin1(keys::categorySpend), companyId, start,
                 end, type},
        [companyId, start, end, type](Connection& c) { return category_totals(c, companyId, start, end, type); },
        !companyId.isEmpty());
}

} // namespace zelvo::financeReads
