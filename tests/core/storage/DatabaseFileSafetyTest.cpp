/*
 * Tests that opening a database file never harms a file the program should not take: files of
 * other programs, damaged or newer files and locked files are refused with a clear message and
 * stay byte for byte the same, while a file of its own without the application id, or an empty
 * file, is migrated and marked. startBridge and loadError drive loading through SqlBridge;
 * writeWithSqlite and writeZelvoDatabase prepare files; the last test checks how low-level write
 * failures are turned into messages about a full disk.
 */
#include "storage/Connection.h"
#include "storage/DatabaseIdentity.h"
#include "storage/DiskFull.h"
#include "storage/Error.h"
#include "storage/IntegrityCheck.h"
#include "storage/Migrations.h"
#include "storage/SqlBridge.h"
#include "storage/SqliteFailure.h"
#include "storage/Transaction.h"
#include "support/ProcessHelpers.h"
#include "support/TestDatabase.h"

#include <QFile>

#include <sqlite3.h>

#include <cerrno>

#include <gtest/gtest.h>

using namespace zelvo;

namespace {

// The key under which migrations are registered and loads are made; it names the database file in
// the data directory.
const QString handle = QStringLiteral("sqlite:zelvo.db");

std::unique_ptr<SqlBridge> startBridge(const QString& dir, QList<Migration> migrations = builtinMigrations())
{
    // The data directory provider always answers with the test's directory.
    auto bridge = std::make_unique<SqlBridge>([dir] { return std::optional<QString>(dir); });
    bridge->registerMigrations(handle, std::move(migrations));
    return bridge;
}

QString loadError(SqlBridge& bridge)
{
    // Returns the load error's message, or an empty string when loading works.
    try {
        bridge.load(handle);
    } catch (const DatabaseError& error) {
        return error.message();
    }
    return QString();
}

// A database file written by plain SQLite, as another program would make it (rollback journal).
void writeWithSqlite(const QString& path, const char* script)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, script, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// A migrated Zelvo database written through to its main file, with no log beside it.
void writeZelvoDatabase(const QString& path, const QList<Migration>& migrations = builtinMigrations())
{
    auto connection = Connection::open(path);
    runMigrations(*connection, migrations);
    connection->executeScript("INSERT INTO tags (id, name) VALUES ('t1', 'mine')");
    // The TRUNCATE checkpoint copies the write-ahead log into the main file and empties the log,
    // so the main file's bytes alone hold the database.
    connection->executeScript("PRAGMA wal_checkpoint(TRUNCATE)");
}

} // namespace

TEST(DatabaseFileSafety, AnotherProgramsDatabaseIsRefusedAndLeftByteForByte)
{
    const struct {
        const char* name;
        const char* script;
        const char* why;
    } cases[] = {
        {"tables of another program", "CREATE TABLE songs (title TEXT); INSERT INTO songs VALUES ('a');",
         "it holds tables of another program"},
        {"another application id", "PRAGMA application_id = 1234;",
         "it belongs to another program, application id 1234"},
        {"another id with a table named like ours",
         "PRAGMA application_id = 99; CREATE TABLE _zelvo_migrations (version INTEGER);",
         "it belongs to another program, application id 99"},
    };
    for (const auto& entry : cases) {
        test::TestDataDir dir;
        const QString path = dir.filePath(QStringLiteral("zelvo.db"));
        writeWithSqlite(path, entry.script);
        const QByteArray before = test::fileBytes(path);

        auto bridge = startBridge(dir.path());
        EXPECT_EQ(loadError(*bridge), QStringLiteral("%1 is not a Zelvo database (%2); it was left unchanged")
                                          .arg(path, QLatin1String(entry.why)))
            << entry.name;
        // The file is compared with its bytes before loading, and no -wal file may appear: the
        // refusal happens before the file is switched to write-ahead logging.
        EXPECT_EQ(test::fileBytes(path), before) << entry.name;
        EXPECT_FALSE(QFile::exists(path + QStringLiteral("-wal"))) << entry.name;
    }
}

TEST(DatabaseFileSafety, AZelvoDatabaseWithoutTheIdIsAcceptedAndMarked)
{
    test::TestDataDir dir;
    const QString path = dir.filePath(QStringLiteral("zelvo.db"));
    writeZelvoDatabase(path);
    // Zeroing the application id leaves a file of our own tables with no mark.
    Connection::open(path)->executeScript("PRAGMA application_id = 0");

    auto bridge = startBridge(dir.path());
    bridge->load(handle);
    Connection& c = bridge->connection(handle);
    // The load writes the application id back and keeps the data.
    EXPECT_EQ(c.selectValue<qint64>("PRAGMA application_id"), zelvoApplicationId);
    EXPECT_EQ(c.selectValue<QString>("SELECT name FROM tags"), QStringLiteral("mine"));
}

