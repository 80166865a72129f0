/*
 * Measures how long each company finances screen takes, on an offscreen window, from navigation
 * until its data is painted. For the transactions tab it also measures memory growth and the
 * slowest search keystroke. visit builds a new AppContext and MainWindow for each run, lets the
 * start settle, navigates, and then pumps events until FirstPaint has seen a paint and a
 * screen-specific predicate holds. runFinanceScreenBenchmarks runs warm-up and timed visits for
 * each screen and adds the medians against fixed millisecond goals. visit and unreachableService
 * share the visitOver flag, which visit clears at the start and sets before teardown.
 */
#include "Benchmarks.h"

#include "ui/context/AppContext.h"
#include "ui/finances/ConsolidatedScreen.h"
#include "ui/finances/FinancesScreen.h"
#include "ui/finances/NetWorthChart.h"
#include "ui/finances/OverviewTab.h"
#include "ui/finances/ReportsTab.h"
#include "ui/finances/TransactionListModel.h"
#include "ui/finances/TransactionsTab.h"
#include "ui/navigation/Router.h"
#include "ui/shell/MainWindow.h"
#include "ui/shell/Screens.h"
#include "ui/theme/SystemColorScheme.h"
#include "ui/widgets/DateField.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <functional>
#include <stdexcept>

namespace zelvo::bench {

namespace {

// Records, in milliseconds on the shared timer, when the first Paint event reaches the watched
// object. ms stays -1 until then, and later paints leave it unchanged.
class FirstPaint final : public QObject {
public:
    explicit FirstPaint(const QElapsedTimer& timer)
        : m_timer(timer)
    {}
    double ms = -1;

protected:
    // Only observes: the event goes on to the base filter, which does not stop it, so the screen
    // still paints normally.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && ms < 0)
            ms = m_timer.nsecsElapsed() / 1e6;
        return QObject::eventFilter(watched, event);
    }

private:
    // Held by reference, so the timer must outlive the filter and be started before the paint
    // arrives. visit declares it first and starts it just before navigating.
    const QElapsedTimer& m_timer;
};

// Keeps the event loop running for at least ms milliseconds. Each processEvents call is capped at
// 5 ms, so the elapsed time is checked often and the overshoot stays small.
void pump(int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
}

// The resident memory of the process, from /proc/self/status, in megabytes.
double residentMb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        // A line reads like "VmRSS:   123456 kB". Dropping the six-character key, trimming and
        // taking the first word gives 123456, and dividing by 1024 gives about 120.6 MB. Returns
        // -1 when the file or the line is missing.
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    }
    return -1;
}

// Sorts a copy and takes the upper of the two middle values for an even count, so {4, 1, 3, 2}
// gives 3, not 2.5. An empty list gives -1.
double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? -1 : values[values.size() / 2];
}

// Each figure stays -1 when it was not measured: dataShownMs when the 30 s limit ran out,
// slowestKeystrokeMs when no search was typed.
struct Visit {
    double dataShownMs = -1;
    double memoryGrowthMb = -1;
    double slowestKeystrokeMs = -1;
};

// The rate service as seen from a machine that cannot reach it: every request fails after a wait, as a connection
// that times out does. The wait ends early when the visit is over, so closing its window does not wait either.
std::atomic_bool visitOver{false};

// Sleeps in 20 ms steps for up to 3000 ms, checking visitOver between steps, and then throws in
// every case, naming the requested pair in the message.
double unreachableService(const QString& base, const QString& target)
{
    for (int waited = 0; waited < 3000 && !visitOver; waited += 20)
        QThread::msleep(20);
    throw std::runtime_error(QStringLiteral("rate service unreachable (%1 to %2)").arg(base, target).toStdString());
}

