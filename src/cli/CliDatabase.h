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

private:
    SqlBridge m_bridge;
    Connection* m_connection = nullptr;
};

} // namespace zelvo::cli
