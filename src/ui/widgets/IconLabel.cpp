/*
 * Paints one themed icon at a fixed square size and lets mouse events pass through to the widget
 * beneath.
 */
#include "IconLabel.h"

#include <QPainter>

namespace zelvo {

IconLabel::IconLabel(const QString& iconName, IconRole role, int size, QWidget* parent)
    : QWidget(parent)
    , m_icon(Icons::icon(iconName, role))
    , m_size(size)
{
    setFixedSize(size, size);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void IconLabel::setIcon(const QString& iconName, IconRole role)
{
    m_icon = Icons::icon(iconName, role);
    update();
}

void IconLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The icon is painted at each paint, so its colour follows the theme then in force.
    m_icon.paint(&painter, rect());
}

} // namespace zelvo
