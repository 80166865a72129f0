#pragma once

#include <QString>

struct sqlite3;

namespace zelvo {

// The text of a failure SQLite reported on a connection. Failures of the file itself (locked, read-only, cannot be
// opened, not a database, damaged, disk full, input/output) say what is wrong and name the file, with SQLite's own
// words in parentheses; every other failure (constraints, syntax, missing tables) is SQLite's message unchanged. A
// failed read or write that ran out of room (`systemError`, the system's error number, is ENOSPC, or the disk is
// nearly full: isDiskFull) says the disk is full, whatever SQLite called it ("disk I/O error").
QString sqliteFailureText(int extendedCode, const QString& sqliteMessage, const QString& file, int systemError = 0);

// Throws the connection's last failure as a DatabaseError with the text above.
[[noreturn]] void throwSqliteFailure(sqlite3* db);

// The full path of the connection's main database file.
QString databaseFileOf(sqlite3* db);

} // namespace zelvo
