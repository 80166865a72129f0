#pragma once

#include "records/Tools.h"
#include "ui/context/Reads.h"

#include <QPointer>
#include <QWidget>

class QLabel;

namespace zelvo {

class AppContext;
class NewCategoryDialog;
class NewToolDialog;
class ReadFailureView;
class ToolCover;
class ToolsSidebar;

// The Tools screen (/tools): the side list of tool categories and tabs at the left, and the content area where the
// selected tab's web view works. The view stays alive when another tab is chosen or the screen is left, and closes
// after the idle time; deleting a tab or a category closes its views at once and removes their browser data.
class ToolsScreen : public QWidget {
    Q_OBJECT

public:
    explicit ToolsScreen(AppContext& context, QWidget* parent = nullptr);
    ~ToolsScreen() override;

    ToolsSidebar* sidebar() const { return m_sidebar; }
    QWidget* contentArea() const { return m_area; }
    QWidget* placeholder() const { return m_placeholder; }
    ToolCover* cover() const { return m_cover; }
    NewCategoryDialog* newCategoryDialog() const { return m_newCategory; }
    NewToolDialog* newToolDialog() const { return m_newTool; }
    QString selectedTabId() const { return m_tracked; }

    void selectTab(const QString& tabId);

private:
    void refresh();
    void track(const ToolTab* tab);
    void stopTracking();
    void updateViewVisibility();
    void openNewTool(const QString& categoryId);
    void deleteTab(const QString& tabId);
    void deleteCategory(const QString& categoryId);

    AppContext& m_context;
    Query<QList<ToolCategory>> m_categories;
    Query<QList<ToolTab>> m_tabs;
    ToolsSidebar* m_sidebar;
    ReadFailureView* m_failure;
    QWidget* m_area;
    QWidget* m_placeholder;
    QWidget* m_viewBox;
    QLabel* m_openError;
    ToolCover* m_cover;
    NewCategoryDialog* m_newCategory;
    NewToolDialog* m_newTool;
    QString m_selected; // what the user chose
    QString m_tracked;  // the tab whose view the content area shows (the chosen one, while it exists)
    QString m_trackedUrl;
    QPointer<QWidget> m_view;
};

} // namespace zelvo
