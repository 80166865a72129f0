#pragma once

#include <QHash>
#include <QString>

#include <functional>
#include <optional>
#include <utility>

namespace zelvo {

// The application's own small key-value store for UI preferences (the "local storage" of the UI): text keys and
// text values, kept as one JSON object in a file in the application data directory and rewritten after every
// change. Without a usable file it keeps working in memory for this run.
//
// A file that is there but cannot be read as such an object is never overwritten: it is moved aside (beside it,
// with ".unreadable-<time>" added to its name) and the store starts empty; takeLoadProblem() says so. When it cannot be
// moved, the store leaves it as it is and keeps to memory for this run.
class LocalStore {
public:
    // An empty path keeps the store in memory only.
    explicit LocalStore(QString filePath);

    // <data dir>/local-storage.json, or empty when the data directory is unknown.
    static QString defaultPath();

    std::optional<QString> value(const QString& key) const;
    // Stores the value and rewrites the file; false when the file could not be written (the value is kept in
    // memory either way). Every failure is logged; the first of a series also goes to the save-failure handler.
    bool setValue(const QString& key, const QString& value);

    const QString& filePath() const { return m_filePath; }

    // The user's words for what went wrong reading the file at start, if anything did; given out once, so it is said
    // once.
    std::optional<QString> takeLoadProblem() { return std::exchange(m_loadProblem, std::nullopt); }

    // Told (with the user's words) when a save fails after the last one succeeded, so a failing disk raises one
    // message, not one per change.
    void setSaveFailureHandler(std::function<void(const QString&)> handler) { m_saveFailed = std::move(handler); }

private:
    void load();
    void setAside(const QString& reason);
    // Empty on success, else the reason.
    QString save() const;

    QString m_filePath;
    QHash<QString, QString> m_values;
    bool m_keepFile = false; // the file could not be read nor moved aside: it is left alone
    bool m_lastSaveFailed = false;
    std::optional<QString> m_loadProblem;
    std::function<void(const QString&)> m_saveFailed;
};

} // namespace zelvo
