#pragma once

#include "ui/theme/ThemePalette.h"

#include <QColor>
#include <QString>

namespace zelvo {

// The colours the widgets draw value sets in, by stored value.

// Dot of a task status: todo grey, doing blue, blocked red, done emerald.
QColor taskStatusColor(const QString& status);
// Text showing a task's status, by its priority: low muted, medium amber, high red (lighter in the dark theme).
QColor priorityTextColor(const QString& priority, ResolvedTheme theme);
// Dot of a campaign status: idea grey, planned light blue, in progress amber, published purple, measuring cyan,
// done emerald.
QColor campaignStatusColor(const QString& status);

// The accent colour swatches offered for companies, products and accounts (accentSwatches()), as colours.
const QList<QColor>& accentSwatchColors();

} // namespace zelvo
