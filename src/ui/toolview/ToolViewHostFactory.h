#pragma once

#include <QtPlugin>

#include <memory>

namespace zelvo {

class FileDialogs;
class Opener;
class ToolViewHost;

// What the browser-view plugin provides: the real ToolViewHost. The program loads the plugin only when the first
// tool view is needed, so the browser engine's libraries are not even mapped before then.
class ToolViewHostFactory {
public:
    virtual ~ToolViewHostFactory() = default;
    virtual std::unique_ptr<ToolViewHost> createHost(FileDialogs& dialogs, Opener& opener) = 0;
};

} // namespace zelvo

#define ZELVO_TOOL_VIEW_HOST_FACTORY_IID "com.zelvo.ToolViewHostFactory/1"
Q_DECLARE_INTERFACE(zelvo::ToolViewHostFactory, ZELVO_TOOL_VIEW_HOST_FACTORY_IID)
