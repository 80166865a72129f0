/*
 * Keeps one open Connection per loaded connection string, and that string is also the handle
 * callers pass back. Migrations registered before a load, along with the busy timeout and listener
 * in effect at that moment, are applied when the connection opens. A single mutex guards the maps
 * and the busy settings. execute and select look up the connection under that mutex, then run the
 * statement after the lock is released.
 */
#include "SqlBridge.h"

#include "Connection.h"
#include "Error.h"

#include <QDir>
#include <QFileInfo>

namespace zelvo {

namespace {

const QString sqlitePrefix = QStringLiteral("sqlite:");

} // namespace

// Connections start with Connection's default busy timeout until setBusyTimeout changes it.
SqlBridge::SqlBridge(DirectoryResolver configDirectory)
    : m_configDirectory(std::move(configDirectory))
    , m_busyTimeoutMs(Connection::defaultBusyTimeoutMs)
{}

void SqlBridge::setBusyTimeout(int milliseconds)
{
    QMutexLocker lock(&m_mutex);
    m_busyTimeoutMs = milliseconds;
}

void SqlBridge::setBusyListener(std::function<void()> listener)
{
    QMutexLocker lock(&m_mutex);
    m_busyListener = std::move(listener);
}

SqlBridge::~SqlBridge() = default;

void SqlBridge::registerMigrations(const QString& connectionString, QList<Migration> migrations)
{
    QMutexLocker lock(&m_mutex);
    m_pending.insert(connectionString, std::move(migrations));
}

// With a configuration directory of "/cfg", the string "sqlite:zelvo.db" resolves to
// "/cfg/zelvo.db".
QString SqlBridge::resolvePath(const QString& connectionString) const
{
    if (!connectionString.startsWith(sqlitePrefix))
        throw DatabaseError(QStringLiteral("invalid connection url: %1").arg(connectionString));
    const std::optional<QString> directory = m_configDirectory();
    // An empty directory is refused just like no directory, so a file is never placed relative to
    // the working directory.
    if (!directory || directory->isEmpty())
        throw DatabaseError(QStringLiteral("No App config path was found!"));
    return QDir(*directory).filePath(connectionString.mid(sqlitePrefix.size()));
}

QString SqlBridge::load(const QString& connectionString)
{
    const QString path = resolvePath(connectionString);
    // SQLite takes the path as a C string, which would end at the NUL and name a different file.
    if (path.contains(QChar(u'\0')))
        throw DatabaseError(QStringLiteral("invalid connection url: %1").arg(connectionString));
    // The folder is created before the lock is taken, and mkpath also succeeds when the folder
    // already exists.
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        throw DatabaseError(QStringLiteral("Couldn't create app config dir"));

    QMutexLocker lock(&m_mutex);
    // A repeated load returns the existing connection untouched, so references lent out earlier
    // stay valid.
    if (m_connections.count(connectionString))
        return connectionString;
    // If open or a migration throws, nothing is stored and the pending migrations remain, so a
    // later load tries them again.
    std::unique_ptr<Connection> connection = Connection::open(path, m_busyTimeoutMs);
    // The connection gets the timeout and listener set before this load; later changes reach only
    // connections opened afterwards.
    connection->setBusyListener(m_busyListener);
    if (const auto pending = m_pending.constFind(connectionString); pending != m_pending.constEnd()) {
        runMigrations(*connection, *pending);
        // The migrations are removed only after they succeed, so they run at most once per process
        // for this string.
        m_pending.remove(connectionString);
    }
    m_connections.emplace(connectionString, std::move(connection));
    return connectionString;
}

Connection& SqlBridge::connection(const QString& handle)
{
    QMutexLocker lock(&m_mutex);
    const auto it = m_connections.find(handle);
    if (it == m_connections.end())
        throw DatabaseError(QStringLiteral("database %1 not loaded").arg(handle));
    // The reference outlives the lock, so a close() on another thread can destroy the connection
    // while it is still in use.
    return *it->second;
}

ExecResult SqlBridge::execute(const QString& handle, const QString& sql, const SqlValues& values)
{
    // The statement text is sent to the connection as UTF-8.
    return connection(handle).execute(sql.toUtf8(), values);
}

QList<SqlRow> SqlBridge::select(const QString& handle, const QString& sql, const SqlValues& values)
{
    return connection(handle).select(sql.toUtf8(), values);
}

bool SqlBridge::close(const std::optional<QString>& handle)
{
    QMutexLocker lock(&m_mutex);
    if (!handle) {
        // Closing without a handle destroys every connection and never throws.
        m_connections.clear();
        return true;
    }
    if (m_connections.erase(*handle) == 0)
        throw DatabaseError(QStringLiteral("database %1 not loaded").arg(*handle));
    return true;
}

} // namespace zelvo
