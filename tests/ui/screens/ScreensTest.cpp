/*
 * Drives the dashboard, task form, tasks screen and calendar as real widgets over a test database,
 * with time pinned at 15:00 UTC on 10 June 2025. Before each test, init installs a FixedClock
 * through a ScopedClock, and cleanup removes both afterwards. Completion times the screens store
 * therefore equal that instant unless a test moves the clock with set(). Each test seeds rows
 * through UiTestContext::db, builds a screen on env.context(), shows it and waits with QTRY_* for
 * data that arrives asynchronously. The helpers fix priority, type, status and colour so that only
 * the fields under test vary.
 */
#include "records/Campaigns.h"
#include "records/Companies.h"
#include "records/Metrics.h"
#include "records/Products.h"
#include "records/Tags.h"
#include "records/Tasks.h"
#include "storage/Clock.h"
#include "support/UiTestContext.h"
#include "ui/calendar/CalendarModel.h"
#include "ui/calendar/CalendarScreen.h"
#include "ui/calendar/MonthGrid.h"
#include "ui/dashboard/DashboardScreen.h"
#include "ui/dashboard/DashboardSections.h"
#include "ui/forms/TaskForm.h"
#include "ui/prefs/UiPreferences.h"
#include "ui/shell/Router.h"
#include "ui/tasks/TaskFilterColumn.h"
#include "ui/tasks/TasksScreen.h"
#include "ui/widgets/Card.h"
#include "ui/widgets/DateField.h"
#include "ui/widgets/MessageBoxes.h"
#include "ui/widgets/RecordSelect.h"
#include "ui/widgets/StatusBadge.h"
#include "ui/widgets/StatusBoard.h"
#include "ui/widgets/TagPicker.h"
#include "ui/widgets/TaskListView.h"

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QtTest>

using namespace zelvo;

namespace {

// Completion stamps taken from this instant serialise as 2025-06-10T15:00:00.000Z, the text the
// tests compare against.
const QDateTime fixedNow = QDateTime(QDate(2025, 6, 10), QTime(15, 0), QTimeZone::utc());

// The title equals the id, so ids() reads sections back by id. A null due or doneDate pointer
// leaves that field a null QString rather than empty text.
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

QStringList ids(const QList<TaskRow>& tasks)
{
    QStringList list;
    for (const TaskRow& task : tasks)
        list.append(task.id);
    return list;
}

// Builds an unsaved Task for create_task; a null due leaves dueDate null.
Task newTask(const char* title, const char* status = "todo", const char* due = nullptr)
{
    Task task;
    task.title = QString::fromLatin1(title);
    task.status = QString::fromLatin1(status);
    task.priority = QStringLiteral("medium");
    task.dueDate = due ? QString::fromLatin1(due) : QString();
    return task;
}

// With the default null companyId, the product has no company.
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

class ScreensTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        // The clock is created before the ScopedClock that takes a reference to it.
        m_clock = std::make_unique<FixedClock>(fixedNow);
        m_installed = std::make_unique<ScopedClock>(*m_clock);
    }
    void cleanup()
    {
        // The ScopedClock is removed before the clock it refers to is destroyed.
        m_installed.reset();
        m_clock.reset();
    }

    void dashboardSectionsFollowTheRules();
    void dashboardShowsSixRowsAndTheFullCount();
    void taskFormClearsDependentChoicesAndMapsCompletion();
    void tasksScreenFiltersStartAtTheActiveProductAndClear();
    void tasksScreenBoardMovesSetAndClearCompletion();
    void tasksScreenSelectsCreatesAndDeletes();
    void calendarGridAndItems();
    void calendarScreenShowsWindowsAcrossMonths();

private:
    // Kept here so tests can move time with set() after init has installed it.
    std::unique_ptr<FixedClock> m_clock;
    std::unique_ptr<ScopedClock> m_installed;
};

