#pragma once

#include "support/FakeFileDialogs.h"
#include "support/FakeOpener.h"
#include "support/TestDatabase.h"
#include "ui/AppContext.h"
#include "ui/theme/SystemColorScheme.h"

#include <QTemporaryDir>

#include <memory>

namespace zelvo::test {

// A real application context over a temporary data directory (database, local store), with a colour scheme the
// test controls. restart() drops the context and builds a new one on the same directory, as a new start of the
// program would.
class UiTestContext {
public:
    UiTestContext() { restart(); }

    void restart()
    {
        m_context.reset();
        m_context = std::make_unique<AppContext>(AppContextOptions{nullptr, &m_scheme, &m_dialogs, &m_opener});
    }

    AppContext& context() { return *m_context; }
    FixedColorScheme& colorScheme() { return m_scheme; }
    FakeFileDialogs& dialogs() { return m_dialogs; }
    FakeOpener& opener() { return m_opener; }

    // Runs fn(Connection&) on the database thread and waits for its result (test set-up and checks).
    template <class F> auto db(F fn) { return m_context->database().run(std::move(fn)).result(); }
    QString dataDir() const { return m_dir.path(); }

private:
    TestDataDir m_dir;
    FixedColorScheme m_scheme;
    FakeFileDialogs m_dialogs;
    FakeOpener m_opener;
    std::unique_ptr<AppContext> m_context;
};

} // namespace zelvo::test
