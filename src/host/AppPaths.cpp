/*
 * Resolves where the application keeps its data. An override set at run time wins; otherwise the
 * platform's data root is joined with the application identifier. A mutex guards the override, so
 * it can be set and read from different threads.
 */
#include "AppPaths.h"

#include "AppIdentity.h"
#include "storage/Error.h"

#include <QDir>
#include <QMutex>
#include <QStandardPaths>

namespace zelvo::AppPaths {

namespace {

QMutex overrideMutex;
QString overrideDirectory;

std::optional<QString> platformDataRoot()
{
#if defined(Q_OS_WIN)
    // On Windows, APPDATA is preferred and converted to forward slashes; when it is unset, the
    // generic Qt location is used, as on other platforms.
    const QString roaming = qEnvironmentVariable("APPDATA");
    if (!roaming.isEmpty())
        return QDir::fromNativeSeparators(roaming);
#endif
    const QString root = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (root.isEmpty())
        return std::nullopt;
    return root;
}

} // namespace

std::optional<QString> dataDir()
{
    {
        QMutexLocker lock(&overrideMutex);
        if (!overrideDirectory.isEmpty())
            return overrideDirectory;
    }
    const std::optional<QString> root = platformDataRoot();
    if (!root)
        return std::nullopt;
    return QDir(*root).filePath(app::identifier());
}

void setDataDirOverride(const QString& directory)
{
    QMutexLocker lock(&overrideMutex);
    // The override is stored as an absolute path, so a relative --data-dir keeps pointing at the
    // same place if the working directory changes later.
    overrideDirectory = directory.isEmpty() ? QString() : QDir(directory).absolutePath();
}

QString ensureDataDir()
{
    const std::optional<QString> directory = dataDir();
    if (!directory)
        throw CommandError(QStringLiteral("No App data path was found!"));
    if (!QDir().mkpath(*directory))
        throw CommandError(QStringLiteral("Couldn't create app data dir"));
    return *directory;
}

std::optional<QString> assetsDir()
{
    const std::optional<QString> directory = dataDir();
    if (!directory)
        return std::nullopt;
    return QDir(*directory).filePath(assetsFolderName);
}

} // namespace zelvo::AppPaths
