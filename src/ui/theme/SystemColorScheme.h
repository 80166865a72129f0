#pragma once

#include <QObject>

#if defined(Q_OS_LINUX)
#include <QDBusVariant>
#endif

namespace zelvo {

// Whether the desktop prefers a dark colour scheme, and when that changes.
class SystemColorScheme : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;
    virtual bool prefersDark() const = 0;

Q_SIGNALS:
    void changed();
};

// The desktop's own setting: the XDG desktop portal's "color-scheme" on Linux (followed live through its
// SettingChanged signal), the "AppsUseLightTheme" registry value on Windows (re-read when the system reports a
// theme change). Without either, light.
class DesktopColorScheme final : public SystemColorScheme {
    Q_OBJECT

public:
    explicit DesktopColorScheme(QObject* parent = nullptr);
    bool prefersDark() const override { return m_prefersDark; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

#if defined(Q_OS_LINUX)
private Q_SLOTS:
    // Connected by name: Qt D-Bus delivers bus signals only to named slots.
    void onPortalSettingChanged(const QString& group, const QString& key, const QDBusVariant& value);
#endif

private:
    void readInitial();
    void update(bool prefersDark);

    bool m_prefersDark = false;
};

// A scheme a test sets by hand.
class FixedColorScheme final : public SystemColorScheme {
    Q_OBJECT

public:
    using SystemColorScheme::SystemColorScheme;
    bool prefersDark() const override { return m_dark; }
    void setPrefersDark(bool dark)
    {
        if (dark == m_dark)
            return;
        m_dark = dark;
        Q_EMIT changed();
    }

private:
    bool m_dark = false;
};

} // namespace zelvo
