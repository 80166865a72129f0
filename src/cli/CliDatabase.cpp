#include "CliDatabase.h"

#include "host/AppPaths.h"
#include "storage/Database.h"
#include "storage/Migrations.h"

namespace zelvo::cli {

CliDatabase::CliDatabase()
    : m_bridge([] { return AppPaths::dataDir(); })
{
    const QString handle = QString::fromLatin1(Database::defaultConnectionString);
    m_bridge.registerMigrations(handle, builtinMigrations());
    // A script run beside the desktop program waits for its writes as long as the program waits for the script's.
    m_bridge.setBusyTimeout(Database::interactiveBusyTimeoutMs);
    m_connection = &m_bridge.connection(m_bridge.load(handle));
}

} // namespace zelvo::cli
