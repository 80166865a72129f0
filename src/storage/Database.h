#pragma once

#include "ChangeCapture.h"
#include "Connection.h"
#include "SerialExecutor.h"
#include "SqlBridge.h"
#include "UndoHistory.h"

#include <QFuture>
#include <QObject>
#include <QPromise>

#include <exception>
#include <memory>
#include <optional>
#include <type_traits>

namespace zelvo {

// The one shared database handle. The first operation loads "sqlite:zelvo.db" through the bridge (creating the
// file and applying migrations); every operation, including those queued while the load runs, then gets the same
// connection. A failed load fails its operation with the load's error, and the next operation tries to load
// again, so a cause that went away (another process held the lock, a folder was read-only) does not need a restart.
//
// The connection is owned by the bridge; the Database borrows it for as long as it lives (nothing closes it).
//
// All database work runs on one serial executor thread, so operations never interleave and the caller's thread
// never waits on SQL: run() returns a future.
class Database : public QObject {
    Q_OBJECT

public:
    static constexpr const char* defaultConnectionString = "sqlite:zelvo.db";
    // A write started by the user waits this long for another Zelvo window or zelvo-cli to finish writing.
    static constexpr int interactiveBusyTimeoutMs = 30000;

    // Sets the bridge's busy timeout to interactiveBusyTimeoutMs for the connection it will open.
    explicit Database(SqlBridge& bridge, QString connectionString = QString::fromLatin1(defaultConnectionString));
    ~Database() override;

    // What the window shows while lockWaitChanged(true) holds.
    static QString lockWaitText();

    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Runs fn(Connection&) on the database thread and returns its result (or its exception) as a future.
    template <class F> auto run(F fn) -> QFuture<std::invoke_result_t<F, Connection&>>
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
            endLockWait();
            promise->finish();
        });
        return future;
    }

    // Like run(), as one step of the undo history named `label`: every row fn changes (cascades included) is
    // recorded, and the step can be undone and redone as a whole. A write that fails after it committed part of its
    // work (the recurring catch-up) records what it committed. Writes that are not the user's own (start-up work,
    // the rate cache) use run().
    template <class F> auto runStep(QString label, F fn) -> QFuture<std::invoke_result_t<F, Connection&>>
    {
        return run([this, label = std::move(label), fn = std::move(fn)](Connection& connection) mutable {
            std::optional<ChangeCapture> capture(std::in_place, connection);
            const auto record = [&] {
                QByteArray changes = capture->changeset();
                capture.reset();
                if (m_history.record(connection, label, std::move(changes)))
                    announceHistory();
            };
            try {
                if constexpr (std::is_void_v<std::invoke_result_t<F, Connection&>>) {
                    fn(connection);
                    record();
                } else {
                    auto result = fn(connection);
                    record();
                    return result;
                }
            } catch (...) {
                if (capture)
                    record();
                throw;
            }
        });
    }

    // Takes back the newest step, or makes the newest undone one again; exactly or not at all (ChangedSinceError
    // when rows it touched have changed since). The result names the step and the tables it changed. With
    // `expectedLabel`, only a newest step of that name is undone.
    QFuture<UndoHistory::Applied> undo(const QString& expectedLabel = {});
    QFuture<UndoHistory::Applied> redo();
    // Forgets every step (after a restore replaced the database's content).
    void clearHistory();
    // What happens to files named by the rows of a step; must outlive this Database (or be unset first).
    void setUndoFileHooks(UndoFileHooks* hooks);

    // Which state of the file the loaded connection sees: SQLite's data_version, which moves when another connection
    // (zelvo-cli, a second window, any other process) commits to the file, never for this connection's own writes;
    // paired with the count of loads, since each connection counts on its own. None while no connection is loaded:
    // asking never opens the file.
    struct FileVersion {
        quint64 load = 0;
        qint64 dataVersion = 0;
        friend bool operator==(const FileVersion&, const FileVersion&) = default;
    };
    QFuture<std::optional<FileVersion>> fileVersion();

    // Waits for every operation posted so far (tests and shutdown).
    void waitForIdle();

    // Closes the connection once the operations posted so far have ended; the next operation opens the file again,
    // with no prepared statement or cached page of the content it had before (after a restore replaced it).
    void reopen();

Q_SIGNALS:
    // Emitted from the database thread (connect with a queued or automatic connection): true once an operation
    // has waited Connection::busyNoticeAfterMs for another process's write lock, false when that operation ends,
    // whether it then got the lock or failed.
    void lockWaitChanged(bool waiting);
    // Emitted from the database thread whenever the history changes: the labels of the step Undo and Redo would
    // take (empty when there is none).
    void historyChanged(const QString& undoLabel, const QString& redoLabel);

private:
    Connection& loadedConnection();
    void endLockWait();
    void announceHistory();

    SqlBridge& m_bridge;
    QString m_connectionString;
    Connection* m_connection = nullptr;
    quint64 m_loads = 0;        // database thread only
    bool m_lockWaiting = false; // database thread only
    UndoHistory m_history;      // database thread only
    SerialExecutor m_executor;  // last: joined first on destruction, while the members above still live
};

} // namespace zelvo