TEST(DatabaseFileSafety, AnEmptyFileBecomesAZelvoDatabaseInWalMode)
{
    test::TestDataDir dir;
    const QString path = dir.filePath(QStringLiteral("zelvo.db"));
    // Opening for writing creates a file of 0 bytes, which the load treats as a new database.
    QFile(path).open(QIODevice::WriteOnly); // 0 bytes
    ASSERT_TRUE(QFile::exists(path));

    startBridge(dir.path())->load(handle);
    // Bytes 18 and 19 of the header are 2 for a write-ahead-log database: the mode is a setting of the file.
    const QByteArray header = test::fileBytes(path).left(20);
    ASSERT_EQ(header.size(), 20);
    EXPECT_EQ(header[18], 2);
    EXPECT_EQ(header[19], 2);
    EXPECT_EQ(Connection::open(path)->selectValue<qint64>("PRAGMA application_id"), zelvoApplicationId);
}

TEST(DatabaseFileSafety, BrokenOrNewerFilesGetAClearErrorAndStayByteForByte)
{
    QByteArray migrated;
    {
        test::TestDataDir source;
        writeZelvoDatabase(source.filePath(QStringLiteral("zelvo.db")));
        // A full migrated file; the truncated case keeps a third of it.
        migrated = test::fileBytes(source.filePath(QStringLiteral("zelvo.db")));
    }
    QByteArray newer;
    {
        test::TestDataDir source;
        const QString path = source.filePath(QStringLiteral("zelvo.db"));
        writeZelvoDatabase(path);
        // A migration row with version 99 stands for a file written by a newer build that the
        // registered migrations do not know.
        Connection::open(path)->executeScript(
            "INSERT INTO _zelvo_migrations (version, description, success, checksum, execution_time) "
            "VALUES (99, 'from a newer version', TRUE, x'00', 0); PRAGMA wal_checkpoint(TRUNCATE);");
        newer = test::fileBytes(path);
    }
    QByteArray garbage;
    for (int i = 0; i < 100; ++i)
        garbage += "not a database at all\n";

    const struct {
        const char* name;
        QByteArray bytes;
        QString expected; // %1 is the file's path
    } cases[] = {
        {"garbage", garbage, QStringLiteral("%1 is not a database (file is not a database)")},
        {"truncated", migrated.left(migrated.size() / 3), QStringLiteral("%1 is damaged")},
        {"newer version", newer,
         QStringLiteral("migration 99 was previously applied but is missing in the resolved migrations")},
    };
    for (const auto& entry : cases) {
        test::TestDataDir dir;
        const QString path = dir.filePath(QStringLiteral("zelvo.db"));
        {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(entry.bytes);
        }
        auto bridge = startBridge(dir.path());
        QString message = loadError(*bridge);
        // A truncated file can load because the pages read while loading are intact; only the full
        // check reaches the missing part.
        if (message.isEmpty()) { // what could be read was fine: the check over the whole file finds the damage
            try {
                quick_check(bridge->connection(handle));
            } catch (const DatabaseError& error) {
                message = error.message();
            }
            // Closing the bridge releases the file before its bytes are compared.
            bridge->close();
        }
        EXPECT_TRUE(message.startsWith(entry.expected.arg(path))) << entry.name << ": " << message.toStdString();
        // Whatever the failure, the file keeps its exact bytes.
        EXPECT_EQ(test::fileBytes(path), entry.bytes) << entry.name;
    }
}

