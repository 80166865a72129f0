/*
 * Checks the dashboard from its section rules up to the screen. The plain rules
 * (dashboardSections, activeCampaigns, changeText) are tested on hand-made rows. The database
 * reads that fetch only what a section shows are compared row for row with those rules applied to
 * the full lists, across product scopes and row limits. A DashboardScreen on a test context is
 * then checked for its row cap and counts, the metric change text, a failed task tick and a failed
 * task read. Each test runs with the clock that init installs at fixedNow and cleanup removes.
 */
#include "records/Campaigns.h"
#include "records/DashboardCampaigns.h"
#include "records/DashboardTasks.h"
#include "records/Metrics.h"
#include "records/Products.h"
#include "records/Tasks.h"
#include "storage/Clock.h"
#include "support/Accessibility.h"
#include "support/ForcedFailure.h"
#include "support/InstalledClock.h"
#include "support/RecordInputs.h"
#include "support/UiTestContext.h"
#include "ui/dashboard/DashboardScreen.h"
#include "ui/dashboard/DashboardSections.h"
#include "ui/feedback/ReadFailureView.h"
#include "ui/navigation/Router.h"
#include "ui/prefs/UiPreferences.h"
#include "ui/widgets/Card.h"
#include "ui/widgets/MessageBoxes.h"
#include "ui/widgets/StatusBadge.h"
#include "ui/widgets/TaskListView.h"

#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include "support/UiTestMain.h"

using namespace zelvo;

namespace {

// The instant every test runs at; the screen tests' tasks, due on 2025-06-01, are overdue against
// its date.
const QDateTime fixedNow = QDateTime(QDate(2025, 6, 10), QTime(15, 0), QTimeZone::utc());

// Builds a task whose title repeats its id, so ids() names each row; a null due or done argument
// gives an empty QString, which is how an unset date is held here.
TaskRow row(const char* id, const char* status, const char* due, const char* doneDate = nullptr)
{
    TaskRow task;
    task.id = QString::fromLatin1(id);
    task.title = task.id;
    task.status = QString::fromLatin1(status);
    task.priority = QStringLiteral("medium");
    task.dueDate = due ? QString::fromLatin1(due) : QString();
    task.doneDate = doneDate ? QString::fromLatin1(doneDate) : QString();
    return task;
}

// Reduces rows to their ids in order, so one QCOMPARE checks both which rows a section holds and
// their order.
QStringList ids(const QList<TaskRow>& tasks)
{
    QStringList list;
    for (const TaskRow& task : tasks)
        list.append(task.id);
    return list;
}

using test::newTask;

// Builds an active software product with a fixed colour; the only caller passes no companyId, so
// it stays empty.
Product product(const char* name, const QString& companyId = {})
{
    Product p;
    p.name = QString::fromLatin1(name);
    p.type = QStringLiteral("software");
    p.status = QStringLiteral("active");
    p.color = QStringLiteral("#2563eb");
    p.companyId = companyId;
    return p;
}

} // namespace

class DashboardTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { m_clock.install(fixedNow); }
    void cleanup() { m_clock.remove(); }

    void dashboardSectionsFollowTheRules();
    void theSectionsReadMatchTheSectionsOfTheWholeList_data();
    void theSectionsReadMatchTheSectionsOfTheWholeList();
    void theCampaignsReadMatchesTheActiveCampaignsOfTheWholeList();
    void dashboardShowsSixRowsAndTheFullCount();
    void aFailedTickKeepsTheTaskOpenAndSaysWhy();
    void aFailedTaskReadShowsInEachTaskSectionOnly();

private:
    // Installed by init before each test function and removed by cleanup, so code that reads the
    // storage clock sees fixedNow.
    test::InstalledClock m_clock;
};

