/*
 * Times the assets screen in an offscreen main window. Each visit builds a fresh AppContext and
 * MainWindow and waits out the first screen's reads. It then times from navigating to /assets
 * until the grid viewport has painted and the model has rows, and finally takes the slowest forced
 * repaint while paging the scroll bar upward. Warm-up visits are dropped, each time is reported as
 * a median, and a -1 from any timed visit makes the result's final flag false.
 */
#include "Benchmarks.h"

#include "records/Assets.h"
#include "ui/assets/AssetGridModel.h"
#include "ui/assets/AssetGridView.h"
#include "ui/assets/AssetsScreen.h"
#include "ui/context/AppContext.h"
#include "ui/navigation/Router.h"
#include "ui/shell/MainWindow.h"
#include "ui/shell/Screens.h"
#include "ui/theme/SystemColorScheme.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QScrollBar>
#include <QTemporaryDir>

namespace zelvo::bench {

namespace {

constexpr int linkAssets = 5000;
constexpr int imageAssets = 500;

// Keeps the event loop running for at least ms milliseconds, each processEvents call spending up
// to 5 ms, so queued loads and paints get handled.
void settle(int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
}

// Tops the dataset's assets up to 5,000 links and 500 stored images (each its own file in the assets folder).
void ensureAssets(Connection& connection)
{
    // A missing count reads as 0, so the loops below then create the full set.
    const qint64 links = connection.selectValue<qint64>("SELECT count(*) FROM assets WHERE type = 'link'").value_or(0);
    const qint64 files = connection.selectValue<qint64>("SELECT count(*) FROM assets WHERE type = 'file'").value_or(0);
    // The JPEG sources only need to live until create_file_asset has been called; the temporary
    // directory is removed when the function returns.
    QTemporaryDir sources;
    for (qint64 i = files; i < imageAssets; ++i) {
        QImage image(640, 480, QImage::Format_RGB32);
        // Hue steps by 37 degrees per image and wraps at 360: image 10 gets 370 % 360 = 10.
        image.fill(QColor::fromHsv((i * 37) % 360, 160, 220));
        const QString path = sources.filePath(QStringLiteral("photo-%1.jpg").arg(i));
        image.save(path, "JPG", 80);
        create_file_asset(connection, path, {});
    }
    for (qint64 i = links; i < linkAssets; ++i)
        create_link_asset(connection, QStringLiteral("https://example.com/resource/%1").arg(i), {});
}

// -1 means not measured: both stay -1 when the route does not yield an AssetsScreen.
struct Visit {
    double gridPaintedMs = -1;
    double scrollFrameMs = -1;
};

class FirstPaint final : public QObject {
public:
    explicit FirstPaint(const QElapsedTimer& timer)
        : m_timer(timer)
    {}
    double atMs = -1;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && atMs < 0)
            atMs = m_timer.nsecsElapsed() / 1e6;
        return QObject::eventFilter(watched, event);
    }

private:
    const QElapsedTimer& m_timer;
};

Visit visit()
{
    FixedColorScheme scheme;
    AppContextOptions options;
    options.colorScheme = &scheme;
    AppContext app(options);
    app.database().run([](Connection&) { return 0; }).waitForFinished();
    MainWindow window(app, applicationScreens());
    window.resize(1360, 860);
    window.show();
    // The first screen's reads (the dashboard's) finish before the route is chosen, so they are not counted.
    for (int pass = 0; pass < 3; ++pass) {
        settle(200);
        app.database().waitForIdle();
    }

    QElapsedTimer timer;
    timer.start();
    window.router().navigate(QStringLiteral("/assets"));
    auto* screen = qobject_cast<AssetsScreen*>(window.screenHost()->currentScreen());
    Visit times;
    if (!screen)
        return times;
    FirstPaint paint(timer);
    screen->grid()->viewport()->installEventFilter(&paint);
    while (timer.elapsed() < 20000 && !(paint.atMs >= 0 && screen->model()->rowCount() > 0))
        QApplication::processEvents(QEventLoop::AllEvents, 2);
    // The recorded time is the grid's first paint; it counts only if the model had rows by the end
    // of the wait, otherwise -1.
    times.gridPaintedMs = screen->model()->rowCount() > 0 ? paint.atMs : -1;
    screen->grid()->viewport()->removeEventFilter(&paint);

    // Scrolling: the worst frame of a page-by-page scroll through the images at the end of the list.
    settle(300);
    QScrollBar* bar = screen->grid()->verticalScrollBar();
    double worst = 0;
    for (int step = 0; step < 40; ++step) {
        // Starts at the bottom and moves up one page per step; QScrollBar clamps to its minimum,
        // so with a maximum of 10,000 and a page step of 800 every step from 13 on sits at 0.
        bar->setValue(bar->maximum() - step * bar->pageStep());
        QElapsedTimer frame;
        frame.start();
        // repaint() paints synchronously, so the timer covers just this frame; processEvents
        // afterwards runs queued work outside the measurement.
        screen->grid()->viewport()->repaint();
        worst = std::max(worst, frame.nsecsElapsed() / 1e6);
        QApplication::processEvents();
    }
    times.scrollFrameMs = worst;
    window.hide();
    app.database().run([](Connection&) { return 0; }).waitForFinished();
    return times;
}

// Sorts a copy; an even count gives the upper middle value (four values: index 2), an empty list
// -1.
double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? -1 : values[values.size() / 2];
}

} // namespace

void runAssetScreenBenchmarks(BenchContext& context)
{
    if (!context.wanted(QStringLiteral("assets grid")))
        return;
    context.section(QStringLiteral("Assets screen (offscreen, 1360 × 860, 5,000 links and 500 images)"));
    ensureAssets(context.connection);
    {
        QElapsedTimer read;
        read.start();
        const qsizetype rows = list_all_assets(context.connection).size();
        context.note(QStringLiteral("list_all_assets: %1 rows in %2 ms").arg(rows).arg(read.nsecsElapsed() / 1e6));
    }
    QList<double> painted;
    QList<double> frames;
    for (int run = 0; run < context.slowRuns.warmups + context.slowRuns.timed; ++run) {
        const Visit times = visit();
        if (run < context.slowRuns.warmups)
            continue;
        painted.append(times.gridPaintedMs);
        frames.append(times.scrollFrameMs);
    }
    context.add({QStringLiteral("assets grid: painted after choosing the route"), median(painted), std::nullopt,
                 Goal::atMostMs(150), !painted.contains(-1)});
    context.add({QStringLiteral("assets grid: worst scroll frame"), median(frames), std::nullopt, Goal::none(),
                 !frames.contains(-1)});
}

} // namespace zelvo::bench
