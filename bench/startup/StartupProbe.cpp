// A Qt generic plugin that the start-up benchmark loads into the program it measures (QT_QPA_GENERIC_PLUGINS), so
// the program itself needs no measuring code. It writes one line per moment to standard output:
//   application <steady clock ns> <VmRSS kB>      when the application object has loaded its platform
//   first-paint <ns> <kB>                         when the first paint of a window has ended
//   dashboard <ns> <kB>                           when the dashboard's cards show their data ("filled" property)
//   screen:<name> <ns> <kB>                       at the end of each screen's turn while visiting them
//   all-screens <ns> <kB>                         after every sidebar link was followed once and the reads ended
// With ZELVO_PROBE_MODE=bare it stops after the first paint, with ZELVO_PROBE_MODE=dashboard once the dashboard is
// filled (for profiling the start alone); ZELVO_PROBE_ONLY=<sidebar link text> visits that screen alone.

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QGenericPlugin>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <cstdio>

namespace {

qint64 nowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

qint64 residentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong();
    }
    return -1;
}

void report(const char* moment)
{
    std::printf("%s %lld %lld\n", moment, static_cast<long long>(nowNs()), static_cast<long long>(residentKb()));
    std::fflush(stdout);
}

// How long each screen is given to read and paint before the next link is followed.
constexpr int screenDwellMs = 500;
constexpr int lastScreenDwellMs = 2000;

class StartupProbe : public QObject {
public:
    StartupProbe()
        : m_bare(qgetenv("ZELVO_PROBE_MODE") == "bare")
        , m_dashboardOnly(qgetenv("ZELVO_PROBE_MODE") == "dashboard")
    {
        qApp->installEventFilter(this);
        // The application object exists from here: what comes before is loading and linking the program.
        report("application");
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!m_painted && event->type() == QEvent::Paint) {
            auto* widget = qobject_cast<QWidget*>(watched);
            if (widget && widget->window()->isVisible()) {
                m_painted = true;
                m_window = widget->window();
                // After the whole paint pass and its flush.
                QTimer::singleShot(0, this, [this] { afterFirstPaint(); });
            }
        }
        return false;
    }

private:
    void afterFirstPaint()
    {
        report("first-paint");
        if (m_bare) {
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
            return;
        }
        auto* poll = new QTimer(this);
        poll->setInterval(1);
        connect(poll, &QTimer::timeout, this, [this, poll] {
            QWidget* dashboard = m_window ? m_window->findChild<QWidget*>(QStringLiteral("dashboardScreen")) : nullptr;
            if (!dashboard || !dashboard->property("filled").toBool())
                return;
            poll->stop();
            // The cards were filled in this turn of the event loop; their paint follows.
            QTimer::singleShot(0, this, [this] {
                report("dashboard");
                if (m_dashboardOnly)
                    QCoreApplication::quit();
                else
                    visitScreens();
            });
        });
        poll->start();
    }

    void visitScreens()
    {
        // ZELVO_PROBE_ONLY=<link text> follows that link alone (to tell which screen holds what memory).
        const QString only = qEnvironmentVariable("ZELVO_PROBE_ONLY");
        QList<QPushButton*> links;
        for (QPushButton* button : m_window->findChildren<QPushButton*>())
            if (button->property("sidebarItem").toBool() && (only.isEmpty() || button->text() == only))
                links.append(button);
        int delay = 0;
        for (QPushButton* link : links) {
            QTimer::singleShot(delay, this, [link = QPointer<QPushButton>(link)] {
                if (link)
                    link->click();
            });
            delay += screenDwellMs;
            // Where the memory goes: the resident size at the end of each screen's turn.
            QString name = link->accessibleName().isEmpty() ? link->text() : link->accessibleName();
            const QByteArray moment = "screen:" + name.remove(u' ').toUtf8();
            QTimer::singleShot(delay - 1, this, [moment] { report(moment.constData()); });
        }
        QTimer::singleShot(delay + lastScreenDwellMs, this, [] {
            report("all-screens");
            QCoreApplication::quit();
        });
    }

    bool m_bare;
    bool m_dashboardOnly;
    bool m_painted = false;
    QPointer<QWidget> m_window;
};

} // namespace

class StartupProbePlugin : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "StartupProbe.json")

public:
    QObject* create(const QString&, const QString&) override { return new StartupProbe; }
};

#include "StartupProbe.moc"
