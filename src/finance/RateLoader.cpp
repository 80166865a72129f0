/*
 * Runs exchange-rate lookups away from the caller's thread. Each public call hands its work to
 * startOn, which queues it on the lookups pool and returns a future filled from a shared QPromise.
 * A lookup reads the stored rates through the Database and starts one fetch per foreign source on
 * the fetches pool. It then waits for all of them, writes the fresh rates back in one Database
 * run, and merges fresh over stored for each source. Outcome keeps an exception per failed source,
 * so loadRate can rethrow the real cause while loadRateSet drops them.
 */
#include "RateLoader.h"

#include "storage/Database.h"
#include "storage/Error.h"
#include "storage/Logging.h"
#include "storage/Transaction.h"

#include <QHash>
#include <QPromise>

#include <exception>
#include <memory>

namespace zelvo {

namespace {

// Enough for every offered currency at once, whether a screen asks for one set or for each pair on its own (one
// query-cache key per pair): requests must not queue behind each other's time limits. Idle threads expire.
constexpr int maxConcurrentFetches = 32;
// Each lookup thread stays blocked through its read, its fetches and its write, so this bounds the
// lookups under way; further ones queue in the pool.
constexpr int maxConcurrentLookups = 32;

// The caller keeps only the future; the task fills the shared promise. An exception from fn is
// stored in the future, so result() on it rethrows, which lookUp relies on.
template <class R, class F> QFuture<R> startOn(QThreadPool& pool, F fn)
{
    auto promise = std::make_shared<QPromise<R>>();
    QFuture<R> future = promise->future();
    promise->start();
    pool.start([promise, fn = std::move(fn)]() mutable {
        try {
            promise->addResult(fn());
        } catch (...) {
            promise->setException(std::current_exception());
        }
        promise->finish();
    });
    return future;
}

// Log text for a stored failure: what() for a std::exception, a fixed phrase for anything else.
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

// The sources that need a rate from elsewhere: distinct, without the target. For target EUR and
// sources USD, EUR, GBP it gives USD and GBP.
QStringList foreignSources(const QString& target, const QStringList& sources)
{
    QStringList foreign;
    for (const QString& source : distinctCurrencies(sources)) {
        if (source != target)
            foreign.append(source);
    }
    return foreign;
}

} // namespace

// A set and, for each missing source, why it has no rate.
struct RateLoader::Outcome {
    RateSet set;
    // Keyed by source code; lookUp removes each source that ended with a rate, so an entry names a
    // source left without one.
    QHash<QString, std::exception_ptr> failures;
};

RateLoader::RateLoader(Database& database, RateFetcher fetch)
    : m_database(database)
    , m_fetch(std::move(fetch))
{
    m_fetches.setMaxThreadCount(maxConcurrentFetches);
    m_lookups.setMaxThreadCount(maxConcurrentLookups);
}

// Lookups are awaited first because they use this object and queue fetches; after them no new
// fetch can be queued while the fetches pool is awaited.
RateLoader::~RateLoader()
{
    m_lookups.waitForDone();
    m_fetches.waitForDone();
}

QFuture<RateSet> RateLoader::loadRateSet(const QString& target, const QStringList& sources)
{
    // The per-source failures are dropped; callers see the missing sources in the set instead.
    return startOn<RateSet>(m_lookups, [this, target, sources] { return lookUp(target, sources).set; });
}

QFuture<double> RateLoader::loadRate(const QString& base, const QString& target)
{
    return startOn<double>(m_lookups, [this, base, target] {
        // With base equal to target nothing is read or fetched and the set holds 1.0 for it.
        Outcome outcome = lookUp(target, {base});
        if (const auto rate = outcome.set.rates.constFind(base); rate != outcome.set.rates.cend())
            return *rate;
        const std::exception_ptr failure = outcome.failures.value(base);
        // Without a recorded cause the future fails with a CommandError naming the target.
        if (!failure)
            throw CommandError(QStringLiteral("no rate returned for ") + target);
        std::rethrow_exception(failure);
    });
}

QFuture<RateSet> RateLoader::loadStoredRateSet(const QString& target, const QStringList& sources)
{
    return startOn<RateSet>(m_lookups, [this, target, sources] {
        // Only the foreign sources are read; the target gets 1.0 without a query.
        const RateMap stored = readStored(target, foreignSources(target, sources));
        RateSet set;
        for (const QString& source : distinctCurrencies(sources)) {
            if (source == target)
                set.rates.insert(source, 1.0);
            else if (stored.contains(source))
                set.rates.insert(source, stored.value(source));
            else
                set.missing.append(source);
        }
        // An empty sources list gives an empty, ready set.
        set.ready = set.missing.isEmpty();
        return set;
    });
}

RateMap RateLoader::readStored(const QString& target, const QStringList& sources)
{
    // Nothing to read: no database run at all.
    if (sources.isEmpty())
        return {};
    try {
        return m_database
            .run([target, sources](Connection& connection) {
                RateMap stored;
                for (const QString& source : sources) {
                    if (const std::optional<ExchangeRate> row = get_cached_rate(connection, source, target))
                        stored.insert(source, row->rate);
                }
                return stored;
            })
            .result();
    } catch (const Error& error) {
        // Without the stored rates the fresh ones still count; the pairs that get none are reported missing.
        qCWarning(lcRates).noquote() << "stored rates into" << target << "could not be read:" << error.message();
        return {};
    }
}

RateLoader::Outcome RateLoader::lookUp(const QString& target, const QStringList& sources)
{
    const QStringList foreign = foreignSources(target, sources);
    // The stored rates are read before any fetch starts, so the database thread is never held
    // while the network is waited for.
    const RateMap stored = readStored(target, foreign);

    // Every request is queued before the first result is awaited, so the fetches overlap: three
    // sources that each run into the fetcher's time limit cost about one limit, not three.
    QList<QFuture<double>> requests;
    for (const QString& source : foreign)
        requests.append(
            startOn<double>(m_fetches, [fetch = m_fetch, source, target] { return fetch(source, target); }));

    Outcome outcome;
    RateMap fetched;
    for (qsizetype i = 0; i < foreign.size(); ++i) {
        try {
            // result() blocks until this fetch ends and rethrows its exception, which is kept for
            // this source alone.
            fetched.insert(foreign[i], requests.at(i).result());
        } catch (...) {
            outcome.failures.insert(foreign[i], std::current_exception());
            qCWarning(lcRates).noquote() << "rate" << foreign[i] << "->" << target
                                         << "not fetched:" << messageOf(outcome.failures.value(foreign[i]));
        }
    }

    // One write for all fresh rates; each row in a savepoint, so a rate the store refuses costs only its own pair.
    if (!fetched.isEmpty()) {
        try {
            const QHash<QString, std::exception_ptr> refused =
                m_database
                    .run([target, fetched](Connection& connection) {
                        QHash<QString, std::exception_ptr> refused;
                        Transaction transaction(connection);
                        for (auto it = fetched.cbegin(); it != fetched.cend(); ++it) {
                            try {
                                Transaction row(connection);
                                store_rate(connection, it.key(), target, it.value());
                                row.commit();
                            } catch (const Error&) {
                                refused.insert(it.key(), std::current_exception());
                            }
                        }
                        transaction.commit();
                        return refused;
                    })
                    .result();
            // A refused rate leaves fetched, so the merge below falls back to that source's stored
            // rate, if any.
            for (auto it = refused.cbegin(); it != refused.cend(); ++it) {
                fetched.remove(it.key());
                outcome.failures.insert(it.key(), it.value());
                qCWarning(lcRates).noquote()
                    << "rate" << it.key() << "->" << target << "not stored:" << messageOf(it.value());
            }
        } catch (const Error& error) {
            qCWarning(lcRates).noquote() << "rates into" << target << "not stored:" << error.message();
            // The whole write failed: every fresh rate is dropped and recorded with the write's
            // error, and the stored rates take their place.
            for (auto it = fetched.cbegin(); it != fetched.cend(); ++it)
                outcome.failures.insert(it.key(), std::current_exception());
            fetched.clear();
        }
    }

    RateSet& set = outcome.set;
    // For each source the precedence is: target gives 1, then the fresh rate, then the stored one,
    // otherwise missing.
    for (const QString& source : distinctCurrencies(sources)) {
        if (source == target) {
            set.rates.insert(source, 1.0);
        } else if (fetched.contains(source)) {
            set.rates.insert(source, fetched.value(source));
        } else if (stored.contains(source)) {
            set.rates.insert(source, stored.value(source));
        } else {
            set.missing.append(source);
            qCWarning(lcRates).noquote() << "no rate for" << source << "->" << target << "(neither fetched nor stored)";
        }
    }
    set.ready = set.missing.isEmpty();
    // A source that got a rate despite a failure (a failed fetch covered by its stored rate) is
    // not reported as failed.
    for (const QString& source : set.rates.keys())
        outcome.failures.remove(source);
    return outcome;
}

} // namespace zelvo
