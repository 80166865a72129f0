#pragma once

#include "Migrations.h"
#include "SqlValue.h"

#include <QHash>
#include <QList>
#include <QMutex>
#include <QSet>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace zelvo {

class Connection;

// The generic database service: load a connection string such as "sqlite:zelvo.db" (the file lives in the
// configuration directory), then execute and select statements on the handle it returns. The migrations
// registered for a connection string run on its first successful load in this process, never again.
class SqlBridge {
public:
    // Returns the configuration directory, or nothing when it cannot be determined.
    using DirectoryResolver = std::function<std::optional<QString>()>;

    explicit SqlBridge(DirectoryResolver configDirectory);
    ~SqlBridge();

    SqlBridge(const SqlBridge&) = delete;
    SqlBridge& operator=(const SqlBridge&) = delete;

    void registerMigrations(const QString& connectionString, QList<Migration> migrations);

    // Opens (creating the file and its folder if needed), runs pending migrations, keeps the connection under
    // the connection string and returns the string as the handle. Throws DatabaseError.
    QString load(const QString& connectionString);

    ExecResult execute(const QString& handle, const QString& sql, const SqlValues& values = {});
    QList<SqlRow> select(const QString& handle, const QString& sql, const SqlValues& values = {});
    // Closes one handle's connection, or every connection without a handle. Always true.
    bool close(const std::optional<QString>& handle = std::nullopt);

    // The open connection behind a handle, for the repositories. Throws "database {handle} not loaded".
    Connection& connection(const QString& handle);

    // The database file a connection string names, without opening it.
    QString resolvePath(const QString& connectionString) const;

private:
    DirectoryResolver m_configDirectory;
    QMutex m_mutex;
    QHash<QString, QList<Migration>> m_pending;
    QHash<QString, std::shared_ptr<Connection>> m_connections;
};

} // namespace zelvo
