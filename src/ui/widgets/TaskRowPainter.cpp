/*
 * Paints one task row into a given rectangle with a QPainter, without any widget. paint draws in a
 * fixed order: the frame and done box, then the status at the right (which gives the text's right
 * edge), then the title, then a meta line of product, campaign, channel, tags and due date.
 * Vertical positions are laid out for the comfortable density and shifted by densityInset.
 * checkboxRect and dueDateColor are shared with other code, so hit-testing the box and colouring
 * the due date agree with what is drawn.
 */
#include "TaskRowPainter.h"

#include "ui/theme/Density.h"

#include "ColorDot.h"
#include "DateFormat.h"
#include "Icons.h"
#include "ValueLabels.h"
#include "ValueSetColors.h"
#include "records/ValueSets.h"
#include "ui/theme/ThemeManager.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>

namespace zelvo::TaskRowPainter {

// The row height alone, without the gap between rows.
int rowHeight() { return density::metrics().taskRowHeight; }

namespace {

// Horizontal padding inside the row, the side of the done box, and the space between meta items,
// all in pixels.
constexpr int paddingX = 12;
constexpr int boxSize = 16;
constexpr int metaGap = 10;

// Starts from the application font so the family follows the app, and overrides only the pixel
// size and weight.
QFont sized(int pixels, QFont::Weight weight = QFont::Normal)
{
    QFont font = QApplication::font();
    font.setPixelSize(pixels);
    font.setWeight(weight);
    return font;
}

// Draws an outlined chip; returns its width.
int drawChip(QPainter* painter, int x, int centreY, const QString& text, const ThemePalette& palette, int maxRight)
{
    const QFontMetrics metrics(painter->font());
    const int width = metrics.horizontalAdvance(text) + 12;
    // Returns -1 and draws nothing if the chip would pass maxRight; callers use the sign to decide
    // whether to advance.
    if (x + width > maxRight)
        return -1;
    // The half-pixel offset and one-pixel-smaller size put the 1 px outline on whole pixels. The
    // chip is centred on centreY, 17 px tall.
    const QRectF chip(x + 0.5, centreY - 9 + 0.5, width - 1, 17);
    painter->setPen(QPen(palette.border, 1));
    painter->setBrush(Qt::NoBrush);
    painter->drawRoundedRect(chip, 8.5, 8.5);
    painter->setPen(palette.mutedForeground);
    painter->drawText(QRect(x, centreY - 9, width, 18), Qt::AlignCenter, text);
    return width;
}

void drawDot(QPainter* painter, int x, int centreY, const QColor& color, int size = 8)
{
    painter->setPen(Qt::NoPen);
    painter->setBrush(color);
    painter->drawEllipse(QRectF(x, centreY - size / 2.0, size, size));
}

} // namespace

QRect checkboxRect(const QRect& rowRect)
{
    // The box is vertically centred in the row. For a row at y 0 with height 56, the centre is
    // (0+55)/2 = 27, so the box spans y 19..34 and starts 12 px in from the left.
    return {rowRect.left() + paddingX, rowRect.center().y() - boxSize / 2, boxSize, boxSize};
}

QColor dueDateColor(const TaskRow& task, QDate today)
{
    const ThemePalette& palette = ThemeManager::currentPalette();
    // Overdue takes precedence over due today. An invalid colour means no marking, which paintMeta
    // checks with isValid.
    if (isOverdue(task.dueDate, task.status, today))
        return palette.destructive;
    if (isDueToday(task.dueDate, today))
        return palette.warning;
    return {};
}

namespace {

// The row's background and border, and the done box at its left.
void paintFrameAndBox(QPainter* painter, const QRect& rect, const TaskRow& task, const TaskRowLook& look,
                      const ThemePalette& palette)
{
    // The half-pixel inset keeps the 1 px or 2 px border inside the row rectangle and on whole
    // pixels.
    const QRectF frame = QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5);
    if (look.selected) {
        // A selected row is always filled with the accent colour and outlined; focus swaps the
        // outline for the 2 px ring.
        painter->setPen(QPen(look.focused ? palette.ring : palette.border, look.focused ? 2 : 1));
        painter->setBrush(palette.accent);
    } else {
        // Unselected rows show no outline unless focused, and a muted fill only while hovered.
        painter->setPen(look.focused ? QPen(palette.ring, 2) : QPen(Qt::transparent));
        painter->setBrush(look.hovered ? palette.muted : Qt::transparent);
    }
    painter->drawRoundedRect(frame, 8, 8);

