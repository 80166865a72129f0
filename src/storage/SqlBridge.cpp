#include "SqlBridge.h"

#include "Connection.h"
#include "Error.h"

#include <QDir>

namespace zelvo {

namespace {

const QString sqlitePrefix = QStringLiteral("sqlite:");

} // namespace

SqlBridge::SqlBridge(DirectoryResolver configDirectory)
    : m_configDirectory(std::move(configDirectory))
{
}

SqlBridge::~SqlBridge() = default;

void SqlBridge::registerMigrations(const QString& connectionString, QList<Migration> migrations)
{
    QMutexLocker lock(&m_mutex);
    m_pending.insert(connectionString, std::move(migrations));
}

QString SqlBridge::resolvePath(const QString& connectionString) const
{
    if (!connectionString.startsWith(sqlitePrefix))
        throw DatabaseError(QStringLiteral("invalid connection url: %1").arg(connectionString));
    const std::optional<QString> directory = m_configDirectory();
    if (!directory || directory->isEmpty())
        throw DatabaseError(QStringLiteral("No App config path was found!"));
    return QDir(*directory).filePath(connectionString.mid(sqlitePrefix.size()));
}

QString SqlBridge::load(const QString& connectionString)
{
    const QString path = resolvePath(connectionString);
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        throw DatabaseError(QStringLiteral("Couldn't create app config dir"));

    std::shared_ptr<Connection> connection = Connection::open(path);

    QMutexLocker lock(&m_mutex);
    if (const auto pending = m_pending.constFind(connectionString); pending != m_pending.constEnd()) {
        runMigrations(*connection, *pending);
        m_pending.remove(connectionString);
    }
    m_connections.insert(connectionString, connection);
    return connectionString;
}

Connection& SqlBridge::connection(const QString& handle)
{
    QMutexLocker lock(&m_mutex);
    const auto it = m_connections.constFind(handle);
    if (it == m_connections.constEnd())
        throw DatabaseError(QStringLiteral("database %1 not loaded").arg(handle));
    return **it;
}

ExecResult SqlBridge::execute(const QString& handle, const QString& sql, const SqlValues& values)
{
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
        m_connections.clear();
        return true;
    }
    if (!m_connections.contains(*handle))
        throw DatabaseError(QStringLiteral("database %1 not loaded").arg(*handle));
    m_connections.remove(*handle);
    return true;
}

} // namespace zelvo
