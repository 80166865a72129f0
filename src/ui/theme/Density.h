#pragma once

#include <QMargins>
#include <QString>

namespace zelvo {

// How tightly the screens are laid out: the "density" preference. Compact tightens what a user of dense tools
// expects to tighten: the rows of lists, the cards of boards, and the padding and spacing of forms and buttons.
// Text sizes, icons and the shell's widths stay the same.
enum class Density { Comfortable, Compact };

// The sizes that change with the density. Painted widgets read them when they lay out and paint; the style sheet
// carries the rest (paddings of inputs, buttons, tabs and menus; resources/theme/compact.qss).
struct DensityMetrics {
    int taskRowHeight;     // a task row, without the gap between rows
    int campaignRowHeight; // a campaign row
    int rowGap;            // the gap between two rows of a list
    int boardCardGap;      // the gap between two cards of a board column
    int formSpacing;       // between the fields of a form
    int pageMarginX;       // left and right of a screen's content
    int pageMarginY;       // above and below a screen's content
};

namespace density {

Density current();
// Called by ThemeManager::setDensity, which also applies the matching style sheet.
void setCurrent(Density density);
const DensityMetrics& metrics();
const DensityMetrics& metricsFor(Density density);
// Around every screen's content, so all screens line up with each other.
QMargins pageMargins();

// "comfortable" / "compact", as the preference stores them; anything else reads as comfortable.
QString key(Density density);
Density fromKey(const QString& key);

} // namespace density

} // namespace zelvo
