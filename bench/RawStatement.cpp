/*
 * Wraps one SQLite prepared statement. The constructor prepares it, the bind methods fill its
 * parameters, step or run execute it, and reset rewinds it and clears the bindings so the same
 * handle can run again with new values. Every failing call ends in fail, which prints and exits
 * with status 2, so callers never receive an error code.
 */
#include "RawStatement.h"

#include <cstdio>
#include <cstdlib>

namespace zelvo::bench {

RawStatement::RawStatement(sqlite3* db, const QByteArray& sql)
    : m_db(db)
    , m_sql(sql)
{
    // The byte count bounds what SQLite reads. The persistent flag marks a statement reused across
    // many runs.
    if (sqlite3_prepare_v3(db, sql.constData(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &m_stmt,
                           nullptr) != SQLITE_OK)
        fail("prepare");
}

RawStatement::~RawStatement() { sqlite3_finalize(m_stmt); }

void RawStatement::fail(const char* what) const
{
    std::fprintf(stderr, "zelvo-bench: %s failed: %s\n  in: %s\n", what, sqlite3_errmsg(m_db), m_sql.constData());
    std::exit(2);
}

void RawStatement::bindText(int index, const QByteArray& utf8)
{
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so the temporary array from the QString
    // overload may die right after this call.
    if (sqlite3_bind_text64(m_stmt, index, utf8.constData(), static_cast<sqlite3_uint64>(utf8.size()), SQLITE_TRANSIENT,
                            SQLITE_UTF8) != SQLITE_OK)
        fail("bind");
}

void RawStatement::bindDouble(int index, double value)
{
    if (sqlite3_bind_double(m_stmt, index, value) != SQLITE_OK)
        fail("bind");
}

void RawStatement::bindInt(int index, qint64 value)
{
    if (sqlite3_bind_int64(m_stmt, index, value) != SQLITE_OK)
        fail("bind");
}

void RawStatement::bindNull(int index)
{
    if (sqlite3_bind_null(m_stmt, index) != SQLITE_OK)
        fail("bind");
}

bool RawStatement::step()
{
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc != SQLITE_DONE)
        fail("step");
    return false;
}

void RawStatement::run()
{
    while (step()) {
    }
    // The reset after draining lets the next run start clean.
    reset();
}

void RawStatement::reset()
{
    sqlite3_reset(m_stmt);
    // sqlite3_reset keeps bound values; clearing sets every parameter to NULL so nothing carries
    // into the next run.
    sqlite3_clear_bindings(m_stmt);
}

void rawExec(sqlite3* db, const QByteArray& sql)
{
    char* error = nullptr;
    if (sqlite3_exec(db, sql.constData(), nullptr, nullptr, &error) != SQLITE_OK) {
        // The message from sqlite3_exec is preferred; the connection's message stands in when none
        // was returned.
        std::fprintf(stderr, "zelvo-bench: %s\n  in: %s\n", error ? error : sqlite3_errmsg(db), sql.constData());
        std::exit(2);
    }
}

} // namespace zelvo::bench
