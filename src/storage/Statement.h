#pragma once

#include "SqlValue.h"

#include <QByteArray>

struct sqlite3;
struct sqlite3_stmt;

namespace zelvo {

// A prepared statement owned for its whole life (RAII). Errors are thrown as DatabaseError with SQLite's message
// (see SqliteFailure.h). A text holding more than one statement is refused: SQLite would run the first only.
class Statement {
public:
    Statement(sqlite3* db, const QByteArray& sql);
    ~Statement();

    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Binds the values in order to the statement's placeholders; placeholders without a value bind NULL.
    void bindAll(const SqlValues& values);
    void bind(int index, const SqlValue& value);

    // Advances to the next row: true while a row is available, false when the statement is done.
    bool step();

    // Makes the statement ready for its next use and drops its bindings.
    void reset();

    int columnCount() const;
    QString columnName(int column) const;
    SqlValue column(int column) const;

    sqlite3_stmt* handle() const { return m_stmt; }
    sqlite3* database() const { return m_db; }

    [[noreturn]] void throwError() const;

    // How many StatementUse guards hold the statement now; the statement cache never drops one in use.
    int users() const { return m_users; }

private:
    friend class StatementUse;

    sqlite3* m_db;
    sqlite3_stmt* m_stmt = nullptr;
    int m_users = 0;
};

// Resets a borrowed statement when the scope ends, also when a read throws half-way.
class StatementUse {
public:
    explicit StatementUse(Statement& statement)
        : m_statement(statement)
    {
        ++m_statement.m_users;
    }
    ~StatementUse()
    {
        m_statement.reset();
        --m_statement.m_users;
    }

    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

    Statement* operator->() const { return &m_statement; }
    Statement& operator*() const { return m_statement; }

private:
    Statement& m_statement;
};

} // namespace zelvo
