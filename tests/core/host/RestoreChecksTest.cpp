#include "BackupTestHelpers.h"
#include "backup/Backup.h"
#include "host/AppPaths.h"
#include "storage/Connection.h"
#include "storage/Error.h"
#include "storage/Migrations.h"
#include "storage/SchemaComparison.h"
#include "support/TestDatabase.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace zelvo;
using namespace zelvo::test;

namespace {

// The migrations up to `version`, as an older version of the program had them.
QList<Migration> migrationsUpTo(qint64 version)
{
    QList<Migration> list;
    for (const Migration& migration : builtinMigrations()) {
        if (migration.version <= version)
            list.append(migration);
    }
    return list;
}

// A data directory of its own (another machine's, or a changed file's) whose backup the test restores.
struct Source {
    QTemporaryDir dir;
    std::unique_ptr<Connection> connection;

    explicit Source(qint64 version = builtinMigrations().last().version)
    {
        connection = Connection::open(dir.filePath(AppPaths::databaseFileName));
        runMigrations(*connection, migrationsUpTo(version));
        writeFile(QDir(assets()).filePath(QStringLiteral("a1-brief.txt")), "brief");
    }
    QString assets() const { return dir.filePath(AppPaths::assetsFolderName); }
    QString backup(const char* script = "")
    {
        connection->executeScript(script);
        const QString file = dir.filePath(QStringLiteral("backup.tar"));
        write_backup(*connection, assets(), file);
        return file;
    }
};

// The message of a refused restore, or empty when it went through.
QString refusal(TestDatabase& db, const QString& backupFile)
{
    try {
        restore_backup(db.connection(), db.dataDir(), backupFile);
    } catch (const CommandError& error) {
        return error.message();
    }
    return {};
}

class RestoreChecks : public ::testing::Test {
protected:
    void SetUp() override
    {
        db.connection().executeScript("INSERT INTO companies (id, name) VALUES ('mine', 'My company');"
                                      "INSERT INTO accounts (id, company_id, name) VALUES ('acc', 'mine', 'Bank');"
                                      "INSERT INTO transactions (id, company_id, account_id, amount, date) VALUES "
                                      "('tx', 'mine', 'acc', 12, '2025-05-01')");
        writeFile(QDir(assetsDir()).filePath(QStringLiteral("mine.txt")), "my own file");
        before = dumpTables(db.connection());
        assetsBefore = dumpFolder(assetsDir());
    }

    QString assetsDir() const { return QDir(db.dataDir()).filePath(AppPaths::assetsFolderName); }

    // Refused, with the reason, and nothing of the data directory changed.
    void expectRefused(const QString& backupFile, const char* reason)
    {
        const QString message = refusal(db, backupFile);
        EXPECT_TRUE(message.contains(QLatin1String(reason))) << message.toStdString();
        EXPECT_TRUE(message.endsWith(QStringLiteral("Nothing was changed."))) << message.toStdString();
        EXPECT_EQ(dumpTables(db.connection()), before);
        EXPECT_EQ(dumpFolder(assetsDir()), assetsBefore);
        EXPECT_TRUE(QDir(db.dataDir()).entryList({QStringLiteral("zelvo-before-restore-*")}, QDir::Files).isEmpty());
    }

    TestDatabase db;
    Dump before;
    std::map<QString, QByteArray> assetsBefore;
};

} // namespace

// A backup must prove its database is a Zelvo database at a known schema before anything is replaced: an empty file
// (which would otherwise have been migrated into an empty database and replaced every record) is no such proof.
TEST_F(RestoreChecks, ADatabaseThatIsNotAZelvoDatabaseAtAKnownSchemaIsRefused)
{
    Source source;
    source.connection->executeScript("PRAGMA wal_checkpoint(TRUNCATE)");
    const QByteArray goodDatabase = readFile(source.connection->path());
    const qint64 latest = builtinMigrations().last().version;
    QByteArray holed; // a migration missing from its history
    {
        Source other;
        other.connection->executeScript("DELETE FROM _zelvo_migrations WHERE version = 3;"
                                        "PRAGMA wal_checkpoint(TRUNCATE)");
        holed = readFile(other.connection->path());
    }
    const struct {
        const char* name;
        QByteArray archive;
        const char* reason;
    } cases[] = {
        {"an empty database", tarOf({{"zelvo-backup.json", manifest(latest)}, {"zelvo.db", QByteArray()}}),
         "its database is empty"},
        {"a history with a hole", tarOf({{"zelvo-backup.json", manifest(latest)}, {"zelvo.db", holed}}),
         "schema history is incomplete"},
        {"a manifest that says another schema",
         tarOf({{"zelvo-backup.json", manifest(latest - 1)}, {"zelvo.db", goodDatabase}}), "but the backup says"},
    };
    QTemporaryDir out;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = out.filePath(QStringLiteral("bad.tar"));
        writeFile(file, c.archive);
        expectRefused(file, c.reason);
    }
}

