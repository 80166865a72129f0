#include "Database.h"

#include "Error.h"

#include <future>

namespace zelvo {

Database::Database(SqlBridge& bridge, QString connectionString)
    : m_bridge(bridge)
    , m_connectionString(std::move(connectionString))
    , m_executor(QStringLiteral("zelvo-database"))
{
    m_bridge.setBusyTimeout(interactiveBusyTimeoutMs);
    // Installed on the bridge, so a wait during the load itself (another process migrating) is heard too.
    m_bridge.setBusyListener([this] {
        m_lockWaiting = true;
        Q_EMIT lockWaitChanged(true);
    });
}

QString Database::lockWaitText() { return QStringLiteral("Another Zelvo window or zelvo-cli is writing; waiting…"); }

Database::~Database()
{
    // The bridge and its connection may outlive this handle: they must not call back into it.
    m_bridge.setBusyListener({});
    m_executor.post([this] {
        // Files kept aside for steps that can no longer be undone go now.
        m_history.clear();
        if (m_connection)
            m_connection->setBusyListener({});
    });
}

QFuture<UndoHistory::Applied> Database::undo(const QString& expectedLabel)
{
    return run([this, expectedLabel](Connection& connection) {
        if (!expectedLabel.isEmpty() && m_history.undoLabel() != expectedLabel)
            throw Error(
                QStringLiteral("“%1” is no longer the last change, so it cannot be undone here.").arg(expectedLabel));
        const UndoHistory::Applied applied = m_history.undo(connection);
        announceHistory();
        return applied;
    });
}

QFuture<UndoHistory::Applied> Database::redo()
{
    return run([this](Connection& connection) {
        const UndoHistory::Applied applied = m_history.redo(connection);
        announceHistory();
        return applied;
    });
}

void Database::clearHistory()
{
    m_executor.post([this] {
        m_history.clear();
        announceHistory();
    });
}

void Database::setUndoFileHooks(UndoFileHooks* hooks)
{
    m_executor.post([this, hooks] { m_history.setFileHooks(hooks); });
}

void Database::announceHistory() { Q_EMIT historyChanged(m_history.undoLabel(), m_history.redoLabel()); }

Connection& Database::loadedConnection()
{
    if (!m_connection) {
        // Not kept on failure: the next operation loads again (the bridge keeps nothing of a failed load).
        m_connection = &m_bridge.connection(m_bridge.load(m_connectionString));
        ++m_loads;
    }
    return *m_connection;
}

void Database::endLockWait()
{
    if (!m_lockWaiting)
        return;
    m_lockWaiting = false;
    Q_EMIT lockWaitChanged(false);
}

QFuture<std::optional<Database::FileVersion>> Database::fileVersion()
{
    auto promise = std::make_shared<QPromise<std::optional<FileVersion>>>();
    QFuture<std::optional<FileVersion>> future = promise->future();
    promise->start();
    m_executor.post([this, promise] {
        try {
            std::optional<FileVersion> version;
            if (m_connection) {
                if (const auto value = m_connection->selectValue<qint64>("PRAGMA data_version"))
                    version = FileVersion{m_loads, *value};
            }
            promise->addResult(version);
        } catch (...) {
            promise->setException(std::current_exception());
        }
        promise->finish();
    });
    return future;
}

void Database::reopen()
{
    m_executor.post([this] {
        // The recorded changes describe the content that was replaced.
        m_history.clear();
        announceHistory();
        if (!m_connection)
            return;
        m_connection->setBusyListener({});
        m_connection = nullptr;
        m_bridge.close(m_connectionString);
    });
}

void Database::waitForIdle()
{
    if (m_executor.isWorkerThread())
        return;
    std::promise<void> idle;
    m_executor.post([&idle] { idle.set_value(); });
    idle.get_future().wait();
}

} // namespace zelvo
