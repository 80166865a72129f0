#include "records/Tasks.h"
#include "storage/Clock.h"
#include "storage/Transaction.h"
#include "support/InstalledClock.h"
#include "support/MouseEvents.h"
#include "support/UiTestContext.h"
#include "ui/forms/TaskForm.h"
#include "ui/tasks/TaskFilterColumn.h"
#include "ui/tasks/TasksScreen.h"
#include "ui/widgets/StatusBoard.h"
#include "ui/widgets/TaskListView.h"

#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScrollBar>
#include <QtTest>

#include "support/UiTestMain.h"

using namespace zelvo;

namespace {

const QDateTime fixedNow = QDateTime(QDate(2025, 6, 10), QTime(15, 0), QTimeZone::utc());

// "Task 000", "Task 001", …, due on consecutive days, so the list's order is their number's.
QString titleOf(int i) { return QStringLiteral("Task %1").arg(i, 3, 10, QLatin1Char('0')); }

// Writes `count` tasks in one transaction; statusOf gives each one's status.
void createTasks(test::UiTestContext& env, int count, const std::function<QString(int)>& statusOf)
{
    env.db([count, statusOf](Connection& c) {
        Transaction transaction(c);
        for (int i = 0; i < count; ++i) {
            Task task;
            task.title = titleOf(i);
            task.status = statusOf(i);
            task.priority = QStringLiteral("medium");
            task.dueDate = QDate(2025, 1, 1).addDays(i).toString(Qt::ISODate);
            create_task(c, task);
        }
        transaction.commit();
        return count;
    });
}

QString todo(int) { return QStringLiteral("todo"); }

void scrollToEnd(QAbstractItemView* view)
{
    QScrollBar* bar = view->verticalScrollBar();
    bar->setValue(bar->maximum());
}

} // namespace

// The tasks screen reads the first rows of a long list and more as the user scrolls; the counts cover every task.
class TaskWindowsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { m_clock.install(fixedNow); }
    void cleanup() { m_clock.remove(); }

    void listShowsTheFirstRowsTheFullCountAndReadsMoreAtItsEnd();
    void aNewTaskOutsideTheRowsReadStaysSelectedUntilFilteredOut();
    void boardColumnsShowTheirTotalsAndReadMoreCardsAtTheirEnd();

private:
    test::InstalledClock m_clock;
};

void TaskWindowsTest::listShowsTheFirstRowsTheFullCountAndReadsMoreAtItsEnd()
{
    test::UiTestContext env;
    createTasks(env, 250, todo);
    TasksScreen screen(env.context());
    screen.resize(1300, 800);
    screen.show();
    QTRY_COMPARE(screen.countLabel()->text(), QStringLiteral("250 tasks"));
    QTRY_COMPARE(screen.list()->tasks().size(), 100);
    env.settle();
    QCOMPARE(screen.list()->tasks().size(), 100); // nothing more until the user scrolls
    QCOMPARE(screen.list()->tasks().first().title, titleOf(0));
    QCOMPARE(screen.list()->tasks().last().title, titleOf(99));

    scrollToEnd(screen.list());
    QTRY_COMPARE(screen.list()->tasks().size(), 250);
    QCOMPARE(screen.list()->tasks().at(100).title, titleOf(100));
    QCOMPARE(screen.list()->tasks().last().title, titleOf(249));
    // The rows read later were added below the others: the list stayed where the user had scrolled to.
    QVERIFY(screen.list()->verticalScrollBar()->value() > 0);
    env.settle();
    scrollToEnd(screen.list()); // a window shorter than asked for is the whole list: nothing more to read
    env.settle();
    QCOMPARE(screen.list()->tasks().size(), 250);

    // Another filter starts over at the first rows; a write refreshes the count.
    QTest::mouseClick(screen.filters()->statusButtons().at(1), Qt::LeftButton); // To do
    QTRY_COMPARE(screen.list()->tasks().size(), 100);
    QTRY_COMPARE(screen.countLabel()->text(), QStringLiteral("250 tasks"));
    screen.list()->scrollToTop();
    QTest::mouseClick(screen.list()->viewport(), Qt::LeftButton, {}, screen.list()->checkboxRect(0).center());
    QTRY_COMPARE(screen.countLabel()->text(), QStringLiteral("249 tasks"));
    QTRY_COMPARE(screen.list()->tasks().first().title, titleOf(1));
    QCOMPARE(screen.list()->tasks().size(), 100);
}

