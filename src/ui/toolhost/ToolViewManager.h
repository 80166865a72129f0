#pragma once

#include "ui/query/TimeSource.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include <memory>
#include <optional>

class QWidget;

namespace zelvo {

class ToolViewHost;

// The open tool views, one per tab id. A shown view sits in the Tools screen's content area; a hidden one lives on,
// invisible and with its page as it was left, until its idle timer closes it. Several hidden views may live at once,
// each with its own timer. Views outlive the Tools screen (leaving and returning within the idle time finds them as
// they were) and close with the program.
class ToolViewManager : public QObject {
    Q_OBJECT

public:
    static constexpr qint64 defaultIdleCloseMs = 15 * 60 * 1000;

    explicit ToolViewManager(TimeSource& time, QObject* parent = nullptr);
    ~ToolViewManager() override;

    void setHost(ToolViewHost* host) { m_host = host; }
    bool hasHost() const { return m_host != nullptr; }
    void setIdleCloseMs(qint64 ms) { m_idleCloseMs = ms; }

    // Places the tab's view in `container` (whose layout it fills) and shows it, creating it when absent; a view
    // that is still alive keeps its page and ignores `url`. Null when it cannot be created; `error` says why.
    QWidget* show(const QString& tabId, const QString& url, QWidget* container, QString* error = nullptr);
    // Hides the view and starts its idle timer (again, when one runs).
    void hide(const QString& tabId);
    // Closes the view at once (a deleted tab or category).
    void destroy(const QString& tabId);
    // Removes the browser data of a deleted tab; destroys its view first when one is open.
    void removeData(const QString& tabId);
    // Removes, once per run, the browser data of tabs that no longer exist (deleted while the program was not
    // running, or while a removal was still waiting when it quit): a removed tool's logins do not stay on disk.
    void sweepData(const QStringList& existingTabIds);
    // Takes every view out of `container` before it goes away; they stay alive as they are.
    void detach(QWidget* container);

    QWidget* view(const QString& tabId) const;
    bool isOpen(const QString& tabId) const { return m_entries.contains(tabId); }
    bool hasIdleTimer(const QString& tabId) const;
    QStringList openTabs() const { return m_entries.keys(); }

Q_SIGNALS:
    void viewClosed(const QString& tabId);

private:
    struct Entry {
        QPointer<QWidget> view;
        std::optional<TimeSource::TimerId> idleTimer;
    };

    void stopTimer(Entry& entry);
    void park(QWidget* view);

    TimeSource& m_time;
    ToolViewHost* m_host = nullptr;
    qint64 m_idleCloseMs = defaultIdleCloseMs;
    bool m_swept = false;
    QHash<QString, Entry> m_entries;
    // Hidden views that are in no screen wait here; it is never shown.
    std::unique_ptr<QWidget> m_parking;
};

} // namespace zelvo
