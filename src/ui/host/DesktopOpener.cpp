/*
 * Opens URLs and local files with the system's default handler and reveals files in a file
 * manager. Each failure to open ends in a CommandError naming the target. Revealing first tries
 * the platform's way of selecting an item. If that does not work, it opens the folder that holds
 * the first path.
 */
#include "DesktopOpener.h"

#include "storage/Error.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

#if defined(Q_OS_LINUX)
#include <QDBusConnection>
#include <QDBusMessage>
#endif

namespace zelvo {

void DesktopOpener::doOpenUrl(const QUrl& url)
{
    if (!QDesktopServices::openUrl(url))
        throw CommandError(QStringLiteral("no application could open %1").arg(url.toString()));
}

void DesktopOpener::doOpenPath(const QString& path)
{
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(path)))
        throw CommandError(QStringLiteral("no application could open %1").arg(QDir::toNativeSeparators(path)));
}

void DesktopOpener::doRevealPaths(const QStringList& paths)
{
    // An empty list does nothing and raises no error.
    if (paths.isEmpty())
        return;
#if defined(Q_OS_LINUX)
    QStringList uris;
    for (const QString& path : paths)
        uris.append(QUrl::fromLocalFile(path).toString());
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("/org/freedesktop/FileManager1"),
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
    // ShowItems takes the list of file URIs and a startup id, sent here as an empty string.
    call << uris << QString();
    // Blocks for at most 2000 ms. An error reply, a timeout or a missing service all fall through
    // to opening the folder.
    const QDBusMessage reply = QDBusConnection::sessionBus().call(call, QDBus::Block, 2000);
    if (reply.type() == QDBusMessage::ReplyMessage)
        return;
#elif defined(Q_OS_WIN)
    // Only the first path is selected here and on macOS. Success means only that the process
    // started, not that anything was shown.
    if (QProcess::startDetached(QStringLiteral("explorer.exe"),
                                {QStringLiteral("/select,"), QDir::toNativeSeparators(paths.first())}))
        return;
#elif defined(Q_OS_MACOS)
    if (QProcess::startDetached(QStringLiteral("open"), {QStringLiteral("-R"), paths.first()}))
        return;
#endif
    // No file manager that can select an item: open the folder that holds it.
    const QString folder = QFileInfo(paths.first()).absolutePath();
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(folder)))
        throw CommandError(QStringLiteral("no file manager could show %1").arg(QDir::toNativeSeparators(folder)));
}

} // namespace zelvo
