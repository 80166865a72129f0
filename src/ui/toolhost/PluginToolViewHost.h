#pragma once

#include "ui/toolview/ToolViewHost.h"

#include <QStringList>

#include <functional>
#include <memory>

namespace zelvo {

class FileDialogs;
class Opener;

// The tool views of the browser-view plugin, loaded when the first view is made, from the first of `pluginFiles`
// that loads. A plugin that is missing or cannot be loaded makes createView throw an Error naming the cause; the
// rest of the program goes on without tool views. Listing and removing tabs' browser data never loads it.
class PluginToolViewHost final : public ToolViewHost {
public:
    // Why the engine cannot start in this process (empty when it can); checked before the plugin is loaded, since
    // an engine that fails to start may end the whole program.
    using EngineCheck = std::function<QString()>;

    PluginToolViewHost(QStringList pluginFiles, FileDialogs& dialogs, Opener& opener, EngineCheck engineCheck = {});
    ~PluginToolViewHost() override;

    // Where the program looks for its plugin: beside the executable in a build tree, under the library folder
    // once installed.
    static QStringList defaultPluginFiles();

    QWidget* createView(const QString& tabId, const QUrl& url) override;
    void removeData(const QString& tabId) override;
    QStringList dataTabIds() const override;

    bool isLoaded() const { return m_host != nullptr; }

private:
    ToolViewHost& host() const;

    QStringList m_pluginFiles;
    FileDialogs& m_dialogs;
    Opener& m_opener;
    EngineCheck m_engineCheck;
    mutable std::unique_ptr<ToolViewHost> m_host;
};

} // namespace zelvo