void ScreensTest::dashboardSectionsFollowTheRules()
{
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
    // Expected sections relative to 10 June. Focus holds overdue and due-today tasks plus the
    // blocked task due on the 13th. Upcoming holds in-7 and tomorrow in input order but not in-8,
    // 8 days out. Recent holds done tasks with a doneDate, newest first. done-no-time and undated
    // appear in no section.
    const DashboardSections sections = dashboardSections(tasks, today);
    QCOMPARE(ids(sections.focus), (QStringList{"blocked-overdue", "overdue", "today", "blocked-soon"}));
    QCOMPARE(ids(sections.upcoming), (QStringList{"in-7", "tomorrow"}));
    QCOMPARE(ids(sections.recent), (QStringList{"done-late", "done-overdue"}));

    CampaignRow idea, running, finished;
    idea.status = QStringLiteral("idea");
    running.status = QStringLiteral("measuring");
    finished.status = QStringLiteral("done");
    // Of idea, measuring and done, only the measuring campaign counts as active.
    QCOMPARE(activeCampaigns({idea, running, finished}).size(), 1);
    QCOMPARE(changeText(3.0), QStringLiteral("+3 vs previous"));
    QCOMPARE(changeText(-3.0), QStringLiteral("-3 vs previous"));
    QCOMPARE(changeText(0.0), QString());
    QCOMPARE(changeText(std::nullopt), QString());
    // changeText signs the value and groups thousands with commas, and it gives empty text for
    // zero or for no value.
    QCOMPARE(changeText(1250.5), QStringLiteral("+1,250.5 vs previous"));
}

void ScreensTest::dashboardShowsSixRowsAndTheFullCount()
{
    test::UiTestContext env;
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
    QCOMPARE(screen.focusCard()->countBadge()->label(), QStringLiteral("9"));
    QTRY_COMPARE(screen.metricTiles().size(), 1);
    QWidget* tile = screen.metricTiles().first();
    QCOMPARE(tile->findChild<QLabel*>(QStringLiteral("metricChange"))->text(), QStringLiteral("+3 vs previous"));
    QTRY_VERIFY(tile->findChild<QWidget*>(QStringLiteral("sparkline"))->isVisible());

    // Following the header's product at once: a product without tasks shows every empty text.
    const Product empty = env.db([](Connection& c) { return create_product(c, product("Quiet")); });
    // Changing the active product in preferences alone refreshes the open dashboard, with no
    // rebuild of the screen.
    env.context().preferences().setActiveProductId(empty.id);
    QTRY_COMPARE(screen.focusList()->model()->rowCount(), 0);
    QTRY_VERIFY(screen.focusCard()->findChild<QLabel*>(QStringLiteral("emptyText"))->isVisible());
    QCOMPARE(screen.focusCard()->countBadge()->label(), QStringLiteral("0"));
    env.context().preferences().setActiveProductId(QString());
}

