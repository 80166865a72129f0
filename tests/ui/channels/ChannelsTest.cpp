/*
 * Qt UI tests for the channel matrix screen. Each test installs a fixed clock, seeds a fresh
 * database through UiTestContext::db, builds a ChannelsScreen and drives it with real mouse and
 * key events. The matrix model has one row per product and one column per channel. Each cell
 * carries a state role and a text of not-done tasks over all tasks. The tests check that cells
 * without tasks open nothing, that invalidating the matrix query refreshes the cells, and that the
 * cell dialog lists its tasks but ignores checkbox clicks. Dialogs are found among the visible
 * top-level widgets, not through the screen.
 */
#include "records/Channels.h"
#include "records/Products.h"
#include "records/Tasks.h"
#include "storage/Clock.h"
#include "support/InstalledClock.h"
#include "support/UiTestContext.h"
#include "support/UiTestMain.h"
#include "ui/channels/ChannelCellDialog.h"
#include "ui/channels/ChannelMatrixModel.h"
#include "ui/channels/ChannelMatrixView.h"
#include "ui/channels/ChannelsScreen.h"
#include "ui/query/QueryClient.h"
#include "ui/widgets/DateFormat.h"
#include "ui/widgets/TaskListView.h"

#include <QAbstractItemModelTester>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

using namespace zelvo;

namespace {

// Every relative-time text is measured from this instant. For example, a due date of 2025-06-13
// lies three days after it and reads as future time, and 2025-06-07 lies three days before it.
const QDateTime fixedNow = QDateTime(QDate(2025, 6, 10), QTime(15, 0), QTimeZone::utc());

// Builds an unsaved task for one product and channel. The status also goes into the title so rows
// can be told apart, and an omitted due date becomes a null string rather than an empty one.
Task task(const QString& productId, const QString& channelId, const char* status, const char* due = nullptr)
{
    Task t;
    t.title = QStringLiteral("Post %1").arg(QString::fromLatin1(status));
    t.productId = productId;
    t.channelId = channelId;
    t.status = QString::fromLatin1(status);
    t.priority = QStringLiteral("medium");
    t.dueDate = due ? QString::fromLatin1(due) : QString();
    return t;
}

// Hidden dialogs are skipped, so a dialog rejected earlier in a test cannot satisfy a later check.
// Returns nullptr when no cell dialog is showing.
ChannelCellDialog* visibleCellDialog()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* dialog = qobject_cast<ChannelCellDialog*>(widget); dialog && dialog->isVisible())
            return dialog;
    }
    return nullptr;
}

} // namespace

class ChannelsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs before every test function, so each screen built afterwards reads the same fixed time.
    void init() { m_clock.install(fixedNow); }
    void cleanup() { m_clock.remove(); }

    void withoutProductsTheScreenSaysSo();
    void cellsShowTheirStates();
    void keyboardOpensACellWithItsTasksForReadingOnly();
    void lastActivityInWords();

private:
    test::InstalledClock m_clock;
};

void ChannelsTest::withoutProductsTheScreenSaysSo()
{
    // A context with no seeded rows, so the product query comes back empty.
    test::UiTestContext env;
    ChannelsScreen screen(env.context());
    screen.show();
    // QTRY because the screen fills from an asynchronous query; the empty text only shows once
    // that query has answered.
    QTRY_VERIFY(screen.noProducts()->isVisible());
    QCOMPARE(screen.noProducts()->text(), QStringLiteral("Add a product to see the channel matrix."));
    QVERIFY(!screen.matrix()->isVisible());
    QVERIFY(!screen.legend()->isVisible());
}

