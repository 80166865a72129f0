/*
 * Qt Test UI tests for the calendar. They first check the pure functions that lay out a month grid
 * and pick each day's items, then drive CalendarScreen against a database seeded through
 * UiTestContext. Each test runs with the clock pinned to 10 June 2025 15:00 UTC, installed in init
 * and removed in cleanup, so the screen opens on June 2025 and "today" returns there. The screen
 * tests wait with QTRY_* for data to reach the grid cells, which they look up by date and object
 * name. Modal dialogs are driven from a QTimer whose slot runs inside the dialog's own event loop,
 * because the click that opens the dialog does not return until the dialog closes.
 */
#include "records/Campaigns.h"
#include "records/Tasks.h"
#include "storage/Clock.h"
#include "support/ForcedFailure.h"
#include "support/InstalledClock.h"
#include "support/RecordInputs.h"
#include "support/UiTestContext.h"
#include "ui/calendar/CalendarModel.h"
#include "ui/calendar/CalendarScreen.h"
#include "ui/calendar/MonthGrid.h"
#include "ui/feedback/ReadFailureView.h"
#include "ui/forms/TaskForm.h"
#include "ui/navigation/Router.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "support/UiTestMain.h"

using namespace zelvo;

namespace {

// The pinned moment, shared by init and by the expectations that the screen first shows June 2025.
const QDateTime fixedNow = QDateTime(QDate(2025, 6, 10), QTime(15, 0), QTimeZone::utc());

// Builds a TaskRow in memory, with no database, for the pure item functions. The title copies the
// id so items can be matched by either. A null due or done pointer leaves that field a null
// QString rather than an empty one.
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

using test::newTask;

} // namespace

// Each slot starts from a freshly installed clock, so every test sees the same date whatever the
// real time is.
class CalendarTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls init before every test function and cleanup after it, so the pinned clock
    // never leaks past a test.
    void init() { m_clock.install(fixedNow); }
    void cleanup() { m_clock.remove(); }

    void calendarGridAndItems();
    void calendarScreenShowsWindowsAcrossMonths();
    void aFailedSaveKeepsTheTaskDialogOpenWithWhatWasTyped();
    void aFailedReadShowsItsMessageInPlaceOfTheMonth();

private:
    test::InstalledClock m_clock;
};

// Grids run from Sunday to Saturday and cover whole weeks, so their size is always a multiple of
// seven.
void CalendarTest::calendarGridAndItems()
{
    // February 2026 starts on a Sunday and has 28 days: exactly four weeks.
    QCOMPARE(monthGridDays(QDate(2026, 2, 14)).size(), 28);
    // The grid starts on February 1 itself only because that day is a Sunday, so no days from
    // January are added.
    QCOMPARE(monthGridDays(QDate(2026, 2, 14)).first(), QDate(2026, 2, 1));
    // June 2025: Sunday June 1 … Saturday July 5.
    const QList<QDate> june = monthGridDays(QDate(2025, 6, 1));
    QCOMPARE(june.first(), QDate(2025, 6, 1));
    // June 1 to June 30 ends on a Monday, so the grid is filled out to the following Saturday,
    // July 5. That makes five weeks, or 35 cells.
    QCOMPARE(june.last(), QDate(2025, 7, 5));
    // March 2025 needs six weeks (Feb 23 … Apr 5).
    QCOMPARE(monthGridDays(QDate(2025, 3, 1)).size(), 42);

    // A campaign that crosses the March/April boundary, to check that a window spanning two months
    // shows on every day within it.
    CampaignRow across;
    across.id = QStringLiteral("across");
    across.name = QStringLiteral("Across");
    across.startDate = QStringLiteral("2025-03-28");
    across.endDate = QStringLiteral("2025-04-02");
    // A copy of the campaign with only a start date, which must still appear on that one day. It
    // is counted among April 1's items below.
    CampaignRow oneDay = across;
    oneDay.id = QStringLiteral("one");
    oneDay.endDate.clear();
    oneDay.startDate = QStringLiteral("2025-04-01");
    // Keeps the end date but has no start date.
    CampaignRow undated = across;
    undated.id = QStringLiteral("undated");
    undated.startDate.clear();
    // t2's due date carries a time of day, yet it still lands on April 1. Being done, it is
    // expected after the open task t1.
    QList<TaskRow> tasks{row("t1", "todo", "2025-04-01"), row("t2", "done", "2025-04-01T09:00:00")};
    // Runs from one day before the window to one day after it, so both edges and both outside days
    // are checked.
    for (QDate day = QDate(2025, 3, 27); day <= QDate(2025, 4, 3); day = day.addDays(1)) {
        const QList<CalendarItem> items = calendarItemsForDay(day, {across, oneDay, undated}, {});
        const bool inWindow = day >= QDate(2025, 3, 28) && day <= QDate(2025, 4, 2);
        // Outside the window the day must either have no items or have something other than
        // "across" first.
        QCOMPARE(!items.isEmpty() && items.first().id == u"across", inWindow);
        if (inWindow)
            QCOMPARE(items.first().color, QColor(0x7c, 0x3a, 0xed)); // no product: the default accent
    }
    // On April 1, "across" and "oneDay" both apply, along with t1 and t2. That gives 4 items:
    // campaigns at indexes 0 and 1, and tasks at 2 and 3.
    const QList<CalendarItem> april1 = calendarItemsForDay(QDate(2025, 4, 1), {across, oneDay}, tasks);
    QCOMPARE(april1.size(), 4); // two campaigns first, then the two tasks
    QCOMPARE(april1.at(2).kind, CalendarItem::Kind::Task);
    QVERIFY(april1.at(3).done);
}

