/*
 * Reads the optional settings file from the application data directory into a ProgramSettings
 * whose fields start at their defaults. load locates the file and loadFile parses it; every failed
 * check returns the settings as they stand, never an error.
 */
#include "ProgramSettings.h"

#include "AppPaths.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

namespace zelvo {

namespace {

// A bigger file is not one the program wrote or a person typed; it is read as absent.
constexpr qint64 maxSettingsBytes = 64 * 1024;

// Accepts only an https address that has a host and carries no query, fragment or user info.
bool usableServiceUrl(const QUrl& url)
{
    return url.isValid() && url.scheme() == u"https" && !url.host().isEmpty() && !url.hasQuery() &&
           !url.hasFragment() && url.userInfo().isEmpty();
}

} // namespace

ProgramSettings ProgramSettings::load()
{
    const std::optional<QString> dataDir = AppPaths::dataDir();
    if (!dataDir)
        return {};
    return loadFile(QDir(*dataDir).filePath(fileName));
}

ProgramSettings ProgramSettings::loadFile(const QString& path)
{
    ProgramSettings settings;
    QFile file(path);
    // The size is checked before reading and the read is capped at the same limit, so an oversized
    // file counts as absent.
    if (!file.open(QIODevice::ReadOnly) || file.size() > maxSettingsBytes)
        return settings;
    const QJsonDocument document = QJsonDocument::fromJson(file.read(maxSettingsBytes));
    if (!document.isObject())
        return settings;
    const QJsonObject json = document.object();

    const QJsonValue service = json.value(exchangeRateServiceKey);
    if (service.isString()) {
        const QUrl url(service.toString().trimmed(), QUrl::StrictMode);
        if (usableServiceUrl(url))
            settings.exchangeRateService = url;
    }
    return settings;
}

} // namespace zelvo
