// zelvo-webview-bench: the tool tabs' browser views against a local HTTP server, under a real (virtual) display:
// a cold view's load of a local page, showing a hidden view again, and the memory of the program with three live
// views (every process of it, from /proc). Run by ./zelvo.sh bench under xvfb-run.

#include "host/AppPaths.h"
#include "ui/query/TimeSource.h"
#include "ui/toolhost/ToolViewManager.h"
#include "webviews/LocalHttpServer.h"
#include "webviews/ToolWebPage.h"
#include "webviews/ToolWebView.h"
#include "webviews/WebToolViewHost.h"

#include "host/FileDialogs.h"
#include "host/Opener.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <QVBoxLayout>

#include <unistd.h>

using namespace zelvo;

namespace {

class NoDialogs final : public FileDialogs {
public:
    std::optional<QString> openFile(const QList<FileFilter>&) override { return std::nullopt; }
    std::optional<QString> saveFile(const QString&, const QList<FileFilter>&) override { return std::nullopt; }
};

class NoOpener final : public Opener {
protected:
    void doOpenUrl(const QUrl&) override {}
    void doOpenPath(const QString&) override {}
    void doRevealPaths(const QStringList&) override {}
};

bool waitFor(const std::function<bool()>& done, int ms = 30000)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < ms)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    return done();
}

// The process and every process it started, with their children.
QList<qint64> processTree(qint64 root)
{
    QList<qint64> tree{root};
    for (int i = 0; i < tree.size(); ++i) {
        const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        for (const QString& entry : entries) {
            bool number = false;
            const qint64 pid = entry.toLongLong(&number);
            if (!number || tree.contains(pid))
                continue;
            QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
            if (!stat.open(QIODevice::ReadOnly))
                continue;
            const QByteArray text = stat.readAll();
            const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
            if (fields.value(1).toLongLong() == tree[i])
                tree.append(pid);
        }
    }
    return tree;
}

// Proportional set size in KiB (shared pages split among the processes that share them), or resident size when
// the kernel gives no rollup.
qint64 memoryKiB(qint64 pid)
{
    for (const auto& [file, key] : {std::pair{"smaps_rollup", "Pss:"}, std::pair{"status", "VmRSS:"}}) {
        QFile f(QStringLiteral("/proc/%1/%2").arg(pid).arg(QLatin1String(file)));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray& line : f.readAll().split('\n')) {
            if (line.startsWith(key))
                return line.mid(qstrlen(key)).trimmed().split(' ').value(0).toLongLong();
        }
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    // Chromium's sandbox cannot start as root: a measurement run as root turns it off, as the tests do. The program
    // itself never does.
    if (::geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_CHROMIUM_FLAGS"))
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QTextStream out(stdout);
    QTemporaryDir data;
    AppPaths::setDataDirOverride(data.path());

    test::LocalHttpServer server;
    QByteArray page = "<!doctype html><title>tool</title><style>body{font:14px sans-serif}</style><h1>Inbox</h1>";
    for (int i = 0; i < 200; ++i)
        page += "<p>Message " + QByteArray::number(i) + " from a local page</p>";
    server.route("/", {page});
    if (!server.listen()) {
        out << "could not start the local server\n";
        return 1;
    }

    NoDialogs dialogs;
    NoOpener opener;
    SystemTimeSource time;
    WebToolViewHost host(dialogs, opener);
    ToolViewManager views(time);
    views.setHost(&host);
    QWidget window;
    new QVBoxLayout(&window);
    window.resize(1100, 760);
    window.show();
    waitFor([&] { return window.isVisible(); }, 2000);

    const qint64 baseline = [&] {
        qint64 sum = 0;
        for (qint64 pid : processTree(::getpid()))
            sum += memoryKiB(pid);
        return sum;
    }();

    out << "Tool web views (" << QGuiApplication::platformName() << ", local HTTP page of " << page.size()
        << " bytes)\n";
    QList<double> cold;
    for (int i = 0; i < 3; ++i) {
        const QString id = QStringLiteral("tab-%1").arg(i);
        QElapsedTimer timer;
        timer.start();
        auto* view = qobject_cast<ToolWebView*>(views.show(id, server.url(QStringLiteral("/")), &window));
        bool loaded = false;
        QObject::connect(view->page(), &QWebEnginePage::loadFinished, view, [&](bool ok) { loaded = ok; });
        if (!waitFor([&] { return loaded; })) {
            out << "  view " << i << " did not load\n";
            return 1;
        }
        cold.append(timer.nsecsElapsed() / 1e6);
        out << "  cold view " << i << ": page loaded after " << QString::number(cold.last(), 'f', 1)
            << " ms (goal ≤ 1000 ms" << (i == 0 ? ", includes starting the engine" : "") << ")\n";
        if (i < 2)
            views.hide(id);
    }

    // Showing a hidden view again: it keeps its page, so this is only the window's work.
    views.hide(QStringLiteral("tab-2"));
    QList<double> shown;
    for (int run = 0; run < 5; ++run) {
        QElapsedTimer timer;
        timer.start();
        QWidget* view = views.show(QStringLiteral("tab-0"), server.url(QStringLiteral("/")), &window);
        view->repaint();
        QApplication::processEvents();
        shown.append(timer.nsecsElapsed() / 1e6);
        views.hide(QStringLiteral("tab-0"));
    }
    std::sort(shown.begin(), shown.end());
    out << "  hidden view shown again: " << QString::number(shown[shown.size() / 2], 'f', 1)
        << " ms median (goal ≤ 100 ms)\n";

    waitFor([] { return false; }, 2000); // let the renderers settle
    qint64 total = 0;
    const QList<qint64> tree = processTree(::getpid());
    for (qint64 pid : tree)
        total += memoryKiB(pid);
    out << "  memory with three live views: " << total / 1024 << " MiB over " << tree.size()
        << " processes (PSS; without views " << baseline / 1024 << " MiB)\n";
    out.flush();
    return 0;
}
