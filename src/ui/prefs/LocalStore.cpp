/*
 * Keeps text preferences in a hash in memory and mirrors them to one JSON file. The constructor
 * loads the file once. A file that exists but is not a readable JSON object is renamed aside; if
 * the rename fails, m_keepFile stops every later write to it. setValue always updates memory
 * first, then rewrites the whole file through save, and only the first failure in a series of
 * failures reaches the save-failure handler.
 */
#include "LocalStore.h"

#include "host/AppPaths.h"
#include "storage/Logging.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QSaveFile>

namespace zelvo {

LocalStore::LocalStore(QString filePath)
    : m_filePath(std::move(filePath))
{
    // With an empty path nothing is loaded, and setValue never writes.
    if (!m_filePath.isEmpty())
        load();
}

void LocalStore::load()
{
    QFile file(m_filePath);
    // A missing file is an ordinary first run and reports no problem.
    if (!file.exists())
        return;
    // A directory counts as unreadable; its errorString may be empty, hence the "not a file"
    // fallback.
    if (QFileInfo(m_filePath).isDir() || !file.open(QIODevice::ReadOnly)) {
        setAside(file.errorString().isEmpty() ? QStringLiteral("not a file") : file.errorString());
        return;
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    file.close();
    if (error.error != QJsonParseError::NoError) {
        setAside(error.errorString());
        return;
    }
    if (!document.isObject()) {
        setAside(QStringLiteral("not a JSON object"));
        return;
    }
    // Values of another type are a newer or older program's business: skipped, and kept on the next save only if
    // they are text.
    const QJsonObject stored = document.object();
    for (auto it = stored.begin(); it != stored.end(); ++it) {
        if (it.value().isString())
            m_values.insert(it.key(), it.value().toString());
    }
}

void LocalStore::setAside(const QString& reason)
{
    // The suffix is UTC time down to milliseconds, 17 digits, so files set aside in separate runs
    // get distinct names.
    const QString aside = m_filePath + QStringLiteral(".unreadable-") +
                          QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddHHmmsszzz"));
    // After a successful rename the path is free, so the next save creates a fresh file there.
    if (QFile::rename(m_filePath, aside)) {
        qCWarning(lcUi).noquote() << "preferences file" << m_filePath << "unreadable (" << reason << "); kept as"
                                  << aside << "and starting with the defaults";
        m_loadProblem =
            QCoreApplication::translate(
                "LocalStore", "Your saved preferences could not be read, so the defaults are used. The file was kept "
                              "as “%1”.")
                .arg(QDir::toNativeSeparators(aside));
        return;
    }
    // When the rename fails, m_keepFile makes setValue skip saving, so the unreadable file is
    // never replaced.
    m_keepFile = true;
    qCWarning(lcUi).noquote() << "preferences file" << m_filePath << "unreadable (" << reason
                              << ") and could not be moved aside; left unchanged, preferences kept in memory";
    m_loadProblem =
        QCoreApplication::translate("LocalStore", "Your saved preferences could not be read, so the defaults are used. "
                                                  "Changes made now are not saved; the file “%1” is left unchanged.")
            .arg(QDir::toNativeSeparators(m_filePath));
}

QString LocalStore::defaultPath()
{
    const std::optional<QString> dir = AppPaths::dataDir();
    // An empty result gives a memory-only store.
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
    // The value goes into memory before any check, so value() returns it even when nothing can be
    // saved.
    m_values.insert(key, value);
    // Memory-only and keep-file stores return false with no log line and no handler call.
    if (m_filePath.isEmpty() || m_keepFile)
        return false;
    const QString reason = save();
    if (reason.isEmpty()) {
        m_lastSaveFailed = false;
        return true;
    }
    qCWarning(lcUi).noquote() << "preferences not saved to" << m_filePath << ":" << reason;
    // The handler is called only when a save fails after a success (or on the first save); three
    // failures in a row give three log lines but one message, and a success starts the series
    // again.
    if (!m_lastSaveFailed && m_saveFailed)
        m_saveFailed(QCoreApplication::translate("LocalStore",
                                                 "Your preferences could not be saved, so they last only for "
                                                 "this session: %1")
                         .arg(reason));
    m_lastSaveFailed = true;
    return false;
}

QString LocalStore::save() const
{
    QJsonObject json;
    for (auto it = m_values.constBegin(); it != m_values.constEnd(); ++it)
        json.insert(it.key(), it.value());
    const QString folder = QFileInfo(m_filePath).absolutePath();
    // mkpath also succeeds when the folder exists already.
    if (!QDir().mkpath(folder))
        return QStringLiteral("the folder %1 could not be made").arg(QDir::toNativeSeparators(folder));
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // save leaves the previous file as it was.
    QSaveFile file(m_filePath);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    file.write(QJsonDocument(json).toJson(QJsonDocument::Indented));
    if (!file.commit())
        return file.errorString();
    return {};
}

} // namespace zelvo