TEST(DatabaseFileSafety, ALockedDatabaseGetsAClearErrorStaysUnchangedAndLoadsLater)
{
    test::TestDataDir dir;
    const QString path = dir.filePath(QStringLiteral("zelvo.db"));
    // Only the first nine migrations are applied, so loading this file needs a write that the lock
    // will block.
    writeZelvoDatabase(path, builtinMigrations().mid(0, 9)); // the last migration is still to come
    const QByteArray before = test::fileBytes(path);

    auto holder = test::holdWriteLock(path, 2500);
    ASSERT_TRUE(holder);
    auto bridge = startBridge(dir.path());
    // The 300 ms busy timeout is far shorter than the lock is held, so the load gives up and
    // leaves the file unchanged.
    bridge->setBusyTimeout(300);
    EXPECT_TRUE(loadError(*bridge).startsWith(
        QStringLiteral("%1 stayed locked: another Zelvo window or zelvo-cli was writing to it").arg(path)));
    EXPECT_EQ(test::fileBytes(path), before);

    ASSERT_TRUE(holder->waitForFinished(10000));
    // Once the other process is done, the same bridge loads and applies the pending migration.
    EXPECT_EQ(loadError(*bridge), QString()); // the pending migration is still pending: the load works now
    EXPECT_EQ(bridge->connection(handle).selectValue<qint64>("SELECT max(version) FROM _zelvo_migrations"),
              builtinMigrations().last().version);
}

TEST(DatabaseFileSafety, QuickCheckNamesTheFileOfADamagedDatabase)
{
    test::TestDataDir dir;
    const QString path = dir.filePath(QStringLiteral("zelvo.db"));
    {
        auto connection = Connection::open(path);
        runMigrations(*connection, builtinMigrations());
        quick_check(*connection); // a sound file passes
        // The 3000 inserts go in one transaction and then are checkpointed, so the tags fill pages
        // in the main file.
        Transaction batch(*connection);
        for (int i = 0; i < 3000; ++i)
            connection->execute("INSERT INTO tags (id, name) VALUES (?, ?)",
                                {QString::number(i), QStringLiteral("a tag with a longer name %1").arg(i)});
        batch.commit();
        connection->executeScript("PRAGMA wal_checkpoint(TRUNCATE)");
    }
    QByteArray bytes = test::fileBytes(path);
    // Scribble over the pages near the end, where the tags and their name index live.
    const qsizetype from = bytes.size() - 4 * 4096 + 100;
    for (qsizetype i = from; i < from + 3000; ++i)
        bytes[i] = static_cast<char>(0x5a);
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    auto connection = Connection::open(path);
    try {
        quick_check(*connection);
        FAIL() << "the damage was not found";
    } catch (const DatabaseError& error) {
        // The message starts with the damaged file's path.
        EXPECT_TRUE(error.message().startsWith(path + QStringLiteral(" is damaged"))) << error.message().toStdString();
    }
}

// A write that ran out of room says the disk is full, whatever the lower layer called it: SQLite's "disk I/O error",
// a file device's "Unknown error". Other failures keep their own words.
TEST(DatabaseFileSafety, AFullDiskIsCalledFull)
{
    test::TestDataDir dir;
    const QString file = dir.filePath(QStringLiteral("zelvo.db"));
    const QString full = QStringLiteral("the disk that holds %1 is full").arg(file);
    // A write I/O error whose errno is ENOSPC is reported as a full disk, keeping SQLite's words
    // in parentheses.
    EXPECT_EQ(sqliteFailureText(SQLITE_IOERR_WRITE, QStringLiteral("disk I/O error"), file, ENOSPC),
              full + QStringLiteral(" (disk I/O error)"));
    EXPECT_EQ(sqliteFailureText(SQLITE_FULL, QStringLiteral("database or disk is full"), file),
              full + QStringLiteral(" (database or disk is full)"));
    // A read error with EIO is not about room, so it gets the generic read-or-write message.
    EXPECT_EQ(sqliteFailureText(SQLITE_IOERR_READ, QStringLiteral("disk I/O error"), file, EIO),
              QStringLiteral("could not read or write %1 (disk I/O error)").arg(file));
    EXPECT_EQ(fileWriteFailureText(file, QStringLiteral("Unknown error"), ENOSPC), full);
    // With errno 0 the vague "Unknown error" text is replaced by a plain statement that the write
    // failed.
    EXPECT_EQ(fileWriteFailureText(file, QStringLiteral("Unknown error"), 0),
              file + QStringLiteral(": the write failed"));
    EXPECT_EQ(fileWriteFailureText(file, QStringLiteral("Permission denied"), EACCES),
              file + QStringLiteral(": Permission denied"));

    // The system's own full device.
    QFile device(QStringLiteral("/dev/full"));
    // The test is skipped where the device is missing; writing to it fails with ENOSPC.
    if (!device.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        GTEST_SKIP() << "no /dev/full here";
    EXPECT_EQ(device.write("x", 1), -1);
    // errno is read straight after the failed write, before another call can change it.
    EXPECT_EQ(fileWriteFailureText(device.fileName(), device.errorString(), errno),
              QStringLiteral("the disk that holds /dev/full is full"));
}
