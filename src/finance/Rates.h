#pragma once

#include "storage/Connection.h"
#include "storage/Record.h"
#include "values/Currencies.h"

#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <optional>

namespace zelvo {

// The last rate the service answered for a pair, kept for when it cannot be reached. fetched_at is written but
// never read: a stored rate is used whatever its age.
struct ExchangeRate {
    static constexpr const char* table = "exchange_rates";

    QString baseCurrency;
    QString targetCurrency;
    double rate = 0;
    QString fetchedAt;

    static constexpr auto columns()
    {
        return std::tuple{column("base_currency", &ExchangeRate::baseCurrency),
                          column("target_currency", &ExchangeRate::targetCurrency), column("rate", &ExchangeRate::rate),
                          column("fetched_at", &ExchangeRate::fetchedAt)};
    }
};

std::optional<ExchangeRate> get_cached_rate(Connection& connection, const QString& base, const QString& target);
// The range of rates worth keeping: beyond it a conversion rounds to 0 or overflows to infinity.
inline constexpr double minStoredRate = 1e-9;
inline constexpr double maxStoredRate = 1e9;
// Throws ArgumentError unless both codes are three letters and the rate is a finite number within the range above.
void check_storable_rate(const QString& base, const QString& target, double rate);
// Inserts the pair, or replaces its rate; fetched_at is now. Refuses (check_storable_rate) what it could not use
// later, so no unusable rate is ever kept.
void store_rate(Connection& connection, const QString& base, const QString& target, double rate);

// Where get_rate asks for a fresh rate; throws on failure. The program passes fetch_exchange_rate.
using RateFetcher = std::function<double(const QString& base, const QString& target)>;
// fetch_exchange_rate with the program's settings.
// The program's rate service. A set cancelled flag (which must outlive every request) makes the requests under
// way fail at once, so closing the program never waits for a slow service.
RateFetcher serviceRateFetcher(const std::atomic_bool* cancelled = nullptr);

// The rate from base to target, synchronously (zelvo-cli; the program uses RateLoader, which keeps the network
// off the database thread):
//   1. equal codes give 1; neither the fetcher nor the table is touched;
//   2. otherwise the fetcher's rate, stored with store_rate and returned;
//   3. when the fetcher fails, or storing its rate fails, the stored rate of the pair if there is one;
//      else the error of the fetcher (or of the store) is thrown again.
// The fetcher blocks until the service answers (up to its time limit), holding the connection's thread meanwhile.
double get_rate(Connection& connection, const QString& base, const QString& target, const RateFetcher& fetch);

// A rate set into one target currency: the rates of the sources whose lookup succeeded, and whether every
// lookup did (a set that asked for nothing is ready). missing names, in order, the sources that got neither a
// fresh nor a stored rate; conversions take them at factor 1 (conversionFactor), screens may mark them.
struct RateSet {
    RateMap rates;
    bool ready = true;
    QStringList missing;
};
// Looks up each distinct source (in order of first appearance) with get_rate, one after another; a failed lookup
// leaves its source out, missing, and the set not ready.
RateSet get_rate_set(Connection& connection, const QString& target, const QStringList& sources,
                     const RateFetcher& fetch);
// The same set from the stored rates alone, without asking anyone: a source without a stored rate is missing. A
// missing rate is normal here (the service has not been asked yet), so nothing is logged.
RateSet stored_rate_set(Connection& connection, const QString& target, const QStringList& sources);

} // namespace zelvo
