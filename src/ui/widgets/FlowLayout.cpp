/*
 * Lays items out left to right and wraps to a new line when the next item would pass the right
 * edge. Each item gets its size hint. arrange either places the items or only measures them,
 * returning the height used.
 */
#include "FlowLayout.h"

#include "ClearLayout.h"

#include <QWidget>

namespace zelvo {

FlowLayout::FlowLayout(QWidget* parent, int spacing)
    : QLayout(parent)
    , m_spacingPx(spacing)
{
    setContentsMargins(0, 0, 0, 0);
}

FlowLayout::~FlowLayout() { clearLayout(this); }

// Items are kept in insertion order, which is also their placement order.
void FlowLayout::addItem(QLayoutItem* item) { m_items.append(item); }

QLayoutItem* FlowLayout::takeAt(int index)
{
    // An out-of-range index gives nullptr.
    return index >= 0 && index < m_items.size() ? m_items.takeAt(index) : nullptr;
}

// The minimum is the widest and tallest single item minimum plus margins, since every item may
// wrap onto a line of its own.
QSize FlowLayout::minimumSize() const
{
    QSize size;
    for (const QLayoutItem* item : m_items)
        size = size.expandedTo(item->minimumSize());
    const QMargins margins = contentsMargins();
    return size + QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
}

void FlowLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    arrange(rect, false);
}

int FlowLayout::arrange(const QRect& rect, bool measureOnly) const
{
    const QMargins margins = contentsMargins();
    const QRect area = rect.marginsRemoved(margins);
    int x = area.x();
    int y = area.y();
    int lineHeight = 0;
    for (QLayoutItem* item : m_items) {
        // Hidden widgets take no room.
        if (item->widget() && item->widget()->isHidden())
            continue;
        const QSize hint = item->sizeHint();
        // A wrap happens only when the line already holds an item, so an item wider than the area
        // sits on a line of its own.
        if (x + hint.width() > area.right() + 1 && lineHeight > 0) {
            x = area.x();
            y += lineHeight + m_spacingPx;
            lineHeight = 0;
        }
        if (!measureOnly)
            item->setGeometry(QRect(QPoint(x, y), hint));
        x += hint.width() + m_spacingPx;
        lineHeight = std::max(lineHeight, hint.height());
    }
    return y + lineHeight - rect.y() + margins.bottom();
}

} // namespace zelvo
