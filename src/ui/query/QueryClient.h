#pragma once

#include "QueryKey.h"
#include "TimeSource.h"

#include <QFuture>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>

#include <any>
#include <exception>
#include <functional>
#include <memory>

namespace zelvo {

class QueryClient;

// A screen's subscription to one query key. The screen keeps the observer as long as it shows the data and
// re-renders on changed(). Cached data is available at once; a read runs when the cache has none or it is no
// longer fresh.
class QueryObserver : public QObject {
    Q_OBJECT

public:
    ~QueryObserver() override;

    const QueryKey& key() const { return m_key; }
    bool isEnabled() const { return m_enabled; }

    // The latest result, or an empty std::any while there is none (and always for a disabled read). Screens read
    // it typed, through Query<T> (Reads.h).
    const std::any& data() const;
    bool hasData() const { return data().has_value(); }

    // No result yet and a read under way: what a screen shows as "Loading…".
    bool isLoading() const;
    bool isFetching() const;
    // The error of the last read when every retry failed (the previous result, if any, is kept).
    QString errorMessage() const;
    bool hasError() const { return !errorMessage().isEmpty(); }
    // Reads again at once after a failure (the "Retry" button), clearing the error while the read runs.
    void retry();

Q_SIGNALS:
    void changed();

private:
    friend class QueryClient;
    QueryObserver(QueryClient* client, QueryKey key, bool enabled);

    QPointer<QueryClient> m_client;
    QueryKey m_key;
    bool m_enabled;
};

// The query cache: results by key, with freshness, prefix invalidation, read retries and dropping of results no
// screen has used for five minutes. Lives on the UI thread; reads run wherever their fetcher sends them (the
// database thread) and complete back here.
class QueryClient : public QObject {
    Q_OBJECT

public:
    using Fetcher = std::function<QFuture<std::any>()>;

    static constexpr qint64 defaultStaleTimeMs = 15000;
    static constexpr qint64 exchangeRateStaleTimeMs = 3600000;
    static constexpr qint64 unusedResultLifetimeMs = 300000;
    static constexpr int readRetries = 3;

    // The wait before retry n (counting from 0): the smaller of 1000 × 2^n ms and 30000 ms.
    static qint64 retryDelayMs(int retry);
    // 1 hour for "exchange-rate" keys, 15 seconds for every other key.
    static qint64 staleTimeFor(const QueryKey& key);

    explicit QueryClient(TimeSource& time, QObject* parent = nullptr);
    ~QueryClient() override;

    // Subscribes to a key. A disabled read ("runs only when" its argument is present) never runs and has no data.
    std::unique_ptr<QueryObserver> observe(const QueryKey& key, Fetcher fetcher, bool enabled = true);

    // Marks every result whose key begins with a prefix as no longer fresh, and reads again at once those that
    // an enabled observer is using; the others are read when next used.
    void invalidate(const QueryKey& prefix);
    void invalidate(const QList<QueryKey>& prefixes);
    // Reads one key again at once, whatever its freshness (a failed read's "Retry").
    void retry(const QueryKey& key);

    // Runs the invalidations after a write has succeeded; a failed write invalidates nothing and its failure
    // reaches the caller unchanged.
    template <class T> QFuture<T> afterWrite(QFuture<T> write, QList<QueryKey> invalidations)
    {
        if constexpr (std::is_void_v<T>) {
            return write.then(this, [this, invalidations] { invalidate(invalidations); });
        } else {
            return write.then(this, [this, invalidations](T value) {
                invalidate(invalidations);
                return value;
            });
        }
    }

    // Retries wait while the window is not active; the UI layer tells the cache what "active" is and when the
    // window becomes active again.
    void setActiveCheck(std::function<bool()> isActive) { m_isActive = std::move(isActive); }
    void resumePausedRetries();

    bool contains(const QueryKey& key) const { return m_entries.contains(key); }
    bool isFresh(const QueryKey& key) const;
    int entryCount() const { return static_cast<int>(m_entries.size()); }

private:
    friend class QueryObserver;

    struct Entry {
        QueryKey key;
        Fetcher fetcher;
        std::any data;
        qint64 updatedAtMs = 0;
        bool invalidated = false;
        bool fetching = false;
        bool refetchQueued = false;
        bool retryPaused = false;
        int failures = 0;
        quint64 generation = 0;
        QString error;
        QList<QueryObserver*> observers;
        TimeSource::TimerId retryTimer = 0;
        TimeSource::TimerId dropTimer = 0;
    };

    void detach(QueryObserver* observer);
    bool hasEnabledObserver(const Entry& entry) const;
    bool isFresh(const Entry& entry) const;
    void fetch(Entry& entry, bool retry);
    void finishFetch(const QueryKey& key, quint64 generation, QFuture<std::any> result);
    void scheduleRetry(Entry& entry);
    void notify(const Entry& entry);
    Entry* find(const QueryKey& key);

    TimeSource& m_time;
    std::function<bool()> m_isActive;
    QHash<QueryKey, std::shared_ptr<Entry>> m_entries;
};

} // namespace zelvo
