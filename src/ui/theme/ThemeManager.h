#pragma once

#include "Density.h"
#include "ThemePalette.h"

#include <QObject>
#include <QString>

namespace zelvo {

class LocalStore;
class SystemColorScheme;

// The theme preference ("light", "dark" or "system", stored under "zelvo-theme"; "system" when missing or
// unreadable) and the theme actually shown. Applying a theme sets the application palette, the one style sheet
// and the colours icons are drawn in, for every window at once.
class ThemeManager : public QObject {
    Q_OBJECT

public:
    enum class Choice { Light, Dark, System };

    static constexpr const char* storageKey = "zelvo-theme";

    ThemeManager(LocalStore& store, SystemColorScheme& system, QObject* parent = nullptr);

    Choice theme() const { return m_choice; }
    ResolvedTheme resolvedTheme() const { return m_resolved; }
    const ThemePalette& palette() const { return ThemePalette::forTheme(m_resolved); }

    // Applies the choice at once and stores it; a failed write is ignored (the choice then lasts for this run).
    void setTheme(Choice choice);

    // Applies the current theme to the application (palette, style sheet, font). Called once at start.
    void apply();

    // The layout density the style sheet and the painted widgets follow; applied at once to every window.
    Density density() const { return m_density; }
    void setDensity(Density density);

    // The theme shown right now, for code that draws without a ThemeManager at hand (icons, painted widgets).
    static ResolvedTheme current();
    static const ThemePalette& currentPalette() { return ThemePalette::forTheme(current()); }

    static QString choiceKey(Choice choice);
    static Choice choiceFromKey(const QString& key);

Q_SIGNALS:
    void themeChanged();
    void densityChanged();

private:
    void resolve();

    LocalStore& m_store;
    SystemColorScheme& m_system;
    Choice m_choice = Choice::System;
    ResolvedTheme m_resolved = ResolvedTheme::Light;
    Density m_density = Density::Comfortable;
};

} // namespace zelvo
