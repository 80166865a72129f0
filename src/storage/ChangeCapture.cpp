/*
 * Wraps an SQLite session on a connection's main schema. The constructor lists the captured
 * tables, creates the session, filters it to those tables and attaches it, and changeset()
 * serialises what the session saw. Captures on one thread form a stack through m_outer, so they
 * must end in reverse order of creation.
 */
#include "ChangeCapture.h"

#include "Connection.h"
#include "Error.h"

// The session extension's declarations are only visible with this defined; Debian's libsqlite3 is built with it.
#define SQLITE_ENABLE_SESSION
#define SQLITE_ENABLE_PREUPDATE_HOOK
#include <sqlite3.h>

namespace zelvo {

namespace {

// Per thread, so a capture running elsewhere does not make isCapturing() true here.
thread_local ChangeCapture* activeCapture = nullptr;

int onlyCapturedTables(void* context, const char* table)
{
    const auto* tables = static_cast<const QStringList*>(context);
    return tables->contains(QString::fromUtf8(table)) ? 1 : 0;
}

} // namespace

QStringList ChangeCapture::capturedTables(Connection& connection)
{
    // PRAGMA table_list marks the full-text index's own tables as "shadow" and the index itself as "virtual".
    QStringList tables;
    // The backslash escape makes the underscore literal; unescaped, it would match any character.
    const QList<SqlRow> rows = connection.select("SELECT name FROM pragma_table_list WHERE schema = 'main' "
                                                 "AND type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' "
                                                 "AND name NOT IN ('exchange_rates', '_zelvo_migrations')");
    for (const SqlRow& row : rows) {
        if (const auto* name = std::get_if<QString>(&row.values.at(0)))
            tables.append(*name);
    }
    return tables;
}

ChangeCapture::ChangeCapture(Connection& connection)
    : m_tables(capturedTables(connection))
{
    if (sqlite3session_create(connection.handle(), "main", &m_session) != SQLITE_OK)
        throw DatabaseError(QStringLiteral("cannot record the changes of this write"));
    // The filter reads m_tables through a pointer, so that member must live as long as the
    // session.
    sqlite3session_table_filter(m_session, &onlyCapturedTables, &m_tables);
    if (sqlite3session_attach(m_session, nullptr) != SQLITE_OK) {
        // The destructor does not run when the constructor throws, so the session is deleted here.
        sqlite3session_delete(m_session);
        throw DatabaseError(QStringLiteral("cannot record the changes of this write"));
    }
    m_outer = activeCapture;
    activeCapture = this;
}

ChangeCapture::~ChangeCapture()
{
    activeCapture = m_outer;
    sqlite3session_delete(m_session);
}

QByteArray ChangeCapture::changeset() const
{
    int size = 0;
    void* data = nullptr;
    const int rc = sqlite3session_changeset(m_session, &size, &data);
    if (rc != SQLITE_OK) {
        // The buffer is freed on failure as well as on success.
        sqlite3_free(data);
        throw DatabaseError(
            QStringLiteral("cannot record the changes of this write: %1").arg(QString::fromUtf8(sqlite3_errstr(rc))),
            rc);
    }
    QByteArray changes(static_cast<const char*>(data), size);
    sqlite3_free(data);
    return changes;
}

bool ChangeCapture::isCapturing() { return activeCapture != nullptr; }

} // namespace zelvo
