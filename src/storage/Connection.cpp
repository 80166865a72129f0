#include "Connection.h"

#include "Error.h"

#include <QFileInfo>

#include <sqlite3.h>

namespace zelvo {

namespace detail {
const char* resultColumnName(sqlite3_stmt* stmt, int column) { return sqlite3_column_name(stmt, column); }
int resultColumnCount(sqlite3_stmt* stmt) { return sqlite3_column_count(stmt); }
} // namespace detail

std::unique_ptr<Connection> Connection::open(const QString& path)
{
    const bool existed = QFileInfo::exists(path);
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &db,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        const QString message = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_close_v2(db);
        throw DatabaseError(message, rc);
    }
    std::unique_ptr<Connection> connection(new Connection(db, path));
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, busyTimeoutMs);
    // The journal mode is a setting of the file: chosen once, when the file is created.
    if (!existed)
        connection->executeScript("PRAGMA journal_mode = WAL");
    connection->executeScript("PRAGMA foreign_keys = ON");
    // A page cache of up to 64 MiB (the default is 2 MiB): an import of many rows touches every index of the
    // transactions table, and with the small cache those pages spill to disk before the commit.
    connection->executeScript("PRAGMA cache_size = -65536");
    // Statement and savepoint journals and sorts keep their scratch data in memory instead of temporary files.
    connection->executeScript("PRAGMA temp_store = MEMORY");
    return connection;
}

Connection::Connection(sqlite3* db, QString path)
    : m_db(db)
    , m_path(std::move(path))
{
}

Connection::~Connection()
{
    m_statements.clear();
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
        throw DatabaseError(message, code);
    }
}

Statement& Connection::prepared(const QByteArray& sql)
{
    auto it = m_statements.find(sql);
    if (it == m_statements.end())
        it = m_statements.emplace(sql, std::make_unique<Statement>(m_db, sql)).first;
    return *it->second;
}

} // namespace zelvo
