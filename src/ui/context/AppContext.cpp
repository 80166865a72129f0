#include "AppContext.h"

#include "backup/ScratchFolder.h"
#include "finance/RateLoader.h"
#include "host/AppPaths.h"
#include "records/UndoFiles.h"
#include "storage/Migrations.h"
#include "ui/host/DesktopOpener.h"
#include "ui/host/QtFileDialogs.h"
#include "ui/prefs/LocalStore.h"
#include "ui/prefs/UiPreferences.h"
#include "ui/theme/SystemColorScheme.h"
#include "ui/theme/ThemeManager.h"
#include "ui/toolhost/ToolViewManager.h"
#include "ui/toolview/ToolViewHost.h"
#include "ui/widgets/AccessibleComboBox.h"
#include "ui/widgets/MessageBoxes.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>

namespace zelvo {

AppContext::AppContext(AppContextOptions options)
    : m_ownedTime(options.time ? nullptr : std::make_unique<SystemTimeSource>())
    , m_time(options.time ? options.time : m_ownedTime.get())
    , m_bridge([] { return AppPaths::dataDir(); })
{
    installAccessibleComboBoxes();
    // Settled before the database is first used: the working folders of backups and restores that were killed, and
    // the half-done swap of a restore killed in its last step (backup/RestoreSwap.h).
    if (const std::optional<QString> dataDir = AppPaths::dataDir(); dataDir && QFileInfo(*dataDir).isDir())
        remove_stale_scratch_folders(*dataDir);
    const QString connectionString = QString::fromLatin1(Database::defaultConnectionString);
    m_bridge.registerMigrations(connectionString, builtinMigrations());
    m_database = std::make_unique<Database>(m_bridge, connectionString);
    // Files that steps of the window's undo history delete are kept aside in the data directory until no step
    // can bring them back.
    if (const std::optional<QString> dataDir = AppPaths::dataDir()) {
        m_undoFiles = std::make_unique<UndoFiles>(QDir(*dataDir).filePath(QStringLiteral("undo-kept")));
        UndoFiles::setCurrent(m_undoFiles.get());
        m_database->setUndoFileHooks(m_undoFiles.get());
    }
    m_rates = std::make_unique<RateLoader>(*m_database,
                                           options.rateFetcher ? options.rateFetcher : serviceRateFetcher(&m_closing));
    m_queries = std::make_unique<QueryClient>(*m_time);
    // Failed reads wait to retry while the window is in the background.
    m_queries->setActiveCheck([] { return QGuiApplication::applicationState() == Qt::ApplicationActive; });
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        QObject::connect(app, &QGuiApplication::applicationStateChanged, m_queries.get(),
                         [queries = m_queries.get()](Qt::ApplicationState state) {
                             if (state == Qt::ApplicationActive)
                                 queries->resumePausedRetries();
                         });
    }

    m_localStore = std::make_unique<LocalStore>(LocalStore::defaultPath());
    m_localStore->setSaveFailureHandler(
        [](const QString& message) { MessageBoxes::alert(QApplication::activeWindow(), message); });
    m_preferences = std::make_unique<UiPreferences>(*m_localStore);
    SystemColorScheme* scheme = options.colorScheme;
    if (!scheme) {
        m_ownedColorScheme = std::make_unique<DesktopColorScheme>();
        scheme = m_ownedColorScheme.get();
    }
    m_theme = std::make_unique<ThemeManager>(*m_localStore, *scheme);
    // The density preference drives the theme's layout metrics, from the start and on every change.
    m_theme->setDensity(density::fromKey(m_preferences->density()));
    QObject::connect(m_preferences.get(), &UiPreferences::densityChanged, m_theme.get(),
                     [theme = m_theme.get()](const QString& key) { theme->setDensity(density::fromKey(key)); });

    if (!options.dialogs)
        m_ownedDialogs = std::make_unique<QtFileDialogs>();
    m_dialogs = options.dialogs ? options.dialogs : m_ownedDialogs.get();
    if (!options.opener)
        m_ownedOpener = std::make_unique<DesktopOpener>();
    m_opener = options.opener ? options.opener : m_ownedOpener.get();
    m_toolViews = std::make_unique<ToolViewManager>(*m_time);
}

void AppContext::setToolViewHost(std::unique_ptr<ToolViewHost> host)
{
    m_toolViews->setHost(host.get());
    m_toolViewHost = std::move(host);
}

AppContext::~AppContext()
{
    m_toolViews.reset(); // views close while their host and the time source are still there
    m_queries.reset();   // no read result may arrive at a cache that is gone
    m_closing = true;    // a slow rate service must not hold the closing program
    m_rates.reset();     // waits for the lookups under way, which use the database
    m_database.reset();  // finishes the queued operations, then stops the database thread
    m_undoFiles.reset(); // removes what it kept aside, once no step can bring it back
}

} // namespace zelvo
