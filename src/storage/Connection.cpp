#include "Connection.h"

#include "DatabaseIdentity.h"
#include "Error.h"
#include "ScopedPageCache.h"
#include "SqliteFailure.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <iterator>

namespace zelvo {

namespace detail {
const char* resultColumnName(sqlite3_stmt* stmt, int column) { return sqlite3_column_name(stmt, column); }
int resultColumnCount(sqlite3_stmt* stmt) { return sqlite3_column_count(stmt); }
} // namespace detail

std::unique_ptr<Connection> Connection::open(const QString& path, int busyTimeoutMs)
{
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &db,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        const int code = db ? sqlite3_extended_errcode(db) : rc;
        const QString message = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_close_v2(db);
        throw DatabaseError(sqliteFailureText(code, message, path), code);
    }
    std::unique_ptr<Connection> connection(new Connection(db, path));
    connection->setBusyTimeout(busyTimeoutMs);
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_handler(db, &Connection::onBusy, connection.get());
    connection->executeScript("PRAGMA foreign_keys = ON");
    // A page cache of up to 16 MiB (the default is 2 MiB); bulk writes raise it for their length (ScopedPageCache).
    connection->executeScript("PRAGMA cache_size = " + QByteArray::number(-qint64(steadyPageCacheKiB)));
    // Statement and savepoint journals and sorts keep their scratch data in memory instead of temporary files.
    connection->executeScript("PRAGMA temp_store = MEMORY");
    // Nothing above writes to the file; another program's file must be refused before anything does.
    checkDatabaseIdentity(*connection);
    connection->ensureWriteAheadLog();
    return connection;
}

// On every open, not only when the file is new: a file created empty (0 bytes) by someone else, or an older file in
// rollback mode, is switched too. Switching needs the write lock, so it waits for other writers like any write.
// SQLite does not call the busy handler for every lock the switch takes (another process switching the same new file
// at the same moment gets SQLITE_BUSY at once), so the switch waits here, for as long as any other write would.
void Connection::ensureWriteAheadLog()
{
    const auto started = std::chrono::steady_clock::now();
    QString now;
    for (int attempt = 0;; ++attempt) {
        try {
            const QString mode = selectValue<QString>("PRAGMA journal_mode").value_or(QString());
            if (mode == u"wal" || mode == u"memory")
                return;
            now = selectValue<QString>("PRAGMA journal_mode = WAL").value_or(QString());
            break;
        } catch (const DatabaseError& error) {
            const auto waited =
                std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
            if ((error.sqliteCode() & 0xff) != SQLITE_BUSY || waited.count() >= m_busyTimeoutMs)
                throw;
            sqlite3_sleep(std::min(5 * (attempt + 1), 50));
        }
    }
    if (now != u"wal") {
        throw DatabaseError(
            QStringLiteral("cannot switch %1 to write-ahead logging (it stays in %2 mode)").arg(m_path, now));
    }
}

int Connection::onBusy(void* self, int attempt)
{
    // The waits of SQLite's own busy timeout: short at first, then 100 ms at a time.
    static constexpr int delaysMs[] = {1, 2, 5, 10, 15, 20, 25, 25, 25, 50, 50, 100};
    auto* connection = static_cast<Connection*>(self);
    const auto now = std::chrono::steady_clock::now();
    if (attempt == 0) {
        connection->m_busySince = now;
        connection->m_busyNoticed = false;
    }
    const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(now - connection->m_busySince).count();
    if (waited >= connection->m_busyTimeoutMs)
        return 0;
    if (!connection->m_busyNoticed && waited >= busyNoticeAfterMs) {
        connection->m_busyNoticed = true;
        if (connection->m_busyListener)
            connection->m_busyListener();
    }
    const int step = attempt < static_cast<int>(std::size(delaysMs)) ? delaysMs[attempt] : 100;
    sqlite3_sleep(static_cast<int>(std::min<qint64>(step, connection->m_busyTimeoutMs - waited)));
    return 1;
}

Connection::Connection(sqlite3* db, QString path)
    : m_db(db)
    , m_path(std::move(path))
{}

Connection::~Connection()
{
    m_statements.clear();
    m_lru.clear();
    sqlite3_close_v2(m_db);
}

bool Connection::inTransaction() const { return sqlite3_get_autocommit(m_db) == 0; }

ExecResult Connection::execute(const QByteArray& sql, const SqlValues& values)
{
    StatementUse use(prepared(sql));
    use->bindAll(values);
    while (use->step()) {
    }
    return {sqlite3_changes64(m_db), sqlite3_last_insert_rowid(m_db)};
}

QList<SqlRow> Connection::select(const QByteArray& sql, const SqlValues& values)
{
    StatementUse use(prepared(sql));
    use->bindAll(values);
    auto columns = std::make_shared<QStringList>();
    for (int i = 0; i < use->columnCount(); ++i)
        columns->append(use->columnName(i));
    QList<SqlRow> rows;
    while (use->step()) {
        SqlRow row{columns, {}};
        row.values.reserve(columns->size());
        for (int i = 0; i < columns->size(); ++i)
            row.values.append(use->column(i));
        rows.append(std::move(row));
    }
    return rows;
}

void Connection::executeScript(const QByteArray& script)
{
    char* error = nullptr;
    if (sqlite3_exec(m_db, script.constData(), nullptr, nullptr, &error) != SQLITE_OK) {
        const QString message = error ? QString::fromUtf8(error) : QString::fromUtf8(sqlite3_errmsg(m_db));
        const int code = sqlite3_extended_errcode(m_db);
        sqlite3_free(error);
        throw DatabaseError(sqliteFailureText(code, message, m_path, sqlite3_system_errno(m_db)), code);
    }
}

Statement& Connection::prepared(const QByteArray& sql)
{
    if (const auto found = m_statements.constFind(sql); found != m_statements.constEnd()) {
        m_lru.splice(m_lru.begin(), m_lru, *found);
        return *m_lru.front().second;
    }
    auto statement = std::make_unique<Statement>(m_db, sql);
    // Bounded: texts built from a change set or a filter make new statements, and each holds memory in SQLite.
    // The least recently used one that no StatementUse holds goes; one in use (a read whose rows are still being
    // stepped through) is never finalized under its reader.
    for (auto it = m_lru.end(); static_cast<int>(m_lru.size()) >= statementCacheSize && it != m_lru.begin();) {
        --it;
        if (it->second->users() == 0) {
            m_statements.remove(it->first);
            it = m_lru.erase(it);
        }
    }
    m_lru.emplace_front(sql, std::move(statement));
    m_statements.insert(sql, m_lru.begin());
    return *m_lru.front().second;
}

} // namespace zelvo
