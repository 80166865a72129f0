#pragma once

#include "finance/Rates.h"
#include "storage/Database.h"
#include "storage/SqlBridge.h"
#include "ui/query/QueryClient.h"
#include "ui/query/TimeSource.h"

#include <atomic>
#include <memory>

namespace zelvo {

class FileDialogs;
class LocalStore;
class Opener;
class RateLoader;
class SystemColorScheme;
class ThemeManager;
class ToolViewHost;
class ToolViewManager;
class UndoFiles;
class UiPreferences;

struct AppContextOptions {
    TimeSource* time = nullptr;               // real time and timers when null
    SystemColorScheme* colorScheme = nullptr; // the desktop's colour scheme when null
    FileDialogs* dialogs = nullptr;           // the native dialogs when null
    Opener* opener = nullptr;                 // the desktop's opener when null
    RateFetcher rateFetcher;                  // the configured rate service when empty
};

// The long-lived services of one run of the program: the SQL bridge with the schema's migrations registered for
// "sqlite:zelvo.db", the shared database handle (not opened until the first operation needs it), the query
// cache, the UI's own local store with the preferences and the theme. Created before the main window,
// destroyed after it.
class AppContext {
public:
    explicit AppContext(AppContextOptions options = {});
    ~AppContext();

    AppContext(const AppContext&) = delete;
    AppContext& operator=(const AppContext&) = delete;

    SqlBridge& bridge() { return m_bridge; }
    Database& database() { return *m_database; }
    QueryClient& queries() { return *m_queries; }
    TimeSource& time() { return *m_time; }
    LocalStore& localStore() { return *m_localStore; }
    UiPreferences& preferences() { return *m_preferences; }
    ThemeManager& theme() { return *m_theme; }
    FileDialogs& dialogs() { return *m_dialogs; }
    Opener& opener() { return *m_opener; }
    // Exchange rates off the window's and the database's threads; destroyed before the database.
    RateLoader& rates() { return *m_rates; }
    // The open tool views of the Tools screen. They need a host that makes browser views (setToolViewHost); the
    // program gives it the web engine's, which starts only when a view is first made.
    ToolViewManager& toolViews() { return *m_toolViews; }
    void setToolViewHost(std::unique_ptr<ToolViewHost> host);

private:
    std::unique_ptr<TimeSource> m_ownedTime;
    TimeSource* m_time;
    SqlBridge m_bridge;
    std::unique_ptr<UndoFiles> m_undoFiles; // files the undo history keeps aside; outlives the database
    std::unique_ptr<Database> m_database;
    std::atomic_bool m_closing{false}; // gives up rate requests under way when the program closes
    std::unique_ptr<RateLoader> m_rates;
    std::unique_ptr<QueryClient> m_queries;
    std::unique_ptr<LocalStore> m_localStore;
    std::unique_ptr<UiPreferences> m_preferences;
    std::unique_ptr<SystemColorScheme> m_ownedColorScheme;
    std::unique_ptr<ThemeManager> m_theme;
    std::unique_ptr<FileDialogs> m_ownedDialogs;
    FileDialogs* m_dialogs = nullptr;
    std::unique_ptr<Opener> m_ownedOpener;
    Opener* m_opener = nullptr;
    std::unique_ptr<ToolViewHost> m_toolViewHost;
    std::unique_ptr<ToolViewManager> m_toolViews; // closes its views before the host goes
};

} // namespace zelvo
