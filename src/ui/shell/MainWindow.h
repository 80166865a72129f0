#pragma once

#include "ScreenHost.h"

#include <QMainWindow>

#include <functional>

namespace zelvo {

class AppContext;
class CommandPalette;
class FileChangeWatcher;
class HeaderBar;
class QuickCreate;
class Router;
class Sidebar;
class UndoActions;

// The one top-level window: "Zelvo Management Software", 1360 × 860 at first, never smaller than 960 × 600. It
// lays out the sidebar, the header and the routed screen, with the command palette and the quick-create dialog over
// them; the sidebar and header stay as they are across navigation. Its menu bar holds Edit ▸ Undo / Redo. Alt+Left /
// Alt+Right and the mouse's back and forward buttons walk the history.
class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    // Work to run once, when the layout is first shown (the recurring-transaction catch-up).
    using StartupHook = std::function<void(AppContext&)>;

    MainWindow(AppContext& context, ScreenFactory factory, FirstScreen first = FirstScreen::Now,
               QWidget* parent = nullptr);
    ~MainWindow() override;

    void addStartupHook(StartupHook hook) { m_startupHooks.append(std::move(hook)); }

    Router& router() const { return *m_router; }
    Sidebar* sidebar() const { return m_sidebar; }
    HeaderBar* header() const { return m_header; }
    ScreenHost* screenHost() const { return m_screens; }
    CommandPalette* commandPalette() const { return m_palette; }
    QuickCreate* quickCreate() const { return m_quickCreate; }
    UndoActions* undoActions() const { return m_undoActions; }
    // Reads again what other writers change in the database file while the window is open.
    FileChangeWatcher* fileChangeWatcher() const { return m_fileWatcher; }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void showDatabaseProblem(const QString& message);

    AppContext& m_context;
    Router* m_router;
    Sidebar* m_sidebar = nullptr;
    HeaderBar* m_header = nullptr;
    ScreenHost* m_screens = nullptr;
    CommandPalette* m_palette = nullptr;
    QuickCreate* m_quickCreate = nullptr;
    UndoActions* m_undoActions = nullptr;
    FileChangeWatcher* m_fileWatcher = nullptr;
    QList<StartupHook> m_startupHooks;
    bool m_shownOnce = false;
};

} // namespace zelvo
