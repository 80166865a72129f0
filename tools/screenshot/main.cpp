// Renders the main window at a route, in a theme and size, to a PNG: how developers look at screens on a
// machine without a display (run with QT_QPA_PLATFORM=offscreen).
//
//   zelvo-screenshot --data-dir DIR --path /tasks --theme dark --size 1360x860 --out shot.png

#include "host/AppPaths.h"
#include "ui/context/AppContext.h"
#include "ui/navigation/Router.h"
#include "ui/prefs/LocalStore.h"
#include "ui/prefs/Translations.h"
#include "ui/shell/MainWindow.h"
#include "ui/shell/Screens.h"
#include "ui/theme/SystemColorScheme.h"
#include "ui/theme/ThemeManager.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QPixmap>
#include <QThread>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    // Translations are installed before the parser is built, so the option descriptions passed to
    // it are created after the system locale's translations are in place.
    zelvo::installTranslations(QLocale::system());
    QCommandLineParser parser;
    parser.addOptions({
        {QStringLiteral("data-dir"), QStringLiteral("Data directory."), QStringLiteral("dir")},
        {QStringLiteral("path"), QStringLiteral("Route to show."), QStringLiteral("path"), QStringLiteral("/")},
        {QStringLiteral("theme"), QStringLiteral("light or dark."), QStringLiteral("theme"), QStringLiteral("light")},
        {QStringLiteral("size"), QStringLiteral("Window size."), QStringLiteral("WxH"), QStringLiteral("1360x860")},
        {QStringLiteral("out"), QStringLiteral("PNG file."), QStringLiteral("file"), QStringLiteral("shot.png")},
        {QStringLiteral("wait"), QStringLiteral("Milliseconds to let data load."), QStringLiteral("ms"),
         QStringLiteral("800")},
    });
    parser.process(application);
    // The override is applied before the context and window are created, which is the order needed
    // if they resolve data paths while being constructed.
    if (parser.isSet(QStringLiteral("data-dir")))
        zelvo::AppPaths::setDataDirOverride(parser.value(QStringLiteral("data-dir")));

    zelvo::FixedColorScheme scheme;
    zelvo::AppContext context({nullptr, &scheme, nullptr, nullptr, {}});
    // Only the exact text "dark" picks the dark theme; any other value, including "Dark" or a
    // typo, falls back to light.
    context.theme().setTheme(parser.value(QStringLiteral("theme")) == u"dark" ? zelvo::ThemeManager::Choice::Dark
                                                                              : zelvo::ThemeManager::Choice::Light);
    zelvo::MainWindow window(context, zelvo::applicationScreens());
    // "1360x860" splits into "1360" and "860". A missing or non-numeric part reads as an empty
    // string or converts to 0.
    const QStringList size = parser.value(QStringLiteral("size")).split(u'x');
    // A 1x1 minimum lets the window take sizes smaller than its layout would otherwise allow, so
    // the requested size is what gets grabbed.
    window.setMinimumSize(1, 1);
    window.resize(size.value(0).toInt(), size.value(1).toInt());
    window.show();
    window.router().navigate(parser.value(QStringLiteral("path")));

    QElapsedTimer timer;
    timer.start();
    // Events are pumped for up to 20 ms, then the loop sleeps 10 ms, until the wait has elapsed. A
    // non-numeric --wait converts to 0, and the loop is then skipped entirely.
    while (timer.elapsed() < parser.value(QStringLiteral("wait")).toInt()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(10);
    }
    // Exits with 0 when the PNG was written and 1 when saving failed.
    return window.grab().save(parser.value(QStringLiteral("out"))) ? 0 : 1;
}
