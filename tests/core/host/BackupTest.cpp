#include "backup/Backup.h"
#include "BackupTestHelpers.h"
#include "backup/TarWriter.h"
#include "host/AppPaths.h"
#include "storage/Connection.h"
#include "storage/Error.h"
#include "storage/Migrations.h"
#include "support/TestDatabase.h"

#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <atomic>
#include <map>
#include <thread>

#include <gtest/gtest.h>

using namespace zelvo;
using namespace zelvo::test;

namespace {

// A data directory with some of everything: records across the tables, asset files (one with a name longer than a
// tar header holds, one with non-ASCII letters) and the records pointing at them.
void fillDataDirectory(Connection& c, const QString& assetsDir)
{
    const QString longName = QStringLiteral("0b7a4e0e-7c1f-4a55-9d0e-6f1b8f3f2a11-") + QString(90, u'n') + ".pdf";
    const QString accented = QStringLiteral("5d1c-Überweisung März.png");
    writeFile(QDir(assetsDir).filePath(longName), QByteArray(300000, 'x'));
    writeFile(QDir(assetsDir).filePath(accented), QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(5000, '\0'));
    c.executeScript("INSERT INTO companies (id, name) VALUES ('co', 'Acme');"
                    "INSERT INTO products (id, name, company_id) VALUES ('p1', 'Widget', 'co');"
                    "INSERT INTO campaigns (id, product_id, name, budget) VALUES ('c1', 'p1', 'Launch', 1250.5);"
                    "INSERT INTO tasks (id, product_id, title, due_date) VALUES ('t1', 'p1', 'Write copy', "
                    "'2025-05-03');"
                    "INSERT INTO accounts (id, company_id, name, currency, opening_balance) VALUES ('a1', 'co', "
                    "'Bank', 'EUR', 100.25);"
                    "INSERT INTO transactions (id, company_id, account_id, amount, date, payee) VALUES ('x1', 'co', "
                    "'a1', 42.1, '2025-05-04', 'Café');");
    c.execute("INSERT INTO assets (id, product_id, type, file_path, original_filename) VALUES ('as1', 'p1', 'file', "
              "?, 'long.pdf'), ('as2', 'p1', 'file', ?, 'Überweisung März.png')",
              {QDir(assetsDir).filePath(longName), QDir(assetsDir).filePath(accented)});
    c.execute("UPDATE companies SET logo_path = ? WHERE id = 'co'", {QDir(assetsDir).filePath(accented)});
}

// A migrated database in a data directory of its own, as another machine's.
struct OtherDataDir {
    QTemporaryDir dir;
    std::unique_ptr<Connection> connection;

    OtherDataDir()
    {
        connection = Connection::open(dir.filePath(AppPaths::databaseFileName));
        runMigrations(*connection, builtinMigrations());
    }
    QString assets() const { return dir.filePath(AppPaths::assetsFolderName); }
};

QStringList datedCopies(const QString& dataDir)
{
    return QDir(dataDir).entryList({QStringLiteral("zelvo-before-restore-*.tar")}, QDir::Files);
}

} // namespace

// The backup is taken while another connection keeps adding tasks one by one: the restored data is exactly one
// state of the database (the first k of those tasks, every other row as it was), with the assets as they were.
TEST(Backup, TakenWhileAnotherConnectionWritesRestoresOneConsistentState)
{
    test::TestDatabase db;
    const QString assetsDir = QDir(db.dataDir()).filePath(AppPaths::assetsFolderName);
    fillDataDirectory(db.connection(), assetsDir);
    const std::map<QString, QByteArray> assetsAtBackup = dumpFolder(assetsDir);
    QTemporaryDir out;
    const QString backupFile = out.filePath(QStringLiteral("zelvo-backup.tar"));

    std::atomic<int> written{0};
    std::atomic<bool> stop{false};
    std::thread writer([&] {
        auto other = Connection::open(db.databasePath());
        for (int i = 0; !stop || written < 40; ++i) {
            other->execute("INSERT INTO tasks (id, product_id, title) VALUES (?, 'p1', ?)",
                           {QStringLiteral("busy-%1").arg(i, 5, 10, QChar(u'0')),
                            QStringLiteral("busy %1").arg(i, 5, 10, QChar(u'0'))});
            ++written;
        }
    });
    while (written < 20)
        std::this_thread::yield();
    const BackupSummary summary = write_backup(db.connection(), assetsDir, backupFile);
    stop = true;
    writer.join();
    EXPECT_EQ(summary.assetFiles, 2);
    EXPECT_EQ(summary.bytes, QFileInfo(backupFile).size());
    const Dump atEnd = dumpTables(db.connection());

    // Change everything: tasks and a company gone, an asset file changed, another added.
    db.connection().executeScript("DELETE FROM tasks; DELETE FROM companies; INSERT INTO tags (id, name) VALUES "
                                  "('tg', 'later');");
    writeFile(QDir(assetsDir).filePath(assetsAtBackup.begin()->first), "changed");
    writeFile(QDir(assetsDir).filePath(QStringLiteral("added-later.txt")), "new");
    const Dump changed = dumpTables(db.connection());
    const std::map<QString, QByteArray> changedAssets = dumpFolder(assetsDir);

    const RestoreSummary restored = restore_backup(db.connection(), db.dataDir(), backupFile);
    EXPECT_EQ(restored.assetFiles, 2);

    // The busy tasks restored are the first k written, in order; everything else is as at the end of the writes.
    const Dump after = dumpTables(db.connection());
    const QStringList busy = after.at(QStringLiteral("tasks")).filter(QStringLiteral("busy-"));
    ASSERT_GE(busy.size(), 20);
    Dump expected = atEnd;
    QStringList& tasks = expected[QStringLiteral("tasks")];
    tasks.erase(std::remove_if(tasks.begin(), tasks.end(),
                               [&](const QString& row) {
                                   const qsizetype at = row.indexOf(u"busy-");
                                   return at >= 0 && row.mid(at + 5, 5).toInt() >= busy.size();
                               }),
                tasks.end());
    EXPECT_EQ(after, expected);
    EXPECT_TRUE(searchIndexesAgree(db.connection()));
    EXPECT_EQ(dumpFolder(assetsDir), assetsAtBackup);
    EXPECT_TRUE(QDir(db.dataDir())
                    .entryList({QStringLiteral(".restore-*"), QStringLiteral(".backup-*")}, QDir::Dirs | QDir::Hidden)
                    .isEmpty());

    // The data as it was before the restore is kept as a dated backup that restores like any other.
    ASSERT_EQ(datedCopies(db.dataDir()), QStringList{QFileInfo(restored.previousData).fileName()});
    restore_backup(db.connection(), db.dataDir(), restored.previousData);
    EXPECT_EQ(dumpTables(db.connection()), changed);
    EXPECT_EQ(dumpFolder(assetsDir), changedAssets);
}

