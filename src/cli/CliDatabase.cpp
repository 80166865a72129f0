#include "CliDatabase.h"

#include "backup/ScratchFolder.h"
#include "host/AppPaths.h"
#include "storage/Database.h"
#include "storage/Error.h"
#include "storage/IntegrityCheck.h"
#include "storage/Migrations.h"

#include <QFileInfo>

namespace zelvo::cli {

CliDatabase::CliDatabase()
    : m_bridge([] { return AppPaths::dataDir(); })
{
    // A backup or restore killed before it ended left its working folder (a full copy of the data), and a restore
    // killed in its swap left the data directory half swapped: both are settled before the database is used.
    if (const std::optional<QString> dataDir = AppPaths::dataDir(); dataDir && QFileInfo(*dataDir).isDir())
        remove_stale_scratch_folders(*dataDir);
    const QString handle = QString::fromLatin1(Database::defaultConnectionString);
    m_bridge.registerMigrations(handle, builtinMigrations());
    // A script run beside the desktop program waits for its writes as long as the program waits for the script's.
    m_bridge.setBusyTimeout(Database::interactiveBusyTimeoutMs);
    m_connection = &m_bridge.connection(m_bridge.load(handle));
}

void CliDatabase::checkBeforeWrite()
{
    if (m_checked)
        return;
    try {
        quick_check(*m_connection);
    } catch (const DatabaseError& error) {
        throw DatabaseError(QStringLiteral("%1. Nothing was written: restore a backup (zelvo-cli restore FILE, or "
                                           "Settings → Data → Restore… in the window)")
                                .arg(error.message()),
                            error.sqliteCode());
    }
    m_checked = true;
}

} // namespace zelvo::cli
