#pragma once

#include <QHash>
#include <QString>

#include <optional>

namespace zelvo {

// The application's own small key-value store for UI preferences (the "local storage" of the UI): text keys and
// text values, kept as one JSON object in a file in the application data directory and rewritten after every
// change. Without a usable file it keeps working in memory for this run.
class LocalStore {
public:
    // An empty path keeps the store in memory only.
    explicit LocalStore(QString filePath);

    // <data dir>/local-storage.json, or empty when the data directory is unknown.
    static QString defaultPath();

    std::optional<QString> value(const QString& key) const;
    // Stores the value and rewrites the file; false when the file could not be written (the value is kept in
    // memory either way).
    bool setValue(const QString& key, const QString& value);

    const QString& filePath() const { return m_filePath; }

private:
    bool save() const;

    QString m_filePath;
    QHash<QString, QString> m_values;
};

} // namespace zelvo