// Anything beyond the schema the migrations make (a trigger that deletes every transaction at the next tag, a view,
// a table) or missing from it is refused, whatever the quick check says.
TEST_F(RestoreChecks, ASchemaOtherThanTheMigrationsMakeIsRefused)
{
    const struct {
        const char* name;
        const char* script;
        const char* reason;
    } cases[] = {
        {"a planted trigger", "CREATE TRIGGER wipe AFTER INSERT ON tags BEGIN DELETE FROM transactions; END;",
         "an extra trigger wipe"},
        {"a view", "CREATE VIEW everything AS SELECT * FROM tasks;", "an extra view everything"},
        {"a table", "CREATE TABLE stash (x);", "an extra table stash"},
        {"a dropped index", "DROP INDEX idx_tasks_channel;", "no index idx_tasks_channel"},
        {"a dropped search trigger", "DROP TRIGGER tasks_search_insert;", "no trigger tasks_search_insert"},
        {"a changed trigger",
         "DROP TRIGGER tasks_search_delete; CREATE TRIGGER tasks_search_delete AFTER DELETE ON tasks BEGIN "
         "DELETE FROM companies; END;",
         "a changed trigger tasks_search_delete"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Source source;
        expectRefused(source.backup(c.script), c.reason);
    }
    // The same file without the change is restored, and so is its layout spelt with other blanks.
    Source clean;
    EXPECT_EQ(refusal(db, clean.backup()), QString());
}

// A backup made at an older schema is compared with what the migrations up to its version make, then migrated.
TEST_F(RestoreChecks, AnOlderSchemaIsComparedAtItsOwnVersion)
{
    Source planted(8);
    expectRefused(planted.backup("CREATE TRIGGER wipe AFTER INSERT ON tags BEGIN DELETE FROM transactions; END;"),
                  "an extra trigger wipe");

    Source older(8);
    older.connection->executeScript("INSERT INTO tags (id, name) VALUES ('old', 'from version 8')");
    ASSERT_EQ(refusal(db, older.backup()), QString());
    EXPECT_EQ(db.connection().selectValue<QString>("SELECT name FROM tags WHERE id = 'old'"),
              QStringLiteral("from version 8"));
    EXPECT_TRUE(schemaDifferences(db.connection(), builtinMigrations(), builtinMigrations().last().version).isEmpty());
}

// Rows the program would never write are refused: a tool tab that would open a local file, link assets with other
// schemes, files and logos outside the assets folder, task values outside the offered sets.
TEST_F(RestoreChecks, RowsTheProgramWouldNeverWriteAreRefused)
{
    const struct {
        const char* name;
        const char* script;
        const char* reason;
    } cases[] = {
        {"a local file in a tool tab",
         "INSERT INTO tool_categories (id, name) VALUES ('c', 'C');"
         "INSERT INTO tool_tabs (id, category_id, label, url) VALUES ('t', 'c', 'x', 'file:///etc/passwd');",
         "tool tab t: url must be a web address"},
        {"a script link", "INSERT INTO assets (id, type, url) VALUES ('l', 'link', 'javascript:alert(1)');",
         "asset l: url must be an http"},
        {"a file outside the assets folder",
         "INSERT INTO assets (id, type, file_path) VALUES ('f', 'file', '/home/me/.ssh/id_rsa');",
         "asset f: its file lies outside"},
        {"an asset of another type", "INSERT INTO assets (id, type) VALUES ('k', 'folder');",
         "asset k: type must be file or link"},
        {"a logo outside", "INSERT INTO companies (id, name, logo_path) VALUES ('co', 'C', '/etc/shadow');",
         "company co: its logo lies outside"},
        {"a task status", "INSERT INTO tasks (id, title, status) VALUES ('s', 'x', 'hacked');",
         "task s: status \"hacked\" is not offered"},
        {"a task priority", "INSERT INTO tasks (id, title, priority) VALUES ('p', 'x', 'urgent!!');",
         "task p: priority \"urgent!!\" is not offered"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Source source;
        expectRefused(source.backup(c.script), c.reason);
    }
}
