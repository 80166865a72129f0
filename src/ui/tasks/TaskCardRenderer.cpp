/*
 * Keeps the board's tasks grouped by status and draws each task as a card. setTasks or
 * setColumnTasks fill m_columns. boardItems and columnItems turn those lists into BoardItems whose
 * data is the task's index in its column, and heightFor, paint and accessibleText map an item back
 * to its row through taskOf. Heights come from fixed line heights, and paint places the lines top
 * to bottom using the same constants.
 */
#include "TaskCardRenderer.h"

#include "records/ValueSets.h"
#include "ui/theme/ThemeManager.h"
#include "ui/widgets/ColorDot.h"
#include "ui/widgets/DateFormat.h"
#include "ui/widgets/Icons.h"
#include "ui/widgets/TaskRowPainter.h"
#include "ui/widgets/ValueLabels.h"

#include <QApplication>
#include <QPainter>

namespace zelvo {

namespace {

// Line heights in pixels. heightFor and paint must use the same values so the drawn lines fit the
// reported height.
constexpr int padding = 12;
constexpr int lineGap = 6;
constexpr int titleHeight = 19;
constexpr int productHeight = 16;
constexpr int metaHeight = 18;

QFont font(int pixels, QFont::Weight weight = QFont::Normal)
{
    // Starts from the application font so the family follows it; only the pixel size and weight
    // change.
    QFont f = QApplication::font();
    f.setPixelSize(pixels);
    f.setWeight(weight);
    return f;
}

} // namespace

void TaskCardRenderer::setTasks(const QList<TaskRow>& tasks)
{
    // The whole hash is rebuilt, so any column absent from the new list disappears.
    m_columns.clear();
    for (const TaskRow& task : tasks)
        m_columns[task.status].append(task);
}

QList<BoardItem> TaskCardRenderer::boardItems() const
{
    QList<BoardItem> items;
    // Columns come in the hash's iteration order, not in the order of the status values.
    for (auto it = m_columns.cbegin(); it != m_columns.cend(); ++it)
        items += columnItems(it.key());
    return items;
}

QList<BoardItem> TaskCardRenderer::columnItems(const QString& status) const
{
    const QList<TaskRow> tasks = m_columns.value(status);
    QList<BoardItem> items;
    items.reserve(tasks.size());
    for (qsizetype i = 0; i < tasks.size(); ++i)
        items.append({tasks[i].id, status, QVariant(int(i))});
    return items;
}

const TaskRow* TaskCardRenderer::taskOf(const BoardItem& item) const
{
    bool ok = false;
    const int index = item.data.toInt(&ok);
    const auto column = m_columns.constFind(item.status);
    // An item built before its column was replaced can point at another row or past the column's
    // end. The index must be in range and the id must still match; otherwise the result is null.
    if (!ok || column == m_columns.cend() || index < 0 || index >= column->size() || column->at(index).id != item.id)
        return nullptr;
    return &column->at(index);
}

int TaskCardRenderer::heightFor(const BoardItem& item, int) const
{
    const TaskRow* task = taskOf(item);
    // An item that can no longer be found gets a fixed 40 px.
    if (!task)
        return 40;
    // For example, a title-only card is 12·2 + 19 = 43 px; with a product line it is 43 + 6 + 16 =
    // 65; with the meta line as well it is 65 + 6 + 18 = 89.
    int height = padding * 2 + titleHeight;
    if (!task->productName.isEmpty())
        height += lineGap + productHeight;
    if (!task->channelName.isEmpty() || !task->dueDate.isEmpty())
        height += lineGap + metaHeight;
    return height;
}

QString TaskCardRenderer::accessibleText(const BoardItem& item) const
{
    const TaskRow* found = taskOf(item);
    return found ? QStringLiteral("%1, %2").arg(found->title, shownValueLabel(taskStatusOptions, found->status))
                 : QString();
}

void TaskCardRenderer::paint(QPainter* painter, const QRect& rect, const BoardItem& item, bool hovered) const
{
    const TaskRow* found = taskOf(item);
    if (!found)
        return;
    const TaskRow& task = *found;
    const ThemePalette& palette = ThemeManager::currentPalette();
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QPen(hovered ? palette.input : palette.border, 1));
    painter->setBrush(palette.card);
    // The half-pixel inset puts the 1 px border on pixel centres, so it draws crisp and inside
    // rect.
    painter->drawRoundedRect(QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);

