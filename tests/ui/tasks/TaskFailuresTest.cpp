/*
 * Checks that the tasks screen reports failed database writes and reads and loses nothing. The
 * data-driven test runs each entry of flows in turn. It builds a TasksFixture and snapshots the
 * entry's table, then forces that table's writes of the entry's event to fail. It then replays the
 * user's steps through drive, looks for "forced failure" in the form's error line or in the last
 * message box, and runs check. Once the forced failure is out of scope, it compares the table with
 * its snapshot. The read test hides the tasks table until retries run out, expects the failure
 * view with a retry button, then restores the table and retries.
 */
#include "records/Tags.h"
#include "records/Tasks.h"
#include "support/ForcedFailure.h"
#include "support/UiTestContext.h"
#include "ui/feedback/ReadFailureView.h"
#include "ui/forms/TaskForm.h"
#include "ui/panels/TagPicker.h"
#include "ui/tasks/TasksScreen.h"
#include "ui/widgets/MessageBoxes.h"
#include "ui/widgets/StatusBoard.h"
#include "ui/widgets/TaskListView.h"

#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QtTest>

#include "support/UiTestMain.h"

using namespace zelvo;

namespace {

// The tasks screen over a database with one open task, "Existing".
struct TasksFixture {
    // Declared first so it outlives the screen, which C++ destroys before it as the last-declared
    // member.
    test::UiTestContext env;
    Task existing;
    std::unique_ptr<TasksScreen> screen;

    TasksFixture()
    {
        existing = env.db([](Connection& c) {
            Task task;
            task.title = QStringLiteral("Existing");
            task.status = QStringLiteral("todo");
            task.priority = QStringLiteral("medium");
            return create_task(c, task);
        });
        // Built after the task is written, so the list it reads holds that one row.
        screen = std::make_unique<TasksScreen>(env.context());
        screen->resize(1300, 800);
        screen->show();
    }