// A main window of its own (empty query cache), then the route and `chosen` (a change the user makes at once);
// timed until `shown` holds and its paint is done.
Visit visit(const QString& path, const std::function<bool(QWidget*)>& shown, bool typeSearch,
            const std::function<void(QWidget*)>& chosen = {})
{
    FixedColorScheme scheme;
    // Cleared first, so a flag left set by the previous visit does not make this visit's rate
    // requests fail at once.
    visitOver = false;
    // Only the color scheme and the failing rate function are passed in; the other options are
    // null.
    AppContext app(AppContextOptions{nullptr, &scheme, nullptr, nullptr, unreachableService});
    app.database().run([](Connection&) { return 0; }).waitForFinished();
    MainWindow window(app, applicationScreens());
    // A fixed size, so every run lays out the same amount of content, matching the size named in
    // the section title.
    window.resize(1360, 860);
    window.show();
    // The start (the dashboard's reads, the recurring catch-up) is over before the route is chosen.
    app.database().run([](Connection&) { return 0; }).waitForFinished();
    // 400 ms of event processing between the two database waits lets queued UI work from the start
    // run before timing begins.
    pump(400);
    app.database().run([](Connection&) { return 0; }).waitForFinished();

    Visit result;
    // Read after the start has settled, so the growth covers only the navigation and what the
    // screen loads.
    const double before = residentMb();
    QElapsedTimer timer;
    FirstPaint paint(timer);
    // Started right before navigate, so both the first-paint time and dataShownMs count from the
    // route change.
    timer.start();
    window.router().navigate(path);
    QWidget* screen = window.screenHost()->currentScreen();
    // chosen runs inside the timed span, so any reload it triggers is part of the measured time.
    if (chosen)
        chosen(screen);
    screen->installEventFilter(&paint);
    // Waits at most 30 s. Both conditions are needed, because the data can be ready before the
    // first paint, or the first paint can show a screen that is still empty or loading.
    while (timer.elapsed() < 30000) {
        QApplication::processEvents(QEventLoop::AllEvents, 2);
        if (paint.ms >= 0 && shown(screen)) {
            // grab renders the widget synchronously, so the frame with the data is actually drawn
            // before the time is taken.
            screen->grab();
            result.dataShownMs = timer.nsecsElapsed() / 1e6;
            break;
        }
    }
    screen->removeEventFilter(&paint);
    // Measured whether or not the data appeared within the limit.
    result.memoryGrowthMb = residentMb() - before;

    // Search typing only applies when the current tab page is a TransactionsTab; otherwise
    // slowestKeystrokeMs stays -1.
    if (typeSearch) {
        auto* finances = qobject_cast<FinancesScreen*>(screen);
        auto* tab = finances ? qobject_cast<TransactionsTab*>(finances->tabPage()) : nullptr;
        if (tab) {
            // Each keystroke's handling on the window's thread; the reads run on the database thread.
            double slowest = 0;
            // Each of the six characters is inserted separately. Only the insert call is timed,
            // and the 5 ms of event processing after it lets queued work run untimed before the
            // next key.
            for (const QChar c : QStringLiteral("client")) {
                QElapsedTimer key;
                key.start();
                tab->searchInput()->insert(QString(c));
                slowest = std::max(slowest, key.nsecsElapsed() / 1e6);
                QApplication::processEvents(QEventLoop::AllEvents, 5);
            }
            result.slowestKeystrokeMs = slowest;
        }
    }
    // Teardown order: the window is hidden, then visitOver is set so any unreachableService call
    // still sleeping throws within one 20 ms step instead of up to 3 s. An empty database job is
    // then waited on before the window and context are destroyed on return.
    window.hide();
    visitOver = true;
    app.database().run([](Connection&) { return 0; }).waitForFinished();
    return result;
}

} // namespace

