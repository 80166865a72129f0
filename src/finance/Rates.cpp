#include "Rates.h"

#include "host/commands/ExchangeRateCommand.h"
#include "storage/Error.h"
#include "storage/RecordValues.h"

#include <cmath>
#include <exception>

namespace zelvo {

std::optional<ExchangeRate> get_cached_rate(Connection& connection, const QString& base, const QString& target)
{
    return connection.selectOne<ExchangeRate>(
        "SELECT * FROM exchange_rates WHERE base_currency = ? AND target_currency = ?", {base, target});
}

void store_rate(Connection& connection, const QString& base, const QString& target, double rate)
{
    if (!std::isfinite(rate) || rate <= 0)
        throw ArgumentError(QStringLiteral("rate must be a positive number"));
    connection.execute("INSERT INTO exchange_rates (base_currency, target_currency, rate, fetched_at) "
                       "VALUES (?, ?, ?, ?) "
                       "ON CONFLICT (base_currency, target_currency) "
                       "DO UPDATE SET rate = excluded.rate, fetched_at = excluded.fetched_at",
                       {base, target, rate, nowTimestamp()});
}

RateFetcher serviceRateFetcher()
{
    return [](const QString& base, const QString& target) { return fetch_exchange_rate(base, target); };
}

double get_rate(Connection& connection, const QString& base, const QString& target, const RateFetcher& fetch)
{
    if (base == target)
        return 1.0;
    std::exception_ptr failure;
    try {
        const double rate = fetch(base, target);
        store_rate(connection, base, target, rate);
        return rate;
    } catch (...) {
        failure = std::current_exception();
    }
    if (const std::optional<ExchangeRate> stored = get_cached_rate(connection, base, target))
        return stored->rate;
    std::rethrow_exception(failure);
}

RateSet get_rate_set(Connection& connection, const QString& target, const QStringList& sources,
                     const RateFetcher& fetch)
{
    RateSet set;
    for (const QString& source : distinctCurrencies(sources)) {
        try {
            set.rates.insert(source, get_rate(connection, source, target, fetch));
        } catch (const Error&) {
            set.ready = false;
        }
    }
    return set;
}

} // namespace zelvo