// Two campaigns running May 28 to June 2 span the month change. The three tasks give June 1 more
// items than its cell shows, and give May one task of its own.
void CalendarTest::calendarScreenShowsWindowsAcrossMonths()
{
    test::UiTestContext env;
    env.db([](Connection& c) {
        for (const char* name : {"Spring", "Launch"}) {
            Campaign campaign;
            campaign.name = QString::fromLatin1(name);
            campaign.status = QStringLiteral("planned");
            campaign.startDate = QStringLiteral("2025-05-28");
            campaign.endDate = QStringLiteral("2025-06-02");
            create_campaign(c, campaign);
        }
        create_task(c, newTask("Post", "todo", "2025-06-01"));
        create_task(c, newTask("Email", "done", "2025-06-01"));
        create_task(c, newTask("May review", "todo", "2025-05-20"));
        // Same day: the newer task comes first, so "Post" is made the newer one whatever the clock's resolution.
        c.executeScript("UPDATE tasks SET created_at = '2025-01-01T00:00:00.000Z' WHERE title = 'Email'");
        return 0;
    });
    Router router;
    // A fresh Router records the path the screen navigates to, so campaign clicks can be checked
    // without other screens.
    CalendarScreen screen(env.context(), router);
    screen.resize(1200, 900);
    screen.show();
    QCOMPARE(screen.monthTitle()->text(), QStringLiteral("June 2025"));
    // The wait below looks the cell up again on each try, and june1 is then reassigned from it.
    // The checks that follow therefore read the cell after its items have arrived.
    QWidget* june1 = screen.grid()->cellFor(QDate(2025, 6, 1));
    QTRY_VERIFY(screen.grid()->cellFor(QDate(2025, 6, 1))->findChild<QLabel*>(QStringLiteral("moreItems")));
    june1 = screen.grid()->cellFor(QDate(2025, 6, 1));
    // June 1 has 4 items: the two campaigns, "Post" and "Email". The cell shows two campaign
    // buttons and one task button, and the label counts the one left over.
    QCOMPARE(june1->findChild<QLabel*>(QStringLiteral("moreItems"))->text(), QStringLiteral("+1 more"));
    QCOMPARE(june1->findChildren<QPushButton*>(QStringLiteral("calendarCampaign")).size(), 2);
    QCOMPARE(june1->findChildren<QPushButton*>(QStringLiteral("calendarTask")).size(), 1);

    // Going back a month moves the grid to May and reloads its items.
    QTest::mouseClick(screen.previousButton(), Qt::LeftButton);
    QCOMPARE(screen.monthTitle()->text(), QStringLiteral("May 2025"));
    // Each month reads the tasks due on its own grid's days.
    QTRY_COMPARE(
        screen.grid()->cellFor(QDate(2025, 5, 20))->findChildren<QPushButton*>(QStringLiteral("calendarTask")).size(),
        1);
    // May 30 lies inside the May 28 to June 2 window, so both campaigns appear there too.
    QCOMPARE(screen.grid()
                 ->cellFor(QDate(2025, 5, 30))
                 ->findChildren<QPushButton*>(QStringLiteral("calendarCampaign"))
                 .size(),
             2);
    // "Today" returns to the pinned clock's month, not just to the month after May.
    QTest::mouseClick(screen.todayButton(), Qt::LeftButton);
    QCOMPARE(screen.monthTitle()->text(), QStringLiteral("June 2025"));

    // June 2 is the campaigns' last day, so their buttons are still present there.
    QPushButton* campaign =
        screen.grid()->cellFor(QDate(2025, 6, 2))->findChild<QPushButton*>(QStringLiteral("calendarCampaign"));
    QTest::mouseClick(campaign, Qt::LeftButton);
    QTRY_VERIFY(router.path().startsWith(QStringLiteral("/campaigns/")));

    // A task opens the "Edit task" dialog; saving there redraws the calendar, replacing the entry that was clicked.
    QPushButton* post =
        screen.grid()->cellFor(QDate(2025, 6, 1))->findChild<QPushButton*>(QStringLiteral("calendarTask"));
    // "Post" is the one task shown on June 1 because the UPDATE above made it the newer of the
    // two.
    QCOMPARE(post->text(), QStringLiteral("Post"));
    bool edited = false;
    // The click on a task opens a modal dialog and does not return until it closes. This timer is
    // how the dialog gets edited from inside its event loop.
    QTimer watcher;
    connect(&watcher, &QTimer::timeout, &screen, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        // The timer keeps firing after the save, so the flag makes sure the dialog is filled and
        // submitted only once.
        if (!dialog || edited)
            return;
        edited = true;
        QCOMPARE(dialog->objectName(), QStringLiteral("editTaskDialog"));
        auto* form = dialog->findChild<TaskForm*>();
        form->titleInput()->setText(QStringLiteral("Post twice"));
        QTest::mouseClick(form->submitButton(), Qt::LeftButton);
    });
    watcher.start(10);
    QTest::mouseClick(post, Qt::LeftButton);
    QTRY_VERIFY(edited);
    // A successful save closes the dialog. The grid is then checked for the renamed entry.
    QTRY_VERIFY(!QApplication::activeModalWidget());
    QTRY_COMPARE(
        screen.grid()->cellFor(QDate(2025, 6, 1))->findChild<QPushButton*>(QStringLiteral("calendarTask"))->text(),
        QStringLiteral("Post twice"));
}

