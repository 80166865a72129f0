#pragma once

#include "Record.h"
#include "SqlValue.h"
#include "Statement.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <map>
#include <memory>
#include <optional>

struct sqlite3;

namespace zelvo {

// One open SQLite connection (RAII). Every connection enforces foreign keys and waits up to five seconds for a
// lock; a file that does not exist yet is created in write-ahead-log mode. A connection is used by one thread at
// a time: in the application, the database executor's thread.
class Connection {
public:
    static constexpr int busyTimeoutMs = 5000;

    // Opens (or creates) the database file. Throws DatabaseError when the file cannot be opened or is no database.
    static std::unique_ptr<Connection> open(const QString& path);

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
    template <Described T>
    QList<T> selectAs(const QByteArray& sql, const SqlValues& values = {})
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
    template <Described T>
    std::optional<T> selectOne(const QByteArray& sql, const SqlValues& values = {})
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
    template <class V>
    std::optional<V> selectValue(const QByteArray& sql, const SqlValues& values = {})
    {
        StatementUse use(prepared(sql));
        use->bindAll(values);
        if (!use->step())
            return std::nullopt;
        return FieldTraits<V>::read(use->handle(), 0);
    }

    // The cached prepared statement for a fixed statement text.
    Statement& prepared(const QByteArray& sql);

    // Nesting depth of Transaction guards, so inner guards become savepoints.
    int& transactionDepth() { return m_transactionDepth; }

private:
    Connection(sqlite3* db, QString path);

    sqlite3* m_db;
    QString m_path;
    std::map<QByteArray, std::unique_ptr<Statement>> m_statements;
    int m_transactionDepth = 0;
};

} // namespace zelvo
