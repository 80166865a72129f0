#include "CliHost.h"

#include "storage/Error.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace zelvo::cli {

namespace {

Opener* installedOpener = nullptr;

// The program and arguments are passed as a list, never through a shell, so nothing in a URL or a path is
// interpreted as a command.
void startDetached(const QString& program, const QStringList& arguments)
{
    if (!QProcess::startDetached(program, arguments))
        throw CommandError(QStringLiteral("could not start %1").arg(program));
}

void openWithDesktop(const QString& target)
{
#if defined(Q_OS_WIN)
    startDetached(QStringLiteral("explorer"), {target});
#elif defined(Q_OS_MACOS)
    startDetached(QStringLiteral("open"), {target});
#else
    startDetached(QStringLiteral("xdg-open"), {target});
#endif
}

} // namespace

std::optional<QString> CliFileDialogs::openFile(const QList<FileFilter>& /*filters*/) { return m_answer; }

std::optional<QString> CliFileDialogs::saveFile(const QString& /*proposedName*/, const QList<FileFilter>& /*filters*/)
{
    return m_answer;
}

void DesktopOpener::doOpenUrl(const QUrl& url) { openWithDesktop(url.toString(QUrl::FullyEncoded)); }

void DesktopOpener::doOpenPath(const QString& path) { openWithDesktop(path); }

void DesktopOpener::doRevealPaths(const QStringList& paths)
{
    for (const QString& path : paths) {
#if defined(Q_OS_WIN)
        startDetached(QStringLiteral("explorer"), {QStringLiteral("/select,") + QDir::toNativeSeparators(path)});
#elif defined(Q_OS_MACOS)
        startDetached(QStringLiteral("open"), {QStringLiteral("-R"), path});
#else
        // xdg-open cannot select a file; it shows the folder that holds it.
        startDetached(QStringLiteral("xdg-open"), {QFileInfo(path).absolutePath()});
#endif
    }
}

Opener& cliOpener()
{
    static DesktopOpener desktop;
    return installedOpener ? *installedOpener : desktop;
}

void setCliOpener(Opener* opener) { installedOpener = opener; }

} // namespace zelvo::cli
