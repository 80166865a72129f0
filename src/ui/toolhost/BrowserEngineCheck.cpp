/*
 * Decides from root status and two environment values whether the browser engine can start, and
 * returns a translated reason when it cannot.
 */
#include "BrowserEngineCheck.h"

#include <QCoreApplication>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace zelvo {

QString browser_engine_start_problem(bool runningAsRoot, const QByteArray& chromiumFlags,
                                     const QByteArray& disableSandbox)
{
    if (!runningAsRoot)
        return {};
    const bool sandboxTurnedOff =
        chromiumFlags.split(' ').contains(QByteArrayLiteral("--no-sandbox")) || !disableSandbox.trimmed().isEmpty();
    if (sandboxTurnedOff)
        return {};
    return QCoreApplication::translate("zelvo::BrowserEngineCheck",
                                       "Tools cannot run while Zelvo runs as the root user: the browser engine's "
                                       "sandbox does not start for root. Start Zelvo as your own user to use tools.");
}

QString browser_engine_start_problem()
{
#ifdef Q_OS_UNIX
    // The effective user id decides; other platforms never count as root.
    const bool root = ::geteuid() == 0;
#else
    const bool root = false;
#endif
    return browser_engine_start_problem(root, qgetenv("QTWEBENGINE_CHROMIUM_FLAGS"),
                                        qgetenv("QTWEBENGINE_DISABLE_SANDBOX"));
}

} // namespace zelvo
