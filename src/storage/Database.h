#pragma once

#include "Connection.h"
#include "SerialExecutor.h"
#include "SqlBridge.h"

#include <QFuture>
#include <QPromise>

#include <exception>
#include <memory>
#include <type_traits>

namespace zelvo {

// The one shared database handle. The first operation loads "sqlite:zelvo.db" through the bridge (creating the
// file and applying migrations); every operation, including those queued while the load runs, then gets the same
// connection. A failed load stays failed: every later operation fails with the same error until restart.
//
// All database work runs on one serial executor thread, so operations never interleave and the caller's thread
// never waits on SQL: run() returns a future.
class Database {
public:
    static constexpr const char* defaultConnectionString = "sqlite:zelvo.db";

    explicit Database(SqlBridge& bridge, QString connectionString = QString::fromLatin1(defaultConnectionString));
    ~Database();

    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Runs fn(Connection&) on the database thread and returns its result (or its exception) as a future.
    template <class F>
    auto run(F fn) -> QFuture<std::invoke_result_t<F, Connection&>>
    {
        using R = std::invoke_result_t<F, Connection&>;
        auto promise = std::make_shared<QPromise<R>>();
        QFuture<R> future = promise->future();
        promise->start();
        m_executor.post([this, promise, fn = std::move(fn)]() mutable {
            try {
                Connection& connection = loadedConnection();
                if constexpr (std::is_void_v<R>) {
                    fn(connection);
                } else {
                    promise->addResult(fn(connection));
                }
            } catch (...) {
                promise->setException(std::current_exception());
            }
            promise->finish();
        });
        return future;
    }

    // Waits for every operation posted so far (tests and shutdown).
    void waitForIdle();

private:
    Connection& loadedConnection();

    SqlBridge& m_bridge;
    QString m_connectionString;
    Connection* m_connection = nullptr;
    std::exception_ptr m_loadError;
    SerialExecutor m_executor; // last: joined first on destruction, while the members above still live
};

} // namespace zelvo