void DashboardTest::dashboardSectionsFollowTheRules()
{
    // Matches fixedNow's date. The expectations follow from it: in-7 (due 06-17) is upcoming while
    // in-8 (due 06-18) is in no section, and blocked-soon (due 06-13) lands in focus, not
    // upcoming.
    const QDate today(2025, 6, 10);
    const QList<TaskRow> tasks{
        row("blocked-overdue", "blocked", "2025-06-01"),
        row("overdue", "todo", "2025-06-09"),
        row("today", "doing", "2025-06-10"),
        row("blocked-soon", "blocked", "2025-06-13"),
        row("in-7", "todo", "2025-06-17"),
        row("in-8", "todo", "2025-06-18"),
        row("tomorrow", "todo", "2025-06-11"),
        row("done-overdue", "done", "2025-06-01", "2025-06-05T10:00:00.000Z"),
        row("done-late", "done", nullptr, "2025-06-09T10:00:00.000Z"),
        row("done-no-time", "done", nullptr),
        row("undated", "todo", nullptr),
    };
    const DashboardSections sections = dashboardSections(tasks, today);
    QCOMPARE(ids(sections.focus), (QStringList{"blocked-overdue", "overdue", "today", "blocked-soon"}));
    QCOMPARE(ids(sections.upcoming), (QStringList{"in-7", "tomorrow"}));
    QCOMPARE(ids(sections.recent), (QStringList{"done-late", "done-overdue"}));

    // Of an idea, a measuring and a done campaign, only the measuring one counts as active.
    CampaignRow idea, running, finished;
    idea.status = QStringLiteral("idea");
    running.status = QStringLiteral("measuring");
    finished.status = QStringLiteral("done");
    QCOMPARE(activeCampaigns({idea, running, finished}).size(), 1);
    // changeText signs the difference, groups thousands with a comma and keeps a fractional part,
    // so 1250.5 becomes +1,250.5; a zero or absent change gives an empty string.
    QCOMPARE(changeText(3.0), QStringLiteral("+3 vs previous"));
    QCOMPARE(changeText(-3.0), QStringLiteral("-3 vs previous"));
    QCOMPARE(changeText(0.0), QString());
    QCOMPARE(changeText(std::nullopt), QString());
    QCOMPARE(changeText(1250.5), QStringLiteral("+1,250.5 vs previous"));
}

// The dashboard reads only what its sections show; the rows, their order and the counts must be those the rules give
// for the whole task list, with a product and without, past the row limit and across ties. Each section is read in
// parts (the focus group by group, each a range of due dates), so the days move across the fixture's due dates: no
// overdue task at all, only tasks due today before the blocked ones, a day ending in 9 (whose range bound is not a
// date), everything overdue.
void DashboardTest::theSectionsReadMatchTheSectionsOfTheWholeList_data()
{
    QTest::addColumn<QDate>("today");
    QTest::addColumn<int>("rows");
    const struct {
        const char* name;
        QDate today;
    } days[] = {{"nothing overdue", QDate(2025, 5, 29)},
                {"due today first", QDate(2025, 5, 30)},
                {"many overdue", QDate(2025, 6, 10)},
                {"day ending in 9", QDate(2025, 6, 9)},
                {"all overdue", QDate(2025, 6, 30)}};
    for (const auto& day : days) {
        // Each day runs twice: once at the dashboard's row limit and once with 100, more than the
        // 72 fixture tasks, so both the truncation and the full lists are compared.
        QTest::addRow("%s, shown rows", day.name) << day.today << dashboardTaskRows;
        QTest::addRow("%s, every row", day.name) << day.today << 100;
    }
}

void DashboardTest::theSectionsReadMatchTheSectionsOfTheWholeList()
{
    QFETCH(QDate, today);
    QFETCH(int, rows);
    test::UiTestContext env;
    // Fills 72 tasks whose fields cycle with different periods (status 5, due 12, done 4, product
    // 3). The dues include a time on 06-10, the non-date 'soon' and null, the done dates include
    // an empty string and null, and created_at repeats its day every seven tasks, so ties occur.
    env.db([](Connection& c) {
        c.executeScript("INSERT INTO products (id, name) VALUES ('p1', 'One'), ('p2', 'Two')");
        const char* statuses[] = {"todo", "doing", "blocked", "done", "todo"};
        const char* dues[] = {"2025-05-30", "2025-06-09", "2025-06-10", "2025-06-10T23:00", "2025-06-11", "2025-06-17",
                              "2025-06-18", "soon",       nullptr,      "2025-06-09",       "2025-06-19", "2025-06-20"};
        const char* doneAt[] = {"2025-06-08T10:00:00.000Z", "2025-06-09T10:00:00.000Z", "", nullptr};
        for (int i = 0; i < 72; ++i) {
            const char* due = dues[i % 12];
            const char* done = doneAt[i % 4];
            c.execute("INSERT INTO tasks (id, product_id, title, status, due_date, done_date, created_at) "
                      "VALUES (?, ?, ?, ?, ?, ?, ?)",
                      {QStringLiteral("t%1").arg(i, 2, 10, QChar(u'0')),
                       i % 3 ? QStringLiteral("p1") : QStringLiteral("p2"), QStringLiteral("Task %1").arg(i),
                       QString::fromLatin1(statuses[i % 5]), due ? QString::fromLatin1(due) : QString(),
                       done ? QString::fromLatin1(done) : QString(),
                       QStringLiteral("2025-06-0%1T00:00:%2.000Z").arg(1 + i % 7).arg(i, 2, 10, QChar(u'0'))});
        }
        return 0;
    });
    // An empty productId means no product filter; p1 holds two tasks of every three (i%3 nonzero)
    // and p2 the rest.
    for (const QString& productId : {QString(), QStringLiteral("p1"), QStringLiteral("p2")}) {
        TaskFilter filter;
        filter.productId = productId;
        // The reference: every task of the scope, put into sections by the plain rules.
        const DashboardSections whole =
            dashboardSections(env.db([&](Connection& c) { return list_tasks(c, filter); }), today);
        // The read under test, cut to rows per section; its counts must still be the full section
        // sizes.
        const DashboardTaskSections read =
            env.db([&](Connection& c) { return dashboard_task_sections(c, productId, today, rows); });
        QCOMPARE(read.focusCount, int(whole.focus.size()));
        QCOMPARE(read.upcomingCount, int(whole.upcoming.size()));
        QCOMPARE(ids(read.focus), ids(whole.focus.mid(0, rows)));
        QCOMPARE(ids(read.upcoming), ids(whole.upcoming.mid(0, rows)));
        // The whole list's recent section keeps the shown rows only.
        QCOMPARE(ids(read.recent.mid(0, dashboardTaskRows)), ids(whole.recent));
    }
}

