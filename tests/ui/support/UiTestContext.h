#pragma once

#include "support/FakeFileDialogs.h"
#include "support/FakeOpener.h"
#include "support/TestDatabase.h"
#include "ui/context/AppContext.h"
#include "ui/query/QueryClient.h"
#include "ui/query/TimeSource.h"
#include "ui/theme/SystemColorScheme.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <stdexcept>

namespace zelvo::test {

// A real application context over a temporary data directory (database, local store), with a colour scheme the
// test controls. restart() drops the context and builds a new one on the same directory, as a new start of the
// program would.
//
// With Timers::Manual the query cache's time moves only through runOutRetries(), so a test of a failed read does
// not wait the seconds of the cache's retries.
class UiTestContext {
public:
    enum class Timers { Real, Manual };

    explicit UiTestContext(Timers timers = Timers::Real)
        : m_timers(timers)
    {
        restart();
    }

    void restart()
    {
        m_context.reset();
        TimeSource* time = m_timers == Timers::Manual ? &m_manualTime : nullptr;
        // Tests never reach the network: the rate service answers through rateService(), which fails by default.
        RateFetcher fetch = [this](const QString& base, const QString& target) { return m_rateService(base, target); };
        m_context = std::make_unique<AppContext>(AppContextOptions{time, &m_scheme, &m_dialogs, &m_opener, fetch});
        // Retries wait for an active window; an offscreen test has none.
        if (m_timers == Timers::Manual)
            m_context->queries().setActiveCheck({});
    }

    AppContext& context() { return *m_context; }
    FixedColorScheme& colorScheme() { return m_scheme; }
    FakeFileDialogs& dialogs() { return m_dialogs; }
    FakeOpener& opener() { return m_opener; }
    // What the exchange-rate service answers; called on the loader's network threads.
    std::function<double(const QString&, const QString&)>& rateService() { return m_rateService; }

    // Runs fn(Connection&) on the database thread and waits for its result (test set-up and checks).
    template <class F> auto db(F fn) { return m_context->database().run(std::move(fn)).result(); }
    QString dataDir() const { return m_dir.path(); }

    // Waits until the database thread has done everything posted so far and its results have reached the
    // widgets: after this, a write or read that was going to change the screen has changed it.
    void settle()
    {
        for (int pass = 0; pass < 3; ++pass) {
            m_context->database().waitForIdle();
            QCoreApplication::processEvents();
        }
    }

    // Manual timers: lets every pending read retry run, so a read that keeps failing ends in its error.
    void runOutRetries()
    {
        for (int retry = 0; retry <= QueryClient::readRetries; ++retry) {
            settle();
            m_manualTime.advance(QueryClient::retryDelayMs(retry));
        }
        settle();
    }

private:
    TestDataDir m_dir;
    Timers m_timers;
    ManualTimeSource m_manualTime;
    FixedColorScheme m_scheme;
    FakeFileDialogs m_dialogs;
    FakeOpener m_opener;
    std::function<double(const QString&, const QString&)> m_rateService = [](const QString& base,
                                                                             const QString& target) -> double {
        throw std::runtime_error(QStringLiteral("no rate service in tests (%1 to %2)").arg(base, target).toStdString());
    };
    std::unique_ptr<AppContext> m_context;
};

} // namespace zelvo::test
