// The browser views as a plugin: the program loads it when the first tool view is made, so Qt WebEngine's
// libraries are neither mapped nor relocated at start.

#include "WebToolViewHost.h"
#include "ui/toolview/ToolViewHostFactory.h"

#include <QObject>

namespace zelvo {

class WebViewsPlugin final : public QObject, public ToolViewHostFactory {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID ZELVO_TOOL_VIEW_HOST_FACTORY_IID)
    Q_INTERFACES(zelvo::ToolViewHostFactory)

public:
    std::unique_ptr<ToolViewHost> createHost(FileDialogs& dialogs, Opener& opener) override
    {
        return std::make_unique<WebToolViewHost>(dialogs, opener);
    }
};

} // namespace zelvo

#include "WebViewsPlugin.moc"
