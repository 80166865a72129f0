/*
 * Shows a product status as a badge whose text is the raw stored value. Its colour is recomputed
 * from the current theme palette whenever the status changes or a palette or style change arrives.
 */
#include "ProductStatusBadge.h"

#include "ui/theme/ThemeManager.h"

#include <QEvent>

namespace zelvo {

ProductStatusBadge::ProductStatusBadge(const QString& status, QWidget* parent)
    : StatusBadge(status, {}, parent)
{
    setObjectName(QStringLiteral("productStatusBadge"));
    setStatus(status);
}

void ProductStatusBadge::setStatus(const QString& status)
{
    m_status = status;
    setLabel(status);
    setAccessibleName(status);
    applyColor();
}

void ProductStatusBadge::changeEvent(QEvent* event)
{
    // The application palette changes with the theme.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        applyColor();
    StatusBadge::changeEvent(event);
}

void ProductStatusBadge::applyColor()
{
    const ThemePalette& palette = ThemeManager::currentPalette();
    // Only exactly "active" gets the success colour. Any other value, empty included, gets the
    // muted colour.
    setTextColor(m_status == QLatin1String("active") ? palette.success : palette.mutedForeground);
}

} // namespace zelvo
