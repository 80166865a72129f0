#pragma once

#include "storage/SqlBridge.h"

namespace zelvo {
class Connection;
}

namespace zelvo::cli {

// The database of the data directory, loaded as the application loads it: the file is created and migrated on
// first use. Throws DatabaseError when it cannot be loaded.
class CliDatabase {
public:
    CliDatabase();

    CliDatabase(const CliDatabase&) = delete;
    CliDatabase& operator=(const CliDatabase&) = delete;

    Connection& connection() { return *m_connection; }

    // Before the first write of the run, SQLite's quick check of the whole file, as the window runs it at start: a
    // damaged database is refused (DatabaseError saying so and how to get the data back), never written to, so the
    // damage does not spread into new records. Reads, backups and restores do not call it.
    void checkBeforeWrite();

private:
    SqlBridge m_bridge;
    Connection* m_connection = nullptr;
    bool m_checked = false;
};

} // namespace zelvo::cli