// On another machine the data directory lies elsewhere: the stored asset and logo paths follow the files.
TEST(Backup, RestoredIntoAnotherDataDirectoryPointsTheRecordsAtItsAssets)
{
    test::TestDatabase db;
    const QString assetsDir = QDir(db.dataDir()).filePath(AppPaths::assetsFolderName);
    fillDataDirectory(db.connection(), assetsDir);
    QTemporaryDir out;
    const QString backupFile = out.filePath(QStringLiteral("b.tar"));
    write_backup(db.connection(), assetsDir, backupFile);

    OtherDataDir other;
    restore_backup(*other.connection, other.dir.path(), backupFile);
    const auto paths = other.connection->select(
        "SELECT file_path FROM assets UNION ALL SELECT logo_path FROM companies WHERE logo_path IS NOT NULL");
    ASSERT_EQ(paths.size(), 3);
    for (const SqlRow& row : paths) {
        const QString path = std::get<QString>(row.values[0]);
        EXPECT_TRUE(path.startsWith(other.assets() + u'/')) << path.toStdString();
        EXPECT_EQ(readFile(path), readFile(QDir(assetsDir).filePath(QFileInfo(path).fileName())));
    }
    // The original's records are untouched.
    EXPECT_EQ(db.connection().selectValue<QString>("SELECT file_path FROM assets WHERE id = 'as1'").value(),
              QDir(assetsDir).filePath(QFileInfo(std::get<QString>(paths[0].values[0])).fileName()));
}

