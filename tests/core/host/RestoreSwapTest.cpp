#include "backup/RestoreSwap.h"
#include "BackupTestHelpers.h"
#include "backup/ScratchFolder.h"
#include "host/AppPaths.h"
#include "storage/Connection.h"
#include "storage/DatabaseCopy.h"
#include "storage/Migrations.h"
#include "support/TestDatabase.h"

#include <QLockFile>
#include <QProcess>

#include <gtest/gtest.h>

using namespace zelvo;
using namespace zelvo::test;

namespace {

QStringList workFolders(const QString& dataDir)
{
    return QDir(dataDir).entryList(ScratchFolder::namePatterns(), QDir::Dirs | QDir::Hidden);
}

// The lock file a process leaves when it is killed while holding its folder: the lock names a process that is gone.
void leaveLockOfAGoneProcess(const QString& folder)
{
    const QString path = QDir(folder).filePath(ScratchFolder::lockFileName);
    QByteArray contents;
    {
        QLockFile lock(path);
        ASSERT_TRUE(lock.tryLock(0));
        contents = readFile(path);
        lock.unlock();
    }
    QProcess gone;
    gone.start(QStringLiteral("true"), {});
    ASSERT_TRUE(gone.waitForStarted());
    const qint64 pid = gone.processId();
    ASSERT_TRUE(gone.waitForFinished());
    const qsizetype lineEnd = contents.indexOf('\n');
    ASSERT_GT(lineEnd, 0);
    writeFile(path, QByteArray::number(pid) + contents.mid(lineEnd));
}

// A restore about to swap: the data directory holds the user's database and assets, the working folder the backup's.
class InterruptedSwap : public ::testing::Test {
protected:
    void SetUp() override
    {
        db.connection().executeScript("INSERT INTO tags (id, name) VALUES ('mine', 'my own')");
        writeFile(QDir(assetsDir()).filePath(QStringLiteral("mine.txt")), "my own file");
        ownAssets = dumpFolder(assetsDir());
        ownTables = dumpTables(db.connection());

        auto backupSide = Connection::open(work->filePath(QStringLiteral("source.db")));
        runMigrations(*backupSide, builtinMigrations());
        backupSide->executeScript("INSERT INTO tags (id, name) VALUES ('theirs', 'from the backup')");
        backupSide.reset();
        staged = Connection::open(work->filePath(QStringLiteral("source.db")));
        writeFile(work->filePath(QStringLiteral("assets/theirs.txt")), "the backup's file");
        backupAssets = dumpFolder(work->filePath(AppPaths::assetsFolderName));
        backupTables = dumpTables(*staged);
    }

    QString assetsDir() const { return QDir(db.dataDir()).filePath(AppPaths::assetsFolderName); }

    // The process is killed: its folder stays, its lock is released by the system.
    void kill()
    {
        staged.reset();
        work->keep();
        work.reset();
    }

    TestDatabase db;
    std::unique_ptr<ScratchFolder> work = std::make_unique<ScratchFolder>(db.dataDir(), ScratchFolder::Kind::Restore);
    std::unique_ptr<Connection> staged;
    std::map<QString, QByteArray> ownAssets, backupAssets;
    Dump ownTables, backupTables;
};

} // namespace

// Killed at any point before the database's replacement commits, the next start puts the user's own assets folder
// back beside the user's own database; killed after it, the restore stands with the backup's assets. Either way
// the working folder goes.
TEST_F(InterruptedSwap, IsRolledBackBeforeTheDatabaseCommitAndForwardAfterIt)
{
    const QString folder = work->path();
    RestoreSwap swap(db.dataDir(), folder);
    swap.begin(*staged);
    swap.moveAssets();
    // Here the old code left the user's files hidden in the working folder and the backup's beside the old records.
    EXPECT_EQ(dumpFolder(assetsDir()), backupAssets);
    kill();

    EXPECT_EQ(remove_stale_scratch_folders(db.dataDir()), QStringList{folder});
    EXPECT_EQ(dumpFolder(assetsDir()), ownAssets);
    EXPECT_EQ(dumpTables(db.connection()), ownTables);
    EXPECT_TRUE(workFolders(db.dataDir()).isEmpty());
}

TEST_F(InterruptedSwap, KilledAfterTheMarkerOnlyChangesNothing)
{
    RestoreSwap(db.dataDir(), work->path()).begin(*staged);
    kill();
    remove_stale_scratch_folders(db.dataDir());
    EXPECT_EQ(dumpFolder(assetsDir()), ownAssets);
    EXPECT_EQ(dumpTables(db.connection()), ownTables);
    EXPECT_TRUE(workFolders(db.dataDir()).isEmpty());
}

TEST_F(InterruptedSwap, KilledAfterTheDatabaseCommitKeepsTheRestore)
{
    RestoreSwap swap(db.dataDir(), work->path());
    swap.begin(*staged);
    swap.moveAssets();
    swap.replaceDatabase(db.connection(), *staged);
    kill();
    remove_stale_scratch_folders(db.dataDir());
    EXPECT_EQ(dumpFolder(assetsDir()), backupAssets);
    EXPECT_EQ(dumpTables(db.connection()), backupTables);
    EXPECT_TRUE(workFolders(db.dataDir()).isEmpty());
}

// Without an assets folder before the restore, an undone swap leaves none either.
TEST_F(InterruptedSwap, WithoutAssetsBeforeItLeavesNoneWhenRolledBack)
{
    QDir(assetsDir()).removeRecursively();
    RestoreSwap swap(db.dataDir(), work->path());
    swap.begin(*staged);
    swap.moveAssets();
    kill();
    remove_stale_scratch_folders(db.dataDir());
    EXPECT_FALSE(QFileInfo::exists(assetsDir()));
    EXPECT_TRUE(workFolders(db.dataDir()).isEmpty());
}

// Working folders hold a full copy of the data: those of killed backups and restores go at the next start, those a
// live process holds stay.
TEST(ScratchFolders, StaleOnesGoAndLiveOnesStay)
{
    TestDatabase db;
    ScratchFolder live(db.dataDir(), ScratchFolder::Kind::Backup);
    ASSERT_TRUE(live.isValid());
    writeFile(live.filePath(AppPaths::databaseFileName), "a copy in use");

    const auto leftBehind = [&](ScratchFolder::Kind kind) {
        auto folder = std::make_unique<ScratchFolder>(db.dataDir(), kind);
        writeFile(folder->filePath(AppPaths::databaseFileName), "a copy nobody uses");
        folder->keep();
        const QString path = folder->path();
        folder.reset();
        return path;
    };
    const QString killedBackup = leftBehind(ScratchFolder::Kind::Backup);
    leaveLockOfAGoneProcess(killedBackup);
    const QString killedRestore = leftBehind(ScratchFolder::Kind::Restore);
    leaveLockOfAGoneProcess(killedRestore);
    const QString withoutLock = leftBehind(ScratchFolder::Kind::Restore);
    ASSERT_EQ(workFolders(db.dataDir()).size(), 4);

    QStringList removed = remove_stale_scratch_folders(db.dataDir());
    removed.sort();
    QStringList expected{killedBackup, killedRestore, withoutLock};
    expected.sort();
    EXPECT_EQ(removed, expected);
    EXPECT_EQ(workFolders(db.dataDir()), QStringList{QFileInfo(live.path()).fileName()});
    EXPECT_EQ(readFile(live.filePath(AppPaths::databaseFileName)), QByteArray("a copy in use"));
    // Other files of the data directory are never touched.
    EXPECT_TRUE(QFileInfo::exists(db.databasePath()));
}