// The card's campaigns are read as their first rows and a count; they must be the active ones of the whole list,
// in its order, for every scope and row limit.
void DashboardTest::theCampaignsReadMatchesTheActiveCampaignsOfTheWholeList()
{
    test::UiTestContext env;
    // Thirty campaigns cycle through seven statuses, including a capitalised 'Done' beside 'done'.
    // Every fourth has no product, and created_at days spread by (i*7)%28 so insertion order
    // differs from date order, with ties on the same day broken only by the seconds.
    env.db([](Connection& c) {
        c.executeScript(
            "INSERT INTO products (id, name, color) VALUES ('p1', 'One', '#111111'), ('p2', 'Two', '#222222')");
        const char* statuses[] = {"idea", "planned", "in_progress", "done", "measuring", "published", "Done"};
        for (int i = 0; i < 30; ++i) {
            c.execute("INSERT INTO campaigns (id, product_id, name, status, created_at) VALUES (?, ?, ?, ?, ?)",
                      {QStringLiteral("c%1").arg(i, 2, 10, QChar(u'0')),
                       i % 4 == 3 ? SqlValue{} : SqlValue{i % 2 ? QStringLiteral("p1") : QStringLiteral("p2")},
                       QStringLiteral("Campaign %1").arg(i), QString::fromLatin1(statuses[i % 7]),
                       QStringLiteral("2025-06-%1T00:00:%2.000Z")
                           .arg(1 + (i * 7) % 28, 2, 10, QChar(u'0'))
                           .arg(i, 2, 10, QChar(u'0'))});
        }
        return 0;
    });
    for (const QString& productId : {QString(), QStringLiteral("p1"), QStringLiteral("p2")}) {
        const QList<CampaignRow> active =
            activeCampaigns(env.db([&](Connection& c) { return list_campaigns(c, productId); }));
        // Each scope is checked at the card's row limit and at 100, above the 30 campaigns.
        for (int rows : {dashboardCampaignRows, 100}) {
            const DashboardCampaigns read =
                env.db([&](Connection& c) { return dashboard_campaigns(c, productId, rows); });
            QCOMPARE(read.count, int(active.size()));
            // Joining id, product name and colour checks the product fields carried on each row,
            // not only the order of ids.
            QStringList readIds, wholeIds;
            for (const CampaignRow& campaign : read.first)
                readIds.append(campaign.id + u' ' + campaign.productName + u' ' + campaign.productColor);
            for (const CampaignRow& campaign : active.mid(0, rows))
                wholeIds.append(campaign.id + u' ' + campaign.productName + u' ' + campaign.productColor);
            QCOMPARE(readIds, wholeIds);
        }
    }
}

