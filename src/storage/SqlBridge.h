#pragma once

#include "Migrations.h"
#include "SqlValue.h"

#include <QHash>
#include <QList>
#include <QMutex>
#include <QSet>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace zelvo {

class Connection;

// The generic database service: load a connection string such as "sqlite:zelvo.db" (the file lives in the
// configuration directory), then execute and select statements on the handle it returns. The migrations
// registered for a connection string run on its first successful load in this process, never again.
//
// The bridge is the single owner of every Connection it opens: one per loaded connection string, kept until
// close() or the bridge's end. connection() lends it out; a borrower must not use it after that close.
class SqlBridge {
public:
    // Returns the configuration directory, or nothing when it cannot be determined.
    using DirectoryResolver = std::function<std::optional<QString>()>;

    explicit SqlBridge(DirectoryResolver configDirectory);
    ~SqlBridge();

    SqlBridge(const SqlBridge&) = delete;
    SqlBridge& operator=(const SqlBridge&) = delete;

    void registerMigrations(const QString& connectionString, QList<Migration> migrations);

    // How long the connections opened from now on wait for a lock that another process holds.
    void setBusyTimeout(int milliseconds);
    // Told (on the loading thread) when a connection opened from now on has waited a second for another writer.
    void setBusyListener(std::function<void()> listener);

    // Opens (creating the file and its folder if needed), runs pending migrations, keeps the connection under
    // the connection string and returns the string as the handle. A string that is loaded already keeps its
    // connection (borrowers stay valid). Throws DatabaseError; a failed load keeps nothing, so it can be tried
    // again.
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
    std::map<QString, std::unique_ptr<Connection>> m_connections;
    int m_busyTimeoutMs;
    std::function<void()> m_busyListener;
};

} // namespace zelvo
