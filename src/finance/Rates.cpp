/*
 * Synchronous rate work on one Connection: checking codes and rates, reading and upserting the
 * exchange_rates row of a pair, and making the service fetcher. get_rate tries the fetcher and
 * stores its answer, falling back to the stored row when either step fails. get_rate_set runs
 * get_rate for each distinct source, stored_rate_set only reads rows; both list the sources left
 * without a rate in missing and mark the set not ready.
 */
#include "Rates.h"

#include "host/commands/ExchangeRateCommand.h"
#include "storage/Error.h"
#include "storage/Logging.h"
#include "storage/RecordValues.h"

#include <exception>

namespace zelvo {

namespace {

// Exactly three ASCII letters in either case: "usd" passes, "US1", "EURO" and letters outside
// ASCII fail.
bool isCurrencyCode(const QString& code)
{
    if (code.size() != 3)
        return false;
    for (const QChar c : code) {
        if (!((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z')))
            return false;
    }
    return true;
}

// role starts the message, e.g. "base currency must be a three-letter code".
void checkCode(const char* role, const QString& code)
{
    if (!isCurrencyCode(code))
        throw ArgumentError(
            QStringLiteral("%1 currency must be a three-letter code, not \"%2\"").arg(QLatin1String(role), code));
}

QString messageOf(const std::exception_ptr& failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        return QString::fromUtf8(error.what());
    } catch (...) {
        return QStringLiteral("unknown failure");
    }
}

} // namespace

void check_storable_rate(const QString& base, const QString& target, double rate)
{
    // The codes are checked before the rate, so a bad code is reported first.
    checkCode("base", base);
    checkCode("target", target);
    // Written so that NaN fails too.
    if (!(rate >= minStoredRate && rate <= maxStoredRate))
        throw ArgumentError(QStringLiteral("rate must be a number from 1e-9 to 1e9, not %1").arg(rate));
}

std::optional<ExchangeRate> get_cached_rate(Connection& connection, const QString& base, const QString& target)
{
    return connection.selectOne<ExchangeRate>(
        "SELECT * FROM exchange_rates WHERE base_currency = ? AND target_currency = ?", {base, target});
}

void store_rate(Connection& connection, const QString& base, const QString& target, double rate)
{
    // Checked before the write, so an unusable rate throws and leaves the stored row as it was.
    check_storable_rate(base, target, rate);
    connection.execute("INSERT INTO exchange_rates (base_currency, target_currency, rate, fetched_at) "
                       "VALUES (?, ?, ?, ?) "
                       "ON CONFLICT (base_currency, target_currency) "
                       "DO UPDATE SET rate = excluded.rate, fetched_at = excluded.fetched_at",
                       {base, target, rate, nowTimestamp()});
}

RateFetcher serviceRateFetcher(const std::atomic_bool* cancelled)
{
    // The lambda holds the flag's pointer, not its value, so a flag set later still reaches
    // requests made afterwards.
    return [cancelled](const QString& base, const QString& target) {
        ExchangeRateOptions options;
        options.cancelled = cancelled;
        return fetch_exchange_rate(base, target, options);
    };
}

double get_rate(Connection& connection, const QString& base, const QString& target, const RateFetcher& fetch)
{
    if (base == target)
        return 1.0;
    // The failure is held past the handler so the stored row can be queried outside it and the
    // original error rethrown when there is none.
    std::exception_ptr failure;
    try {
        const double rate = fetch(base, target);
        store_rate(connection, base, target, rate);
        return rate;
    } catch (...) {
        failure = std::current_exception();
    }
    qCWarning(lcRates).noquote() << "rate" << base << "->" << target
                                 << "not fetched or not stored:" << messageOf(failure);
    // A stored row turns the failure into a logged warning only.
    if (const std::optional<ExchangeRate> stored = get_cached_rate(connection, base, target))
        return stored->rate;
    std::rethrow_exception(failure);
}

RateSet get_rate_set(Connection& connection, const QString& target, const QStringList& sources,
                     const RateFetcher& fetch)
{
    RateSet set;
    for (const QString& source : distinctCurrencies(sources)) {
        // Only Error is caught here; get_rate gives 1 for a source equal to the target.
        try {
            set.rates.insert(source, get_rate(connection, source, target, fetch));
        } catch (const Error& error) {
            qCWarning(lcRates).noquote() << "no rate for" << source << "->" << target << ":" << error.message();
            set.ready = false;
            set.missing.append(source);
        }
    }
    return set;
}

RateSet stored_rate_set(Connection& connection, const QString& target, const QStringList& sources)
{
    RateSet set;
    for (const QString& source : distinctCurrencies(sources)) {
        // The target itself needs no row and is never missing.
        if (source == target) {
            set.rates.insert(source, 1.0);
        } else if (const std::optional<ExchangeRate> stored = get_cached_rate(connection, source, target)) {
            set.rates.insert(source, stored->rate);
        } else {
            set.ready = false;
            set.missing.append(source);
        }
    }
    return set;
}

} // namespace zelvo