void ScreensTest::taskFormClearsDependentChoicesAndMapsCompletion()
{
    test::UiTestContext env;
    const Company acme = env.db([](Connection& c) {
        Company company;
        company.name = QStringLiteral("Acme");
        company.color = QStringLiteral("#7c3aed");
        company.reportingCurrency = QStringLiteral("USD");
        return create_company(c, company);
    });
    const Product atlas = env.db([&](Connection& c) { return create_product(c, product("Atlas", acme.id)); });

    TaskForm form(env.context(), TaskForm::Layout::Dialog);
    form.show();
    // Only the product is preset, so once its options load the product select shows Atlas.
    form.startNew({QString(), atlas.id, QString()});
    QTRY_VERIFY(form.productSelect()->hasOption(atlas.id));
    QCOMPARE(form.productSelect()->value(), atlas.id);
    // Submit stays disabled until the title has text. The spaces typed around it are trimmed on
    // save, as the created title shows.
    QVERIFY(!form.submitButton()->isEnabled());
    QTest::keyClicks(form.titleInput(), QStringLiteral("  Launch thread  "));
    QVERIFY(form.submitButton()->isEnabled());

    // Choosing a company clears the product (and the campaign).
    QTRY_VERIFY(form.companySelect()->hasOption(acme.id));
    // Qt emits activated only for a user's choice, not for setCurrentIndex, so the test emits it
    // to run the form's handler.
    form.companySelect()->setCurrentIndex(form.companySelect()->findData(acme.id));
    Q_EMIT form.companySelect()->activated(form.companySelect()->currentIndex());
    QVERIFY(form.productSelect()->value().isEmpty());
    QVERIFY(form.campaignSelect()->value().isEmpty());

    form.statusSelect()->setCurrentIndex(form.statusSelect()->findData(QStringLiteral("done")));
    QSignalSpy saved(&form, &TaskForm::saved);
    QTest::mouseClick(form.submitButton(), Qt::LeftButton);
    QTRY_COMPARE(saved.count(), 1);
    // The saved signal carries the Task. With status done and the fixed clock its doneDate is the
    // 15:00 stamp, and optional fields left untouched come back null rather than empty.
    const Task created = saved.at(0).at(0).value<Task>();
    QCOMPARE(created.title, QStringLiteral("Launch thread"));
    QCOMPARE(created.companyId, acme.id);
    QCOMPARE(created.doneDate, QStringLiteral("2025-06-10T15:00:00.000Z"));
    QVERIFY(created.notes.isNull() && created.link.isNull() && created.dueDate.isNull());

    // Editing a done task a week later without changing its status keeps the completion time.
    m_clock->set(fixedNow.addDays(7));
    form.startEdit(created);
    QVERIFY(form.tagPicker()->parentWidget()->isVisibleTo(&form));
    form.titleInput()->setText(QStringLiteral("Launch thread (final)"));
    QTest::mouseClick(form.submitButton(), Qt::LeftButton);
    QTRY_COMPARE(saved.count(), 2);
    // Reads the stored row rather than the signal, to check what was actually written.
    const auto stored = env.db([id = created.id](Connection& c) { return get_task(c, id); });
    QCOMPARE(stored->title, QStringLiteral("Launch thread (final)"));
    QCOMPARE(stored->doneDate, QStringLiteral("2025-06-10T15:00:00.000Z"));

    // Changing it to doing clears the completion time.
    form.statusSelect()->setCurrentIndex(form.statusSelect()->findData(QStringLiteral("doing")));
    QTest::mouseClick(form.submitButton(), Qt::LeftButton);
    QTRY_COMPARE(saved.count(), 3);
    QVERIFY(env.db([id = created.id](Connection& c) { return get_task(c, id); })->doneDate.isNull());
}

void ScreensTest::tasksScreenFiltersStartAtTheActiveProductAndClear()
{
    test::UiTestContext env;
    const Product atlas = env.db([](Connection& c) { return create_product(c, product("Atlas")); });
    const Product beacon = env.db([](Connection& c) { return create_product(c, product("Beacon")); });
    env.db([&](Connection& c) {
        Task a = newTask("Atlas blocked", "blocked");
        a.productId = atlas.id;
        create_task(c, a);
        Task b = newTask("Atlas todo");
        b.productId = atlas.id;
        create_task(c, b);
        Task d = newTask("Beacon todo");
        d.productId = beacon.id;
        create_task(c, d);
        return 0;
    });
    // Set before the screen is built, so the product filter starts at Atlas and only Atlas's two
    // tasks count.
    env.context().preferences().setActiveProductId(atlas.id);
    TasksScreen screen(env.context());
    screen.resize(1300, 800);
    screen.show();
    QCOMPARE(screen.filters()->productSelect()->value(), atlas.id);
    QTRY_COMPARE(screen.countLabel()->text(), QStringLiteral("2 tasks"));

    QTest::mouseClick(screen.filters()->statusButtons().at(3), Qt::LeftButton); // Blocked
    QTRY_COMPARE(screen.countLabel()->text(), QStringLiteral("1 task"));
    QCOMPARE(screen.list()->tasks().first().title, QStringLiteral("Atlas blocked"));

    // The board shows every status whatever the status filter.
    QTest::mouseClick(screen.boardButton(), Qt::LeftButton);
    QTRY_COMPARE(screen.countLabel()->text(), QStringLiteral("2 tasks"));
    QCOMPARE(screen.board()->countIn(0) + screen.board()->countIn(2), 2);
    QTest::mouseClick(screen.listButton(), Qt::LeftButton);
    QTRY_COMPARE(screen.countLabel()->text(), QStringLiteral("1 task"));

    // Clearing the product shows every product's tasks; a status with none gives the empty text.
    RecordSelect* products = screen.filters()->productSelect();
    // Index 0 clears the product; activated is emitted by hand, as in the form test.
    products->setCurrentIndex(0);
    Q_EMIT products->activated(0);
    QTest::mouseClick(screen.filters()->statusButtons().at(4), Qt::LeftButton); // Done
    QTRY_COMPARE(screen.countLabel()->text(), QStringLiteral("0 tasks"));
    QTRY_VERIFY(screen.findChild<QWidget*>(QStringLiteral("emptyState"))->isVisible());
    QTest::mouseClick(screen.filters()->statusButtons().at(0), Qt::LeftButton); // All
    // With every status and no product, the list counts three tasks across both products.
    QTRY_COMPARE(screen.countLabel()->text(), QStringLiteral("3 tasks"));
    env.context().preferences().setActiveProductId(QString());
}

