#pragma once

#include "finance/Rates.h"

#include <QFuture>
#include <QString>
#include <QStringList>
#include <QThreadPool>

namespace zelvo {

class Database;

// Exchange-rate lookups for the program, with the network kept off the one database thread. A lookup
//   1. reads the stored rates of its pairs (one short read on the database thread),
//   2. asks the fetcher for every pair at once, each on a network thread of its own, so a slow or silent service
//      costs one time limit, not one per currency, and no database operation waits for it,
//   3. stores what came back in one short write (a rate the store refuses is left out alone),
// and then gives each pair its fresh rate, else its stored rate, else none (the pair is missing).
// Results are those of get_rate and get_rate_set; only the order of the work differs.
//
// The futures finish on a worker thread: a screen continues with future.then(contextObject, ...) to be back on
// its own thread. The loader must outlive nothing it started: its destructor waits for the lookups under way
// (each bounded by the fetcher's time limit), and it must be destroyed before the Database it uses.
class RateLoader {
public:
    // fetch runs on the loader's network threads, several at once; serviceRateFetcher() for the program.
    RateLoader(Database& database, RateFetcher fetch);
    ~RateLoader();

    RateLoader(const RateLoader&) = delete;
    RateLoader& operator=(const RateLoader&) = delete;

    // The rate set into target of the distinct sources, in order of first appearance. Never fails: a source
    // without any rate is left out of rates, listed in missing, and the set is not ready.
    QFuture<RateSet> loadRateSet(const QString& target, const QStringList& sources);

    // One pair, as get_rate: equal codes give 1, else the fresh rate, else the stored one; without either the
    // future fails with the fetcher's error (or the store's), so the query cache retries it.
    QFuture<double> loadRate(const QString& base, const QString& target);

    // The stored rates alone, from one short read and without the network: what a screen may show while a
    // lookup is under way. Sources without a stored rate are missing and the set is not ready.
    QFuture<RateSet> loadStoredRateSet(const QString& target, const QStringList& sources);

private:
    struct Outcome;
    Outcome lookUp(const QString& target, const QStringList& sources);
    RateMap readStored(const QString& target, const QStringList& sources);

    Database& m_database;
    RateFetcher m_fetch;
    QThreadPool m_fetches; // one thread per request under way
    QThreadPool m_lookups; // each lookup waits here for its read, its fetches and its write
};

} // namespace zelvo
