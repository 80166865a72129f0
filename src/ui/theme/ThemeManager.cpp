/*
 * Turns the stored light, dark or system preference into a shown theme and applies it to the whole
 * application. The constructor only loads and resolves the choice. apply() must run to set the
 * palette, style sheet and font, and it runs again on setTheme, on a density change and, under the
 * system choice, whenever the desktop scheme changes. The shown theme is also kept in a
 * process-wide atomic, so current() works without an instance.
 */
#include "ThemeManager.h"

#include "StyleSheet.h"
#include "SystemColorScheme.h"
#include "ui/prefs/LocalStore.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QPalette>
#include <QStyleFactory>
#include <QWidget>

#include <atomic>

namespace zelvo {

namespace {

// Shared by every ThemeManager: the last apply wins, and any thread can read it.
std::atomic<ResolvedTheme> shownTheme{ResolvedTheme::Light};

QPalette qtPalette(const ThemePalette& p)
{
    QPalette palette;
    palette.setColor(QPalette::Window, p.background);
    palette.setColor(QPalette::WindowText, p.foreground);
    palette.setColor(QPalette::Base, p.background);
    palette.setColor(QPalette::AlternateBase, p.muted);
    // Tooltips invert the window colours, with the foreground as their background and the
    // background as their text.
    palette.setColor(QPalette::ToolTipBase, p.foreground);
    palette.setColor(QPalette::ToolTipText, p.background);
    palette.setColor(QPalette::PlaceholderText, p.mutedForeground);
    palette.setColor(QPalette::Text, p.foreground);
    palette.setColor(QPalette::Button, p.card);
    palette.setColor(QPalette::ButtonText, p.foreground);
    palette.setColor(QPalette::BrightText, p.destructive);
    palette.setColor(QPalette::Highlight, p.primary);
    palette.setColor(QPalette::HighlightedText, p.primaryForeground);
    palette.setColor(QPalette::Link, p.primary);
    palette.setColor(QPalette::LinkVisited, p.primary);
    palette.setColor(QPalette::Light, p.card);
    palette.setColor(QPalette::Midlight, p.border);
    palette.setColor(QPalette::Mid, p.border);
    palette.setColor(QPalette::Dark, p.mutedForeground);
    palette.setColor(QPalette::Shadow, QColor(0, 0, 0, 60));
    // Disabled text in these three roles uses the muted foreground.
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, p.mutedForeground);
    return palette;
}

} // namespace

ThemeManager::ThemeManager(LocalStore& store, SystemColorScheme& system, QObject* parent)
    : QObject(parent)
    , m_store(store)
    , m_system(system)
{
    // A missing or unknown stored value, such as "Dark" with a capital, becomes System.
    m_choice = choiceFromKey(m_store.value(QString::fromLatin1(storageKey)).value_or(QString()));
    resolve();
    connect(&m_system, &SystemColorScheme::changed, this, [this] {
        // Only "system" follows the desktop; a fixed choice ignores its changes.
        if (m_choice == Choice::System)
            apply();
    });
}

QString ThemeManager::choiceKey(Choice choice)
{
    switch (choice) {
    case Choice::Light:
        return QStringLiteral("light");
    case Choice::Dark:
        return QStringLiteral("dark");
    case Choice::System:
        break;
    }
    // Also reached for System, so every enum value maps to a key.
    return QStringLiteral("system");
}

ThemeManager::Choice ThemeManager::choiceFromKey(const QString& key)
{
    if (key == u"light")
        return Choice::Light;
    if (key == u"dark")
        return Choice::Dark;
    return Choice::System;
}

ResolvedTheme ThemeManager::current() { return shownTheme.load(); }

void ThemeManager::resolve()
{
    switch (m_choice) {
    case Choice::Light:
        m_resolved = ResolvedTheme::Light;
        break;
    case Choice::Dark:
        m_resolved = ResolvedTheme::Dark;
        break;
    case Choice::System:
        m_resolved = m_system.prefersDark() ? ResolvedTheme::Dark : ResolvedTheme::Light;
        break;
    }
}

void ThemeManager::setTheme(Choice choice)
{
    m_choice = choice;
    // The choice is stored before it is applied, and apply runs even when the choice is unchanged.
    m_store.setValue(QString::fromLatin1(storageKey), choiceKey(choice));
    apply();
}

void ThemeManager::setDensity(Density density)
{
    // The shared density is set before the equality check, so it is updated even when this manager
    // already holds that density.
    density::setCurrent(density);
    if (density == m_density)
        return;
    m_density = density;
    // A new style sheet re-polishes every widget: lists lay their rows out again at the new heights.
    apply();
    Q_EMIT densityChanged();
}

void ThemeManager::apply()
{
    resolve();
    shownTheme.store(m_resolved);
    // Without a QApplication, such as under a plain QCoreApplication, only the shown theme and the
    // signal change.
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance())) {
        // The Fusion style and the 14 px Inter font are set only on the first apply of the
        // process; later applies change only the palette and the style sheet.
        static const bool styled = [app] {
            QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
            QFont font(QStringLiteral("Inter"));
            font.setPixelSize(14);
            font.setStyleStrategy(QFont::PreferAntialias);
            QApplication::setFont(font);
            Q_UNUSED(app);
            return true;
        }();
        Q_UNUSED(styled);
        QApplication::setPalette(qtPalette(palette()));
        app->setStyleSheet(styleSheetFor(palette(), m_density));
        // Painted widgets and icons read the theme when they paint; make every window paint again.
        for (QWidget* widget : QApplication::allWidgets())
            widget->update();
    }
    // Emitted on every apply, whether or not the theme changed.
    Q_EMIT themeChanged();
}

} // namespace zelvo
