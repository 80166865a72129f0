#pragma once

#include <QColor>

namespace zelvo {

enum class ResolvedTheme { Light, Dark };

// The colour roles every screen draws with, in one theme.
struct ThemePalette {
    QColor background;
    QColor foreground;
    QColor card; // cards and pop-up surfaces
    QColor primary;
    QColor primaryForeground; // text on primary
    QColor muted;             // secondary and muted surfaces
    QColor mutedForeground;   // muted text
    QColor accent;            // hover, selection
    QColor destructive;
    QColor success;
    QColor warning;
    QColor border;
    QColor input;
    QColor sidebar;
    QColor sidebarActive;
    QColor ring; // keyboard focus

    static const ThemePalette& forTheme(ResolvedTheme theme);
};

// Corner radius of cards, inputs and buttons (.65rem).
inline constexpr int themeRadius = 10;

} // namespace zelvo
