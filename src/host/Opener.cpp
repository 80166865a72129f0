#include "Opener.h"

#include "host/AppPaths.h"
#include "storage/Error.h"

#include <QDir>
#include <QFileInfo>

namespace zelvo {

namespace {

const char* const allowedSchemes[] = {"mailto", "tel", "http", "https"};

Qt::CaseSensitivity pathCase()
{
#if defined(Q_OS_WIN) || defined(Q_OS_MACOS)
    return Qt::CaseInsensitive;
#else
    return Qt::CaseSensitive;
#endif
}

// The path as the file system would resolve it. An existing path is resolved by the system itself (symbolic
// links and ".." in the order the system follows them), so a link inside the folder cannot point out of it; a path
// that does not exist yet has its longest existing ancestor resolved and the rest appended after a lexical clean.
QString resolvedPath(const QString& path)
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    if (const QString canonical = QFileInfo(absolute).canonicalFilePath(); !canonical.isEmpty())
        return canonical;
    const QString cleaned = QDir::cleanPath(absolute);
    QString existing = cleaned;
    QStringList rest;
    for (;;) {
        if (const QString canonical = QFileInfo(existing).canonicalFilePath(); !canonical.isEmpty()) {
            rest.prepend(canonical);
            return QDir::cleanPath(rest.join(u'/'));
        }
        const QFileInfo info(existing);
        const QString parent = info.path();
        if (parent == existing || parent.isEmpty())
            return cleaned;
        rest.prepend(info.fileName());
        existing = parent;
    }
}

QString refused(const char* what, const QString& value)
{
    return QStringLiteral("refusing to open %1: %2").arg(value, QLatin1String(what));
}

} // namespace

bool isAllowedUrl(const QString& url)
{
    const QUrl parsed(url, QUrl::StrictMode);
    if (!parsed.isValid() || parsed.isRelative())
        return false;
    const QString scheme = parsed.scheme(); // QUrl keeps schemes in lower case
    for (const char* allowed : allowedSchemes) {
        if (scheme == QLatin1String(allowed))
            return true;
    }
    return false;
}

bool isPathInside(const QString& path, const QString& directory)
{
    // The system reads a path only up to a NUL, so such a path would name another file than the one checked.
    if (path.isEmpty() || directory.isEmpty() || path.contains(QChar(u'\0')) || directory.contains(QChar(u'\0')))
        return false;
    const QString target = resolvedPath(path);
    QString root = resolvedPath(directory);
    if (target.compare(root, pathCase()) == 0)
        return true;
    if (!root.endsWith(u'/'))
        root += u'/';
    return target.startsWith(root, pathCase());
}

bool isAllowedPath(const QString& path)
{
    const std::optional<QString> dataDir = AppPaths::dataDir();
    return dataDir && isPathInside(path, *dataDir);
}

bool isInsideAssetsFolder(const QString& path)
{
    const std::optional<QString> assetsDir = AppPaths::assetsDir();
    return assetsDir && !path.isEmpty() && QFileInfo(path).isFile() && isPathInside(path, *assetsDir);
}

void Opener::openUrl(const QString& url)
{
    if (!isAllowedUrl(url))
        throw CommandError(refused("only mailto, tel, http and https links are opened", url));
    doOpenUrl(QUrl(url, QUrl::StrictMode));
}

void Opener::openPath(const QString& path)
{
    if (!isAllowedPath(path))
        throw CommandError(refused("it lies outside the application data directory", path));
    doOpenPath(resolvedPath(path));
}

void Opener::revealPaths(const QStringList& paths)
{
    QStringList accepted;
    const std::optional<QString> dataDir = AppPaths::dataDir();
    for (const QString& path : paths) {
        if (!isAllowedPath(path))
            throw CommandError(refused("it lies outside the application data directory", path));
        // Revealing shows the folder that holds the item: for the data directory itself, that is outside it.
        if (resolvedPath(path).compare(resolvedPath(*dataDir), pathCase()) == 0)
            throw CommandError(
                refused("revealing it would show the folder outside the application data directory", path));
        accepted.append(resolvedPath(path));
    }
    doRevealPaths(accepted);
}

void checkAssetFile(const QString& path)
{
    if (!isInsideAssetsFolder(path))
        throw CommandError(refused("it is not a file in the assets folder", path));
}

} // namespace zelvo
