#pragma once

#include <QWidget>

class QWebEngineProfile;

namespace zelvo {

class Opener;
class ToolBrowser;
class ToolPermissions;
class ToolWebPage;

// A small window for a page a tool opened (a sign-in pop-up, a link with target=_blank). It uses the tool's own
// profile, so a sign-in completed here lands in the tab's cookies. It closes when its page asks to.
class ToolPopup : public QWidget {
    Q_OBJECT

public:
    ToolPopup(QWebEngineProfile* profile, ToolPermissions& permissions, Opener& opener, QWidget* owner);
    ~ToolPopup() override;

    ToolWebPage* page() const { return m_page; }
    ToolBrowser* browser() const { return m_browser; }

private:
    ToolWebPage* m_page;
    ToolBrowser* m_browser;
};

} // namespace zelvo