void TaskWindowsTest::aNewTaskOutsideTheRowsReadStaysSelectedUntilFilteredOut()
{
    test::UiTestContext env;
    createTasks(env, 150, todo);
    TasksScreen screen(env.context());
    screen.resize(1300, 800);
    screen.show();
    QTRY_COMPARE(screen.list()->tasks().size(), 100);

    // Without a due date the new task sorts after every dated one, far past the rows read.
    QTest::mouseClick(screen.newTaskButton(), Qt::LeftButton);
    QTest::keyClicks(screen.newTaskForm()->titleInput(), QStringLiteral("Someday"));
    QTest::mouseClick(screen.newTaskForm()->submitButton(), Qt::LeftButton);
    QTRY_COMPARE(screen.countLabel()->text(), QStringLiteral("151 tasks"));
    env.settle();
    QCOMPARE(screen.paneState(), QStringLiteral("edit"));
    QCOMPARE(screen.editTaskForm()->titleInput()->text(), QStringLiteral("Someday"));
    QVERIFY(!screen.selectedId().isEmpty());
    for (const TaskRow& row : screen.list()->tasks())
        QVERIFY(row.id != screen.selectedId());

    // The filters leaving it out still clear the selection.
    QTest::mouseClick(screen.filters()->statusButtons().at(4), Qt::LeftButton); // Done
    QTRY_COMPARE(screen.paneState(), QStringLiteral("hint"));
    QVERIFY(screen.selectedId().isEmpty());
}

void TaskWindowsTest::boardColumnsShowTheirTotalsAndReadMoreCardsAtTheirEnd()
{
    test::UiTestContext env;
    createTasks(env, 250, [](int i) { return QString::fromLatin1(i < 130 ? "todo" : i < 190 ? "doing" : "done"); });
    TasksScreen screen(env.context());
    screen.resize(1300, 800);
    screen.show();
    screen.setView(TasksScreen::View::Board);
    StatusBoard* board = screen.board();

    const struct {
        int cards;
        qint64 total;
    } columns[] = {{50, 130}, {50, 60}, {0, 0}, {50, 60}};
    for (int i = 0; i < 4; ++i) {
        QTRY_COMPARE(board->countIn(i), columns[i].cards);
        QTRY_COMPARE(board->totalIn(i), columns[i].total);
    }
    auto* todoHead = board->findChild<QWidget*>(QStringLiteral("boardColumn_todo"))
                         ->findChild<QLabel*>(QStringLiteral("columnCount"));
    QCOMPARE(todoHead->text(), QStringLiteral("130"));
    QCOMPARE(screen.countLabel()->text(), QStringLiteral("250 tasks"));
    env.settle();
    QCOMPARE(board->countIn(0), 50);

    // Scrolling one column to its end reads more of that column alone.
    scrollToEnd(board->columnList(0));
    QTRY_COMPARE(board->countIn(0), 130);
    QCOMPARE(board->countIn(1), 50);
    QCOMPARE(board->countIn(3), 50);

    // Dropping a card on another column still moves it; both heads follow.
    QListView* doing = board->columnList(1);
    QWidget* viewport = doing->viewport();
    const QPoint start = doing->visualRect(doing->model()->index(0, 0)).center();
    test::sendMouse(viewport, QEvent::MouseButtonPress, viewport, start, Qt::LeftButton);
    test::sendMouse(viewport, QEvent::MouseMove, board->dropArea(2), QPoint(30, 30), Qt::LeftButton);
    QVERIFY(board->isDragging());
    test::sendMouse(viewport, QEvent::MouseButtonRelease, board->dropArea(2), QPoint(30, 30), Qt::NoButton);
    QTRY_COMPARE(board->totalIn(2), 1);
    QTRY_COMPARE(board->totalIn(1), 59);
    QCOMPARE(board->countIn(1), 50);
    const QList<TaskRow> blocked = env.db([](Connection& c) {
        return list_tasks(c, {{}, {}, {}, {}, {}, QStringLiteral("blocked")});
    });
    QCOMPARE(blocked.size(), 1);
    QCOMPARE(blocked.first().title, titleOf(130));
}

ZELVO_UI_TEST(TaskWindowsTest)
#include "TaskWindowsTest.moc"
