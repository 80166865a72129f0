/*
 * Tests for Database, the handle that runs operations posted with run() on one worker thread in
 * the order they were posted, loading the database through SqlBridge before the first one. Each
 * run() returns a QFuture that carries its result or its DatabaseError, so one failing operation
 * leaves the next ones unaffected, and a failed load is tried again by the next operation rather
 * than remembered.
 */
#include "storage/Database.h"
#include "storage/Error.h"
#include "storage/Migrations.h"
#include "support/TestDatabase.h"

#include <QThread>

#include <atomic>

#include <gtest/gtest.h>

using namespace zelvo;

TEST(DatabaseHandle, RunsEveryOperationOnOneThreadInTheOrderPosted)
{
    test::TestDataDir dir;
    SqlBridge bridge([path = dir.path()] { return std::optional<QString>(path); });
    bridge.registerMigrations(QStringLiteral("sqlite:zelvo.db"), builtinMigrations());
    Database database(bridge);

    // Operations posted while the first load is still running all wait for the same connection.
    QList<QFuture<int>> futures;
    std::vector<int> order;
    // The first operation to run records its thread; every later one checks it runs on the same
    // thread.
    std::atomic<QThread*> worker{nullptr};
    for (int i = 0; i < 20; ++i) {
        futures.append(database.run([i, &order, &worker](Connection& c) {
            QThread* current = QThread::currentThread();
            QThread* expected = nullptr;
            worker.compare_exchange_strong(expected, current);
            EXPECT_EQ(worker.load(), current);
            order.push_back(i);
            // The test expects a freshly migrated database to hold 12 channels, so operation i
            // yields 12 + i.
            return static_cast<int>(*c.selectValue<qint64>("SELECT count(*) FROM channels")) + i;
        }));
    }
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(futures[i].result(), 12 + i);
    database.waitForIdle();
    // The operations ran on a worker, not on the test's thread.
    EXPECT_NE(worker.load(), QThread::currentThread());
    ASSERT_EQ(order.size(), 20u);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(order[i], i);

    // A failing operation fails only its own future.
    auto failing = database.run([](Connection& c) { return c.execute("INSERT INTO nowhere VALUES (1)").rowsAffected; });
    EXPECT_THROW(failing.waitForFinished(), DatabaseError);
    EXPECT_EQ(database.run([](Connection&) { return 5; }).result(), 5);
}

TEST(DatabaseHandle, AFailedLoadIsTriedAgainByTheNextOperation)
{
    test::TestDataDir dir;
    std::atomic<bool> pathKnown{false};
    // The provider has no data directory until pathKnown is set, so each load fails until then.
    SqlBridge bridge([&] { return pathKnown ? std::optional<QString>(dir.path()) : std::nullopt; });
    bridge.registerMigrations(QStringLiteral("sqlite:zelvo.db"), builtinMigrations());
    Database database(bridge);

    const auto messageOf = [](QFuture<void> future) {
        try {
            future.waitForFinished();
        } catch (const DatabaseError& error) {
            return error.message();
        }
        return QString();
    };
    EXPECT_EQ(messageOf(database.run([](Connection&) {})), QStringLiteral("No App config path was found!"));
    // A second operation fails the same way, showing the load is tried again each time instead of
    // being skipped.
    EXPECT_EQ(messageOf(database.run([](Connection&) {})), QStringLiteral("No App config path was found!"));
    pathKnown = true; // the cause is gone: the next operation loads without a restart
    EXPECT_EQ(
        database.run([](Connection& c) { return *c.selectValue<qint64>("SELECT count(*) FROM channels"); }).result(),
        12);
}
