#pragma once

// How screens read and write through the query cache. A read is a typed value: its key and a fetcher that runs a
// repository operation on the database thread, so a screen that observes it gets the operation's own result type
// back and a mismatch fails to compile. A write runs on the database thread and, once it has succeeded,
// invalidates the keys the invalidation table lists for it.

#include "AppContext.h"
#include "storage/Database.h"
#include "ui/query/InvalidationGraph.h"
#include "ui/query/QueryClient.h"
#include "ui/query/QueryKeys.h"

#include <any>
#include <memory>
#include <type_traits>

namespace zelvo {

template <class T> struct Read {
    using Value = T;
    QueryKey key;
    QueryClient::Fetcher fetch;
    bool enabled = true; // false for a read that "runs only when" an argument it lacks is present
};

// A read of `key` that calls fn(Connection&) on the database thread; its type is fn's result type.
template <class F> auto makeRead(Database& database, QueryKey key, F fn, bool enabled = true)
{
    using T = std::invoke_result_t<F, Connection&>;
    static_assert(!std::is_void_v<T>, "a read returns its data");
    return Read<T>{std::move(key),
                   [&database, fn] { return database.run([fn](Connection& c) { return std::any(fn(c)); }); }, enabled};
}

// A screen's typed subscription to one read. Empty until assigned from observe(); data() is null while there is no
// result. The observer behind it emits changed() when data, loading state or error change.
template <class T> class Query {
public:
    Query() = default;
    explicit Query(std::unique_ptr<QueryObserver> observer)
        : m_observer(std::move(observer))
    {}

    const T* data() const { return m_observer ? std::any_cast<T>(&m_observer->data()) : nullptr; }
    QueryObserver* get() const { return m_observer.get(); }
    QueryObserver* operator->() const { return m_observer.get(); }
    explicit operator bool() const { return m_observer != nullptr; }
    void reset() { m_observer.reset(); }

private:
    std::unique_ptr<QueryObserver> m_observer;
};

template <class T> Query<T> observe(AppContext& context, const Read<T>& read)
{
    return Query<T>(context.queries().observe(read.key, read.fetch, read.enabled));
}

// Runs fn(Connection&) on the database thread as one step of the undo history, named `label` (the write's generic
// name, writeLabel(), when empty: call sites name what they change, "Delete campaign “Spring launch”"); after it
// succeeds, invalidates the keys of `write` (with `id` for the keys that name the written record). A failure
// reaches the caller's future and invalidates nothing. The result must be handled (ui/feedback/WriteFeedback.h): a
// write whose failure nobody sees is a bug.
template <class F>
[[nodiscard]] auto runWrite(AppContext& context, Write write, const QString& id, F fn, const QString& label = {})
{
    return context.queries().afterWrite(
        context.database().runStep(label.isEmpty() ? writeLabel(write) : label, std::move(fn)),
        invalidatedKeys(write, id));
}

template <class F, class = std::enable_if_t<std::is_invocable_v<F, Connection&>>>
[[nodiscard]] auto runWrite(AppContext& context, Write write, F fn, const QString& label = {})
{
    return runWrite(context, write, QString(), std::move(fn), label);
}

// The label of a step that names its record: "Delete campaign “Spring launch”".
inline QString stepLabel(const QString& action, const QString& name)
{
    return name.isEmpty() ? action : QStringLiteral("%1 \u201c%2\u201d").arg(action, name);
}

} // namespace zelvo
