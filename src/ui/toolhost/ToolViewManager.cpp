/*
 * Keeps at most one browser view per tool tab, made through the host on the first show and reused
 * after that. A hidden view starts an idle timer that destroys it after m_idleCloseMs, and showing
 * it again cancels the timer. detach moves a container's views into a hidden parking widget owned
 * here. viewClosed is sent whenever a view ends, whether through destroy or through deletion
 * elsewhere.
 */
#include "ToolViewManager.h"

#include "records/Tools.h"
#include "storage/Error.h"
#include "storage/Logging.h"
#include "ui/toolview/ToolViewHost.h"

#include <QLayout>
#include <QUrl>
#include <QWidget>

namespace zelvo {

ToolViewManager::ToolViewManager(TimeSource& time, QObject* parent)
    : QObject(parent)
    , m_time(time)
    , m_parking(std::make_unique<QWidget>())
{
    m_parking->setObjectName(QStringLiteral("toolViewParking"));
}

ToolViewManager::~ToolViewManager()
{
    // Keys are copied first because destroy erases entries while the loop runs.
    const QStringList tabs = m_entries.keys();
    for (const QString& tabId : tabs)
        destroy(tabId);
}

QWidget* ToolViewManager::show(const QString& tabId, const QString& url, QWidget* container, QString* error)
{
    auto it = m_entries.find(tabId);
    // A null QPointer means the view was deleted elsewhere, so the entry is dropped and a new view
    // is made.
    if (it != m_entries.end() && !it->view) {
        m_entries.erase(it); // closed behind our back
        it = m_entries.end();
    }
    if (it == m_entries.end()) {
        // The stored row may come from zelvo-cli, another program or a restored backup: its address is checked
        // as typed input would be, and a refused one is never handed to the browser engine.
        const QUrl parsed(url, QUrl::StrictMode);
        QString problem;
        if (!m_host)
            problem = tr("Web tools are not available in this build.");
        else if (const QString refused = toolAddressProblem(url); !refused.isEmpty())
            problem = tr("its address is refused (%1)").arg(refused);
        QWidget* view = nullptr;
        if (problem.isEmpty()) {
            try {
                view = m_host->createView(tabId, parsed);
            } catch (...) {
                problem = describeError(std::current_exception());
            }
        }
        if (!view) {
            qCWarning(lcWeb).noquote() << "the view of tool tab" << tabId << "could not be opened:" << problem;
            if (error)
                *error = problem;
            return nullptr;
        }
        view->setObjectName(QStringLiteral("tool-") + tabId);
        it = m_entries.insert(tabId, Entry{view, std::nullopt});
        // destroy() erases the entry before deleting the view, so this handler finds nothing then
        // and viewClosed is sent once. The null check also leaves alone a newer live view made
        // under the same tab id.
        connect(view, &QObject::destroyed, this, [this, tabId] {
            auto gone = m_entries.find(tabId);
            if (gone != m_entries.end() && !gone->view) {
                stopTimer(*gone);
                m_entries.erase(gone);
                Q_EMIT viewClosed(tabId);
            }
        });
    }
    // Showing cancels any pending idle close.
    stopTimer(*it);
    QWidget* view = it->view;
    if (view->parentWidget() != container) {
        // The first browser view turns the window into one drawn through OpenGL, which makes Qt create its native
        // window anew; a window manager places a new window where it likes unless the program asks for a position.
        // Asking for the one it has keeps the window where the user left it.
        if (QWidget* window = container->window(); window->isVisible() && !window->testAttribute(Qt::WA_Moved))
            window->move(window->pos());
        // Reparenting also takes a parked view out of the parking widget.
        view->setParent(container);
        if (container->layout())
            container->layout()->addWidget(view);
    }
    view->show();
    return view;
}

void ToolViewManager::hide(const QString& tabId)
{
    auto it = m_entries.find(tabId);
    if (it == m_entries.end())
        return;
    if (it->view)
        it->view->hide();
    stopTimer(*it);
    // Each hide restarts the countdown, so the view closes m_idleCloseMs after the last hide.
    it->idleTimer = m_time.start(m_idleCloseMs, [this, tabId] {
        auto expired = m_entries.find(tabId);
        if (expired == m_entries.end())
            return;
        // The handle is cleared first so that destroy does not cancel the timer that is firing.
        expired->idleTimer.reset();
        destroy(tabId);
    });
}

void ToolViewManager::destroy(const QString& tabId)
{
    auto it = m_entries.find(tabId);
    if (it == m_entries.end())
        return;
    stopTimer(*it);
    // Copied before erase, because erasing invalidates the entry.
    QPointer<QWidget> view = it->view;
    m_entries.erase(it);
    if (view) {
        view->hide();
        if (QWidget* parent = view->parentWidget(); parent && parent->layout())
            parent->layout()->removeWidget(view);
        delete view.data();
    }
    Q_EMIT viewClosed(tabId);
}

void ToolViewManager::removeData(const QString& tabId)
{
    // The view is closed before the host removes the tab's data; a failure there is logged, not
    // thrown.
    destroy(tabId);
    if (!m_host)
        return;
    try {
        m_host->removeData(tabId);
    } catch (...) {
        qCWarning(lcWeb).noquote() << "the browser data of tool tab" << tabId
                                   << "could not be removed:" << describeError(std::current_exception());
    }
}

void ToolViewManager::sweepData(const QStringList& existingTabIds)
{
    if (m_swept || !m_host)
        return;
    // Runs once per manager; tabs with a live view are kept even when they are absent from
    // existingTabIds.
    m_swept = true;
    const QStringList stored = m_host->dataTabIds();
    for (const QString& tabId : stored) {
        if (!existingTabIds.contains(tabId) && !m_entries.contains(tabId)) {
            qCInfo(lcWeb).noquote() << "removing the browser data of tool tab" << tabId << ", which no longer exists";
            removeData(tabId);
        }
    }
}

void ToolViewManager::detach(QWidget* container)
{
    // Views are parked rather than left as children, so deleting the container does not delete
    // them.
    for (Entry& entry : m_entries) {
        if (entry.view && entry.view->parentWidget() == container)
            park(entry.view);
    }
}

QWidget* ToolViewManager::view(const QString& tabId) const
{
    const auto it = m_entries.find(tabId);
    return it == m_entries.end() ? nullptr : it->view.data();
}

bool ToolViewManager::hasIdleTimer(const QString& tabId) const
{
    const auto it = m_entries.find(tabId);
    return it != m_entries.end() && it->idleTimer.has_value();
}

void ToolViewManager::stopTimer(Entry& entry)
{
    if (entry.idleTimer) {
        m_time.cancel(*entry.idleTimer);
        entry.idleTimer.reset();
    }
}

void ToolViewManager::park(QWidget* view)
{
    view->hide();
    if (QWidget* parent = view->parentWidget(); parent && parent->layout())
        parent->layout()->removeWidget(view);
    // The parking widget has no parent and is owned by this manager, so parked views live until
    // they are destroyed here.
    view->setParent(m_parking.get());
}

} // namespace zelvo
