#pragma once

namespace zelvo {

class Connection;

// Runs SQLite's quick check (PRAGMA quick_check) over the whole file, reading only. Throws DatabaseError naming the
// file and the first problems found when it is damaged, so a damaged file is reported before anything is written
// to it. Takes about as long as reading the file once.
void quick_check(Connection& connection);

} // namespace zelvo
