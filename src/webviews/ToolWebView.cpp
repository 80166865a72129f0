/*
 * Assembles one tool tab: a named profile stored in the tab's folder, the permission store, the
 * page and its view, a notification bar, a stack that switches between the view and an error
 * panel, and a download bar. The page's window factory calls openPopup, which gives each new
 * pop-up's page the same factory, so pop-ups opened by pop-ups are also tracked here. A failed
 * load shows the error panel until Retry is pressed.
 */
#include "ToolWebView.h"

#include "DownloadBar.h"
#include "NotificationBar.h"
#include "ToolBrowser.h"
#include "ToolPermissions.h"
#include "ToolPopup.h"
#include "ToolWebPage.h"
#include "host/FileDialogs.h"
#include "storage/Logging.h"
#include "ui/widgets/Buttons.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QWebEngineDownloadRequest>
#include <QWebEngineLoadingInfo>
#include <QWebEngineNotification>
#include <QWebEngineProfile>

namespace zelvo {

ToolWebView::ToolWebView(const QString& tabId, const QUrl& url, const QString& folder, FileDialogs& dialogs,
                         Opener& opener, QWidget* parent)
    : QWidget(parent)
    , m_tabId(tabId)
    , m_dialogs(dialogs)
    , m_opener(opener)
    , m_profile(new QWebEngineProfile(QStringLiteral("tool-") + tabId))
    , m_permissions(std::make_unique<ToolPermissions>(folder))
{
    // Everything the tool's pages keep lives in the tab's own folder and nowhere else. Session cookies are kept
    // too, so a login survives a restart as it would in the user's browser.
    m_profile->setPersistentStoragePath(folder);
    m_profile->setCachePath(QDir(folder).filePath(QStringLiteral("cache")));
    m_profile->setHttpCacheType(QWebEngineProfile::DiskHttpCache);
    m_profile->setPersistentCookiesPolicy(QWebEngineProfile::ForcePersistentCookies);
    connect(m_profile, &QWebEngineProfile::downloadRequested, this, &ToolWebView::download);

    // this becomes the owner that permission questions are shown over; the page gets no QObject
    // parent, so the destructor deletes it.
    m_page = new ToolWebPage(m_profile, *m_permissions, this);
    m_page->setWindowFactory([this] { return openPopup(); });
    m_browser = new ToolBrowser(opener, this);
    m_browser->setPage(m_page);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_notifications = new NotificationBar(this);
    column->addWidget(m_notifications);
    // Notifications of origins the user allowed show above the page (only while the tab's view is shown).
    m_profile->setNotificationPresenter(
        [bar = QPointer<NotificationBar>(m_notifications)](std::unique_ptr<QWebEngineNotification> notification) {
            // The profile holds this presenter; the QPointer drops notifications once the bar is
            // gone instead of reaching a deleted widget.
            if (bar)
                bar->present(std::move(notification));
        });
    m_stack = new QStackedWidget(this);
    m_stack->addWidget(m_browser);
    m_error = new QWidget(m_stack);
    m_error->setObjectName(QStringLiteral("toolLoadError"));
    auto* errorColumn = new QVBoxLayout(m_error);
    errorColumn->addStretch(1);
    m_errorText = new QLabel(m_error);
    m_errorText->setObjectName(QStringLiteral("toolLoadErrorText"));
    m_errorText->setProperty("role", QStringLiteral("muted"));
    m_errorText->setAlignment(Qt::AlignCenter);
    m_errorText->setWordWrap(true);
    errorColumn->addWidget(m_errorText);
    QPushButton* retry = makeButton(tr("Retry"), ButtonVariant::Outline, m_error);
    retry->setObjectName(QStringLiteral("toolRetry"));
    errorColumn->addWidget(retry, 0, Qt::AlignHCenter);
    errorColumn->addStretch(1);
    m_stack->addWidget(m_error);
    column->addWidget(m_stack, 1);
    m_downloads = new DownloadBar(this);
    column->addWidget(m_downloads);

    connect(retry, &QPushButton::clicked, this, [this] {
        m_stack->setCurrentWidget(m_browser);
        // Retry reloads the address that failed; if nothing has failed yet, it reloads the page's
        // current address.
        m_page->load(m_failedUrl.isEmpty() ? m_page->url() : m_failedUrl);
    });
    connect(m_page, &QWebEnginePage::loadingChanged, this, &ToolWebView::loadingChanged);
    m_page->load(url);
}

ToolWebView::~ToolWebView()
{
    // Pages go before the profile they use, views before their pages.
    const QList<ToolPopup*> open = popups();
    // Each pop-up deletes itself on close and its QPointer becomes null, so popups() returns only
    // the ones still open.
    qDeleteAll(open);
    delete m_browser;
    delete m_page;
    // The profile was created without a parent and is deleted here, after every page that uses it.
    delete m_profile;
}

QList<ToolPopup*> ToolWebView::popups() const
{
    QList<ToolPopup*> open;
    for (const QPointer<ToolPopup>& popup : m_popups) {
        if (popup)
            open.append(popup);
    }
    return open;
}

QWebEnginePage* ToolWebView::openPopup()
{
    auto* popup = new ToolPopup(m_profile, *m_permissions, m_opener, this);
    popup->page()->setWindowFactory([this] { return openPopup(); });
    // Closed pop-ups leave null pointers in the list; removing them here keeps it from growing
    // with every pop-up opened.
    m_popups.removeAll(nullptr);
    m_popups.append(popup);
    // Over the middle of the program's window, where the user is looking, rather than wherever the desktop puts it.
    const QRect frame = window()->geometry();
    // Example: a 520 by 640 pop-up over a window centred at (800, 450) is moved to (540, 130).
    popup->move(frame.center() - QPoint(popup->width() / 2, popup->height() / 2));
    popup->show();
    Q_EMIT popupOpened(popup);
    // The engine loads the new window's content into the page returned here.
    return popup->page();
}

void ToolWebView::loadingChanged(const QWebEngineLoadingInfo& info)
{
    // Only failures act here; a later successful load leaves the error panel showing until Retry
    // switches the stack back.
    if (info.status() != QWebEngineLoadingInfo::LoadFailedStatus)
        return;
    m_failedUrl = info.url();
    qCWarning(lcWeb).noquote() << "tool tab" << m_tabId << "could not load" << info.url().toDisplayString() << ":"
                               << info.errorString();
    m_errorText->setText(tr("This page could not be loaded: %1").arg(info.errorString()));
    m_stack->setCurrentWidget(m_error);
}

void ToolWebView::download(QWebEngineDownloadRequest* download)
{
    // Only downloads of this tab's pages reach here (the profile is the tab's own).
    const std::optional<QString> target = m_dialogs.saveFile(download->suggestedFileName());
    // A cancelled dialog or an empty path cancels the download.
    if (!target || target->isEmpty()) {
        download->cancel();
        return;
    }
    const QFileInfo info(*target);
    // The chosen path is split into the folder and file name the request takes, before accept
    // starts the download.
    download->setDownloadDirectory(info.absolutePath());
    download->setDownloadFileName(info.fileName());
    download->accept();
    m_downloads->track(download);
}

} // namespace zelvo
