#include "WebToolViewHost.h"

#include "ToolWebView.h"
#include "host/AppPaths.h"
#include "records/Tools.h"
#include "storage/Error.h"
#include "storage/Logging.h"
#include "ui/toolview/ToolDataFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTimer>

namespace zelvo {

namespace {

constexpr int retryMs = 250;
constexpr int maxAttempts = 40;  // ten seconds
constexpr int settledChecks = 4; // gone for a second

// The engine lets go of a closed profile's files a moment after the profile object is deleted, and may still
// write to them meanwhile. So the folder is removed, then checked again until it has stayed gone for a second.
void removeOnceReleased(const QString& tabId, const QString& folder, int attempt, int goneFor)
{
    QString problem;
    try {
        ToolDataFolder::remove(tabId);
    } catch (const Error& error) {
        problem = error.message();
    }
    const bool gone = !QFileInfo::exists(folder);
    goneFor = gone ? goneFor + 1 : 0;
    if (goneFor >= settledChecks)
        return;
    if (attempt >= maxAttempts) {
        qCWarning(lcWeb).noquote() << "the browser data of a deleted tool tab stays at" << folder << ":"
                                   << (problem.isEmpty() ? QStringLiteral("it keeps coming back") : problem);
        return;
    }
    QTimer::singleShot(retryMs, QCoreApplication::instance(),
                       [tabId, folder, attempt, goneFor] { removeOnceReleased(tabId, folder, attempt + 1, goneFor); });
}

} // namespace

WebToolViewHost::WebToolViewHost(FileDialogs& dialogs, Opener& opener)
    : m_dialogs(dialogs)
    , m_opener(opener)
{}

QWidget* WebToolViewHost::createView(const QString& tabId, const QUrl& url)
{
    // The manager checks the address too; a view is never made for one the tabs would refuse.
    if (const QString problem = toolAddressProblem(url.toString()); !problem.isEmpty())
        throw ArgumentError(problem);
    const QString folder = ToolDataFolder::ensure(tabId);
    return new ToolWebView(tabId, url, folder, m_dialogs, m_opener);
}

void WebToolViewHost::removeData(const QString& tabId)
{
    const QString folder = ToolDataFolder::path(tabId); // refuses an id that is not a plain folder name
    removeOnceReleased(tabId, folder, 0, 0);
}

QStringList WebToolViewHost::dataTabIds() const { return ToolDataFolder::tabIds(); }

} // namespace zelvo
