#pragma once

#include <QString>

struct sqlite3;

namespace zelvo {

// The text of a failure SQLite reported on a connection. Failures of the file itself (locked, read-only, cannot be
// opened, not a database, damaged, disk full, input/output) say what is wrong and name the file, with SQLite's own
// words in parentheses; every other failure (constraints, syntax, missing tables) is SQLite's message unchanged.
QString sqliteFailureText(int extendedCode, const QString& sqliteMessage, const QString& file);

// Throws the connection's last failure as a DatabaseError with the text above.
[[noreturn]] void throwSqliteFailure(sqlite3* db);

// The full path of the connection's main database file.
QString databaseFileOf(sqlite3* db);

} // namespace zelvo
