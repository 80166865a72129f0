/*
 * Tests the task form and the tasks screen against a real database under a clock that each test
 * starts at fixedNow and that is removed after it. The form test follows completion times:
 * choosing a company clears the product and campaign, saving as done stamps doneDate from the
 * clock, a later edit keeps it, and a move to doing clears it. The screen tests cover filters that
 * start at the active product, board moves that set and clear doneDate, and selecting, creating,
 * ticking and deleting tasks. Data is written and read back through env.db, while the screen is
 * driven by clicks, keys and signals emitted by hand.
 */
#include "records/Tasks.h"
#include "records/Companies.h"
#include "records/Products.h"
#include "storage/Clock.h"
#include "support/Accessibility.h"
#include "support/InstalledClock.h"
#include "support/RecordInputs.h"
#include "support/UiTestContext.h"
#include "ui/forms/TaskForm.h"
#include "ui/panels/TagPicker.h"
#include "ui/prefs/UiPreferences.h"
#include "ui/tasks/TaskFilterColumn.h"
#include "ui/tasks/TasksScreen.h"
#include "ui/widgets/DateField.h"
#include "ui/widgets/MessageBoxes.h"
#include "ui/widgets/RecordSelect.h"
#include "ui/widgets/StatusBoard.h"
#include "ui/widgets/TaskListView.h"

#include <QAbstractItemModelTester>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "support/UiTestMain.h"

using namespace zelvo;

namespace {

// Every doneDate the tests expect is this instant written in UTC ISO form, with milliseconds and a
// trailing Z.
const QDateTime fixedNow = QDateTime(QDate(2025, 6, 10), QTime(15, 0), QTimeZone::utc());

using test::newTask;

// Builds an unsaved Product with a fixed type, status and colour; companyId stays empty unless one
// is given.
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

class TasksTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each test starts with the clock at fixedNow, and tests that need a later time move it
    // through m_clock.
    void init() { m_clock.install(fixedNow); }
    void cleanup() { m_clock.remove(); }

    void taskFormClearsDependentChoicesAndMapsCompletion();
    void tasksScreenFiltersStartAtTheActiveProductAndClear();
    void tasksScreenBoardMovesSetAndClearCompletion();
    void tasksScreenSelectsCreatesAndDeletes();

private:
    test::InstalledClock m_clock;
};

void TasksTest::taskFormClearsDependentChoicesAndMapsCompletion()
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
    // The second field of the initial choice is the product, as the check on productSelect below
    // shows.
    form.startNew({QString(), atlas.id, QString()});
    // Product options load asynchronously, so the test waits for Atlas before reading the value.
    QTRY_VERIFY(form.productSelect()->hasOption(atlas.id));
    QCOMPARE(form.productSelect()->value(), atlas.id);
    // With the title still empty, submit stays disabled.
    QVERIFY(!form.submitButton()->isEnabled());
    // The padding spaces are typed on purpose: the saved title comes back trimmed.
    QTest::keyClicks(form.titleInput(), QStringLiteral("  Launch thread  "));
    QVERIFY(form.submitButton()->isEnabled());

    // Choosing a company clears the product (and the campaign).
    QTRY_VERIFY(form.companySelect()->hasOption(acme.id));
    form.companySelect()->setCurrentIndex(form.companySelect()->findData(acme.id));
    // setCurrentIndex does not emit activated, which Qt sends only on a user choice, so it is
    // emitted here to run the form's reaction.
    Q_EMIT form.companySelect()->activated(form.companySelect()->currentIndex());
    QVERIFY(form.productSelect()->value().isEmpty());
    QVERIFY(form.campaignSelect()->value().isEmpty());

    form.statusSelect()->setCurrentIndex(form.statusSelect()->findData(QStringLiteral("done")));
    QSignalSpy saved(&form, &TaskForm::saved);
    QTest::mouseClick(form.submitButton(), Qt::LeftButton);
    QTRY_COMPARE(saved.count(), 1);
    const Task created = saved.at(0).at(0).value<Task>();
    QCOMPARE(created.title, QStringLiteral("Launch thread"));
    QCOMPARE(created.companyId, acme.id);
    QCOMPARE(created.doneDate, QStringLiteral("2025-06-10T15:00:00.000Z"));
    // Fields left untouched in the form are saved as null strings, not empty ones.
    QVERIFY(created.notes.isNull() && created.link.isNull() && created.dueDate.isNull());

    // Editing a done task a week later without changing its status keeps the completion time.
    m_clock->set(fixedNow.addDays(7));
    form.startEdit(created);
    QVERIFY(form.tagPicker()->parentWidget()->isVisibleTo(&form));
    form.titleInput()->setText(QStringLiteral("Launch thread (final)"));
    QTest::mouseClick(form.submitButton(), Qt::LeftButton);
    QTRY_COMPARE(saved.count(), 2);
    // Read from the database rather than the signal, to check what was stored.
    const auto stored = env.db([id = created.id](Connection& c) { return get_task(c, id); });
    QCOMPARE(stored->title, QStringLiteral("Launch thread (final)"));
    QCOMPARE(stored->doneDate, QStringLiteral("2025-06-10T15:00:00.000Z"));

    // Changing it to doing clears the completion time.
    form.statusSelect()->setCurrentIndex(form.statusSelect()->findData(QStringLiteral("doing")));
    QTest::mouseClick(form.submitButton(), Qt::LeftButton);
    QTRY_COMPARE(saved.count(), 3);
    QVERIFY(env.db([id = created.id](Connection& c) { return get_task(c, id); })->doneDate.isNull());
}

