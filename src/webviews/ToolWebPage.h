#pragma once

#include <QWebEnginePage>

#include <functional>

namespace zelvo {

class ToolPermissions;

// The page of a tool tab or of one of its pop-ups. Permission requests are asked once per origin and feature and
// the answer kept in the tab's profile folder; windows the page opens (target=_blank, window.open, sign-in pop-ups)
// come from the window factory, so they share the tab's profile and cookies.
class ToolWebPage : public QWebEnginePage {
    Q_OBJECT

public:
    using WindowFactory = std::function<QWebEnginePage*()>;

    ToolWebPage(QWebEngineProfile* profile, ToolPermissions& permissions, QWidget* owner, QObject* parent = nullptr);

    void setWindowFactory(WindowFactory factory) { m_windowFactory = std::move(factory); }

    // The key a feature's answer is stored under ("camera", "microphone", "notifications", ...).
    static QString featureKey(Feature feature);
    static QString featureText(Feature feature);

protected:
    // Only http and https pages (and the empty page a pop-up starts with), in every frame: see
    // isToolNavigationAllowed.
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
    QWebEnginePage* createWindow(WebWindowType type) override;

private:
    void askPermission(const QUrl& origin, Feature feature);

    ToolPermissions& m_permissions;
    QWidget* m_owner;
    WindowFactory m_windowFactory;
    QUrl m_lastAllowed; // the last address the page showed that a tool may show
};

} // namespace zelvo
