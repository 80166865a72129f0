#include "PluginToolViewHost.h"

#include "BrowserEngineCheck.h"
#include "storage/Error.h"
#include "storage/Logging.h"
#include "ui/toolview/ToolDataFolder.h"
#include "ui/toolview/ToolViewHostFactory.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QObject>
#include <QPluginLoader>

namespace zelvo {

PluginToolViewHost::PluginToolViewHost(QStringList pluginFiles, FileDialogs& dialogs, Opener& opener,
                                       EngineCheck engineCheck)
    : m_pluginFiles(std::move(pluginFiles))
    , m_dialogs(dialogs)
    , m_opener(opener)
    , m_engineCheck(engineCheck ? std::move(engineCheck) : EngineCheck([] { return browser_engine_start_problem(); }))
{}

// The plugin stays loaded until the program ends: the engine's threads and its views' code live in it.
PluginToolViewHost::~PluginToolViewHost() = default;

QStringList PluginToolViewHost::defaultPluginFiles()
{
    const QDir programDir(QCoreApplication::applicationDirPath());
    const QString file = QStringLiteral(ZELVO_WEBVIEWS_PLUGIN_FILE);
    return {programDir.filePath(QStringLiteral(ZELVO_WEBVIEWS_PLUGIN_BUILD_DIR "/") + file),
            QDir::cleanPath(programDir.filePath(QStringLiteral(ZELVO_WEBVIEWS_PLUGIN_INSTALL_DIR "/") + file))};
}

ToolViewHost& PluginToolViewHost::host() const
{
    if (m_host)
        return *m_host;
    if (const QString problem = m_engineCheck(); !problem.isEmpty()) {
        qCWarning(lcWeb).noquote() << "the browser views are not started:" << problem;
        throw Error(problem);
    }
    QString tried;
    for (const QString& path : m_pluginFiles) {
        if (!QFileInfo::exists(path)) {
            tried += QStringLiteral("\n%1: not found").arg(path);
            continue;
        }
        QPluginLoader loader(path);
        QObject* instance = loader.instance();
        auto* factory = qobject_cast<ToolViewHostFactory*>(instance);
        if (!factory) {
            tried += QStringLiteral("\n%1: %2")
                         .arg(path, instance ? QStringLiteral("not a browser-view plugin") : loader.errorString());
            continue;
        }
        m_host = factory->createHost(m_dialogs, m_opener);
        qCInfo(lcWeb).noquote() << "browser views loaded from" << path;
        return *m_host;
    }
    qCWarning(lcWeb).noquote() << "the browser views could not be loaded:" << tried;
    throw Error(QObject::tr("The browser component could not be loaded.%1").arg(tried));
}

QWidget* PluginToolViewHost::createView(const QString& tabId, const QUrl& url) { return host().createView(tabId, url); }

// Until a view has been made in this run, no browser engine holds a tab's folder: it is removed (or listed) here,
// without loading the plugin, so visiting the Tools screen costs nothing of the engine.
void PluginToolViewHost::removeData(const QString& tabId)
{
    if (m_host)
        m_host->removeData(tabId);
    else
        ToolDataFolder::remove(tabId);
}

QStringList PluginToolViewHost::dataTabIds() const { return m_host ? m_host->dataTabIds() : ToolDataFolder::tabIds(); }

} // namespace zelvo
