#pragma once

#include "storage/Database.h"

#include <QObject>
#include <QTimer>

#include <functional>
#include <optional>

namespace zelvo {

class QueryClient;

// Notices commits other writers make to the database file (zelvo-cli, a second window, a scheduled catch-up in
// another process) and makes the window read again: every pollIntervalMs while the window is active, and at once
// when it becomes active, it asks the database thread for the file's data_version (a cheap counter SQLite keeps);
// when it moved, every cached read a write can change is invalidated, so the screen shown reads again at once and
// the others when next shown. The undo history is left alone: a step whose rows another writer changed is refused
// by the undo itself.
class FileChangeWatcher : public QObject {
    Q_OBJECT

public:
    static constexpr int pollIntervalMs = 1500;

    FileChangeWatcher(Database& database, QueryClient& queries, std::function<bool()> isActive,
                      QObject* parent = nullptr);

    // Polls now, whether the window is active or not (the window calls it when it becomes active).
    void checkNow();

Q_SIGNALS:
    // Another writer changed the file; the cached reads have been invalidated.
    void changedElsewhere();

private:
    void poll();
    void compare(const std::optional<Database::FileVersion>& version);

    Database& m_database;
    QueryClient& m_queries;
    std::function<bool()> m_isActive;
    QTimer m_timer;
    std::optional<Database::FileVersion> m_seen;
    bool m_asking = false; // one question at a time: a long write on the database thread must not pile them up
};

} // namespace zelvo
