#include "LocalStore.h"

#include "host/AppPaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

namespace zelvo {

LocalStore::LocalStore(QString filePath)
    : m_filePath(std::move(filePath))
{
    if (m_filePath.isEmpty())
        return;
    QFile file(m_filePath);
    if (!file.open(QIODevice::ReadOnly))
        return;
    // An unreadable or foreign file counts as an empty store; it is replaced on the next change.
    const QJsonObject stored = QJsonDocument::fromJson(file.readAll()).object();
    for (auto it = stored.begin(); it != stored.end(); ++it) {
        if (it.value().isString())
            m_values.insert(it.key(), it.value().toString());
    }
}

QString LocalStore::defaultPath()
{
    const std::optional<QString> dir = AppPaths::dataDir();
    return dir ? QDir(*dir).filePath(QStringLiteral("local-storage.json")) : QString();
}

std::optional<QString> LocalStore::value(const QString& key) const
{
    const auto it = m_values.constFind(key);
    if (it == m_values.constEnd())
        return std::nullopt;
    return *it;
}

bool LocalStore::setValue(const QString& key, const QString& value)
{
    m_values.insert(key, value);
    return save();
}

bool LocalStore::save() const
{
    if (m_filePath.isEmpty())
        return false;
    QJsonObject json;
    for (auto it = m_values.constBegin(); it != m_values.constEnd(); ++it)
        json.insert(it.key(), it.value());
    if (!QDir().mkpath(QFileInfo(m_filePath).absolutePath()))
        return false;
    QSaveFile file(m_filePath);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(QJsonDocument(json).toJson(QJsonDocument::Indented));
    return file.commit();
}

} // namespace zelvo
