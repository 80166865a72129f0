/*
 * Keeps, in one JSON file, a map from a normalized statement account number to the account id it
 * was imported into. There is no cache: find and remember each read the whole file again through
 * load, and remember writes the whole object back, so two instances on the same path see each
 * other's changes.
 */
#include "RememberedStatementAccounts.h"

#include "host/AppPaths.h"
#include "storage/Error.h"
#include "storage/Logging.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QSaveFile>

namespace zelvo {

namespace {

// "de12 3456" and "DE123456" share the key "DE123456"; text made only of blanks gives the empty
// key, which find and remember refuse.
QString keyOf(const QString& statementAccount)
{
    QString key;
    for (const QChar c : statementAccount) {
        if (!c.isSpace())
            key += c.toUpper();
    }
    return key;
}

} // namespace

RememberedStatementAccounts::RememberedStatementAccounts(QString filePath)
    : m_filePath(std::move(filePath))
{}

QString RememberedStatementAccounts::defaultFilePath()
{
    return QDir(AppPaths::ensureDataDir()).filePath(QStringLiteral("import-statement-accounts.json"));
}

// A missing, unreadable or malformed file gives an empty object, the last two with a warning;
// remember then writes a file holding only the new entry.
QJsonObject RememberedStatementAccounts::load() const
{
    QFile file(m_filePath);
    if (!file.exists())
        return {};
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcCsv) << "cannot read" << m_filePath << ":" << file.errorString();
        return {};
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        qCWarning(lcCsv) << "ignoring" << m_filePath << ":" << error.errorString();
        return {};
    }
    return document.object();
}

QString RememberedStatementAccounts::find(const QString& statementAccount) const
{
    const QString key = keyOf(statementAccount);
    // A stored value that is not a string gives an empty result through QJsonValue::toString.
    return key.isEmpty() ? QString() : load().value(key).toString();
}

void RememberedStatementAccounts::remember(const QString& statementAccount, const QString& accountId) const
{
    const QString key = keyOf(statementAccount);
    if (key.isEmpty())
        return;
    QJsonObject all = load();
    all.insert(key, accountId);
    // QSaveFile writes beside the target and replaces it only on commit, so a failure leaves the
    // old file as it was.
    QSaveFile file(m_filePath);
    const QByteArray bytes = QJsonDocument(all).toJson();
    // A short write counts as a failure, just as a failed open or commit does.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        qCWarning(lcCsv) << "cannot write" << m_filePath << ":" << file.errorString();
        throw CommandError(QStringLiteral("%1: %2").arg(m_filePath, file.errorString()));
    }
}

} // namespace zelvo