void ScreensTest::tasksScreenBoardMovesSetAndClearCompletion()
{
    test::UiTestContext env;
    const Task task = env.db([](Connection& c) { return create_task(c, newTask("Ship it")); });
    TasksScreen screen(env.context());
    screen.resize(1300, 800);
    screen.show();
    screen.setView(TasksScreen::View::Board);
    QTRY_COMPARE(screen.board()->countIn(0), 1);

    Q_EMIT screen.board()->moveRequested(task.id, QStringLiteral("done"));
    QTRY_COMPARE(screen.board()->countIn(3), 1);
    QCOMPARE(env.db([&](Connection& c) { return get_task(c, task.id); })->doneDate,
             QStringLiteral("2025-06-10T15:00:00.000Z"));

    Q_EMIT screen.board()->moveRequested(task.id, QStringLiteral("doing"));
    QTRY_COMPARE(screen.board()->countIn(1), 1);
    QVERIFY(env.db([&](Connection& c) { return get_task(c, task.id); })->doneDate.isNull());

    // A minute later, moving back to done stamps 15:01, because moving to doing cleared the
    // earlier 15:00.
    m_clock->set(fixedNow.addSecs(60));
    Q_EMIT screen.board()->moveRequested(task.id, QStringLiteral("done"));
    QTRY_COMPARE(screen.board()->countIn(3), 1);
    QCOMPARE(env.db([&](Connection& c) { return get_task(c, task.id); })->doneDate,
             QStringLiteral("2025-06-10T15:01:00.000Z"));
}