void TasksTest::tasksScreenFiltersStartAtTheActiveProductAndClear()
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
    env.context().preferences().setActiveProductId(atlas.id);
    TasksScreen screen(env.context());
    // Checks the list model's indexes and signals stay consistent for the whole test, reporting
    // failures through QtTest.
    QAbstractItemModelTester tester(screen.list()->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    screen.resize(1300, 800);
    screen.show();
    // Compared without waiting: the product filter already holds the preference's product.
    QCOMPARE(screen.filters()->productSelect()->value(), atlas.id);
    // Two of the three tasks belong to Atlas.
    QTRY_COMPARE(screen.countLabel()->text(), QStringLiteral("2 tasks"));
    ZELVO_VERIFY_ACCESSIBLE_NAMES(&screen);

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
    // Index 0 clears the product; activated is emitted by hand because setCurrentIndex alone does
    // not send it.
    products->setCurrentIndex(0);
    Q_EMIT products->activated(0);
    QTest::mouseClick(screen.filters()->statusButtons().at(4), Qt::LeftButton); // Done
    // None of the three tasks is done.
    QTRY_COMPARE(screen.countLabel()->text(), QStringLiteral("0 tasks"));
    QTRY_VERIFY(screen.findChild<QWidget*>(QStringLiteral("emptyState"))->isVisible());
    QTest::mouseClick(screen.filters()->statusButtons().at(0), Qt::LeftButton); // All
    QTRY_COMPARE(screen.countLabel()->text(), QStringLiteral("3 tasks"));
    // Clears the active product this test set at its start.
    env.context().preferences().setActiveProductId(QString());
}

void TasksTest::tasksScreenBoardMovesSetAndClearCompletion()
{
    test::UiTestContext env;
    const Task task = env.db([](Connection& c) { return create_task(c, newTask("Ship it")); });
    TasksScreen screen(env.context());
    screen.resize(1300, 800);
    screen.show();
    screen.setView(TasksScreen::View::Board);
    QTRY_COMPARE(screen.board()->countIn(0), 1);

    // Emitted directly, so the move skips any drag handling and reaches whatever the screen
    // connects to this signal.
    Q_EMIT screen.board()->moveRequested(task.id, QStringLiteral("done"));
    // Column 3 is the done column; the move also stamps doneDate from the clock.
    QTRY_COMPARE(screen.board()->countIn(3), 1);
    QCOMPARE(env.db([&](Connection& c) { return get_task(c, task.id); })->doneDate,
             QStringLiteral("2025-06-10T15:00:00.000Z"));

    Q_EMIT screen.board()->moveRequested(task.id, QStringLiteral("doing"));
    // Moving to doing puts the card in column 1 and clears doneDate.
    QTRY_COMPARE(screen.board()->countIn(1), 1);
    QVERIFY(env.db([&](Connection& c) { return get_task(c, task.id); })->doneDate.isNull());

    // A minute later, a second move to done stamps 15:01, so doneDate is taken anew on each move
    // into done.
    m_clock->set(fixedNow.addSecs(60));
    Q_EMIT screen.board()->moveRequested(task.id, QStringLiteral("done"));
    QTRY_COMPARE(screen.board()->countIn(3), 1);
    QCOMPARE(env.db([&](Connection& c) { return get_task(c, task.id); })->doneDate,
             QStringLiteral("2025-06-10T15:01:00.000Z"));
}

