#pragma once

#include "ui/toolview/ToolViewHost.h"

namespace zelvo {

class FileDialogs;
class Opener;

// Tool views on Qt WebEngine. Nothing of the engine starts until the first view is made, so a run that never opens
// the Tools screen never pays for it.
class WebToolViewHost final : public ToolViewHost {
public:
    WebToolViewHost(FileDialogs& dialogs, Opener& opener);

    QWidget* createView(const QString& tabId, const QUrl& url) override;
    void removeData(const QString& tabId) override;
    QStringList dataTabIds() const override;

private:
    FileDialogs& m_dialogs;
    Opener& m_opener;
};

} // namespace zelvo
