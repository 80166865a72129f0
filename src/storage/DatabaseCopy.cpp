/*
 * Copies whole SQLite databases page by page through the online backup API. snapshot_database
 * creates or opens a file and fills it with the source's content, leaving it without a write-ahead
 * log; replace_database overwrites a live connection's content with another's. Both go through
 * copyAll, which turns any failure into a DatabaseError naming the destination.
 */
#include "DatabaseCopy.h"

#include "Connection.h"
#include "Error.h"
#include "SqliteFailure.h"

#include <sqlite3.h>

namespace zelvo {

namespace {

void copyAll(sqlite3* from, sqlite3* to, const QString& destinationPath)
{
    sqlite3_backup* backup = sqlite3_backup_init(to, "main", from, "main");
    if (!backup)
        throwSqliteFailure(to);
    // One step over every page: the source is read in one transaction, so a write by another connection cannot
    // make the copy start over (or mix two states).
    const int step = sqlite3_backup_step(backup, -1);
    // Finish runs before the step is judged, so the backup object is released on every path.
    const int finished = sqlite3_backup_finish(backup);
    if (step != SQLITE_DONE) {
        // When the destination records no error, the step's own code and text are reported, so a
        // failure still gets a code and message.
        const int code = sqlite3_extended_errcode(to) != SQLITE_OK ? sqlite3_extended_errcode(to) : step;
        const QString message = sqlite3_extended_errcode(to) != SQLITE_OK ? QString::fromUtf8(sqlite3_errmsg(to))
                                                                          : QString::fromUtf8(sqlite3_errstr(step));
        throw DatabaseError(sqliteFailureText(code, message, destinationPath, sqlite3_system_errno(to)), code);
    }
    if (finished != SQLITE_OK)
        throwSqliteFailure(to);
}

} // namespace

void snapshot_database(Connection& source, const QString& path)
{
    sqlite3* copy = nullptr;
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &copy,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        const int code = copy ? sqlite3_extended_errcode(copy) : rc;
        const QString message = copy ? QString::fromUtf8(sqlite3_errmsg(copy)) : QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_close_v2(copy);
        throw DatabaseError(sqliteFailureText(code, message, path), code);
    }
    try {
        copyAll(source.handle(), copy, path);
        // The copy is a single self-contained file: no write-ahead log beside it.
        char* error = nullptr;
        if (sqlite3_exec(copy, "PRAGMA journal_mode = DELETE", nullptr, nullptr, &error) != SQLITE_OK) {
            sqlite3_free(error);
            throwSqliteFailure(copy);
        }
    } catch (...) {
        sqlite3_close_v2(copy);
        throw;
    }
    // A failed sqlite3_close leaves the handle open, so close_v2 still follows; the failure is
    // reported as an I/O error.
    if (sqlite3_close(copy) != SQLITE_OK) {
        const QString message = QString::fromUtf8(sqlite3_errmsg(copy));
        sqlite3_close_v2(copy);
        throw DatabaseError(sqliteFailureText(SQLITE_IOERR, message, path, sqlite3_system_errno(copy)), SQLITE_IOERR);
    }
}

void replace_database(Connection& destination, Connection& source)
{
    // An open transaction on the destination is refused before any page is copied.
    if (destination.inTransaction())
        throw DatabaseError(QStringLiteral("the database cannot be replaced inside a transaction"));
    copyAll(source.handle(), destination.handle(), destination.path());
}

} // namespace zelvo