    const int left = rect.left() + padding;
    const int width = rect.width() - padding * 2;
    int y = rect.top() + padding;
    painter->setFont(font(14, QFont::Medium));
    painter->setPen(palette.foreground);
    painter->drawText(QRect(left, y, width, titleHeight), Qt::AlignVCenter | Qt::AlignLeft,
                      painter->fontMetrics().elidedText(task.title, Qt::ElideRight, width));
    y += titleHeight;

    painter->setFont(font(12));
    if (!task.productName.isEmpty()) {
        y += lineGap;
        painter->setPen(Qt::NoPen);
        painter->setBrush(colorFromText(task.productColor));
        // The 7 px dot is centred on the 16 px product line: y + 8 is the line's middle, and 3.5
        // is half the dot.
        painter->drawEllipse(QRectF(left, y + 8 - 3.5, 7, 7));
        painter->setPen(palette.mutedForeground);
        painter->drawText(QRect(left + 12, y, width - 12, 16), Qt::AlignVCenter | Qt::AlignLeft,
                          painter->fontMetrics().elidedText(task.productName, Qt::ElideRight, width - 12));
        y += productHeight;
    }
    if (!task.channelName.isEmpty() || !task.dueDate.isEmpty()) {
        y += lineGap;
        int x = left;
        // An invalid colour means the date is neither overdue nor due today, judged against
        // m_today. Such a date stays at normal weight and muted.
        const QColor marked = task.dueDate.isEmpty() ? QColor() : TaskRowPainter::dueDateColor(task, m_today);
        const QFont dateFont = font(12, marked.isValid() ? QFont::DemiBold : QFont::Normal);
        const QString date = task.dueDate.isEmpty() ? QString() : displayDate(task.dueDate);
        // The due date is never cut: on a narrow column the channel's chip gives way and shortens its name.
        const int dateWidth = date.isEmpty() ? 0 : 16 + QFontMetrics(dateFont).horizontalAdvance(date);
        if (!task.channelName.isEmpty()) {
            // The channel text gets what is left after the date, its 8 px gap and the chip's 12 px
            // padding. In a 200 px card body with a 76 px date, that is 200 − 84 − 12 = 104 px.
            const int room = width - (dateWidth > 0 ? dateWidth + 8 : 0) - 12;
            const QString channel = painter->fontMetrics().elidedText(task.channelName, Qt::ElideRight, room);
            const int chip = painter->fontMetrics().horizontalAdvance(channel) + 12;
            painter->setPen(QPen(palette.border, 1));
            painter->setBrush(Qt::NoBrush);
            painter->drawRoundedRect(QRectF(x + 0.5, y + 0.5, chip - 1, 17), 8.5, 8.5);
            painter->setPen(palette.mutedForeground);
            painter->drawText(QRect(x, y, chip, 18), Qt::AlignCenter, channel);
            x += chip + 8;
        }
        if (!date.isEmpty()) {
            const QColor color = marked.isValid() ? marked : palette.mutedForeground;
            Icons::icon(IconName::Calendar, color).paint(painter, QRect(x, y + 3, 12, 12));
            painter->setFont(dateFont);
            painter->setPen(color);
            // The date's box reaches the card's right edge instead of stopping at the padded body
            // width.
            painter->drawText(QRect(x + 16, y, rect.right() - x - 16, 18), Qt::AlignVCenter | Qt::AlignLeft, date);
        }
    }
    painter->restore();
}

} // namespace zelvo
