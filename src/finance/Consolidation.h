#pragma once

#include "finance/Accounts.h"
#include "finance/Rates.h"
#include "finance/Reports.h"
#include "records/Companies.h"
#include "values/Currencies.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace zelvo {

// What the consolidated view has of one company so far; each part is absent until it has arrived.
struct CompanyFinances {
    Company company;
    std::optional<QList<AccountRow>> accounts;  // non-archived
    std::optional<TypeTotals> monthTotals;      // this month, in the company's reporting currency
    std::optional<QList<NetWorthPoint>> series; // in the consolidated currency
};

// The currency picked by the user, else the reporting currency of the first company (by name), else USD.
QString consolidatedCurrency(const QString& picked, const QList<Company>& companies);

// The sources of the consolidated rate set: the currencies of every account of every company, then every
// company's reporting currency, each once. None until every account list has arrived.
std::optional<QStringList> consolidationRateSources(const QList<CompanyFinances>& companies);

struct CompanyConsolidation {
    Company company;
    std::optional<TypeTotals> monthTotals; // in the company's own reporting currency, unconverted
    double netWorth = 0;                   // its converted balances, in the consolidated currency
};

struct Consolidation {
    QString currency;
    double totalNetWorth = 0; // 0 until every account list has arrived
    double income = 0;        // this month, each company's totals converted from its reporting currency;
    double expense = 0;       // companies whose totals have not arrived are skipped
    // Once every company's series has arrived: the first company's dates, and at each position the sum of all
    // companies' net worth at that position.
    std::optional<QList<NetWorthPoint>> series;
    QList<CompanyConsolidation> companies;
};
Consolidation consolidate(const QList<CompanyFinances>& companies, const QString& currency, const RateMap& rates);

// The whole consolidated view read at once: every company's accounts, this month's totals, the rate set looked up
// through get_rate (zelvo-cli), or from the stored rates alone when fetch is empty (the window, which asks the
// service away from the database thread), and every company's series for the range.
struct ConsolidatedReport {
    Consolidation consolidation;
    RateSet rateSet;
};
ConsolidatedReport consolidated_finances(Connection& connection, const QString& pickedCurrency, NetWorthRange range,
                                         const RateFetcher& fetch);

} // namespace zelvo
