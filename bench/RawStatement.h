#pragma once

#include <QByteArray>
#include <QString>

#include <sqlite3.h>

namespace zelvo::bench {

// A statement prepared straight through the SQLite C API, for the hand-written baselines: nothing of the program's
// own storage layer (statement cache, value lists, record readers) is in its way. Any SQLite error aborts the
// benchmark run with the statement and SQLite's message.
class RawStatement {
public:
    RawStatement(sqlite3* db, const QByteArray& sql);
    ~RawStatement();

    RawStatement(const RawStatement&) = delete;
    RawStatement& operator=(const RawStatement&) = delete;

    void bindText(int index, const QByteArray& utf8);
    void bindText(int index, const QString& text) { bindText(index, text.toUtf8()); }
    void bindDouble(int index, double value);
    void bindInt(int index, qint64 value);
    void bindNull(int index);

    // True while there is a row.
    bool step();
    // Runs a statement that returns no rows.
    void run();
    void reset();

    // A text column as QString (null for NULL), as the program's rows hold it.
    QString text(int column) const
    {
        const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column));
        return bytes ? QString::fromUtf8(bytes, sqlite3_column_bytes(m_stmt, column)) : QString();
    }
    double real(int column) const { return sqlite3_column_double(m_stmt, column); }
    qint64 integer(int column) const { return sqlite3_column_int64(m_stmt, column); }
    bool isNull(int column) const { return sqlite3_column_type(m_stmt, column) == SQLITE_NULL; }
    // The raw UTF-8 bytes of a text column, valid until the next step.
    QByteArrayView bytes(int column) const
    {
        const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column));
        return data ? QByteArrayView(data, sqlite3_column_bytes(m_stmt, column)) : QByteArrayView();
    }

    sqlite3_stmt* handle() const { return m_stmt; }

private:
    [[noreturn]] void fail(const char* what) const;

    sqlite3* m_db;
    sqlite3_stmt* m_stmt = nullptr;
    QByteArray m_sql;
};

// Runs SQL without results (several statements allowed); aborts on error.
void rawExec(sqlite3* db, const QByteArray& sql);

} // namespace zelvo::bench