// The write fails inside the dialog. The dialog must stay open with the typed title and show the
// error, and the stored rows must stay untouched.
void CalendarTest::aFailedSaveKeepsTheTaskDialogOpenWithWhatWasTyped()
{
    test::UiTestContext env;
    env.db([](Connection& c) { return create_task(c, newTask("Post", "todo", "2025-06-12")); });
    // A snapshot of the tasks table taken before any edit, compared at the end to prove that the
    // failed update changed nothing.
    const QStringList stored = test::tableSnapshot(env, "tasks");
    Router router;
    CalendarScreen screen(env.context(), router);
    screen.resize(1200, 900);
    screen.show();
    QTRY_VERIFY(screen.grid()->cellFor(QDate(2025, 6, 12))->findChild<QPushButton*>(QStringLiteral("calendarTask")));
    QPushButton* post =
        screen.grid()->cellFor(QDate(2025, 6, 12))->findChild<QPushButton*>(QStringLiteral("calendarTask"));

    // From here on, UPDATEs on tasks fail while this object lives. Creating the task above was not
    // affected.
    test::ForcedWriteFailure failure(env, "tasks", "UPDATE");
    // The dialog is modal: it is driven from inside its own event loop, first the save, then, once the failure
    // shows, what it kept; then it is closed.
    enum { Typing, Saved, Closed } stage = Typing;
    QString shownError, keptTitle;
    bool stillOpen = false;
    QTimer driver;
    connect(&driver, &QTimer::timeout, &screen, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        // Nothing to do until the dialog is up, and nothing more once it has been closed.
        if (!dialog || stage == Closed)
            return;
        auto* form = dialog->findChild<TaskForm*>();
        if (stage == Typing) {
            // Selecting the title first makes keyClicks replace "Post" instead of appending to it.
            form->titleInput()->selectAll();
            QTest::keyClicks(form->titleInput(), QStringLiteral("Post twice"));
            QTest::mouseClick(form->submitButton(), Qt::LeftButton);
            stage = Saved;
            return;
        }
        auto* error = form->findChild<QLabel*>(QStringLiteral("formError"));
        // The failure may show on a later tick than the click, so the slot waits until the form's
        // error label is visible.
        if (!error->isVisible())
            return;
        shownError = error->text();
        keptTitle = form->titleInput()->text();
        stillOpen = dialog->isVisible();
        stage = Closed;
        // Closing via reject lets the blocked click return, so the assertions below can run.
        dialog->reject();
    });
    driver.start(10);
    QTest::mouseClick(post, Qt::LeftButton);
    QTRY_COMPARE(int(stage), int(Closed));
    QTRY_VERIFY(!QApplication::activeModalWidget());
    // These values were captured inside the slot, while the dialog was still open after the failed
    // save.
    QVERIFY(stillOpen);
    QVERIFY2(shownError.contains(QStringLiteral("forced failure")), qPrintable(shownError));
    QCOMPARE(keptTitle, QStringLiteral("Post twice"));
    QCOMPARE(test::tableSnapshot(env, "tasks"), stored);
}