void DashboardTest::dashboardShowsSixRowsAndTheFullCount()
{
    test::UiTestContext env;
    // Nine overdue tasks, more than the six rows the focus list shows, and two sales entries whose
    // values, 5 then 8, give the +3 change checked below.
    env.db([](Connection& c) {
        for (int i = 0; i < 9; ++i)
            create_task(c, newTask(qPrintable(QStringLiteral("Late %1").arg(i)), "todo", "2025-06-01"));
        Metric entry;
        entry.metricTypeId = QStringLiteral("mt-sales");
        entry.date = QStringLiteral("2025-06-01");
        entry.value = 5;
        create_metric(c, entry);
        entry.date = QStringLiteral("2025-06-02");
        entry.value = 8;
        create_metric(c, entry);
        return 0;
    });
    Router router;
    DashboardScreen screen(env.context(), router);
    screen.resize(1200, 900);
    screen.show();
    QTRY_COMPARE(screen.focusList()->model()->rowCount(), 6);
    // The badge counts every focus task, not only the six shown.
    QCOMPARE(screen.focusCard()->countBadge()->label(), QStringLiteral("9"));
    QTRY_COMPARE(screen.metricTiles().size(), 1);
    QWidget* tile = screen.metricTiles().first();
    QCOMPARE(tile->findChild<QLabel*>(QStringLiteral("metricChange"))->text(), QStringLiteral("+3 vs previous"));
    QTRY_VERIFY(tile->findChild<QWidget*>(QStringLiteral("sparkline"))->isVisible());
    ZELVO_VERIFY_ACCESSIBLE_NAMES(&screen);

    // Following the header's product at once: a product without tasks shows every empty text.
    const Product empty = env.db([](Connection& c) { return create_product(c, product("Quiet")); });
    // The screen follows the preference without any other call; the new product has no tasks, so
    // the list empties and the badge reads 0.
    env.context().preferences().setActiveProductId(empty.id);
    QTRY_COMPARE(screen.focusList()->model()->rowCount(), 0);
    QTRY_VERIFY(screen.focusCard()->findChild<QLabel*>(QStringLiteral("emptyText"))->isVisible());
    QCOMPARE(screen.focusCard()->countBadge()->label(), QStringLiteral("0"));
    // Clears the product selection again.
    env.context().preferences().setActiveProductId(QString());
}

void DashboardTest::aFailedTickKeepsTheTaskOpenAndSaysWhy()
{
    test::UiTestContext env;
    env.db([](Connection& c) { return create_task(c, newTask("Late", "todo", "2025-06-01")); });
    // The tasks table before the tick, compared after the failure to show that nothing was
    // written.
    const QStringList stored = test::tableSnapshot(env, "tasks");
    Router router;
    DashboardScreen screen(env.context(), router);
    screen.resize(1200, 900);
    screen.show();
    QTRY_COMPARE(screen.focusList()->model()->rowCount(), 1);

    // Every UPDATE on tasks fails while this object lives, so the tick's write fails.
    test::ForcedWriteFailure failure(env, "tasks", "UPDATE");
    MessageBoxes::resetSeam();
    // The seam answers the next box with yes instead of waiting for a user.
    MessageBoxes::setNextAnswer(true);
    // Clicks the checkbox of the first row, the one overdue task.
    QTest::mouseClick(screen.focusList()->viewport(), Qt::LeftButton, {}, screen.focusList()->checkboxRect(0).center());
    QTRY_VERIFY2(MessageBoxes::lastText().contains(QStringLiteral("forced failure")),
                 qPrintable(MessageBoxes::lastText()));
    env.settle();
    QCOMPARE(test::tableSnapshot(env, "tasks"), stored);
    // The task is still listed in focus: the failed tick left it open.
    QCOMPARE(screen.focusList()->model()->rowCount(), 1);
    MessageBoxes::resetSeam();
}

void DashboardTest::aFailedTaskReadShowsInEachTaskSectionOnly()
{
    // Manual timers let runOutRetries drive the read retries until none are left, instead of
    // waiting on real time.
    test::UiTestContext env(test::UiTestContext::Timers::Manual);
    env.db([](Connection& c) { return create_task(c, newTask("Late", "todo", "2025-06-01")); });
    // Hiding the tasks table makes every task read fail, while the campaigns and metrics cards
    // stay free of failure.
    test::HiddenTable hidden(env, "tasks");
    Router router;
    DashboardScreen screen(env.context(), router);
    screen.resize(1200, 900);
    screen.show();
    env.runOutRetries();

    const auto failing = [](Card* card) { return card->findChild<ReadFailureView*>()->isShowingFailure(); };
    QTRY_VERIFY(failing(screen.focusCard()));
    QVERIFY(failing(screen.upcomingCard()));
    QVERIFY(failing(screen.recentCard()));
    QVERIFY(!failing(screen.campaignsCard()));
    QVERIFY(!failing(screen.metricsCard()));
    // No empty text claims there is nothing to do.
    QVERIFY(!screen.focusCard()->findChild<QLabel*>(QStringLiteral("emptyText"))->isVisible());

    hidden.remove();
    // A retry on the focus card alone clears the failure in all three task cards, so one retry
    // re-reads every task section.
    QTest::mouseClick(screen.focusCard()->findChild<QPushButton*>(QStringLiteral("readRetryButton")), Qt::LeftButton);
    QTRY_VERIFY(!failing(screen.focusCard()));
    QVERIFY(!failing(screen.upcomingCard()) && !failing(screen.recentCard()));
    QTRY_COMPARE(screen.focusList()->model()->rowCount(), 1);
}

ZELVO_UI_TEST(DashboardTest)
#include "DashboardTest.moc"