    void selectExisting()
    {
        // The list fills asynchronously, so this waits for the one row before clicking its centre.
        QTRY_COMPARE(screen->list()->tasks().size(), 1);
        QTest::mouseClick(screen->list()->viewport(), Qt::LeftButton, {}, screen->list()->rowRect(0).center());
        QCOMPARE(screen->paneState(), QStringLiteral("edit"));
    }
};

// Both the new and the edit form are searched by this object name.
QLabel* errorLine(QWidget* form) { return form->findChild<QLabel*>(QStringLiteral("formError")); }

// Where a flow shows its failure: the error line of the pane's form, or a message box.
enum class Shown { NewForm, EditForm, MessageBox };

// One write path of the tasks screen, and where its failure is expected to show.
struct Flow {
    const char* name;
    // table and event pick which write is forced to fail; table is also the one snapshotted and
    // compared afterwards.
    const char* table;
    const char* event;
    Shown shown;
    // Performs the user's steps, queueing any message-box answers before the click that opens the
    // boxes.
    std::function<void(TasksFixture&)> drive;
    // What the user typed or sees after the failure (the stored data is compared for every flow).
    std::function<void(TasksFixture&)> check;
};

// Each entry becomes one data row of the write test, named by its name field.
const Flow flows[] = {
    {"create task in the pane", "tasks", "INSERT", Shown::NewForm,
     [](TasksFixture& f) {
         QTest::mouseClick(f.screen->newTaskButton(), Qt::LeftButton);
         QTest::keyClicks(f.screen->newTaskForm()->titleInput(), QStringLiteral("Draft the plan"));
         QTest::mouseClick(f.screen->newTaskForm()->submitButton(), Qt::LeftButton);
     },
     [](TasksFixture& f) {
         QCOMPARE(f.screen->paneState(), QStringLiteral("new"));
         QCOMPARE(f.screen->newTaskForm()->titleInput()->text(), QStringLiteral("Draft the plan"));
         QVERIFY(f.screen->newTaskForm()->submitButton()->isEnabled()); // it can be tried again
     }},
    {"edit task in the pane", "tasks", "UPDATE", Shown::EditForm,
     [](TasksFixture& f) {
         f.selectExisting();
         QLineEdit* title = f.screen->editTaskForm()->titleInput();
         title->selectAll();
         QTest::keyClicks(title, QStringLiteral("Renamed"));
         QTest::mouseClick(f.screen->editTaskForm()->submitButton(), Qt::LeftButton);
     },
     [](TasksFixture& f) {
         QCOMPARE(f.screen->paneState(), QStringLiteral("edit"));
         QCOMPARE(f.screen->editTaskForm()->titleInput()->text(), QStringLiteral("Renamed"));
     }},
    {"delete task", "tasks", "DELETE", Shown::MessageBox,
     [](TasksFixture& f) {
         f.selectExisting();
         MessageBoxes::setNextAnswer(true); // the confirmation
         MessageBoxes::setNextAnswer(true); // the failure's box
         QTest::mouseClick(f.screen->deleteButton(), Qt::LeftButton);
     },
     [](TasksFixture& f) {
         // After the failed delete the task is still listed and still selected.
         QCOMPARE(f.screen->list()->tasks().size(), 1);
         QCOMPARE(f.screen->paneState(), QStringLiteral("edit"));
     }},
    {"tick done in the list", "tasks", "UPDATE", Shown::MessageBox,
     [](TasksFixture& f) {
         QTRY_COMPARE(f.screen->list()->tasks().size(), 1);
         MessageBoxes::setNextAnswer(true);
         QTest::mouseClick(f.screen->list()->viewport(), Qt::LeftButton, {},
                           f.screen->list()->checkboxRect(0).center());
     },
     [](TasksFixture& f) { QCOMPARE(f.screen->list()->tasks().first().status, QStringLiteral("todo")); }},
    {"move on the board", "tasks", "UPDATE", Shown::MessageBox,
     [](TasksFixture& f) {
         QTest::mouseClick(f.screen->boardButton(), Qt::LeftButton);
         QTRY_COMPARE(f.screen->board()->countIn(0), 1);
         QListView* todo = f.screen->board()->columnList(0);
         todo->setFocus();
         // The card must be current for the Ctrl+Right key move to act on it.
         todo->setCurrentIndex(todo->model()->index(0, 0));
         MessageBoxes::setNextAnswer(true);
         QTest::keyClick(todo, Qt::Key_Right, Qt::ControlModifier);
     },
     [](TasksFixture& f) {
         QCOMPARE(f.screen->board()->countIn(0), 1);
         QCOMPARE(f.screen->board()->countIn(1), 0);
     }},
    {"create tag in the task's tag picker", "tags", "INSERT", Shown::MessageBox,
     [](TasksFixture& f) {
         f.selectExisting();
         TagPicker* tags = f.screen->editTaskForm()->tagPicker();
         QTest::keyClicks(tags->nameInput(), QStringLiteral("Urgent"));
         MessageBoxes::setNextAnswer(true);
         QTest::mouseClick(tags->addButton(), Qt::LeftButton);
     },
     [](TasksFixture& f) {
         TagPicker* tags = f.screen->editTaskForm()->tagPicker();
         QCOMPARE(tags->nameInput()->text(), QStringLiteral("Urgent"));
         // The failed insert leaves no tag chosen while the typed name stays for another try.
         QVERIFY(tags->selectedIds().isEmpty());
         QTRY_VERIFY(tags->addButton()->isEnabled());
     }},
};

} // namespace

class TaskFailuresTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void failedWritesKeepWhatWasTypedAndTheStoredData_data();
    void failedWritesKeepWhatWasTypedAndTheStoredData();
    void aFailedTaskReadShowsItsMessageAndRetryBringsTheListBack();
};