// A failed read replaces the grid with a failure view. Retrying after the cause is gone brings the
// grid and its items back.
void CalendarTest::aFailedReadShowsItsMessageInPlaceOfTheMonth()
{
    // Manual timers leave the test to advance the screen's timed work itself, which runOutRetries
    // does below.
    test::UiTestContext env(test::UiTestContext::Timers::Manual);
    env.db([](Connection& c) { return create_task(c, newTask("Post", "todo", "2025-06-12")); });
    // Hiding the campaigns table makes the screen's read fail with an SQLite "no such column"
    // error, which the message must carry.
    test::HiddenTable hidden(env, "campaigns");
    Router router;
    CalendarScreen screen(env.context(), router);
    screen.resize(1200, 900);
    screen.show();
    // Before this call the failure view is not expected, so the view's state is only checked after
    // it.
    env.runOutRetries();

    auto* view = screen.findChild<ReadFailureView*>();
    QTRY_VERIFY(view->isShowingFailure());
    // The failure view stands in place of the month, so the grid is hidden while it shows.
    QVERIFY(!screen.grid()->isVisible());
    QVERIFY(view->findChild<QLabel*>(QStringLiteral("readFailureMessage"))->text().contains(u"no such column"));

    // With the table restored, the retry button alone must recover the screen, with no new screen
    // built.
    hidden.remove();
    QTest::mouseClick(view->findChild<QPushButton*>(QStringLiteral("readRetryButton")), Qt::LeftButton);
    QTRY_VERIFY(!view->isShowingFailure());
    QVERIFY(screen.grid()->isVisible());
    QTRY_VERIFY(screen.grid()->cellFor(QDate(2025, 6, 12))->findChild<QPushButton*>(QStringLiteral("calendarTask")));
}

// Supplies the test's main function. The moc include follows because the class declares Q_OBJECT
// in a .cpp file.
ZELVO_UI_TEST(CalendarTest)
#include "CalendarTest.moc"