void runFinanceScreenBenchmarks(BenchContext& context)
{
    context.section(QStringLiteral("Company finances screens (offscreen, 1360 × 860, busy company)"));
    // The route prefix of the busy company's finances. The tab routes append to it, and the
    // overview uses it as it is.
    const QString base = QStringLiteral("/companies/%1/finances").arg(context.data.busyCompanyId);
    // Ready once the tab page is a TransactionsTab whose model has at least one row.
    const auto transactionsShown = [](QWidget* screen) {
        auto* finances = qobject_cast<FinancesScreen*>(screen);
        auto* tab = finances ? qobject_cast<TransactionsTab*>(finances->tabPage()) : nullptr;
        return tab && tab->model()->rowCount() > 0;
    };
    // Ready once the tab page is an OverviewTab whose chart is no longer loading.
    const auto overviewShown = [](QWidget* screen) {
        auto* finances = qobject_cast<FinancesScreen*>(screen);
        auto* overview = finances ? qobject_cast<OverviewTab*>(finances->tabPage()) : nullptr;
        return overview && !overview->chart()->isLoading();
    };

    if (context.wanted(QStringLiteral("transactions tab"))) {
        QList<double> shown;
        QList<double> memory;
        QList<double> keys;
        // Warm-up visits run in full but are discarded. Each visit builds a new window and
        // context, so nothing cached in one carries over to the next.
        for (int run = 0; run < context.slowRuns.warmups + context.slowRuns.timed; ++run) {
            const Visit times = visit(base + QStringLiteral("/transactions"), transactionsShown, true);
            if (run < context.slowRuns.warmups)
                continue;
            shown.append(times.dataShownMs);
            memory.append(times.memoryGrowthMb);
            keys.append(times.slowestKeystrokeMs);
        }
        // There is no baseline here. sameResult is false if any timed visit ran out its 30 s and
        // left -1, so the verdict becomes MISMATCH rather than a time.
        context.add({QStringLiteral("transactions tab: first rows painted"), median(shown), std::nullopt,
                     Goal::atMostMs(200), !shown.contains(-1)});
        // Goal of 16 ms per keystroke. A -1, left when the tab was not found, also marks this
        // result as a mismatch.
        context.add({QStringLiteral("transactions tab: slowest search keystroke on the window thread"), median(keys),
                     std::nullopt, Goal::atMostMs(16), !keys.contains(-1)});
        // Only noted, with one decimal; it is not graded against a goal.
        context.note(QStringLiteral("memory growth while the 100,000-row list is shown: %1 MB (goal ≤ 80 MB)")
                         .arg(median(memory), 0, 'f', 1));
    }
    if (context.wanted(QStringLiteral("finance overview"))) {
        QList<double> shown;
        for (int run = 0; run < context.slowRuns.warmups + context.slowRuns.timed; ++run) {
            const Visit times = visit(base, overviewShown, false);
            if (run >= context.slowRuns.warmups)
                shown.append(times.dataShownMs);
        }
        context.add({QStringLiteral("finance overview: cards and chart painted"), median(shown), std::nullopt,
                     Goal::atMostMs(200), !shown.contains(-1)});
    }
    if (context.wanted(QStringLiteral("reports tab"))) {
        // The statements are in when the income statement has its totals and the balance sheet its lines.
        const auto reportShown = [](QWidget* screen) {
            auto* finances = qobject_cast<FinancesScreen*>(screen);
            auto* reports = finances ? qobject_cast<ReportsTab*>(finances->tabPage()) : nullptr;
            // Checks the balance sheet first and returns false at once when it has no lines; only
            // then are the income lines copied and scanned.
            if (!reports || reports->balanceLines().isEmpty())
                return false;
            const QStringList income = reports->incomeLines();
            return std::any_of(income.begin(), income.end(),
                               [](const QString& line) { return line.startsWith(u"Net income|"); });
        };
        // Passed as chosen, so it runs inside the timed span. It sets the range from one year back
        // plus one day through today, a span of one year counting both ends, and does nothing if
        // the page is not a ReportsTab.
        const auto wholeYear = [](QWidget* screen) {
            auto* finances = qobject_cast<FinancesScreen*>(screen);
            auto* reports = finances ? qobject_cast<ReportsTab*>(finances->tabPage()) : nullptr;
            if (!reports)
                return;
            const QDate today = QDate::currentDate();
            reports->fromField()->setDate(today.addYears(-1).addDays(1).toString(Qt::ISODate));
            reports->toField()->setDate(today.toString(Qt::ISODate));
        };
        QList<double> shown;
        for (int run = 0; run < context.slowRuns.warmups + context.slowRuns.timed; ++run) {
            const Visit times = visit(base + QStringLiteral("/reports"), reportShown, false, wholeYear);
            if (run >= context.slowRuns.warmups)
                shown.append(times.dataShownMs);
        }
        context.add({QStringLiteral("reports tab, busy company, the last twelve months: statements painted"),
                     median(shown), std::nullopt, Goal::atMostMs(150), !shown.contains(-1)});
    }
    if (context.wanted(QStringLiteral("consolidated finances"))) {
        // Stored rates for every pair, the service unreachable: the figures come from the stored rates.
        const auto figuresShown = [](QWidget* screen) {
            // Ready when the net worth label no longer shows the "—" placeholder and the chart has
            // finished loading.
            auto* consolidated = qobject_cast<ConsolidatedScreen*>(screen);
            return consolidated && consolidated->netWorthValue()->text() != QString::fromUtf8("—") &&
                   !consolidated->chart()->isLoading();
        };
        QList<double> shown;
        for (int run = 0; run < context.slowRuns.warmups + context.slowRuns.timed; ++run) {
            // Uses the top-level /finances route rather than the company prefix.
            const Visit times = visit(QStringLiteral("/finances"), figuresShown, false);
            if (run >= context.slowRuns.warmups)
                shown.append(times.dataShownMs);
        }
        context.add({QStringLiteral("consolidated finances: cards and chart painted, rate service unreachable"),
                     median(shown), std::nullopt, Goal::atMostMs(300), !shown.contains(-1)});
    }
}

} // namespace zelvo::bench
