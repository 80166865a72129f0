#pragma once

// How screens read and write through the query cache. A read is a key and a fetcher that runs a repository
// operation on the database thread; a write runs on the database thread and, once it has succeeded,
// invalidates the keys the invalidation table lists for it.

#include "storage/Database.h"
#include "ui/AppContext.h"
#include "ui/query/InvalidationGraph.h"
#include "ui/query/QueryClient.h"

#include <any>
#include <memory>

namespace zelvo {

struct Read {
    QueryKey key;
    QueryClient::Fetcher fetch;
    bool enabled = true; // false for a read that "runs only when" an argument it lacks is present
};

// A read of `key` that calls fn(Connection&) on the database thread.
template <class F> Read makeRead(Database& database, QueryKey key, F fn, bool enabled = true)
{
    return Read{std::move(key),
                [&database, fn] { return database.run([fn](Connection& c) { return std::any(fn(c)); }); }, enabled};
}

inline std::unique_ptr<QueryObserver> observe(AppContext& context, const Read& read)
{
    return context.queries().observe(read.key, read.fetch, read.enabled);
}

// Runs fn(Connection&) on the database thread; after it succeeds, invalidates the keys of `write` (with `id` for
// the keys that name the written record). A failure reaches the caller's future and invalidates nothing.
template <class F> auto runWrite(AppContext& context, Write write, const QString& id, F fn)
{
    return context.queries().afterWrite(context.database().run(std::move(fn)), invalidatedKeys(write, id));
}

template <class F> auto runWrite(AppContext& context, Write write, F fn)
{
    return runWrite(context, write, QString(), std::move(fn));
}

} // namespace zelvo
