#pragma once

#include "Record.h"
#include "SqlValue.h"
#include "Statement.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <QHash>

#include <chrono>
#include <functional>
#include <list>
#include <memory>
#include <optional>

struct sqlite3;

namespace zelvo {

// One open SQLite connection (RAII) to a Zelvo database file. Every connection enforces foreign keys and waits for a
// lock held by another process (five seconds unless set otherwise); every open makes sure the file is in
// write-ahead-log mode.
//
// Ownership: a Connection has exactly one owner, the std::unique_ptr that open() returns. In the programs that owner
// is the SqlBridge, which keeps it under its connection string until close(); everything else (the Database
// thread, repositories, the command line) borrows a Connection& and must not keep it past that close. A connection
// is used by one thread at a time: in the application, the database executor's thread.
class Connection {
public:
    static constexpr int defaultBusyTimeoutMs = 5000;
    // After this long waiting for another writer, the busy listener hears about it.
    static constexpr int busyNoticeAfterMs = 1000;
    // The most prepared statements kept; the least recently used beyond it are finalized.
    static constexpr int statementCacheSize = 96;

    // Opens (or creates) the database file, refuses a file that belongs to another program (see DatabaseIdentity.h)
    // before writing anything to it, and then turns on write-ahead logging. Throws DatabaseError naming the file
    // when it cannot be opened, is no database or no Zelvo database.
    static std::unique_ptr<Connection> open(const QString& path, int busyTimeoutMs = defaultBusyTimeoutMs);

    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    const QString& path() const { return m_path; }
    sqlite3* handle() const { return m_db; }
    bool inTransaction() const;

    // One statement that writes. Repository statements are prepared once and kept.
    ExecResult execute(const QByteArray& sql, const SqlValues& values = {});
    // One statement that reads, as generic rows.
    QList<SqlRow> select(const QByteArray& sql, const SqlValues& values = {});
    // A whole script of statements separated by semicolons, with no bound values (migrations).
    void executeScript(const QByteArray& script);

    // Reads every row of a statement into records of type T.
    template <Described T> QList<T> selectAs(const QByteArray& sql, const SqlValues& values = {})
    {
        StatementUse use(prepared(sql));
        use->bindAll(values);
        RecordReader<T> reader(use->handle());
        QList<T> records;
        while (use->step())
            reader.read(use->handle(), records.emplace_back());
        return records;
    }

    // The first row as a record, or none.
    template <Described T> std::optional<T> selectOne(const QByteArray& sql, const SqlValues& values = {})
    {
        StatementUse use(prepared(sql));
        use->bindAll(values);
        if (!use->step())
            return std::nullopt;
        T record{};
        RecordReader<T>(use->handle()).read(use->handle(), record);
        return record;
    }

    // The first column of the first row, or none when there is no row.
    template <class V> std::optional<V> selectValue(const QByteArray& sql, const SqlValues& values = {})
    {
        StatementUse use(prepared(sql));
        use->bindAll(values);
        if (!use->step())
            return std::nullopt;
        return FieldTraits<V>::read(use->handle(), 0);
    }

    // The cached prepared statement for a fixed statement text. The reference stays valid while a StatementUse
    // holds it; otherwise only until the next call (the cache may drop the statement).
    Statement& prepared(const QByteArray& sql);
    int cachedStatementCount() const { return static_cast<int>(m_lru.size()); }

    // Nesting depth of Transaction guards, so inner guards become savepoints.
    int& transactionDepth() { return m_transactionDepth; }

    // How long a statement waits for a lock that another connection holds before failing.
    void setBusyTimeout(int milliseconds) { m_busyTimeoutMs = milliseconds; }
    int busyTimeout() const { return m_busyTimeoutMs; }
    // Called (on the connection's thread) once a statement has waited busyNoticeAfterMs for another writer, so the
    // user can be told why nothing happens; once per wait.
    void setBusyListener(std::function<void()> listener) { m_busyListener = std::move(listener); }

private:
    Connection(sqlite3* db, QString path);
    static int onBusy(void* self, int attempt);
    void ensureWriteAheadLog();

    using CacheEntry = std::pair<QByteArray, std::unique_ptr<Statement>>;

    sqlite3* m_db;
    QString m_path;
    std::list<CacheEntry> m_lru; // most recently used first
    QHash<QByteArray, std::list<CacheEntry>::iterator> m_statements;
    int m_transactionDepth = 0;
    int m_busyTimeoutMs = defaultBusyTimeoutMs;
    std::function<void()> m_busyListener;
    std::chrono::steady_clock::time_point m_busySince;
    bool m_busyNoticed = false;
};

} // namespace zelvo
