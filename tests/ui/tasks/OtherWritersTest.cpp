#include "records/Tasks.h"
#include "support/UiTestContext.h"
#include "ui/forms/TaskForm.h"
#include "ui/query/FileChangeWatcher.h"
#include "ui/tasks/TasksScreen.h"
#include "ui/widgets/TaskListView.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include "support/UiTestMain.h"

using namespace zelvo;

namespace {

// The tasks screen over one open task, "Existing", and a second connection to the same file that stands for
// zelvo-cli or a second window.
struct OtherWriterFixture {
    test::UiTestContext env;
    Task existing;
    std::unique_ptr<TasksScreen> screen;
    std::unique_ptr<Connection> other;

    OtherWriterFixture()
    {
        existing = env.db([](Connection& c) {
            Task task;
            task.title = QStringLiteral("Existing");
            task.status = QStringLiteral("todo");
            task.priority = QStringLiteral("medium");
            return create_task(c, task);
        });
        other = Connection::open(QDir(env.dataDir()).filePath(QStringLiteral("zelvo.db")));
        screen = std::make_unique<TasksScreen>(env.context());
        screen->resize(1300, 800);
        screen->show();
    }

    void elsewhere(const char* sql) { other->execute(QByteArray(sql), {existing.id}); }

    void selectExisting()
    {
        QTRY_COMPARE(screen->list()->tasks().size(), 1);
        QTest::mouseClick(screen->list()->viewport(), Qt::LeftButton, {}, screen->list()->rowRect(0).center());
        QCOMPARE(screen->paneState(), QStringLiteral("edit"));
    }

    void retitleInPane(const QString& title)
    {
        QLineEdit* input = screen->editTaskForm()->titleInput();
        input->selectAll();
        QTest::keyClicks(input, title);
        QTest::mouseClick(screen->editTaskForm()->submitButton(), Qt::LeftButton);
        env.settle();
    }

    Task stored() { return *other->selectOne<Task>("SELECT * FROM tasks WHERE id = ?", {existing.id}); }
};

} // namespace

// The side pane writes only what the user changed, refuses what another writer changed first, and the window
// reads again what other writers commit.
class OtherWritersTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void paneKeepsAStatusChangedElsewhereAndRefusesATitleChangedElsewhere();
    void aChangeByAnotherConnectionShowsUpAfterThePoll();
};

void OtherWritersTest::paneKeepsAStatusChangedElsewhereAndRefusesATitleChangedElsewhere()
{
    OtherWriterFixture f;
    f.selectExisting();
    TaskForm* form = f.screen->editTaskForm();

    // Another writer finishes the task while the pane is open; retitling it keeps it done.
    f.elsewhere("UPDATE tasks SET status = 'done', done_date = '2025-06-10T15:00:00.000Z' WHERE id = ?");
    f.retitleInPane(QStringLiteral("Retitled here"));
    QCOMPARE(form->errorText(), QString());
    QCOMPARE(f.stored().title, QStringLiteral("Retitled here"));
    QCOMPARE(f.stored().status, QStringLiteral("done"));

    // Both retitle it: the pane's save is refused, says why, writes nothing and offers to reload.
    f.elsewhere("UPDATE tasks SET title = 'Retitled elsewhere' WHERE id = ?");
    f.retitleInPane(QStringLiteral("Mine"));
    QCOMPARE(form->errorText(), QStringLiteral("This task was changed elsewhere"));
    QCOMPARE(f.stored().title, QStringLiteral("Retitled elsewhere"));
    QVERIFY(form->reloadButton()->isVisible());
    QCOMPARE(form->titleInput()->text(), QStringLiteral("Mine")); // what was typed stays until the reload

    QTest::mouseClick(form->reloadButton(), Qt::LeftButton);
    QTRY_COMPARE(form->titleInput()->text(), QStringLiteral("Retitled elsewhere"));
    QVERIFY(!form->reloadButton()->isVisible());
    QCOMPARE(form->errorText(), QString());

    // Saved from the reloaded row, the next edit goes through; a row deleted meanwhile is refused.
    f.retitleInPane(QStringLiteral("Agreed title"));
    QCOMPARE(f.stored().title, QStringLiteral("Agreed title"));
    f.elsewhere("DELETE FROM tasks WHERE id = ?");
    f.retitleInPane(QStringLiteral("Too late"));
    QCOMPARE(form->errorText(), QStringLiteral("This task was changed elsewhere"));
    QCOMPARE(f.other->selectValue<qint64>("SELECT count(*) FROM tasks").value_or(-1), qint64(0));
}

void OtherWritersTest::aChangeByAnotherConnectionShowsUpAfterThePoll()
{
    OtherWriterFixture f;
    FileChangeWatcher watcher(f.env.context().database(), f.env.context().queries(), {});
    QSignalSpy changed(&watcher, &FileChangeWatcher::changedElsewhere);
    QTRY_COMPARE(f.screen->list()->tasks().size(), 1);
    watcher.checkNow(); // the count this connection sees before the other writer commits
    f.env.settle();
    QCOMPARE(changed.count(), 0);

    f.elsewhere("UPDATE tasks SET title = 'Renamed by the CLI' WHERE id = ?");
    // Well within the cache's freshness: only the poll makes the screen read again.
    QVERIFY(changed.wait(5000));
    QTRY_COMPARE(f.screen->list()->tasks().first().title, QStringLiteral("Renamed by the CLI"));
}

ZELVO_UI_TEST(OtherWritersTest)
#include "OtherWritersTest.moc"
