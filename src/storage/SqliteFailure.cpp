/*
 * Turns a SQLite failure into a user-facing text that names the database file and quotes SQLite's
 * own message. throwSqliteFailure reads the code, message, file and system error number from the
 * connection, builds that text, and throws a DatabaseError that keeps the extended code.
 */
#include "SqliteFailure.h"

#include "DiskFull.h"
#include "Error.h"

#include <sqlite3.h>

namespace zelvo {

QString sqliteFailureText(int extendedCode, const QString& sqliteMessage, const QString& file, int systemError)
{
    const auto explained = [&](const QString& what) { return QStringLiteral("%1 (%2)").arg(what, sqliteMessage); };
    // An extended code keeps its primary code in the low byte, so SQLITE_READONLY_DIRECTORY
    // reduces to SQLITE_READONLY here.
    const int primary = extendedCode & 0xff;
    // Disk full is checked before the switch, so an I/O or open failure caused by a full disk
    // reads as disk full rather than a generic I/O error.
    if ((primary == SQLITE_IOERR || primary == SQLITE_CANTOPEN) && isDiskFull(file, systemError))
        return explained(diskFullText(file));
    switch (primary) {
    // Busy and locked get one text, since either way another writer held the file past the timeout
    // and nothing was written.
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return explained(QStringLiteral("%1 stayed locked: another Zelvo window or zelvo-cli was writing to it and "
                                        "did not finish in time, so nothing was saved; try again when it is done")
                             .arg(file));
    case SQLITE_READONLY:
        // These come from setting up the write-ahead log's files beside the database, which reads need too.
        if (extendedCode == SQLITE_READONLY_CANTINIT || extendedCode == SQLITE_READONLY_DIRECTORY ||
            extendedCode == SQLITE_READONLY_CANTLOCK || extendedCode == SQLITE_READONLY_RECOVERY) {
            return explained(QStringLiteral("cannot use %1: the file or its folder is read-only, and even reading it "
                                            "needs to write the log files beside it")
                                 .arg(file));
        }
        return explained(QStringLiteral("cannot write to %1: the file or its folder is read-only").arg(file));
    case SQLITE_CANTOPEN:
        return explained(
            QStringLiteral("cannot open %1: the file or its folder is missing, read-only or not accessible").arg(file));
    case SQLITE_NOTADB:
        return explained(QStringLiteral("%1 is not a database").arg(file));
    case SQLITE_CORRUPT:
        return explained(QStringLiteral("%1 is damaged").arg(file));
    case SQLITE_FULL:
        return explained(diskFullText(file));
    case SQLITE_IOERR:
        return explained(QStringLiteral("could not read or write %1").arg(file));
    case SQLITE_PERM:
        return explained(QStringLiteral("access to %1 was denied").arg(file));
    // Any other failure, such as a constraint, a syntax error or a missing table, keeps SQLite's
    // message unchanged.
    default:
        return sqliteMessage;
    }
}

QString databaseFileOf(sqlite3* db)
{
    // A null connection, or a connection with no file name, gives a null QString.
    const char* name = db ? sqlite3_db_filename(db, "main") : nullptr;
    return name ? QString::fromUtf8(name) : QString();
}

void throwSqliteFailure(sqlite3* db)
{
    // The code, message and system error are all read from the connection's latest failure, so
    // this must be called before any other call on that connection replaces them.
    const int code = sqlite3_extended_errcode(db);
    throw DatabaseError(
        sqliteFailureText(code, QString::fromUtf8(sqlite3_errmsg(db)), databaseFileOf(db), sqlite3_system_errno(db)),
        code);
}

} // namespace zelvo
