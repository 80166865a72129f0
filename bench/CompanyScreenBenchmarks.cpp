/*
 * Times three screens of a fresh offscreen main window: channels, metrics across all products, and
 * one product's detail page. Each visit builds its own AppContext and MainWindow, settles, and
 * navigates. It records the screen widget's first paint and, after a forced grab, the moment its
 * case's dataShown test holds. Warm-up visits are dropped and each time is reported as a median; a
 * -1 in any timed visit makes the result's final flag false.
 */
#include "Benchmarks.h"

#include "ui/channels/ChannelMatrixView.h"
#include "ui/channels/ChannelsScreen.h"
#include "ui/companies/ProductDetailScreen.h"
#include "ui/context/AppContext.h"
#include "ui/metrics/MetricsScreen.h"
#include "ui/navigation/Router.h"
#include "ui/shell/MainWindow.h"
#include "ui/shell/Screens.h"
#include "ui/theme/SystemColorScheme.h"
#include "ui/widgets/Card.h"
#include "ui/widgets/TaskListView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTableView>

#include <functional>

namespace zelvo::bench {

namespace {

// Notes the first paint of a widget.
class PaintWatch final : public QObject {
public:
    // Keeps a reference to the timer, which must outlive the watch; in visit the timer is declared
    // first.
    explicit PaintWatch(const QElapsedTimer& timer)
        : m_timer(timer)
    {}
    double firstPaintMs = -1;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && firstPaintMs < 0)
            firstPaintMs = m_timer.nsecsElapsed() / 1e6;
        return QObject::eventFilter(watched, event);
    }

private:
    const QElapsedTimer& m_timer;
};

void settle(int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
}

struct ScreenCase {
    QString name;
    QString path;
    // Returns true once the screen shows its loaded data; called with the current screen widget.
    std::function<bool(QWidget*)> dataShown;
};

struct ScreenTimes {
    double firstPaint = -1;
    double dataShown = -1;
};

// One visit: a main window of its own (so the query cache starts empty, as on a first visit), shown and settled;
// then the route is chosen and timed to the screen's first paint and to the paint that shows its data.
ScreenTimes visit(const ScreenCase& screenCase)
{
    FixedColorScheme scheme;
    AppContextOptions options;
    options.colorScheme = &scheme;
    AppContext app(options);
    // An empty job run to completion, once before the window is built and once again after it is
    // hidden.
    app.database().run([](Connection&) { return 0; }).waitForFinished();
    MainWindow window(app, applicationScreens());
    window.resize(1360, 860);
    window.show();
    settle(400);

    QElapsedTimer timer;
    // Created before start(), which works because it reads the timer through a reference only when
    // a paint arrives.
    PaintWatch watch(timer);
    timer.start();
    window.router().navigate(screenCase.path);
    QWidget* screen = window.screenHost()->currentScreen();
    // The filter sits on the screen widget itself, so its own paints, not a child's, are the ones
    // counted.
    screen->installEventFilter(&watch);
    ScreenTimes times;
    while (timer.elapsed() < 20000) {
        QApplication::processEvents(QEventLoop::AllEvents, 2);
        // Data only counts after the first paint has been seen; grab() then renders the widget at
        // once, so the time includes painting what is now visible.
        if (watch.firstPaintMs >= 0 && screenCase.dataShown(screen)) {
            screen->grab(); // paints everything now visible
            times.dataShown = timer.nsecsElapsed() / 1e6;
            break;
        }
    }
    // Stays -1 if no paint arrived within 20 s; dataShown also stays -1 if the test never passed.
    times.firstPaint = watch.firstPaintMs;
    screen->removeEventFilter(&watch);
    window.hide();
    app.database().run([](Connection&) { return 0; }).waitForFinished();
    return times;
}

// Upper middle value of the sorted copy for an even count; -1 when empty.
double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? -1 : values[values.size() / 2];
}

} // namespace

void runCompanyScreenBenchmarks(BenchContext& context)
{
    context.section(QStringLiteral("Screens (offscreen, 1360 × 860, from choosing the route)"));
    // operator[] requires at least twelve product ids in the dataset.
    const QString product = context.data.productIds[11];
    const QList<ScreenCase> cases{
        {QStringLiteral("channels screen"), QStringLiteral("/channels"),
         [](QWidget* screen) {
             auto* channels = qobject_cast<ChannelsScreen*>(screen);
             return channels && channels->matrix()->isVisible();
         }},
        {QStringLiteral("metrics screen, all products"), QStringLiteral("/metrics"),
         [](QWidget* screen) {
             auto* metrics = qobject_cast<MetricsScreen*>(screen);
             return metrics && metrics->table()->isVisible();
         }},
        {QStringLiteral("product detail"), QStringLiteral("/products/") + product,
         [](QWidget* screen) {
             auto* detail = qobject_cast<ProductDetailScreen*>(screen);
             // The product page counts only once its task list has at least one row.
             return detail && detail->page()->isVisible() && detail->taskList()->model()->rowCount() > 0;
         }},
    };
    for (const ScreenCase& screenCase : cases) {
        if (!context.wanted(screenCase.name))
            continue;
        QList<double> firstPaint;
        QList<double> dataShown;
        for (int run = 0; run < context.slowRuns.warmups + context.slowRuns.timed; ++run) {
            const ScreenTimes times = visit(screenCase);
            if (run < context.slowRuns.warmups)
                continue;
            firstPaint.append(times.firstPaint);
            dataShown.append(times.dataShown);
        }
        context.add({screenCase.name + QStringLiteral(": first content painted"), median(firstPaint), std::nullopt,
                     Goal::atMostMs(150), !firstPaint.contains(-1)});
        context.add({screenCase.name + QStringLiteral(": its data painted"), median(dataShown), std::nullopt,
                     Goal::none(), !dataShown.contains(-1)});
    }
}

} // namespace zelvo::bench
