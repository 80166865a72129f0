#include "TestDatabase.h"

#include "host/AppPaths.h"
#include "storage/Migrations.h"

#include <QDir>
#include <QFile>

namespace zelvo::test {

namespace {

// Migrating a fresh file costs a commit per migration; every test starts from a copy of one migrated file.
QString migratedTemplate()
{
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString file = dir.filePath(QStringLiteral("template.db"));
        auto connection = Connection::open(file);
        runMigrations(*connection, builtinMigrations());
        connection->executeScript("PRAGMA wal_checkpoint(TRUNCATE)");
        return file;
    }();
    return path;
}

} // namespace

TestDatabase::TestDatabase()
{
    AppPaths::setDataDirOverride(m_dir.path());
    QFile::copy(migratedTemplate(), databasePath());
    m_connection = Connection::open(databasePath());
}

TestDatabase::~TestDatabase()
{
    m_connection.reset();
    AppPaths::setDataDirOverride({});
}

QString TestDatabase::databasePath() const { return m_dir.filePath(AppPaths::databaseFileName); }

TestDataDir::TestDataDir() { AppPaths::setDataDirOverride(m_dir.path()); }

TestDataDir::~TestDataDir() { AppPaths::setDataDirOverride({}); }

} // namespace zelvo::test
