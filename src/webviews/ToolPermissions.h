#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

namespace zelvo {

// The answers a user gave to a tool tab's permission requests (camera, microphone, notifications, location, ...),
// per origin and feature, kept as permissions.json in the tab's browser data folder so each is asked only once.
class ToolPermissions {
public:
    explicit ToolPermissions(QString folder);

    std::optional<bool> answer(const QString& origin, const QString& feature) const;
    // Stores the answer; a file that cannot be written keeps the answer for this run only (logged).
    void remember(const QString& origin, const QString& feature, bool granted);

private:
    QString m_file;
    QJsonObject m_answers;
};

} // namespace zelvo
