#include "WebToolViewHost.h"

#include "ToolDataFolder.h"
#include "ToolWebView.h"

namespace zelvo {

WebToolViewHost::WebToolViewHost(FileDialogs& dialogs, Opener& opener)
    : m_dialogs(dialogs)
    , m_opener(opener)
{}

QWidget* WebToolViewHost::createView(const QString& tabId, const QUrl& url)
{
    const QString folder = ToolDataFolder::ensure(tabId);
    return new ToolWebView(tabId, url, folder, m_dialogs, m_opener);
}

void WebToolViewHost::removeData(const QString& tabId) { ToolDataFolder::remove(tabId); }

} // namespace zelvo
