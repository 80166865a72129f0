/*
 * Loads the stored answers once, when constructed, into a JSON object keyed by origin and then by
 * feature. Lookups are answered from memory, and each new answer rewrites the whole file.
 */
#include "ToolPermissions.h"

#include "host/commands/FileCommands.h"
#include "storage/Error.h"
#include "storage/Logging.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>

namespace zelvo {

ToolPermissions::ToolPermissions(QString folder)
    : m_file(QDir(folder).filePath(QStringLiteral("permissions.json")))
{
    QFile file(m_file);
    if (!file.open(QIODevice::ReadOnly))
        return; // nothing answered yet
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll());
    if (document.isObject())
        m_answers = document.object();
    else
        qCWarning(lcWeb).noquote() << "ignoring unreadable permission answers in" << m_file;
}

std::optional<bool> ToolPermissions::answer(const QString& origin, const QString& feature) const
{
    // A missing origin or feature, or a value that is not a boolean, reads as unanswered, so the
    // caller asks the user again.
    const QJsonValue value = m_answers.value(origin).toObject().value(feature);
    if (!value.isBool())
        return std::nullopt;
    return value.toBool();
}

void ToolPermissions::remember(const QString& origin, const QString& feature, bool granted)
{
    // QJsonObject hands back nested objects as values, so the origin's object is changed here and
    // then put back into the top level.
    QJsonObject forOrigin = m_answers.value(origin).toObject();
    forOrigin.insert(feature, granted);
    m_answers.insert(origin, forOrigin);
    try {
        write_text_file(m_file, QString::fromUtf8(QJsonDocument(m_answers).toJson()));
    } catch (const Error& error) {
        qCWarning(lcWeb).noquote() << "the permission answer could not be stored:" << error.message();
    }
}

} // namespace zelvo
