/*
 * Wraps one prepared SQLite statement. The constructor prepares exactly one statement and refuses
 * text holding more, and bind or bindAll put SqlValues into its parameters. step moves through
 * result rows, column reads the current row back as a SqlValue, and reset readies the statement to
 * run again. Every SQLite failure becomes a DatabaseError, and the destructor finalizes the
 * statement.
 */
#include "Statement.h"

#include "Error.h"
#include "FieldTraits.h"
#include "SqliteFailure.h"

#include <sqlite3.h>

#include <cctype>

namespace zelvo {

namespace {

[[noreturn]] void throwFor(sqlite3* db) { throwSqliteFailure(db); }

// The text after the first statement, skipping blanks, empty statements (";") and comments. SQLite prepares only
// the first statement of a text and ignores the rest, so a text holding a second statement would silently lose it.
bool holdsOnlyTrivia(const char* tail, const char* end)
{
    const char* p = tail;
    // Scanning stops at the end of the text or at a NUL byte, whichever comes first.
    while (p < end && *p) {
        const unsigned char c = static_cast<unsigned char>(*p);
        if (std::isspace(c) || c == ';') {
            ++p;
        } else if (c == '-' && p + 1 < end && p[1] == '-') {
            // A "--" comment runs to the newline, and the next pass consumes that newline as a
            // blank.
            while (p < end && *p && *p != '\n')
                ++p;
        } else if (c == '/' && p + 1 < end && p[1] == '*') {
            const char* close = p + 2;
            while (close + 1 < end && !(close[0] == '*' && close[1] == '/'))
                ++close;
            if (close + 1 >= end)
                return true; // an unclosed comment runs to the end, as SQLite reads it
            p = close + 2;
        } else {
            return false;
        }
    }
    return true;
}

} // namespace

Statement::Statement(sqlite3* db, const QByteArray& sql)
    : m_db(db)
{
    const char* tail = nullptr;
    // The persistent flag tells SQLite the statement will be kept and reused, and tail is set to
    // the first character after the first statement.
    if (sqlite3_prepare_v3(db, sql.constData(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &m_stmt,
                           &tail) != SQLITE_OK) {
        // A constructor that throws never runs the destructor, so the statement must be finalized
        // here; finalizing a null statement does nothing.
        sqlite3_finalize(m_stmt);
        throwFor(db);
    }
    // Text holding only blanks or comments prepares without error but yields no statement.
    if (!m_stmt)
        throw DatabaseError(QStringLiteral("empty statement"));
    if (!holdsOnlyTrivia(tail, sql.constData() + sql.size())) {
        sqlite3_finalize(m_stmt);
        // The message quotes only the part that was prepared, meaning the text before tail.
        throw DatabaseError(
            QStringLiteral("a statement text must hold one statement; found more after: %1")
                .arg(QString::fromUtf8(sql.constData(), static_cast<qsizetype>(tail - sql.constData())).trimmed()));
    }
}

Statement::~Statement() { sqlite3_finalize(m_stmt); }

void Statement::bindAll(const SqlValues& values)
{
    const int count = sqlite3_bind_parameter_count(m_stmt);
    // The statement's own parameter count drives the loop: with three placeholders and two values
    // the third binds NULL, and extra values are ignored.
    for (int i = 0; i < count; ++i)
        bind(i + 1, i < values.size() ? values[i] : SqlValue{});
}

void Statement::bind(int index, const SqlValue& value)
{
    int rc = SQLITE_OK;
    const auto* text = std::get_if<QString>(&value);
    // A null QString binds NULL while an empty one binds empty text, matching textValue.
    if (std::holds_alternative<std::monostate>(value) || (text && text->isNull())) {
        rc = sqlite3_bind_null(m_stmt, index);
    } else if (const auto* i = std::get_if<qint64>(&value)) {
        rc = sqlite3_bind_int64(m_stmt, index, *i);
    } else if (const auto* d = std::get_if<double>(&value)) {
        rc = sqlite3_bind_double(m_stmt, index, *d);
    } else if (text) {
        const QByteArray utf8 = text->toUtf8();
        // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because utf8 is destroyed
        // when this branch ends.
        rc = sqlite3_bind_text64(m_stmt, index, utf8.constData(), static_cast<sqlite3_uint64>(utf8.size()),
                                 SQLITE_TRANSIENT, SQLITE_UTF8);
    } else if (const auto* blob = std::get_if<QByteArray>(&value)) {
        rc = sqlite3_bind_blob64(m_stmt, index, blob->constData(), static_cast<sqlite3_uint64>(blob->size()),
                                 SQLITE_TRANSIENT);
    }
    if (rc != SQLITE_OK)
        throwFor(m_db);
}

bool Statement::step()
{
    const int rc = sqlite3_step(m_stmt);
    // A row is ready when step returns true, and the end of the results gives false; any other
    // code throws.
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    throwFor(m_db);
}

void Statement::reset()
{
    // Reset rewinds the statement and clearing drops its old values, so the next run cannot reuse
    // a stale binding; reset's return code is ignored.
    sqlite3_reset(m_stmt);
    sqlite3_clear_bindings(m_stmt);
}

int Statement::columnCount() const { return sqlite3_column_count(m_stmt); }

QString Statement::columnName(int column) const { return QString::fromUtf8(sqlite3_column_name(m_stmt, column)); }

SqlValue Statement::column(int column) const
{
    // The value is read by the storage type of that cell in the current row, so this is only
    // meaningful after step() returned true.
    switch (sqlite3_column_type(m_stmt, column)) {
    case SQLITE_INTEGER:
        return static_cast<qint64>(sqlite3_column_int64(m_stmt, column));
    case SQLITE_FLOAT:
        return sqlite3_column_double(m_stmt, column);
    case SQLITE_TEXT:
        return detail::readText(m_stmt, column);
    case SQLITE_BLOB: {
        const auto* data = static_cast<const char*>(sqlite3_column_blob(m_stmt, column));
        // A zero-length blob reads as an empty QByteArray.
        return QByteArray(data, sqlite3_column_bytes(m_stmt, column));
    }
    default:
        return std::monostate{};
    }
}

// Lets callers that use the raw statement throw the connection's latest failure with the same
// text.
void Statement::throwError() const { throwFor(m_db); }

} // namespace zelvo
