#include "ToolWebPage.h"

#include "ToolPermissions.h"
#include "records/Tools.h"
#include "storage/Logging.h"
#include "ui/widgets/MessageBoxes.h"
#include "ui/widgets/PermissionBox.h"

#include <QPointer>
#include <QWebEngineSettings>

namespace zelvo {

ToolWebPage::ToolWebPage(QWebEngineProfile* profile, ToolPermissions& permissions, QWidget* owner, QObject* parent)
    : QWebEnginePage(profile, parent)
    , m_permissions(permissions)
    , m_owner(owner)
{
    // A failed load shows the tool's own error line with "Retry", not the engine's error page.
    settings()->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
    // A tool is a web page: nothing it loads may read the computer's own files, and a local page (were one ever
    // loaded) may not send what it reads anywhere.
    settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    // A view-source: address reaches the engine as the page it shows, past acceptNavigationRequest: a page that
    // ends up at a refused address is taken back to the last web page it showed.
    connect(this, &QWebEnginePage::urlChanged, this, [this](const QUrl& url) {
        if (isToolNavigationAllowed(url) || url.isEmpty()) {
            m_lastAllowed = url;
            return;
        }
        qCWarning(lcWeb).noquote() << "a tool page that went to" << url.scheme() + u':' << "was taken back";
        QMetaObject::invokeMethod(
            this, [this] { setUrl(m_lastAllowed.isEmpty() ? QUrl(QStringLiteral("about:blank")) : m_lastAllowed); },
            Qt::QueuedConnection);
    });
    connect(this, &QWebEnginePage::featurePermissionRequested, this, [this](const QUrl& origin, Feature feature) {
        // Asked after the engine's call has returned, so the question's own event loop never runs inside it.
        QMetaObject::invokeMethod(
            this, [this, origin, feature] { askPermission(origin, feature); }, Qt::QueuedConnection);
    });
}

QString ToolWebPage::featureKey(Feature feature)
{
    switch (feature) {
    case Notifications:
        return QStringLiteral("notifications");
    case Geolocation:
        return QStringLiteral("location");
    case MediaAudioCapture:
        return QStringLiteral("microphone");
    case MediaVideoCapture:
        return QStringLiteral("camera");
    case MediaAudioVideoCapture:
        return QStringLiteral("camera-microphone");
    case MouseLock:
        return QStringLiteral("pointer-lock");
    case DesktopVideoCapture:
        return QStringLiteral("screen");
    case DesktopAudioVideoCapture:
        return QStringLiteral("screen-audio");
    }
    return QStringLiteral("feature-%1").arg(int(feature));
}

QString ToolWebPage::featureText(Feature feature)
{
    switch (feature) {
    case Notifications:
        return tr("show notifications");
    case Geolocation:
        return tr("know your location");
    case MediaAudioCapture:
        return tr("use your microphone");
    case MediaVideoCapture:
        return tr("use your camera");
    case MediaAudioVideoCapture:
        return tr("use your camera and microphone");
    case MouseLock:
        return tr("lock the pointer");
    case DesktopVideoCapture:
    case DesktopAudioVideoCapture:
        return tr("share your screen");
    }
    return tr("use a browser feature");
}

void ToolWebPage::askPermission(const QUrl& origin, Feature feature)
{
    const QString originKey = origin.toString(QUrl::RemoveUserInfo | QUrl::StripTrailingSlash);
    const QString key = featureKey(feature);
    std::optional<bool> granted = m_permissions.answer(originKey, key);
    if (!granted) {
        const QString host = origin.host().isEmpty() ? originKey : origin.host();
        granted = MessageBoxes::allowOrBlock(m_owner, tr("%1 wants to %2. Allow it?").arg(host, featureText(feature)));
        m_permissions.remember(originKey, key, *granted);
        qCInfo(lcWeb).noquote() << originKey << key << (*granted ? "allowed" : "denied");
    }
    setFeaturePermission(origin, feature, *granted ? PermissionGrantedByUser : PermissionDeniedByUser);
}

bool ToolWebPage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame)
{
    // An inline frame's own document (srcdoc) is part of the page that holds it.
    const bool inlineFrame = !isMainFrame && url == QUrl(QStringLiteral("about:srcdoc"));
    if (!isToolNavigationAllowed(url) && !inlineFrame) {
        qCWarning(lcWeb).noquote() << "a tool page's navigation to" << url.scheme() + u':' << "was refused";
        return false;
    }
    return QWebEnginePage::acceptNavigationRequest(url, type, isMainFrame);
}

QWebEnginePage* ToolWebPage::createWindow(WebWindowType) { return m_windowFactory ? m_windowFactory() : nullptr; }

} // namespace zelvo