void ScreensTest::tasksScreenSelectsCreatesAndDeletes()
{
    test::UiTestContext env;
    env.db([](Connection& c) { return create_task(c, newTask("Existing")); });
    TasksScreen screen(env.context());
    screen.resize(1300, 800);
    screen.show();
    QTRY_COMPARE(screen.list()->tasks().size(), 1);
    // With nothing selected, the side pane shows its hint; clicking row 0 switches it to editing
    // that task.
    QCOMPARE(screen.paneState(), QStringLiteral("hint"));

    QTest::mouseClick(screen.list()->viewport(), Qt::LeftButton, {}, screen.list()->rowRect(0).center());
    QCOMPARE(screen.paneState(), QStringLiteral("edit"));
    QCOMPARE(screen.editTaskForm()->titleInput()->text(), QStringLiteral("Existing"));

    QTest::mouseClick(screen.newTaskButton(), Qt::LeftButton);
    // The new-task pane clears the selection. After saving, the pane edits the created task, which
    // becomes the selection.
    QCOMPARE(screen.paneState(), QStringLiteral("new"));
    QVERIFY(screen.selectedId().isEmpty());
    QTest::keyClicks(screen.newTaskForm()->titleInput(), QStringLiteral("Fresh"));
    // A typed due date counts although the click on the button leaves the focus in the date field.
    screen.newTaskForm()->dueDateField()->setFocus();
    QTest::keyClicks(screen.newTaskForm()->dueDateField(), QStringLiteral("2025-06-20"));
    QTest::mouseClick(screen.newTaskForm()->submitButton(), Qt::LeftButton);
    QTRY_COMPARE(screen.paneState(), QStringLiteral("edit"));
    QCOMPARE(screen.editTaskForm()->titleInput()->text(), QStringLiteral("Fresh"));
    QTRY_COMPARE(screen.list()->tasks().size(), 2);
    QCOMPARE(screen.paneState(), QStringLiteral("edit"));
    // The due date typed while the date field still held focus was stored.
    QCOMPARE(env.db([&](Connection& c) { return get_task(c, screen.selectedId()); })->dueDate,
             QStringLiteral("2025-06-20"));

    // Ticking the edited task in the list, then saving the form with another change, keeps it done.
    const int fresh = screen.list()->tasks().value(0).title == u"Fresh" ? 0 : 1;
    // The row holding Fresh was looked up rather than assumed. Ticking its checkbox marks it done,
    // and the open edit form follows.
    QTest::mouseClick(screen.list()->viewport(), Qt::LeftButton, {}, screen.list()->checkboxRect(fresh).center());
    QTRY_COMPARE(screen.editTaskForm()->statusSelect()->currentData().toString(), QStringLiteral("done"));
    screen.editTaskForm()->linkInput()->setText(QStringLiteral("https://example.com/brief"));
    // Saving the form with a new link keeps the done status set from the list, with the 15:00
    // stamp from the tick.
    QTest::mouseClick(screen.editTaskForm()->submitButton(), Qt::LeftButton);
    QTRY_COMPARE(env.db([&](Connection& c) { return get_task(c, screen.selectedId()); })->link,
                 QStringLiteral("https://example.com/brief"));
    const Task saved = *env.db([&](Connection& c) { return get_task(c, screen.selectedId()); });
    QCOMPARE(saved.status, QStringLiteral("done"));
    QCOMPARE(saved.doneDate, QStringLiteral("2025-06-10T15:00:00.000Z"));

    // The next confirmation answers no. The prompt names the task's title, and after a 200 ms wait
    // both tasks remain.
    MessageBoxes::setNextAnswer(false);
    QTest::mouseClick(screen.deleteButton(), Qt::LeftButton);
    QCOMPARE(MessageBoxes::lastText(), QStringLiteral("Delete \"Fresh\"?"));
    QTest::qWait(200);
    QCOMPARE(screen.list()->tasks().size(), 2);
    // Answering yes deletes the selected task, and the pane returns to its hint.
    MessageBoxes::setNextAnswer(true);
    QTest::mouseClick(screen.deleteButton(), Qt::LeftButton);
    QTRY_COMPARE(screen.list()->tasks().size(), 1);
    QCOMPARE(screen.paneState(), QStringLiteral("hint"));
}

void ScreensTest::calendarGridAndItems()
{
    // February 2026 starts on a Sunday and has 28 days: exactly four weeks.
    QCOMPARE(monthGridDays(QDate(2026, 2, 14)).size(), 28);
    QCOMPARE(monthGridDays(QDate(2026, 2, 14)).first(), QDate(2026, 2, 1));
    // June 2025: Sunday June 1 … Saturday July 5.
    const QList<QDate> june = monthGridDays(QDate(2025, 6, 1));
    QCOMPARE(june.first(), QDate(2025, 6, 1));
    QCOMPARE(june.last(), QDate(2025, 7, 5));
    // March 2025 needs six weeks (Feb 23 … Apr 5).
    QCOMPARE(monthGridDays(QDate(2025, 3, 1)).size(), 42);

    // One campaign spans the March–April month edge, one has only a start date, and one has no
    // start date.
    CampaignRow across;
    across.id = QStringLiteral("across");
    across.name = QStringLiteral("Across");
    across.startDate = QStringLiteral("2025-03-28");
    across.endDate = QStringLiteral("2025-04-02");
    CampaignRow oneDay = across;
    oneDay.id = QStringLiteral("one");
    oneDay.endDate.clear();
    oneDay.startDate = QStringLiteral("2025-04-01");
    CampaignRow undated = across;
    undated.id = QStringLiteral("undated");
    undated.startDate.clear();
    QList<TaskRow> tasks{row("t1", "todo", "2025-04-01"), row("t2", "done", "2025-04-01T09:00:00")};
    // Across comes first on each day from 28 March to 2 April and is absent on 27 March and 3
    // April.
    for (QDate day = QDate(2025, 3, 27); day <= QDate(2025, 4, 3); day = day.addDays(1)) {
        const QList<CalendarItem> items = calendarItemsForDay(day, {across, oneDay, undated}, {});
        const bool inWindow = day >= QDate(2025, 3, 28) && day <= QDate(2025, 4, 2);
        QCOMPARE(!items.isEmpty() && items.first().id == u"across", inWindow);
        if (inWindow)
            QCOMPARE(items.first().color, QColor(0x7c, 0x3a, 0xed)); // no product: the default accent
    }
    // The task due 2025-04-01T09:00:00 still falls on 1 April, and the done task's item carries
    // done.
    const QList<CalendarItem> april1 = calendarItemsForDay(QDate(2025, 4, 1), {across, oneDay}, tasks);
    QCOMPARE(april1.size(), 4); // two campaigns first, then the two tasks
    QCOMPARE(april1.at(2).kind, CalendarItem::Kind::Task);
    QVERIFY(april1.at(3).done);
}

