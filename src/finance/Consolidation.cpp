/*
 * Combines every company's accounts, month totals and net-worth series into one view in a single
 * currency. consolidated_finances loads the parts and derives the rate sources from them. It then
 * looks up the rate set and computes each series with those rates before consolidate sums
 * everything. consolidate also takes partial input: absent parts leave zero totals or no series.
 */
#include "Consolidation.h"

#include "finance/Budgets.h"
#include "storage/Clock.h"

namespace zelvo {

QString consolidatedCurrency(const QString& picked, const QList<Company>& companies)
{
    if (!picked.isEmpty())
        return picked;
    if (!companies.isEmpty() && !companies.first().reportingCurrency.isEmpty())
        return companies.first().reportingCurrency;
    return defaultCurrency;
}

std::optional<QStringList> consolidationRateSources(const QList<CompanyFinances>& companies)
{
    QStringList sources;
    for (const CompanyFinances& finances : companies) {
        // A single missing account list makes the result none, even when every other company has
        // loaded.
        if (!finances.accounts)
            return std::nullopt;
        for (const AccountRow& account : *finances.accounts)
            sources.append(account.currency);
    }
    for (const CompanyFinances& finances : companies)
        sources.append(finances.company.reportingCurrency);
    return distinctCurrencies(sources);
}

Consolidation consolidate(const QList<CompanyFinances>& companies, const QString& currency, const RateMap& rates)
{
    Consolidation result;
    result.currency = currency;

    bool allAccounts = true;
    // Starts false for an empty company list, so no series is produced then.
    bool allSeries = !companies.isEmpty();
    double netWorth = 0;
    for (const CompanyFinances& finances : companies) {
        CompanyConsolidation row{finances.company, finances.monthTotals, 0};
        if (finances.accounts)
            row.netWorth = current_net_worth(*finances.accounts, currency, rates);
        else
            allAccounts = false;
        netWorth += row.netWorth;
        if (finances.monthTotals) {
            // Month totals are in each company's reporting currency, hence one factor per company;
            // a reporting currency with no rate converts at 1.
            const double factor = conversionFactor(finances.company.reportingCurrency, currency, rates);
            result.income += finances.monthTotals->income * factor;
            result.expense += finances.monthTotals->expense * factor;
        }
        allSeries = allSeries && finances.series.has_value();
        result.companies.append(row);
    }
    // A partial net worth is reported as 0 rather than as the sum of the companies loaded so far.
    result.totalNetWorth = allAccounts ? netWorth : 0;

    if (allSeries) {
        QList<NetWorthPoint> series = *companies.first().series;
        for (qsizetype i = 0; i < series.size(); ++i) {
            series[i].netWorth = 0;
            for (const CompanyFinances& finances : companies) {
                // The result keeps the first company's length. A shorter series adds nothing past
                // its end, and points past the first series' end are dropped.
                if (i < finances.series->size())
                    series[i].netWorth += finances.series->at(i).netWorth;
            }
        }
        result.series = series;
    }
    return result;
}

ConsolidatedReport consolidated_finances(Connection& connection, const QString& pickedCurrency, NetWorthRange range,
                                         const RateFetcher& fetch)
{
    const QList<Company> companies = list_companies(connection);
    const QString currency = consolidatedCurrency(pickedCurrency, companies);
    const MonthWindow month = month_window(Clock::current().today());

    QList<CompanyFinances> finances;
    for (const Company& company : companies)
        finances.append({company, list_accounts(connection, company.id),
                         type_totals(connection, company.id, month.start, month.end), std::nullopt});

    ConsolidatedReport report;
    // Every account list is filled here, so the sources are always present; value_or only unwraps
    // the optional.
    const QStringList sources = consolidationRateSources(finances).value_or(QStringList());
    report.rateSet =
        fetch ? get_rate_set(connection, currency, sources, fetch) : stored_rate_set(connection, currency, sources);
    // The series need the rates, so they are computed only after the rate set is known.
    for (CompanyFinances& company : finances)
        company.series = net_worth_series(connection, company.company.id, range, currency, report.rateSet.rates);
    report.consolidation = consolidate(finances, currency, report.rateSet.rates);
    return report;
}

} // namespace zelvo
