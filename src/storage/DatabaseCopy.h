#pragma once

#include <QString>

namespace zelvo {

class Connection;

// Whole-database copies through SQLite's online backup API: page by page inside one read (or write) transaction,
// so a copy is always one consistent state, whatever other connections write meanwhile.

// Writes the database `source` has open, as it is at one instant, to a new file at `path`. Other connections keep
// reading and writing while it runs (write-ahead logging lets them). Throws DatabaseError naming the file.
void snapshot_database(Connection& source, const QString& path);

// Replaces everything in `destination`'s database with the content of `source`'s, in one write transaction: other
// connections to the file (another window, zelvo-cli) see either the old or the new content, never a mix, and keep
// working. Throws DatabaseError; on failure the destination is unchanged.
void replace_database(Connection& destination, Connection& source);

} // namespace zelvo