    const bool done = task.status == doneStatus;
    const QRectF box = QRectF(checkboxRect(rect)).adjusted(0.5, 0.5, -0.5, -0.5);
    painter->setPen(QPen(done ? palette.primary : palette.input, 1));
    painter->setBrush(done ? palette.primary : palette.background);
    painter->drawRoundedRect(box, 4, 4);
    if (done)
        Icons::icon(IconName::Check, palette.primaryForeground).paint(painter, box.toRect().adjusted(2, 2, -2, -2));
}

// The status at the right, in the colour of the priority; returns where the text to its left must end.
int paintStatus(QPainter* painter, const QRect& rect, const TaskRow& task)
{
    painter->setFont(sized(12, QFont::Medium));
    const QString statusLabel = shownValueLabel(taskStatusOptions, task.status);
    const int statusWidth = painter->fontMetrics().horizontalAdvance(statusLabel);
    // Example: with a right edge of 599 and a label 50 px wide, the label starts at 537, the 8 px
    // dot at 523, and the returned text edge is 507, leaving 16 px before the dot.
    const int statusX = rect.right() - paddingX - statusWidth;
    drawDot(painter, statusX - 8 - 6, rect.center().y(), taskStatusColor(task.status));
    painter->setPen(priorityTextColor(task.priority, ThemeManager::current()));
    painter->drawText(QRect(statusX, rect.top(), statusWidth + 1, rect.height()), Qt::AlignVCenter | Qt::AlignLeft,
                      statusLabel);
    return statusX - 8 - 6 - 16;
}

// Rows are laid out for the comfortable height and centred in the row's own (a compact row trims both margins).
int densityInset(const QRect& rect)
{
    // Example: if the comfortable height were 64 and this row 56, the inset would be -4, moving
    // title and meta up by 4 px so both margins shrink equally.
    return (rect.height() - density::metricsFor(Density::Comfortable).taskRowHeight) / 2;
}

void paintTitle(QPainter* painter, const QRect& rect, const TaskRow& task, int textLeft, int textRight,
                const ThemePalette& palette)
{
    const bool done = task.status == doneStatus;
    QFont titleFont = sized(14, QFont::Medium);
    titleFont.setStrikeOut(done);
    painter->setFont(titleFont);
    painter->setPen(done ? palette.mutedForeground : palette.foreground);
    // Elided to the room between the done box and the status, so a long title ends with an
    // ellipsis instead of running under the status.
    const QString title = painter->fontMetrics().elidedText(task.title, Qt::ElideRight, textRight - textLeft);
    painter->drawText(QRect(textLeft, rect.top() + 9 + densityInset(rect), textRight - textLeft, 20),
                      Qt::AlignVCenter | Qt::AlignLeft, title);
}

// The meta line: product (or company), campaign, channel, tags, due date. The due date's room is kept first, so
// a long line drops chips rather than the date.
void paintMeta(QPainter* painter, const QRect& rect, const TaskRow& task, const TaskRowLook& look, int textLeft,
               int textRight, const ThemePalette& palette)
{
    painter->setFont(sized(12));
    const int metaY = rect.top() + 38 + densityInset(rect);
    const QColor due = task.dueDate.isEmpty() ? QColor() : dueDateColor(task, look.today);
    const bool marked = due.isValid();
    const QString dueText = task.dueDate.isEmpty() ? QString() : displayDate(task.dueDate);
    int dueWidth = 0;
    if (!dueText.isEmpty()) {
        // The date is measured in the weight it will be drawn in, demi-bold when marked, so the
        // reserved room fits the wider text.
        painter->setFont(sized(12, marked ? QFont::DemiBold : QFont::Normal));
        // The reserved width covers the 12 px calendar icon and its gap (16 px), the text, and 2
        // px of slack.
        dueWidth = 16 + painter->fontMetrics().horizontalAdvance(dueText) + 2;
        painter->setFont(sized(12));
    }
    // Everything else in the meta line must end before this point, leaving a gap before the
    // reserved date.
    const int itemsRight = dueWidth > 0 ? textRight - dueWidth - metaGap : textRight;
    int x = textLeft;
    // Draws a text item only if it fits before itemsRight, then advances x by its width plus the
    // gap; an item that does not fit is skipped.
    const auto text = [&](const QString& value, const QColor& color) {
        const int width = painter->fontMetrics().horizontalAdvance(value);
        if (x + width > itemsRight)
            return false;
        painter->setPen(color);
        painter->drawText(QRect(x, metaY - 9, width + 1, 18), Qt::AlignVCenter | Qt::AlignLeft, value);
        x += width + metaGap;
        return true;
    };
    if (look.showProduct) {
        const bool hasProduct = !task.productName.isEmpty();
        if (hasProduct || !task.companyName.isEmpty()) {
            // Falls back to the company's name and colour when there is no product name. The dot
            // takes 7 px plus a 4 px gap.
            drawDot(painter, x, metaY, colorFromText(hasProduct ? task.productColor : task.companyColor), 7);
            x += 11;
            text(hasProduct ? task.productName : task.companyName, palette.mutedForeground);
        }
    }
    if (!task.campaignName.isEmpty())
        text(QStringLiteral("· ") + task.campaignName, palette.mutedForeground);
    if (!task.channelName.isEmpty()) {
        const int width = drawChip(painter, x, metaY, task.channelName, palette, itemsRight);
        // A channel chip that does not fit is skipped, but tags are still tried after it.
        if (width > 0)
            x += width + 6;
    }
    for (const QString& tag : tagNames(task)) {
        const int width = drawChip(painter, x, metaY, tag, palette, itemsRight);
        // Tags stop at the first one that does not fit, so later tags never appear before an
        // earlier one.
        if (width < 0)
            break;
        x += width + 6;
    }
    // The date is drawn only if it fits beside the text start at all.
    if (dueWidth > 0 && textLeft + dueWidth <= textRight) {
        // Placed 4 px after the last item, but never further right than its reserved slot.
        // Example: x 300, text right 500, width 90 gives min(304, 410) = 304.
        x = std::min(x + 4, textRight - dueWidth);
        const QColor color = marked ? due : palette.mutedForeground;
        Icons::icon(IconName::Calendar, color).paint(painter, QRect(x, metaY - 6, 12, 12));
        painter->setFont(sized(12, marked ? QFont::DemiBold : QFont::Normal));
        painter->setPen(color);
        painter->drawText(QRect(x + 16, metaY - 9, dueWidth - 16, 18), Qt::AlignVCenter | Qt::AlignLeft, dueText);
    }
}

} // namespace

void paint(QPainter* painter, const QRect& rect, const TaskRow& task, const TaskRowLook& look)
{
    const ThemePalette& palette = ThemeManager::currentPalette();
    // Saving and restoring the painter state keeps the fonts, pens and antialiasing set here from
    // leaking to later drawing.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    paintFrameAndBox(painter, rect, task, look, palette);
    // Status goes first because its width decides where the title and meta line must end.
    const int textRight = paintStatus(painter, rect, task);
    // Text starts after the left padding, the 16 px box and a 12 px gap, 40 px from the row's left
    // edge.
    const int textLeft = rect.left() + paddingX + boxSize + 12;
    paintTitle(painter, rect, task, textLeft, textRight, palette);
    paintMeta(painter, rect, task, look, textLeft, textRight, palette);
    painter->restore();
}

} // namespace zelvo::TaskRowPainter
