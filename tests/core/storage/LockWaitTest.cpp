/*
 * Tests of how Database behaves while another process holds the write lock on its file: a write
 * waits up to the interactive busy timeout, Database reports the wait through lockWaitChanged
 * (true once the wait has lasted about a second, false when the operation ends), and a write that
 * gives up fails with a message naming the file and stores nothing. holdWriteLock starts the other
 * process, and WaitingDatabase records every signal.
 */
#include "storage/Database.h"
#include "storage/Error.h"
#include "storage/Migrations.h"
#include "support/ProcessHelpers.h"
#include "support/TestDatabase.h"

#include <QElapsedTimer>

#include <mutex>
#include <vector>

#include <gtest/gtest.h>

using namespace zelvo;

namespace {

// The application's database handle over a migrated file, recording what it says about waiting for a lock.
struct WaitingDatabase {
    test::TestDatabase files;
    // Members are built in declaration order, so the test files exist before the bridge and the
    // bridge before the Database that uses it.
    SqlBridge bridge{[dir = files.dataDir()] { return std::optional<QString>(dir); }};
    Database database{bridge};
    // The signal arrives through a direct connection on the thread that emits it, while the test
    // thread reads waits, so both sides take this mutex.
    std::mutex mutex;
    std::vector<bool> waits;

    WaitingDatabase()
    {
        QObject::connect(
            &database, &Database::lockWaitChanged, &database,
            [this](bool waiting) {
                std::lock_guard lock(mutex);
                waits.push_back(waiting);
            },
            Qt::DirectConnection);
    }

    std::vector<bool> heard()
    {
        std::lock_guard lock(mutex);
        // Returns a copy taken under the lock, so the caller can compare it without holding the
        // mutex.
        return waits;
    }

    QFuture<qint64> addTag(const char* name)
    {
        return database.run([name](Connection& c) {
            // Returns 1 when the row went in; the name serves as both id and name.
            return c
                .execute("INSERT INTO tags (id, name) VALUES (?, ?)",
                         {QString::fromLatin1(name), QString::fromLatin1(name)})
                .rowsAffected;
        });
    }
};

} // namespace

TEST(LockWait, AWriteWaitsForAnotherProcessAndTheWindowHearsWhyAfterASecond)
{
    WaitingDatabase db;
    // The window's writes wait far longer than SQLite's usual 5 seconds.
    EXPECT_EQ(db.database.run([](Connection& c) { return c.busyTimeout(); }).result(),
              Database::interactiveBusyTimeoutMs);
    EXPECT_GT(Database::interactiveBusyTimeoutMs, 5000);
    EXPECT_EQ(Database::lockWaitText(), QStringLiteral("Another Zelvo window or zelvo-cli is writing; waiting…"));

    // The other process holds the write lock for 1800 ms, longer than the one-second threshold for
    // reporting a wait.
    auto holder = test::holdWriteLock(db.files.databasePath(), 1800);
    ASSERT_TRUE(holder);
    QElapsedTimer timer;
    timer.start();
    EXPECT_EQ(db.addTag("after the wait").result(), 1);
    // The write succeeds only after waiting at least a second for the lock.
    EXPECT_GE(timer.elapsed(), 1000);
    db.database.waitForIdle(); // the end of the wait is told when the operation ends, just after its result
    EXPECT_EQ(db.heard(), (std::vector<bool>{true, false}));

    // A short write with nobody in the way says nothing.
    EXPECT_EQ(db.addTag("at once").result(), 1);
    db.database.waitForIdle();
    // A write that did not wait adds no signal, so the list still holds only the two from before.
    EXPECT_EQ(db.heard().size(), 2u);
    holder->waitForFinished(5000);
}

TEST(LockWait, AWriteThatGivesUpSaysWhyAndWritesNothing)
{
    WaitingDatabase db;
    // A 1300 ms timeout on the worker's connection is shorter than the 4000 ms the lock is held,
    // so the write gives up.
    db.database.run([](Connection& c) { c.setBusyTimeout(1300); }).waitForFinished();

    auto holder = test::holdWriteLock(db.files.databasePath(), 4000);
    ASSERT_TRUE(holder);
    auto write = db.addTag("never");
    try {
        write.waitForFinished();
        FAIL() << "the write should give up";
    } catch (const DatabaseError& error) {
        EXPECT_EQ(error.message(),
                  QStringLiteral("%1 stayed locked: another Zelvo window or zelvo-cli was writing to it and did not "
                                 "finish in time, so nothing was saved; try again when it is done (database is locked)")
                      .arg(db.files.databasePath()));
    }
    db.database.waitForIdle();
    // Even a write that gives up reports the start and the end of its wait.
    EXPECT_EQ(db.heard(), (std::vector<bool>{true, false}));
    holder->waitForFinished(10000);
    // After the lock is released, no tag exists: the failed write stored nothing.
    EXPECT_EQ(
        db.database.run([](Connection& c) { return *c.selectValue<qint64>("SELECT count(*) FROM tags"); }).result(), 0);
}