// A file that is not a complete backup of this program is refused before anything changes: the records, the
// assets, and no dated copy or scratch folder left behind.
TEST(Backup, ABadFileIsRefusedAndTheDataIsUnchanged)
{
    test::TestDatabase db;
    const QString assetsDir = QDir(db.dataDir()).filePath(AppPaths::assetsFolderName);
    fillDataDirectory(db.connection(), assetsDir);
    QTemporaryDir out;
    const QString good = out.filePath(QStringLiteral("good.tar"));
    write_backup(db.connection(), assetsDir, good);
    const QByteArray goodBytes = readFile(good);
    const QByteArray goodDatabase = readFile(db.databasePath()); // any real Zelvo database file's bytes
    db.connection().executeScript("INSERT INTO tags (id, name) VALUES ('after', 'after the backup')");

    // Another program's SQLite file.
    QByteArray foreign;
    {
        auto c = Connection::open(out.filePath(QStringLiteral("seed.db")));
        c->executeScript("PRAGMA application_id = 1234; CREATE TABLE notes (body TEXT)");
        c->executeScript("PRAGMA wal_checkpoint(TRUNCATE)");
        foreign = readFile(out.filePath(QStringLiteral("seed.db")));
    }
    // A Zelvo database that opens but is damaged inside: an index that points at another index's pages.
    QByteArray damaged;
    {
        const QString path = out.filePath(QStringLiteral("damaged.db"));
        db.connection().executeScript("PRAGMA wal_checkpoint(TRUNCATE)");
        QFile::copy(db.databasePath(), path);
        auto c = Connection::open(path);
        c->executeScript("PRAGMA writable_schema = ON;"
                         // Two of the tasks' indexes on one root page, whichever indexes the schema has now.
                         "UPDATE sqlite_master SET rootpage = (SELECT rootpage FROM sqlite_master WHERE type = 'index'"
                         " AND tbl_name = 'tasks' AND sql IS NOT NULL ORDER BY name LIMIT 1) WHERE name = (SELECT name"
                         " FROM sqlite_master WHERE type = 'index' AND tbl_name = 'tasks' AND sql IS NOT NULL ORDER BY"
                         " name LIMIT 1 OFFSET 1);"
                         "PRAGMA writable_schema = OFF;"
                         "PRAGMA wal_checkpoint(TRUNCATE)");
        damaged = readFile(path);
    }

    const struct {
        const char* name;
        QByteArray bytes;
        const char* error;
    } cases[] = {
        {"cut inside the database", goodBytes.left(goodBytes.size() / 2), "ends before the end of the backup"},
        {"cut before the end marker", goodBytes.left(goodBytes.size() - 1024), "ends before the end of the backup"},
        {"cut inside a header", goodBytes.left(700), "ends before the end of the backup"},
        {"empty", QByteArray(), "not a Zelvo backup"},
        {"a text file", "name,amount\nrent,100\n", "not a Zelvo backup"},
        {"a bare database", goodDatabase, "not a Zelvo backup"},
        {"a tar of other files", tarOf({{"readme.txt", "hello"}}), "not a Zelvo backup"},
        {"another format's manifest", tarOf({{"zelvo-backup.json", manifest(11, "other")}}), "not a Zelvo backup"},
        {"from a newer schema", tarOf({{"zelvo-backup.json", manifest(99)}, {"zelvo.db", goodDatabase}}),
         "newer version of Zelvo"},
        {"no database", tarOf({{"zelvo-backup.json", manifest()}}), "holds no database"},
        {"a path out of the folder",
         tarOf({{"zelvo-backup.json", manifest()}, {"assets/../../escaped.txt", "x"}, {"zelvo.db", goodDatabase}}),
         "unexpected member"},
        {"a database that is no database",
         tarOf({{"zelvo-backup.json", manifest()}, {"zelvo.db", QByteArray(8192, 'z')}}), "not a database"},
        {"another program's database", tarOf({{"zelvo-backup.json", manifest()}, {"zelvo.db", foreign}}),
         "not a Zelvo database"},
        {"a damaged database", tarOf({{"zelvo-backup.json", manifest()}, {"zelvo.db", damaged}}),
         "its database is damaged"},
    };

    const Dump before = dumpTables(db.connection());
    const std::map<QString, QByteArray> assetsBefore = dumpFolder(assetsDir);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = out.filePath(QStringLiteral("bad.tar"));
        writeFile(path, c.bytes);
        QString message;
        try {
            restore_backup(db.connection(), db.dataDir(), path);
        } catch (const CommandError& error) {
            message = error.message();
        }
        EXPECT_TRUE(message.contains(QLatin1String(c.error))) << message.toStdString();
        EXPECT_TRUE(message.startsWith(path) && message.endsWith(QStringLiteral("Nothing was changed.")))
            << message.toStdString();
        EXPECT_EQ(dumpTables(db.connection()), before);
        EXPECT_EQ(dumpFolder(assetsDir), assetsBefore);
        EXPECT_TRUE(datedCopies(db.dataDir()).isEmpty());
        EXPECT_TRUE(QDir(db.dataDir()).entryList({QStringLiteral(".restore-*")}, QDir::Dirs | QDir::Hidden).isEmpty());
    }
}

// A backup that cannot be written leaves no file behind.
TEST(Backup, AFailedWriteLeavesNothingAtTheDestination)
{
    test::TestDatabase db;
    QTemporaryDir out;
    const QString missingFolder = out.filePath(QStringLiteral("no/such/folder/b.tar"));
    EXPECT_THROW(write_backup(db.connection(), QString(), missingFolder), CommandError);
    EXPECT_FALSE(QFileInfo::exists(missingFolder));
    EXPECT_TRUE(QDir(db.dataDir()).entryList({QStringLiteral(".backup-*")}, QDir::Dirs | QDir::Hidden).isEmpty());
}

// An asset that cannot be read midway fails the backup, and an earlier backup at the destination is kept.
TEST(Backup, AFailedWriteKeepsAnEarlierFileAtTheDestination)
{
    test::TestDatabase db;
    QTemporaryDir out;
    const QString existing = out.filePath(QStringLiteral("keep.tar"));
    writeFile(existing, "previous backup");
    const QString assetsDir = QDir(db.dataDir()).filePath(AppPaths::assetsFolderName);
    const QString locked = QDir(assetsDir).filePath(QStringLiteral("locked.bin"));
    writeFile(locked, "secret");
    QFile::setPermissions(locked, QFileDevice::WriteOwner);
    if (QFile(locked).open(QIODevice::ReadOnly))
        GTEST_SKIP() << "running with permission to read any file";
    EXPECT_THROW(write_backup(db.connection(), assetsDir, existing), CommandError);
    EXPECT_EQ(readFile(existing), QByteArray("previous backup"));
    EXPECT_EQ(QDir(out.path()).entryList(QDir::Files), QStringList{QStringLiteral("keep.tar")});
}
