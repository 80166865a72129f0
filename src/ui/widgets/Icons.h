#pragma once

#include <QColor>
#include <QIcon>
#include <QString>

namespace zelvo {

// The colour an icon is drawn in, looked up in the theme shown when it paints (so icons follow theme switches).
enum class IconRole { Foreground, Muted, Primary, PrimaryForeground, Destructive, Success, Warning };

// Lucide icons compiled into the program, drawn from their SVG at whatever size is asked for, so they stay crisp
// at any scale.
namespace Icons {

// A themed icon; disabled icons are drawn in the muted colour.
QIcon icon(const QString& name, IconRole role = IconRole::Foreground);
// An icon in one fixed colour.
QIcon icon(const QString& name, const QColor& color);
// The colour a role stands for in the theme shown now.
QColor roleColor(IconRole role);

} // namespace Icons

// The icon of each role the screens use, by Lucide name.
namespace IconName {
inline const QString Dashboard = QStringLiteral("layout-dashboard");
inline const QString Building = QStringLiteral("building-2");
inline const QString PiggyBank = QStringLiteral("piggy-bank");
inline const QString ShoppingBag = QStringLiteral("shopping-bag");
inline const QString Megaphone = QStringLiteral("megaphone");
inline const QString TodoList = QStringLiteral("list-todo");
inline const QString Calendar = QStringLiteral("calendar");
inline const QString CalendarClock = QStringLiteral("calendar-clock");
inline const QString TrendUp = QStringLiteral("trending-up");
inline const QString TrendDown = QStringLiteral("trending-down");
inline const QString Grid = QStringLiteral("grid-3x3");
inline const QString Image = QStringLiteral("image");
inline const QString Stack = QStringLiteral("layers");
inline const QString Settings = QStringLiteral("settings");
inline const QString PanelClose = QStringLiteral("panel-left-close");
inline const QString PanelOpen = QStringLiteral("panel-left-open");
inline const QString Search = QStringLiteral("search");
inline const QString Plus = QStringLiteral("plus");
inline const QString Sun = QStringLiteral("sun");
inline const QString Moon = QStringLiteral("moon");
inline const QString SunMoon = QStringLiteral("sun-moon");
inline const QString Receipt = QStringLiteral("receipt");
inline const QString PageOfText = QStringLiteral("file-text");
inline const QString File = QStringLiteral("file");
inline const QString Link = QStringLiteral("link");
inline const QString Paperclip = QStringLiteral("paperclip");
inline const QString Camera = QStringLiteral("camera");
inline const QString Checklist = QStringLiteral("list-checks");
inline const QString Alert = QStringLiteral("circle-alert");
inline const QString Check = QStringLiteral("check");
inline const QString CircleCheck = QStringLiteral("circle-check");
inline const QString ChevronLeft = QStringLiteral("chevron-left");
inline const QString ChevronRight = QStringLiteral("chevron-right");
inline const QString ChevronDown = QStringLiteral("chevron-down");
inline const QString ChevronUp = QStringLiteral("chevron-up");
inline const QString Laptop = QStringLiteral("laptop");
inline const QString Trash = QStringLiteral("trash-2");
inline const QString Pencil = QStringLiteral("pencil");
inline const QString Close = QStringLiteral("x");
inline const QString List = QStringLiteral("list");
inline const QString Board = QStringLiteral("kanban");
inline const QString FolderOpen = QStringLiteral("folder-open");
inline const QString Download = QStringLiteral("download");
inline const QString Upload = QStringLiteral("upload");
inline const QString ArrowLeft = QStringLiteral("arrow-left");
} // namespace IconName

} // namespace zelvo
