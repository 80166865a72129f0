#pragma once

#include "Connection.h"

namespace zelvo {

// The page cache a connection keeps between reads, and a larger one for the length of a bulk write: a long
// transaction that touches every index of a big table would otherwise spill its changed pages to the file before
// the commit, while a large cache kept for good would hold memory that reads hardly need (the system's own file cache
// serves a page read again in microseconds).
inline constexpr int steadyPageCacheKiB = 16 * 1024;
inline constexpr int bulkWritePageCacheKiB = 64 * 1024;

// Sets a connection's page cache size for its lifetime and restores the previous size after.
class ScopedPageCache {
public:
    ScopedPageCache(Connection& connection, int kibibytes);
    ~ScopedPageCache();

    ScopedPageCache(const ScopedPageCache&) = delete;
    ScopedPageCache& operator=(const ScopedPageCache&) = delete;

private:
    Connection& m_connection;
    qint64 m_previous;
};

} // namespace zelvo
