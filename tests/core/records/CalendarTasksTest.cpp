/*
 * Checks the calendar read of tasks due within a day range against the full task list filtered by
 * hand. One database and a fixed clock are set up, and tasks with assorted due texts are created
 * one second apart. Each case compares list_tasks_due_between with expectedFromWholeList for one
 * product filter and one day range. Two final checks pin the exact result for the whole grid and
 * for an inverted range.
 */
#include "records/CalendarTasks.h"
#include "RecordFactories.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace zelvo;
using namespace zelvo::test;

namespace {

// The calendar's read must agree with the whole list filtered the way the grid matches days: the product filter,
// then the due date's first ten characters within the days, in the list's order.
QStringList expectedFromWholeList(Connection& c, const QString& productId, QDate first, QDate last)
{
    TaskFilter filter;
    filter.productId = productId;
    QStringList titlesDue;
    for (const TaskRow& task : list_tasks(c, filter)) {
        // Only the first ten characters count, so "2025-06-07T23:59:00.000Z" becomes 2025-06-07,
        // while "someday", "" and "2025-05" give invalid dates and are skipped.
        const QDate day = QDate::fromString(task.dueDate.left(10), Qt::ISODate);
        if (day.isValid() && day >= first && day <= last)
            titlesDue << task.title;
    }
    return titlesDue;
}

} // namespace

TEST(CalendarTasks, ReadsTheTasksDueOnTheGridsDaysInTheListsOrder)
{
    TestDatabase db;
    FixedClock clock{instant("2025-05-10T08:00:00.000Z")};
    ScopedClock installed{clock};
    Connection& c = db.connection();
    const Product atlas = makeProduct(c, QStringLiteral("Atlas"));
    const Product beacon = makeProduct(c, QStringLiteral("Beacon"));

    const struct {
        const char* title;
        const char* due;
        const QString* product;
    } tasks[] = {
        {"first day", "2025-04-27", &atlas.id},
        {"day before the first", "2025-04-26", &atlas.id},
        {"last day with a time", "2025-06-07T23:59:00.000Z", &beacon.id},
        {"day after the last", "2025-06-08", nullptr},
        {"mid month, no product", "2025-05-15", nullptr},
        {"mid month, created later", "2025-05-15", &atlas.id},
        {"not a date", "someday", nullptr},
        {"undated", "", &atlas.id},
        {"short text inside the range", "2025-05", nullptr},
    };
    for (const auto& task : tasks) {
        // Each task gets its own creation instant, so tasks on the same due date have a definite
        // order; the two 2025-05-15 tasks show it.
        clock.advanceMs(1000);
        makeTask(
            c, {QString::fromUtf8(task.title), QString::fromUtf8(task.due), task.product ? *task.product : QString()});
    }

    const QDate gridFirst(2025, 4, 27);
    const QDate gridLast(2025, 6, 7);
    const struct {
        const char* what;
        QString productId;
        QDate first;
        QDate last;
    } cases[] = {
        {"every product, a whole grid", {}, gridFirst, gridLast},
        {"one product", atlas.id, gridFirst, gridLast},
        {"another product", beacon.id, gridFirst, gridLast},
        {"one day", {}, QDate(2025, 5, 15), QDate(2025, 5, 15)},
        {"the last day alone, due with a time", {}, gridLast, gridLast},
        {"no task in range", {}, QDate(2030, 1, 1), QDate(2030, 2, 1)},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        EXPECT_EQ(titles(list_tasks_due_between(c, test.productId, test.first, test.last)),
                  expectedFromWholeList(c, test.productId, test.first, test.last));
    }
    // The whole grid, 2025-04-27 to 2025-06-07, takes both edge days but not the 26th or the 8th;
    // of the two 2025-05-15 tasks, the one created later is listed first.
    EXPECT_EQ(titles(list_tasks_due_between(c, {}, gridFirst, gridLast)),
              (QStringList{"first day", "mid month, created later", "mid month, no product", "last day with a time"}));
    EXPECT_TRUE(list_tasks_due_between(c, {}, gridLast, gridFirst).isEmpty()) << "an empty range reads nothing";
}
