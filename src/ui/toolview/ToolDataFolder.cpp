/*
 * Maps a tool tab id to its browser data folder inside the webviews folder of the data directory,
 * and creates, removes or lists those folders. path does every check: the id must be a plain name,
 * the data directory must be known, and the joined folder must lie inside the root without being
 * the root. ensure and remove both go through path, so neither acts on an unchecked folder. tabIds
 * lists folders without checking their names.
 */
#include "ToolDataFolder.h"

#include "host/AppPaths.h"
#include "host/Opener.h"
#include "storage/Error.h"

#include <QDir>
#include <QFileInfo>

namespace zelvo::ToolDataFolder {

namespace {

bool isPlainName(const QString& id)
{
    // Refuses ids that would resolve to the root or its parent, and caps the length at 128
    // characters.
    if (id.isEmpty() || id == u"." || id == u".." || id.size() > 128)
        return false;
    for (const QChar c : id) {
        // Separators of either platform, a drive colon and control characters are refused, so
        // "a/b" or "c:x" cannot reach another folder.
        if (c == u'/' || c == u'\\' || c == u':' || c.unicode() < 0x20)
            return false;
    }
    return true;
}

} // namespace

QString path(const QString& tabId)
{
    if (!isPlainName(tabId))
        throw CommandError(QStringLiteral("invalid tool tab id"));
    const std::optional<QString> dataDir = AppPaths::dataDir();
    if (!dataDir)
        throw CommandError(QStringLiteral("the application data directory could not be determined"));
    const QString root = QDir(*dataDir).filePath(AppPaths::webviewsFolderName);
    const QString folder = QDir(root).filePath(tabId);
    // A second check on the joined path: besides isPathInside, the cleaned folder must differ from
    // the cleaned root, so no id makes remove() delete the whole webviews folder.
    if (!isPathInside(folder, root) || QDir::cleanPath(folder) == QDir::cleanPath(root))
        throw CommandError(QStringLiteral("invalid tool tab id"));
    return folder;
}

QString ensure(const QString& tabId)
{
    const QString folder = path(tabId);
    if (!QDir().mkpath(folder))
        throw CommandError(QStringLiteral("could not create the folder %1").arg(QDir::toNativeSeparators(folder)));
    return folder;
}

void remove(const QString& tabId)
{
    const QString folder = path(tabId);
    const QFileInfo info(folder);
    // A dangling link does not exist for QFileInfo but is still a symlink, so it falls through to
    // be removed instead of being skipped.
    if (!info.exists() && !info.isSymLink())
        return;
    if (info.isSymLink()) {
        // A link in its place is removed itself; what it points to is not ours.
        if (!QFile::remove(folder))
            throw CommandError(QStringLiteral("could not remove %1").arg(QDir::toNativeSeparators(folder)));
        return;
    }
    if (!QDir(folder).removeRecursively())
        throw CommandError(QStringLiteral("could not remove %1").arg(QDir::toNativeSeparators(folder)));
}

QStringList tabIds()
{
    const std::optional<QString> dataDir = AppPaths::dataDir();
    // Unlike path(), an unknown data directory gives an empty list here, not an error.
    if (!dataDir)
        return {};
    // Linked entries are left out, the same ones remove() never follows.
    return QDir(QDir(*dataDir).filePath(AppPaths::webviewsFolderName))
        .entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks);
}

} // namespace zelvo::ToolDataFolder