void ChannelsTest::cellsShowTheirStates()
{
    test::UiTestContext env;
    // No channels are created here, so the fresh database must already hold at least three. Column
    // 0 gets three done tasks, column 1 one done and one doing, and column 2 nothing.
    const auto [atlas, channels] = env.db([](Connection& c) {
        Product p;
        p.name = QStringLiteral("Atlas");
        p.type = QStringLiteral("software");
        p.status = QStringLiteral("active");
        p.color = QStringLiteral("#7c3aed");
        const QString id = create_product(c, p).id;
        const QList<Channel> all = list_channels(c);
        for (int i = 0; i < 3; ++i)
            create_task(c, task(id, all[0].id, "done"));
        create_task(c, task(id, all[1].id, "done"));
        create_task(c, task(id, all[1].id, "doing"));
        return std::pair{id, all};
    });
    ChannelsScreen screen(env.context());
    // The tester checks the model's signals and indexes for as long as it lives, including across
    // the refresh at the end, and reports through QtTest.
    QAbstractItemModelTester tester(screen.model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    // The wide window keeps the cells clicked below inside the visible viewport.
    screen.resize(1300, 700);
    screen.show();
    QTRY_VERIFY(screen.matrix()->isVisible());
    ChannelMatrixModel* model = screen.model();
    QCOMPARE(model->rowCount(), 1);
    QCOMPARE(model->columnCount(), int(channels.size()));
    QCOMPARE(model->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), channels[0].name);
    QCOMPARE(model->headerData(0, Qt::Vertical, Qt::DisplayRole).toString(), QStringLiteral("Atlas"));

    struct Expected {
        int column;
        ChannelCellState state;
        const char* text;
    };
    // Column 0: all three done, so Idle with 0 open of 3. Column 1: one of two still open, so
    // Active with "1/2". Column 2: no tasks, so None with a dash.
    for (const Expected& expected :
         {Expected{0, ChannelCellState::Idle, "0/3"}, Expected{1, ChannelCellState::Active, "1/2"},
          Expected{2, ChannelCellState::None, "—"}}) {
        const QModelIndex index = model->index(0, expected.column);
        QCOMPARE(index.data(ChannelMatrixModel::StateRole).toInt(), int(expected.state));
        QCOMPARE(index.data().toString(), QString::fromUtf8(expected.text));
    }
    // An untouched cell opens nothing; a cell with tasks opens on a click.
    QTest::mouseClick(screen.matrix()->viewport(), Qt::LeftButton, {}, screen.matrix()->cellRect(0, 2).center());
    // Processes pending events, so the missing dialog is really absent and not just late.
    env.settle();
    QVERIFY(!visibleCellDialog());
    QTest::mouseClick(screen.matrix()->viewport(), Qt::LeftButton, {}, screen.matrix()->cellRect(0, 0).center());
    QTRY_VERIFY(visibleCellDialog());
    visibleCellDialog()->reject();

    // A task write refreshes the matrix: the idle cell turns active.
    const QString firstChannel = channels[0].id;
    env.db([id = atlas, firstChannel](Connection& c) { return create_task(c, task(id, firstChannel, "todo")); });
    // The direct write goes around the screen's queries, so the matrix key is invalidated to make
    // the model refetch.
    env.context().queries().invalidate(QueryKey{QStringLiteral("channel-matrix")});
    QTRY_COMPARE(model->index(0, 0).data().toString(), QStringLiteral("1/4"));
}

void ChannelsTest::keyboardOpensACellWithItsTasksForReadingOnly()
{
    test::UiTestContext env;
    const auto [atlas, channel] = env.db([](Connection& c) {
        Product p;
        p.name = QStringLiteral("Atlas");
        p.type = QStringLiteral("software");
        p.status = QStringLiteral("active");
        p.color = QStringLiteral("#7c3aed");
        const QString id = create_product(c, p).id;
        const QList<Channel> all = list_channels(c);
        create_task(c, task(id, all[1].id, "todo", "2025-06-13"));
        create_task(c, task(id, all[1].id, "done"));
        return std::pair{id, all[1]};
    });
    ChannelsScreen screen(env.context());
    screen.resize(1300, 700);
    screen.show();
    QTRY_VERIFY(screen.matrix()->isVisible());
    screen.matrix()->setFocus();
    // Starts on the empty cell, where Return must open nothing.
    screen.matrix()->setCurrentIndex(screen.model()->index(0, 0));
    QTest::keyClick(screen.matrix(), Qt::Key_Return); // untouched: nothing
    env.settle();
    QVERIFY(!visibleCellDialog());
    QTest::keyClick(screen.matrix(), Qt::Key_Right);
    QCOMPARE(screen.matrix()->currentIndex().column(), 1);
    QTest::keyClick(screen.matrix(), Qt::Key_Return);
    QTRY_VERIFY(visibleCellDialog());
    ChannelCellDialog* dialog = visibleCellDialog();
    QCOMPARE(dialog->titleLabel()->text(), QStringLiteral("Atlas · ") + channel.name);
    // The expected text is built by the same helper, relativeTimeFromStored, against the fixed
    // now. The next line pins down that this due date three days ahead reads as future time.
    QCOMPARE(dialog->activityLabel()->text(),
             QStringLiteral("Last activity ") + relativeTimeFromStored(QStringLiteral("2025-06-13"), fixedNow));
    QVERIFY(dialog->activityLabel()->text().startsWith(QStringLiteral("Last activity in ")));
    // Both tasks are listed, done included, once the dialog's own query arrives.
    QTRY_COMPARE(dialog->taskList()->tasks().size(), 2);
    QVERIFY(dialog->taskList()->maximumHeight() <= ChannelCellDialog::maxListHeight);

    // For reading only: a click on a done box changes nothing.
    QTest::mouseClick(dialog->taskList()->viewport(), Qt::LeftButton, {}, dialog->taskList()->checkboxRect(0).center());
    env.settle();
    const QList<TaskRow> stored = env.db([id = atlas](Connection& c) {
        TaskFilter filter;
        filter.productId = id;
        return list_tasks(c, filter);
    });
    QCOMPARE(stored[0].status, QStringLiteral("todo"));
    dialog->reject();
}

// Pure text helper, checked without a screen. An empty stored date has its own wording, and
// 2025-06-07 is three days before the fixed now.
void ChannelsTest::lastActivityInWords()
{
    const QDateTime now = fixedNow;
    QCOMPARE(lastActivityText(QString(), now), QStringLiteral("No activity yet"));
    QVERIFY(lastActivityText(QStringLiteral("2025-06-07"), now).endsWith(QStringLiteral(" days ago")));
    QVERIFY(lastActivityText(QStringLiteral("2025-06-07"), now).startsWith(QStringLiteral("Last activity ")));
}

ZELVO_UI_TEST(ChannelsTest)
#include "ChannelsTest.moc"
