/*
 * Builds the Tools screen and keeps its content area in step with the stored categories and tabs.
 * Two query observers call refresh, which passes the data to the sidebar, finds the chosen tab and
 * hands it to track. track asks the shared ToolViewManager to place that tab's view in m_viewBox,
 * or shows the placeholder or an error. m_selected is what the user chose and m_tracked is the tab
 * actually shown; stopTracking hands the tracked view back to the manager to hide. Deleting a tab
 * or a category destroys its views at once and removes browser data only after the write succeeds.
 */
#include "ToolsScreen.h"

#include "NewCategoryDialog.h"
#include "NewToolDialog.h"
#include "ToolCover.h"
#include "ToolsSidebar.h"
#include "ui/context/AppContext.h"
#include "ui/context/MarketingReads.h"
#include "ui/feedback/ReadFailureView.h"
#include "ui/feedback/WriteFeedback.h"
#include "ui/prefs/UiPreferences.h"
#include "ui/toolhost/ToolViewManager.h"
#include "ui/widgets/IconLabel.h"
#include "ui/widgets/Icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace zelvo {

ToolsScreen::ToolsScreen(AppContext& context, QWidget* parent)
    : QWidget(parent)
    , m_context(context)
{
    setObjectName(QStringLiteral("toolsScreen"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* page = new QWidget;
    auto* row = new QHBoxLayout(page);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    m_sidebar = new ToolsSidebar(page);
    // Passing false sets the starting width directly, with no animation.
    m_sidebar->setCollapsed(m_context.preferences().toolsSidebarCollapsed(), false);
    row->addWidget(m_sidebar);

    m_area = new QWidget(page);
    m_area->setObjectName(QStringLiteral("toolContent"));
    auto* areaColumn = new QVBoxLayout(m_area);
    areaColumn->setContentsMargins(0, 0, 0, 0);
    areaColumn->setSpacing(0);
    m_placeholder = new QWidget(m_area);
    m_placeholder->setObjectName(QStringLiteral("toolPlaceholder"));
    auto* placeholderColumn = new QVBoxLayout(m_placeholder);
    placeholderColumn->addStretch(1);
    placeholderColumn->addWidget(new IconLabel(QStringLiteral("app-window"), IconRole::Muted, 40, m_placeholder), 0,
                                 Qt::AlignHCenter);
    auto* prompt = new QLabel(tr("Select a tool from the sidebar, or add a new one."), m_placeholder);
    prompt->setObjectName(QStringLiteral("toolPrompt"));
    prompt->setProperty("role", QStringLiteral("muted"));
    prompt->setAlignment(Qt::AlignCenter);
    prompt->setWordWrap(true);
    placeholderColumn->addWidget(prompt);
    placeholderColumn->addStretch(1);
    areaColumn->addWidget(m_placeholder, 1);
    m_openError = new QLabel(m_area);
    m_openError->setObjectName(QStringLiteral("toolOpenError"));
    m_openError->setProperty("role", QStringLiteral("muted"));
    m_openError->setAlignment(Qt::AlignCenter);
    m_openError->setWordWrap(true);
    m_openError->hide();
    areaColumn->addWidget(m_openError, 1);
    m_viewBox = new QWidget(m_area);
    m_viewBox->setObjectName(QStringLiteral("toolViewBox"));
    auto* viewColumn = new QVBoxLayout(m_viewBox);
    viewColumn->setContentsMargins(0, 0, 0, 0);
    m_viewBox->hide();
    areaColumn->addWidget(m_viewBox, 1);
    // The cover is a child of m_area but is kept out of its layout; it sets its own geometry over
    // the whole area.
    m_cover = new ToolCover(m_area);
    row->addWidget(m_area, 1);

    m_failure = new ReadFailureView(page, this);
    outer->addWidget(m_failure);

    m_newCategory = new NewCategoryDialog(m_context, this);
    m_newTool = new NewToolDialog(m_context, this);
    // When either dialog closes, the web view is shown again, since it was hidden while the dialog
    // was open.
    for (QDialog* dialog : {static_cast<QDialog*>(m_newCategory), static_cast<QDialog*>(m_newTool)})
        connect(dialog, &QDialog::finished, this, &ToolsScreen::updateViewVisibility);

    connect(m_sidebar, &ToolsSidebar::tabChosen, this, &ToolsScreen::selectTab);
    connect(m_sidebar, &ToolsSidebar::toggleRequested, &m_context.preferences(), &UiPreferences::toggleToolsSidebar);
    connect(&m_context.preferences(), &UiPreferences::toolsSidebarCollapsedChanged, m_sidebar,
            [this](bool collapsed) { m_sidebar->setCollapsed(collapsed); });
    connect(m_sidebar, &ToolsSidebar::newCategoryRequested, this, [this] {
        m_newCategory->start();
        // This comes after start because updateViewVisibility decides by whether the dialog is
        // already visible.
        updateViewVisibility();
    });
    connect(m_sidebar, &ToolsSidebar::newToolRequested, this, &ToolsScreen::openNewTool);
    connect(m_sidebar, &ToolsSidebar::deleteTabRequested, this, &ToolsScreen::deleteTab);
    connect(m_sidebar, &ToolsSidebar::deleteCategoryRequested, this, &ToolsScreen::deleteCategory);
    // A view closed by its idle timer while still tracked cannot happen (tracked views have no timer), but one closed
    // for another reason (its page asked to close) leaves the area empty: show the tab again from its address.
    connect(&m_context.toolViews(), &ToolViewManager::viewClosed, this, [this](const QString& tabId) {
        // m_view is a QPointer, so it becomes null once the tracked view is deleted. Clearing
        // m_tracked first keeps stopTracking from hiding a view that is gone, and it makes track
        // treat the tab as new.
        if (tabId == m_tracked && !m_view) {
            m_tracked.clear();
            refresh();
        }
    });

    Database& db = m_context.database();
    m_categories = observe(m_context, reads::toolCategories(db));
    m_tabs = observe(m_context, reads::toolTabs(db));
    connect(m_categories.get(), &QueryObserver::changed, this, &ToolsScreen::refresh);
    connect(m_tabs.get(), &QueryObserver::changed, this, &ToolsScreen::refresh);
    m_failure->watch(m_categories.get());
    m_failure->watch(m_tabs.get());
    refresh();
}

ToolsScreen::~ToolsScreen()
{
    // Hiding the tracked view starts its idle timer; detach then takes every view out of m_viewBox
    // so the views outlive this screen.
    stopTracking();
    m_context.toolViews().detach(m_viewBox);
}

void ToolsScreen::selectTab(const QString& tabId)
{
    // Choosing the tab that is already chosen does nothing, so its cover does not play again.
    if (m_selected == tabId)
        return;
    m_selected = tabId;
    refresh();
}

void ToolsScreen::refresh()
{
    const auto* categories = m_categories.data();
    const auto* tabs = m_tabs.data();
    // Before a query has data, the sidebar gets an empty list in its place.
    m_sidebar->setData(categories ? *categories : QList<ToolCategory>(), tabs ? *tabs : QList<ToolTab>());
    const ToolTab* selected = nullptr;
    if (tabs) {
        for (const ToolTab& tab : *tabs) {
            // If m_selected names no current tab, selected stays null and track shows the
            // placeholder.
            if (tab.id == m_selected)
                selected = &tab;
        }
    }
    // The sweep runs only while both lists are loaded and the tab query is not fetching, so an
    // incomplete list is never taken as the full set of existing tabs.
    if (tabs && categories && !m_tabs->isFetching()) {
        QStringList ids;
        for (const ToolTab& tab : *tabs)
            ids.append(tab.id);
        m_context.toolViews().sweepData(ids);
    }
    m_sidebar->setSelected(selected ? selected->id : QString());
    track(selected);
}

void ToolsScreen::track(const ToolTab* tab)
{
    // The same tab with the same address and a living view needs nothing; any other case stops
    // tracking and shows the tab again.
    if (tab && tab->id == m_tracked && tab->url == m_trackedUrl && m_view)
        return;
    stopTracking();
    m_openError->hide();
    if (!tab) {
        m_viewBox->hide();
        m_cover->hide();
        m_placeholder->show();
        return;
    }
    m_placeholder->hide();
    m_tracked = tab->id;
    m_trackedUrl = tab->url;
    QString error;
    m_viewBox->show();
    m_view = m_context.toolViews().show(tab->id, tab->url, m_viewBox, &error);
    if (!m_view) {
        m_viewBox->hide();
        m_openError->setText(tr("This tool could not be opened: %1").arg(error));
        m_openError->show();
    }
    // If a dialog is open while the tab changes, the new view stays hidden until the dialog
    // closes.
    updateViewVisibility();
    // The cover plays on every change of tracked tab, including one whose view failed to open.
    m_cover->start(tab->label);
}

void ToolsScreen::stopTracking()
{
    if (m_tracked.isEmpty())
        return;
    m_context.toolViews().hide(m_tracked);
    m_tracked.clear();
    m_trackedUrl.clear();
    m_view = nullptr;
}

void ToolsScreen::updateViewVisibility()
{
    // A dialog of this screen is never covered by the web view: the view steps aside while one is open.
    const bool dialogOpen = m_newCategory->isVisible() || m_newTool->isVisible();
    if (m_view)
        m_view->setVisible(!dialogOpen);
}

void ToolsScreen::openNewTool(const QString& categoryId)
{
    const auto* categories = m_categories.data();
    m_newTool->start(categoryId, categories ? *categories : QList<ToolCategory>());
    updateViewVisibility();
}

void ToolsScreen::deleteTab(const QString& tabId)
{
    // The view is forgotten here without calling stopTracking, which would hide it and start an
    // idle timer on a view that destroy closes at once.
    if (m_selected == tabId)
        m_selected.clear();
    if (m_tracked == tabId) {
        m_tracked.clear();
        m_view = nullptr;
    }
    m_context.toolViews().destroy(tabId);
    // With m_selected cleared, refresh finds no chosen tab and shows the placeholder.
    refresh();
    // The tab's cookies and logins go only once the tab itself is gone: a failed delete keeps the tool as it was.
    ToolViewManager* views = &m_context.toolViews();
    // The manager outlives the screen, so the data goes even when the user has moved on.
    whenWritten(
        runWrite(m_context, Write::DeleteToolTab, [tabId](Connection& c) { delete_tool_tab(c, tabId); }), views,
        [views, tabId] { views->removeData(tabId); },
        [screen = QPointer<QWidget>(this)](const QString& message) {
            // The QPointer lets the message box use the screen as its parent only while the screen
            // still exists.
            detail::showFailureInMessageBox(screen, message);
        });
}

void ToolsScreen::deleteCategory(const QString& categoryId)
{
    // The ids are collected from the list as loaded now, so the success handler knows which tabs'
    // data to remove.
    QStringList tabIds;
    if (const auto* tabs = m_tabs.data()) {
        for (const ToolTab& tab : *tabs) {
            if (tab.categoryId == categoryId)
                tabIds.append(tab.id);
        }
    }
    for (const QString& tabId : std::as_const(tabIds)) {
        if (m_selected == tabId)
            m_selected.clear();
        if (m_tracked == tabId) {
            m_tracked.clear();
            m_view = nullptr;
        }
        m_context.toolViews().destroy(tabId);
    }
    refresh();
    ToolViewManager* views = &m_context.toolViews();
    whenWritten(
        runWrite(m_context, Write::DeleteToolCategory,
                 [categoryId](Connection& c) { delete_tool_category(c, categoryId); }),
        views,
        [views, tabIds] {
            // removeData also destroys any view opened for one of these tabs in the meantime.
            for (const QString& tabId : tabIds)
                views->removeData(tabId);
        },
        [screen = QPointer<QWidget>(this)](const QString& message) {
            detail::showFailureInMessageBox(screen, message);
        });
}

} // namespace zelvo
