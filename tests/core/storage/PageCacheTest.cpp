#include "storage/Error.h"
#include "storage/ScopedPageCache.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace zelvo;

namespace {

qint64 cacheSize(Connection& c) { return c.selectValue<qint64>("PRAGMA cache_size").value_or(0); }

} // namespace

// A bulk write's large cache is for its length only, also when it fails half-way: kept afterwards, it would hold
// tens of megabytes of pages for as long as the program runs.
TEST(PageCache, ABulkWritesLargerCacheEndsWithItEvenWhenItFails)
{
    test::TestDatabase db;
    Connection& c = db.connection();
    EXPECT_EQ(cacheSize(c), -steadyPageCacheKiB);
    {
        const ScopedPageCache roomy(c, bulkWritePageCacheKiB);
        EXPECT_EQ(cacheSize(c), -bulkWritePageCacheKiB);
    }
    EXPECT_EQ(cacheSize(c), -steadyPageCacheKiB);
    try {
        const ScopedPageCache roomy(c, bulkWritePageCacheKiB);
        c.executeScript("SELECT * FROM no_such_table");
    } catch (const Error&) {
    }
    EXPECT_EQ(cacheSize(c), -steadyPageCacheKiB);
}