void ScreensTest::calendarScreenShowsWindowsAcrossMonths()
{
    test::UiTestContext env;
    env.db([](Connection& c) {
        // Two campaigns spanning 28 May to 2 June and two tasks due 1 June give that day four
        // entries.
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
        return 0;
    });
    Router router;
    CalendarScreen screen(env.context(), router);
    screen.resize(1200, 900);
    screen.show();
    QCOMPARE(screen.monthTitle()->text(), QStringLiteral("June 2025"));
    QWidget* june1 = screen.grid()->cellFor(QDate(2025, 6, 1));
    // Cells fill after loading, so the test waits. The pointer is then fetched again, because the
    // grid may rebuild its cells when data arrives.
    QTRY_VERIFY(screen.grid()->cellFor(QDate(2025, 6, 1))->findChild<QLabel*>(QStringLiteral("moreItems")));
    june1 = screen.grid()->cellFor(QDate(2025, 6, 1));
    // 1 June shows both campaigns and one task, and the fourth entry is counted as "+1 more".
    QCOMPARE(june1->findChild<QLabel*>(QStringLiteral("moreItems"))->text(), QStringLiteral("+1 more"));
    QCOMPARE(june1->findChildren<QPushButton*>(QStringLiteral("calendarCampaign")).size(), 2);
    QCOMPARE(june1->findChildren<QPushButton*>(QStringLiteral("calendarTask")).size(), 1);

    // The previous month shows both campaigns on 30 May, and Today returns the grid to June.
    QTest::mouseClick(screen.previousButton(), Qt::LeftButton);
    QCOMPARE(screen.monthTitle()->text(), QStringLiteral("May 2025"));
    QCOMPARE(screen.grid()
                 ->cellFor(QDate(2025, 5, 30))
                 ->findChildren<QPushButton*>(QStringLiteral("calendarCampaign"))
                 .size(),
             2);
    QTest::mouseClick(screen.todayButton(), Qt::LeftButton);
    QCOMPARE(screen.monthTitle()->text(), QStringLiteral("June 2025"));

    QPushButton* campaign =
        screen.grid()->cellFor(QDate(2025, 6, 2))->findChild<QPushButton*>(QStringLiteral("calendarCampaign"));
    QTest::mouseClick(campaign, Qt::LeftButton);
    // Clicking a campaign routes to its page under /campaigns/.
    QTRY_VERIFY(router.path().startsWith(QStringLiteral("/campaigns/")));

    // A task opens the "Edit task" dialog; saving there redraws the calendar, replacing the entry that was clicked.
    QPushButton* post =
        screen.grid()->cellFor(QDate(2025, 6, 1))->findChild<QPushButton*>(QStringLiteral("calendarTask"));
    QCOMPARE(post->text(), QStringLiteral("Post"));
    // The dialog is handled from a 10 ms timer started before the click, which keeps running while
    // the modal dialog is open. On the first tick that finds a modal dialog it renames the task
    // and submits; edited stops it from acting twice.
    bool edited = false;
    QTimer watcher;
    connect(&watcher, &QTimer::timeout, &screen, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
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
    // The dialog closes after saving, and the cell's task button then shows the new title.
    QTRY_VERIFY(!QApplication::activeModalWidget());
    QTRY_COMPARE(
        screen.grid()->cellFor(QDate(2025, 6, 1))->findChild<QPushButton*>(QStringLiteral("calendarTask"))->text(),
        QStringLiteral("Post twice"));
}

QTEST_MAIN(ScreensTest)
#include "ScreensTest.moc"
