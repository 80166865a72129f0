// zelvo-ui-bench: the tasks, calendar and dashboard screens over the benchmark dataset (100,000 tasks), offscreen.
// For each step it reports the window thread's busy time until the screen shows its data, and the longest single
// stretch of it (what the user feels as a freeze). Reads run on the database thread and are not counted: the
// window thread's share is the time spent handling events between waits for the database.

#include "Dataset.h"
#include "Harness.h"

#include "host/AppPaths.h"
#include "storage/Clock.h"
#include "storage/Database.h"
#include "storage/Migrations.h"
#include "storage/SqlBridge.h"
#include "ui/calendar/CalendarScreen.h"
#include "ui/context/AppContext.h"
#include "ui/dashboard/DashboardScreen.h"
#include "ui/navigation/Router.h"
#include "ui/tasks/TasksScreen.h"
#include "ui/theme/ThemeManager.h"
#include "ui/widgets/StatusBoard.h"
#include "ui/widgets/TaskListView.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

#include <functional>
#include <memory>

using namespace zelvo;
using namespace zelvo::bench;

namespace {

constexpr double freezeGoalMs = 100;

struct WindowThreadTime {
    double busyMs = 0;
    double longestMs = 0;
    double shownAfterMs = 0; // from the action to the data on screen, the database's reads included
};

// Runs `action` on the window thread, then handles events until `shown` holds, waiting for the database in
// between. Only the window thread's own work is timed.
WindowThreadTime measure(Database& database, const std::function<void()>& action, const std::function<bool()>& shown)
{
    WindowThreadTime time;
    QElapsedTimer timer;
    QElapsedTimer wall;
    wall.start();
    const auto account = [&] {
        const double ms = timer.nsecsElapsed() / 1e6;
        time.busyMs += ms;
        time.longestMs = std::max(time.longestMs, ms);
    };
    timer.start();
    action();
    account();
    for (int round = 0; round < 10000; ++round) {
        timer.restart();
        QCoreApplication::processEvents();
        account();
        if (shown())
            break;
        database.waitForIdle();
    }
    time.shownAfterMs = wall.nsecsElapsed() / 1e6;
    return time;
}

void report(Report& report, QTextStream& out, const QString& name, const WindowThreadTime& time)
{
    const Result busy{name + QStringLiteral(": window thread, total"), time.busyMs, std::nullopt, Goal::none()};
    const Result longest{name + QStringLiteral(": window thread, longest stretch"), time.longestMs, std::nullopt,
                         Goal::atMostMs(freezeGoalMs)};
    const Result shown{name + QStringLiteral(": shown after"), time.shownAfterMs, std::nullopt, Goal::none()};
    for (const Result& result : {busy, longest, shown}) {
        report.add(result);
        report.printLine(out, result);
    }
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/zelvo-ui-bench-XXXXXX"));
    if (!dir.isValid())
        return 2;
    AppPaths::setDataDirOverride(dir.path());
    QTextStream out(stdout);
    {
        SqlBridge bridge([&] { return std::optional<QString>(dir.path()); });
        const QString handle = QString::fromLatin1(Database::defaultConnectionString);
        bridge.registerMigrations(handle, builtinMigrations());
        Connection& connection = bridge.connection(bridge.load(handle));
        generateDataset(connection.handle(), DatasetShape{}, QDate::currentDate(), 0x5eed2025);
        connection.executeScript("PRAGMA wal_checkpoint(TRUNCATE)");
        static_cast<void>(bridge.close(handle));
    }
    out << "Dataset: the benchmark dataset (100,000 tasks), offscreen, window 1360x860\n\n";

    Report results;
    results.section(QStringLiteral("Screens (window-thread time, reads on the database thread)"));
    results.printHeader(out);
    {
        AppContext context;
        context.theme().apply();
        Database& database = context.database();

        std::unique_ptr<TasksScreen> tasks;
        report(results, out, QStringLiteral("Open the tasks screen (list)"),
               measure(
                   database,
                   [&] {
                       tasks = std::make_unique<TasksScreen>(context);
                       tasks->resize(1100, 780);
                       tasks->show();
                   },
                   [&] { return tasks->list()->model()->rowCount() > 0; }));

        report(results, out, QStringLiteral("Switch the tasks screen to the board"),
               measure(
                   database, [&] { tasks->setView(TasksScreen::View::Board); },
                   [&] { return tasks->board()->countIn(0) + tasks->board()->countIn(3) > 0; }));

        report(results, out, QStringLiteral("Switch back to the list"),
               measure(
                   database, [&] { tasks->setView(TasksScreen::View::List); },
                   [&] { return tasks->list()->isVisible() && tasks->list()->model()->rowCount() > 0; }));

        // The list holds a window of the same length before and after: the change shows in its rows' status.
        auto* done = tasks->findChild<QPushButton*>(QStringLiteral("statusFilter_done"));
        report(results, out, QStringLiteral("Status filter change (Done)"),
               measure(
                   database, [&] { done->click(); },
                   [&] {
                       const QList<TaskRow>& rows = tasks->list()->tasks();
                       return !rows.isEmpty() && rows.first().status == u"done";
                   }));
        tasks.reset();

        Router router;
        std::unique_ptr<CalendarScreen> calendar;
        report(results, out, QStringLiteral("Open the calendar"),
               measure(
                   database,
                   [&] {
                       calendar = std::make_unique<CalendarScreen>(context, router);
                       calendar->resize(1100, 780);
                       calendar->show();
                   },
                   [&] { return !calendar->findChildren<QWidget*>(QStringLiteral("calendarTask")).isEmpty(); }));
        calendar.reset();

        std::unique_ptr<DashboardScreen> dashboard;
        report(results, out, QStringLiteral("Open the dashboard"),
               measure(
                   database,
                   [&] {
                       dashboard = std::make_unique<DashboardScreen>(context, router);
                       dashboard->resize(1100, 780);
                       dashboard->show();
                   },
                   [&] { return !dashboard->metricTiles().isEmpty(); }));
        dashboard.reset();
        database.waitForIdle();
    }
    AppPaths::setDataDirOverride({});
    out << '\n' << (results.allGoalsMet() ? "Every goal is met.\n" : "Some goal is missed (see FAIL).\n") << Qt::flush;
    return results.allGoalsMet() ? 0 : 1;
}
