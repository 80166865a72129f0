#pragma once

#include <QList>
#include <QPointer>
#include <QUrl>
#include <QWidget>

#include <memory>

class QLabel;
class QStackedWidget;
class QWebEngineDownloadRequest;
class QWebEngineLoadingInfo;
class QWebEnginePage;
class QWebEngineProfile;

namespace zelvo {

class DownloadBar;
class NotificationBar;
class FileDialogs;
class Opener;
class ToolBrowser;
class ToolPermissions;
class ToolPopup;
class ToolWebPage;

// One tool tab's browser: its own persistent profile (cookies, logins, storage and cache in the tab's folder), the
// page, the pop-up windows it opened, downloads and a plain error line with "Retry" when a page fails to load.
class ToolWebView : public QWidget {
    Q_OBJECT

public:
    ToolWebView(const QString& tabId, const QUrl& url, const QString& folder, FileDialogs& dialogs, Opener& opener,
                QWidget* parent = nullptr);
    ~ToolWebView() override;

    QString tabId() const { return m_tabId; }
    QWebEngineProfile* profile() const { return m_profile; }
    ToolWebPage* page() const { return m_page; }
    ToolBrowser* browser() const { return m_browser; }
    QWidget* errorPanel() const { return m_error; }
    DownloadBar* downloadBar() const { return m_downloads; }
    NotificationBar* notificationBar() const { return m_notifications; }
    QList<ToolPopup*> popups() const;

Q_SIGNALS:
    void popupOpened(ToolPopup* popup);

private:
    QWebEnginePage* openPopup();
    void loadingChanged(const QWebEngineLoadingInfo& info);
    void download(QWebEngineDownloadRequest* download);

    QString m_tabId;
    FileDialogs& m_dialogs;
    Opener& m_opener;
    QWebEngineProfile* m_profile;
    std::unique_ptr<ToolPermissions> m_permissions;
    ToolWebPage* m_page;
    ToolBrowser* m_browser;
    QStackedWidget* m_stack;
    QWidget* m_error;
    QLabel* m_errorText;
    QUrl m_failedUrl;
    DownloadBar* m_downloads;
    NotificationBar* m_notifications;
    QList<QPointer<ToolPopup>> m_popups;
};

} // namespace zelvo