void TasksTest::tasksScreenSelectsCreatesAndDeletes()
{
    test::UiTestContext env;
    env.db([](Connection& c) { return create_task(c, newTask("Existing")); });
    TasksScreen screen(env.context());
    screen.resize(1300, 800);
    screen.show();
    QTRY_COMPARE(screen.list()->tasks().size(), 1);
    // Nothing is selected yet, so the pane shows its hint.
    QCOMPARE(screen.paneState(), QStringLiteral("hint"));

    QTest::mouseClick(screen.list()->viewport(), Qt::LeftButton, {}, screen.list()->rowRect(0).center());
    QCOMPARE(screen.paneState(), QStringLiteral("edit"));
    QCOMPARE(screen.editTaskForm()->titleInput()->text(), QStringLiteral("Existing"));

    QTest::mouseClick(screen.newTaskButton(), Qt::LeftButton);
    QCOMPARE(screen.paneState(), QStringLiteral("new"));
    // Starting a new task drops the selection.
    QVERIFY(screen.selectedId().isEmpty());
    QTest::keyClicks(screen.newTaskForm()->titleInput(), QStringLiteral("Fresh"));
    // A typed due date counts although the click on the button leaves the focus in the date field.
    screen.newTaskForm()->dueDateField()->setFocus();
    QTest::keyClicks(screen.newTaskForm()->dueDateField(), QStringLiteral("2025-06-20"));
    QTest::mouseClick(screen.newTaskForm()->submitButton(), Qt::LeftButton);
    // After a create, the pane switches to editing the new task.
    QTRY_COMPARE(screen.paneState(), QStringLiteral("edit"));
    QCOMPARE(screen.editTaskForm()->titleInput()->text(), QStringLiteral("Fresh"));
    QTRY_COMPARE(screen.list()->tasks().size(), 2);
    QCOMPARE(screen.paneState(), QStringLiteral("edit"));
    QCOMPARE(env.db([&](Connection& c) { return get_task(c, screen.selectedId()); })->dueDate,
             QStringLiteral("2025-06-20"));

    // Ticking the edited task in the list, then saving the form with another change, keeps it done.
    const int fresh = screen.list()->tasks().value(0).title == u"Fresh" ? 0 : 1;
    QTest::mouseClick(screen.list()->viewport(), Qt::LeftButton, {}, screen.list()->checkboxRect(fresh).center());
    // Ticking the task in the list updates the open edit form's status to done.
    QTRY_COMPARE(screen.editTaskForm()->statusSelect()->currentData().toString(), QStringLiteral("done"));
    screen.editTaskForm()->linkInput()->setText(QStringLiteral("https://example.com/brief"));
    QTest::mouseClick(screen.editTaskForm()->submitButton(), Qt::LeftButton);
    QTRY_COMPARE(env.db([&](Connection& c) { return get_task(c, screen.selectedId()); })->link,
                 QStringLiteral("https://example.com/brief"));
    const Task saved = *env.db([&](Connection& c) { return get_task(c, screen.selectedId()); });
    QCOMPARE(saved.status, QStringLiteral("done"));
    // The stamp from the tick survives the form save that followed it.
    QCOMPARE(saved.doneDate, QStringLiteral("2025-06-10T15:00:00.000Z"));

    // A false answer cancels the delete, so both tasks remain after settling.
    MessageBoxes::setNextAnswer(false);
    QTest::mouseClick(screen.deleteButton(), Qt::LeftButton);
    QCOMPARE(MessageBoxes::lastText(), QStringLiteral("Delete \"Fresh\"?"));
    env.settle();
    QCOMPARE(screen.list()->tasks().size(), 2);
    MessageBoxes::setNextAnswer(true);
    QTest::mouseClick(screen.deleteButton(), Qt::LeftButton);
    QTRY_COMPARE(screen.list()->tasks().size(), 1);
    // Deleting the selected task returns the pane to its hint.
    QCOMPARE(screen.paneState(), QStringLiteral("hint"));
}

ZELVO_UI_TEST(TasksTest)
#include "TasksTest.moc"
