#pragma once

#include "storage/Database.h"
#include "storage/SqlBridge.h"
#include "ui/query/QueryClient.h"
#include "ui/query/TimeSource.h"

#include <memory>

namespace zelvo {

// The long-lived services of one run of the program: the SQL bridge with the schema's migrations registered for
// "sqlite:zelvo.db", the shared database handle (not opened until the first operation needs it) and the query
// cache. Created before the main window, destroyed after it.
class AppContext {
public:
    // Real time and timers; tests pass a ManualTimeSource.
    explicit AppContext(TimeSource* time = nullptr);
    ~AppContext();

    AppContext(const AppContext&) = delete;
    AppContext& operator=(const AppContext&) = delete;

    SqlBridge& bridge() { return m_bridge; }
    Database& database() { return *m_database; }
    QueryClient& queries() { return *m_queries; }
    TimeSource& time() { return *m_time; }

private:
    std::unique_ptr<TimeSource> m_ownedTime;
    TimeSource* m_time;
    SqlBridge m_bridge;
    std::unique_ptr<Database> m_database;
    std::unique_ptr<QueryClient> m_queries;
};

} // namespace zelvo
