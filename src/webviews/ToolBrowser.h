#pragma once

#include <QWebEngineView>

namespace zelvo {

class Opener;

// The web view of a tool tab or pop-up. Its context menu adds "Open link in browser" on a link, the one way a link
// leaves the program for the system's browser.
class ToolBrowser : public QWebEngineView {
    Q_OBJECT

public:
    ToolBrowser(Opener& opener, QWidget* parent = nullptr);

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    Opener& m_opener;
};

} // namespace zelvo
