#include "AppContext.h"

#include "host/AppPaths.h"
#include "storage/Migrations.h"

namespace zelvo {

AppContext::AppContext(TimeSource* time)
    : m_ownedTime(time ? nullptr : std::make_unique<SystemTimeSource>())
    , m_time(time ? time : m_ownedTime.get())
    , m_bridge([] { return AppPaths::dataDir(); })
{
    const QString connectionString = QString::fromLatin1(Database::defaultConnectionString);
    m_bridge.registerMigrations(connectionString, builtinMigrations());
    m_database = std::make_unique<Database>(m_bridge, connectionString);
    m_queries = std::make_unique<QueryClient>(*m_time);
}

AppContext::~AppContext()
{
    m_queries.reset();  // no read result may arrive at a cache that is gone
    m_database.reset(); // finishes the queued operations, then stops the database thread
}

} // namespace zelvo
