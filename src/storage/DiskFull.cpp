/*
 * Decides whether a failed write ran out of room, first from the error number and otherwise from
 * the free space of the disk that holds the path, and builds the matching user-facing message.
 */
#include "DiskFull.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

#include <cerrno>

namespace zelvo {

bool isDiskFull(const QString& path, int systemError)
{
#if defined(EDQUOT)
    if (systemError == EDQUOT)
        return true;
#endif
    if (systemError == ENOSPC)
        return true;
    if (path.isEmpty())
        return false;
    // The nearest folder that exists: the file itself may be gone (a write cancelled) or never made.
    QString folder = QFileInfo(path).absolutePath();
    // Climbs one parent at a time: /a/b/c.db with only /a existing ends at /a. The root is its own
    // absolute path, so the loop stops there.
    while (!QFileInfo(folder).isDir() && folder != QFileInfo(folder).absolutePath())
        folder = QFileInfo(folder).absolutePath();
    const QStorageInfo storage(folder);
    return storage.isValid() && storage.isReady() && storage.bytesAvailable() >= 0 &&
           storage.bytesAvailable() < nearlyFullDiskBytes;
}

QString diskFullText(const QString& path) { return QStringLiteral("the disk that holds %1 is full").arg(path); }

QString fileWriteFailureText(const QString& path, const QString& systemText, int systemError)
{
    if (isDiskFull(path, systemError))
        return diskFullText(path);
    const bool said = !systemText.isEmpty() && systemText != u"Unknown error";
    return QStringLiteral("%1: %2").arg(path, said ? systemText : QStringLiteral("the write failed"));
}

} // namespace zelvo
