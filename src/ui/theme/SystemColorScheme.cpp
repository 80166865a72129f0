/*
 * Tracks whether the desktop prefers dark colours. The constructor reads the current setting once.
 * On Linux it then subscribes to the portal's SettingChanged signal, and on Windows it filters
 * application events for theme changes. On both, changed is sent only when m_prefersDark actually
 * flips. On other platforms the value stays false.
 */
#include "SystemColorScheme.h"

#include <QCoreApplication>
#include <QEvent>
#include <QSettings>

#if defined(Q_OS_LINUX)
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusVariant>
#endif

namespace zelvo {

namespace {

#if defined(Q_OS_LINUX)
const QString portalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString portalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString settingsInterface = QStringLiteral("org.freedesktop.portal.Settings");
const QString appearance = QStringLiteral("org.freedesktop.appearance");
const QString colorSchemeKey = QStringLiteral("color-scheme");

// The portal wraps the value in one or two variants depending on its version: 1 means "prefer dark".
bool meansDark(QVariant value)
{
    // Unwraps nested QDBusVariant layers until a plain value is left; any value other than 1,
    // including one that does not convert, counts as light.
    while (value.canConvert<QDBusVariant>() && value.userType() == qMetaTypeId<QDBusVariant>())
        value = value.value<QDBusVariant>().variant();
    return value.toUInt() == 1;
}
#endif

} // namespace

DesktopColorScheme::DesktopColorScheme(QObject* parent)
    : SystemColorScheme(parent)
{
    readInitial();
#if defined(Q_OS_LINUX)
    QDBusConnection::sessionBus().connect(portalService, portalPath, settingsInterface,
                                          QStringLiteral("SettingChanged"), this,
                                          SLOT(onPortalSettingChanged(QString, QString, QDBusVariant)));
#endif
#if defined(Q_OS_WIN)
    // Windows announces a change of its colours as a theme-change event of the application.
    if (QCoreApplication::instance())
        QCoreApplication::instance()->installEventFilter(this);
#endif
}

void DesktopColorScheme::readInitial()
{
#if defined(Q_OS_LINUX)
    // Without a session bus the current value is kept, which is false on the first call.
    if (!QDBusConnection::sessionBus().isConnected())
        return;
    QDBusMessage call =
        QDBusMessage::createMethodCall(portalService, portalPath, settingsInterface, QStringLiteral("Read"));
    call << appearance << colorSchemeKey;
    // Asked before the window first shows, so that it opens in the right colours; a portal that does not answer
    // within half a second leaves the light ones.
    const QDBusMessage reply = QDBusConnection::sessionBus().call(call, QDBus::Block, 500);
    if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty())
        m_prefersDark = meansDark(reply.arguments().constFirst());
#elif defined(Q_OS_WIN)
    const QSettings personalize(
        QStringLiteral("HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize"),
        QSettings::NativeFormat);
    // A missing value defaults to 1, so only an explicit 0 means dark.
    m_prefersDark = personalize.value(QStringLiteral("AppsUseLightTheme"), 1).toInt() == 0;
#endif
}

#if defined(Q_OS_LINUX)
void DesktopColorScheme::onPortalSettingChanged(const QString& group, const QString& key, const QDBusVariant& value)
{
    // Other portal settings arrive through the same signal and are ignored.
    if (group == appearance && key == colorSchemeKey)
        update(meansDark(value.variant()));
}
#endif

bool DesktopColorScheme::eventFilter(QObject* watched, QEvent* event)
{
#if !defined(Q_OS_WIN)
    Q_UNUSED(watched);
#else
    // The registry is read again, and changed is sent only if the answer differs; the event is
    // always passed on to the base class, never consumed.
    if (watched == QCoreApplication::instance() && event->type() == QEvent::ThemeChange) {
        const bool before = m_prefersDark;
        readInitial();
        if (before != m_prefersDark)
            Q_EMIT changed();
    }
#endif
    return SystemColorScheme::eventFilter(watched, event);
}

void DesktopColorScheme::update(bool prefersDark)
{
    // Repeated reports of the same value emit nothing.
    if (prefersDark == m_prefersDark)
        return;
    m_prefersDark = prefersDark;
    Q_EMIT changed();
}

} // namespace zelvo