void TaskFailuresTest::failedWritesKeepWhatWasTypedAndTheStoredData_data()
{
    QTest::addColumn<int>("flow");
    // Each row carries only the flow's index; the test looks the Flow up in flows.
    for (int i = 0; i < int(std::size(flows)); ++i)
        QTest::newRow(flows[i].name) << i;
}

void TaskFailuresTest::failedWritesKeepWhatWasTypedAndTheStoredData()
{
    QFETCH(int, flow);
    const Flow& under = flows[flow];
    TasksFixture f;
    // Reset before this row's drive queues answers and before lastText is read.
    MessageBoxes::resetSeam();
    // Taken before the forced failure exists: the stored state the failed write must leave
    // unchanged.
    const QStringList stored = test::tableSnapshot(f.env, under.table);
    {
        // Scoped by the braces, so its destructor runs before the snapshot comparison after the
        // block.
        test::ForcedWriteFailure failure(f.env, under.table, under.event);
        under.drive(f);
        // QCOMPARE and QVERIFY inside the lambda return only from the lambda, so a failure there
        // is caught here to stop the test.
        if (QTest::currentTestFailed())
            return;
        switch (under.shown) {
        case Shown::NewForm:
        case Shown::EditForm: {
            QLabel* error =
                errorLine(under.shown == Shown::NewForm ? f.screen->newTaskForm() : f.screen->editTaskForm());
            // The error shows only after the failed write is handled, hence the retrying check.
            QTRY_VERIFY(error->isVisible());
            QVERIFY2(error->text().contains(QStringLiteral("forced failure")), qPrintable(error->text()));
            break;
        }
        case Shown::MessageBox:
            // Only the latest box's text is checked, so for delete the failure box must follow the
            // confirmation.
            QTRY_VERIFY2(MessageBoxes::lastText().contains(QStringLiteral("forced failure")),
                         qPrintable(MessageBoxes::lastText()));
            break;
        }
        f.env.settle();
        under.check(f);
        if (QTest::currentTestFailed())
            return;
    }
    // Whatever the flow did, the table must equal its snapshot.
    QCOMPARE(test::tableSnapshot(f.env, under.table), stored);
    MessageBoxes::resetSeam();
}

void TaskFailuresTest::aFailedTaskReadShowsItsMessageAndRetryBringsTheListBack()
{
    test::UiTestContext env(test::UiTestContext::Timers::Manual);
    env.db([](Connection& c) {
        Task task;
        task.title = QStringLiteral("Still here");
        task.status = QStringLiteral("todo");
        task.priority = QStringLiteral("medium");
        return create_task(c, task);
    });
    // Hides the tasks table from the screen's reads until remove() below; the expected message is
    // "no such column".
    test::HiddenTable hidden(env, "tasks");
    TasksScreen screen(env.context());
    screen.resize(1300, 800);
    screen.show();
    // The failure view is expected only once every retry has been used up.
    env.runOutRetries();

    ReadFailureView* view = screen.readFailureView();
    QTRY_VERIFY(view->isShowingFailure());
    auto* message = view->findChild<QLabel*>(QStringLiteral("readFailureMessage"));
    QVERIFY(message->isVisible());
    QVERIFY2(message->text().contains(QStringLiteral("no such column")), qPrintable(message->text()));
    auto* retry = view->findChild<QPushButton*>(QStringLiteral("readRetryButton"));
    QVERIFY(retry->isVisible());
    QVERIFY(screen.countLabel()->text().isEmpty()); // not "Loading…" forever

    // The table comes back before the click, so the retried read can bring back the list and the
    // "1 task" count.
    hidden.remove();
    QTest::mouseClick(retry, Qt::LeftButton);
    QTRY_VERIFY(!view->isShowingFailure());
    QTRY_COMPARE(screen.list()->tasks().size(), 1);
    QVERIFY(screen.list()->isVisible());
    QCOMPARE(screen.countLabel()->text(), QStringLiteral("1 task"));
}

ZELVO_UI_TEST(TaskFailuresTest)
#include "TaskFailuresTest.moc"
