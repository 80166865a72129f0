/*
 * Caches the results of asynchronous reads per QueryKey in shared Entry records that any number of
 * QueryObservers watch. observe() creates or reuses the entry and starts a read unless the data is
 * fresh, a read is under way or a retry is waiting; finishFetch stores the result, or retries up
 * to readRetries times with growing delays and then records the error. invalidate() marks entries
 * by key prefix and rereads those an enabled observer watches. When the last observer detaches, a
 * timer drops the entry after unusedResultLifetimeMs. A generation counter lets only the newest
 * read of an entry land, and observers learn of each change through changed().
 */
#include "QueryClient.h"

#include "storage/Error.h"
#include "storage/Logging.h"

#include <algorithm>
#include <memory>

namespace zelvo {

namespace {

// Returned by reference when there is nothing to show, so it must outlive every caller.
const std::any noData;

} // namespace

// --- QueryObserver ---

QueryObserver::QueryObserver(QueryClient* client, QueryKey key, bool enabled)
    : m_client(client)
    , m_key(std::move(key))
    , m_enabled(enabled)
{}

QueryObserver::~QueryObserver()
{
    if (m_client)
        m_client->detach(this);
}

// A disabled observer shows nothing even when enabled observers of the same key have filled the
// entry. The reference points into the entry and changes or dangles once a later read lands or the
// entry is dropped.
const std::any& QueryObserver::data() const
{
    if (!m_enabled || !m_client)
        return noData;
    const auto* entry = m_client->find(m_key);
    return entry ? entry->data : noData;
}

bool QueryObserver::isFetching() const
{
    const auto* entry = m_client ? m_client->find(m_key) : nullptr;
    return m_enabled && entry && entry->fetching;
}

// True only for a first load: a reread of data already shown does not count as loading.
bool QueryObserver::isLoading() const { return !hasData() && isFetching(); }

// Unlike data(), it reports the entry's error even for a disabled observer.
QString QueryObserver::errorMessage() const
{
    const auto* entry = m_client ? m_client->find(m_key) : nullptr;
    return entry ? entry->error : QString();
}

void QueryObserver::retry()
{
    if (m_client && m_enabled)
        m_client->retry(m_key);
}

// --- QueryClient ---

qint64 QueryClient::retryDelayMs(int retry) { return std::min<qint64>(qint64(1000) << std::min(retry, 30), 30000); }

// Only keys whose first element is the text "exchange-rate" get their own stale time; an empty key
// gets the default.
qint64 QueryClient::staleTimeFor(const QueryKey& key)
{
    const bool exchangeRate = key.size() > 0 && key.parts().at(0).toString() == u"exchange-rate";
    return exchangeRate ? exchangeRateStaleTimeMs : defaultStaleTimeMs;
}

QueryClient::QueryClient(TimeSource& time, QObject* parent)
    : QObject(parent)
    , m_time(time)
{}

// Cancels pending retry and drop timers, whose callbacks capture this.
QueryClient::~QueryClient()
{
    for (const auto& entry : std::as_const(m_entries)) {
        if (entry->retryTimer)
            m_time.cancel(entry->retryTimer);
        if (entry->dropTimer)
            m_time.cancel(entry->dropTimer);
    }
}

QueryClient::Entry* QueryClient::find(const QueryKey& key)
{
    const auto it = m_entries.constFind(key);
    return it == m_entries.constEnd() ? nullptr : it->get();
}

// The given fetcher replaces any earlier one, so every later read of this key, whichever observer
// caused it, runs the newest fetcher. Example: a second observer of a key whose data is fresh
// shares that data and starts no read.
std::unique_ptr<QueryObserver> QueryClient::observe(const QueryKey& key, Fetcher fetcher, bool enabled)
{
    auto& slot = m_entries[key];
    if (!slot) {
        slot = std::make_shared<Entry>();
        slot->key = key;
    }
    Entry& entry = *slot;
    entry.fetcher = std::move(fetcher);
    // An entry observed again before its drop timer fires keeps its cached data.
    if (entry.dropTimer) {
        m_time.cancel(entry.dropTimer);
        entry.dropTimer = 0;
    }
    std::unique_ptr<QueryObserver> observer(new QueryObserver(this, key, enabled));
    entry.observers.append(observer.get());
    if (enabled && !entry.fetching && !entry.retryTimer && !isFresh(entry))
        fetch(entry, false);
    return observer;
}

// Only the last observer leaving starts the drop timer. The callback looks the entry up again by
// key, since by then it may be gone or watched again.
void QueryClient::detach(QueryObserver* observer)
{
    Entry* entry = find(observer->key());
    if (!entry)
        return;
    entry->observers.removeOne(observer);
    if (!entry->observers.isEmpty() || entry->dropTimer)
        return;
    const QueryKey key = entry->key;
    entry->dropTimer = m_time.start(unusedResultLifetimeMs, [this, key] {
        Entry* unused = find(key);
        if (!unused)
            return;
        unused->dropTimer = 0;
        if (!unused->observers.isEmpty())
            return;
        if (unused->retryTimer)
            m_time.cancel(unused->retryTimer);
        m_entries.remove(key);
    });
}

bool QueryClient::hasEnabledObserver(const Entry& entry) const
{
    return std::any_of(entry.observers.begin(), entry.observers.end(),
                       [](const QueryObserver* o) { return o->isEnabled(); });
}

// Example: updated at 1000 ms, now 4000 ms, age 3000; the entry is fresh only if the key's stale
// time exceeds 3000 and no invalidate() has marked it.
bool QueryClient::isFresh(const Entry& entry) const
{
    return entry.data.has_value() && !entry.invalidated && m_time.nowMs() - entry.updatedAtMs < staleTimeFor(entry.key);
}

bool QueryClient::isFresh(const QueryKey& key) const
{
    const auto it = m_entries.constFind(key);
    return it != m_entries.constEnd() && isFresh(**it);
}

// A new read (retry false) restores the full retry budget; a retry keeps the failure count.
// Raising generation makes finishFetch drop whatever an earlier read of this entry still delivers.
void QueryClient::fetch(Entry& entry, bool retry)
{
    if (!retry)
        entry.failures = 0;
    entry.fetching = true;
    entry.retryPaused = false;
    const quint64 generation = ++entry.generation;
    const QueryKey key = entry.key;
    QFuture<std::any> result = entry.fetcher();
    // Observers learn that loading began only when they have nothing to show yet; a re-read of data on display
    // changes nothing until it arrives.
    if (!entry.data.has_value())
        notify(entry);
    // Delivered from the event loop, never inside this call: a read that finished before then() was attached
    // would otherwise run its continuation at once, replacing the data a caller of invalidate() may be holding a
    // pointer into and notifying its observers re-entrantly. Both runs of the continuation are on this thread.
    auto attaching = std::make_shared<bool>(true);
    result.then(this, [this, key, generation, attaching](QFuture<std::any> done) {
        if (*attaching)
            QMetaObject::invokeMethod(
                this, [this, key, generation, done] { finishFetch(key, generation, done); }, Qt::QueuedConnection);
        else
            finishFetch(key, generation, done);
    });
    *attaching = false;
}

void QueryClient::finishFetch(const QueryKey& key, quint64 generation, QFuture<std::any> result)
{
    Entry* entry = find(key);
    if (!entry || entry->generation != generation)
        return;
    entry->fetching = false;
    try {
        entry->data = result.result();
        entry->updatedAtMs = m_time.nowMs();
        entry->invalidated = false;
        entry->failures = 0;
        entry->error.clear();
    } catch (...) {
        const QString message = describeError(std::current_exception());
        // After readRetries retries have failed, the error is stored while any older data stays in
        // place.
        if (entry->failures < readRetries) {
            qCInfo(lcUi).noquote() << "read" << key.toString() << "failed, retrying:" << message;
            scheduleRetry(*entry);
            return;
        }
        entry->error = message;
        qCWarning(lcUi).noquote() << "read" << key.toString() << "failed:" << message;
    }
    // A read queued by invalidate() starts now if an enabled observer remains; observers are then
    // notified only when it ends, as fetch() notifies only entries without data.
    if (entry->refetchQueued) {
        entry->refetchQueued = false;
        if (hasEnabledObserver(*entry)) {
            fetch(*entry, false);
            return;
        }
    }
    notify(*entry);
}

// Example delays from retryDelayMs: 1000 ms for the first retry, then 2000, 4000, 8000 and 16000,
// and 30000 from the sixth on, as 32000 exceeds the cap. While the window is inactive a due retry
// is marked paused instead of run, and resumePausedRetries runs it later.
void QueryClient::scheduleRetry(Entry& entry)
{
    const int retry = entry.failures++;
    const QueryKey key = entry.key;
    entry.retryTimer = m_time.start(retryDelayMs(retry), [this, key] {
        Entry* due = find(key);
        if (!due)
            return;
        due->retryTimer = 0;
        if (m_isActive && !m_isActive()) {
            due->retryPaused = true;
            return;
        }
        fetch(*due, true);
    });
}

// Works on a copy of the entries, as reads started here can notify observers whose handlers add
// entries to the hash.
void QueryClient::resumePausedRetries()
{
    const auto entries = m_entries.values();
    for (const auto& entry : entries) {
        if (entry->retryPaused)
            fetch(*entry, true);
    }
}

// A manual retry is ignored while a read runs; otherwise it cancels any waiting retry, clears the
// error and notifies, since fetch() stays silent when data is shown.
void QueryClient::retry(const QueryKey& key)
{
    Entry* entry = find(key);
    if (!entry || entry->fetching)
        return;
    if (entry->retryTimer) {
        m_time.cancel(entry->retryTimer);
        entry->retryTimer = 0;
    }
    entry->error.clear();
    fetch(*entry, false);
    notify(*entry);
}

void QueryClient::invalidate(const QueryKey& prefix) { invalidate(QList<QueryKey>{prefix}); }

// Every matching entry is marked invalidated, so one without an enabled observer rereads when next
// observed, through isFresh().
void QueryClient::invalidate(const QList<QueryKey>& prefixes)
{
    // One pass over the entries: a key under two of the prefixes (["companies"] and ["companies", id]) is read
    // once, not once per prefix.
    const auto entries = m_entries.values();
    for (const auto& entry : entries) {
        if (std::none_of(prefixes.begin(), prefixes.end(),
                         [&](const QueryKey& prefix) { return entry->key.startsWith(prefix); }))
            continue;
        entry->invalidated = true;
        if (!hasEnabledObserver(*entry))
            continue;
        if (entry->fetching) {
            // The read under way may have started before the write; read once more after it.
            entry->refetchQueued = true;
            continue;
        }
        if (entry->retryTimer) {
            m_time.cancel(entry->retryTimer);
            entry->retryTimer = 0;
        }
        fetch(*entry, false);
    }
}

// Copies the observers into QPointers first, as a changed() handler may delete an observer, which
// detaches it from entry.observers; deleted ones are then skipped.
void QueryClient::notify(const Entry& entry)
{
    QList<QPointer<QueryObserver>> observers;
    for (QueryObserver* observer : entry.observers)
        observers.append(observer);
    for (const auto& observer : observers) {
        if (observer)
            Q_EMIT observer->changed();
    }
}

} // namespace zelvo
