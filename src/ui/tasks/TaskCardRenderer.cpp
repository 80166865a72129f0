#include "TaskCardRenderer.h"

#include "ui/theme/ThemeManager.h"
#include "ui/widgets/ColorDot.h"
#include "ui/widgets/DateFormat.h"
#include "ui/widgets/Icons.h"
#include "ui/widgets/TaskRowPainter.h"

#include <QApplication>
#include <QPainter>
#include <QTextLayout>

namespace zelvo {

namespace {

constexpr int padding = 12;
constexpr int lineGap = 6;

QFont font(int pixels, QFont::Weight weight = QFont::Normal)
{
    QFont f = QApplication::font();
    f.setPixelSize(pixels);
    f.setWeight(weight);
    return f;
}

// The title wrapped onto at most two lines, the second cut with an ellipsis.
QStringList titleLines(const QString& title, int width)
{
    const QFontMetrics metrics(font(14, QFont::Medium));
    QTextLayout layout(title, font(14, QFont::Medium));
    layout.beginLayout();
    QStringList lines;
    while (lines.size() < 2) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        lines.append(title.mid(line.textStart(), line.textLength()).trimmed());
        if (lines.size() == 2 && line.textStart() + line.textLength() < title.size())
            lines[1] = metrics.elidedText(title.mid(line.textStart()), Qt::ElideRight, width);
    }
    layout.endLayout();
    if (lines.isEmpty())
        lines.append(QString());
    return lines;
}

} // namespace

void TaskCardRenderer::setTasks(const QList<TaskRow>& tasks)
{
    m_tasks.clear();
    m_heights.clear();
    for (const TaskRow& task : tasks)
        m_tasks.insert(task.id, task);
}

int TaskCardRenderer::heightFor(const BoardItem& item, int width) const
{
    const auto it = m_tasks.constFind(item.id);
    if (it == m_tasks.constEnd())
        return 40;
    const TaskRow& task = *it;
    if (const auto cached = m_heights.constFind(item.id); cached != m_heights.constEnd() && cached->first == width)
        return cached->second;
    int height = padding * 2 + int(titleLines(task.title, width - padding * 2).size()) * 19;
    if (!task.productName.isEmpty())
        height += lineGap + 16;
    if (!task.channelName.isEmpty() || !task.dueDate.isEmpty())
        height += lineGap + 18;
    m_heights.insert(item.id, {width, height});
    return height;
}

void TaskCardRenderer::paint(QPainter* painter, const QRect& rect, const BoardItem& item, bool hovered) const
{
    const auto it = m_tasks.constFind(item.id);
    if (it == m_tasks.constEnd())
        return;
    const TaskRow& task = *it;
    const ThemePalette& palette = ThemeManager::currentPalette();
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QPen(hovered ? palette.input : palette.border, 1));
    painter->setBrush(palette.card);
    painter->drawRoundedRect(QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);

    const int left = rect.left() + padding;
    const int width = rect.width() - padding * 2;
    int y = rect.top() + padding;
    painter->setFont(font(14, QFont::Medium));
    painter->setPen(palette.foreground);
    for (const QString& line : titleLines(task.title, width)) {
        painter->drawText(QRect(left, y, width, 19), Qt::AlignVCenter | Qt::AlignLeft, line);
        y += 19;
    }

    painter->setFont(font(12));
    if (!task.productName.isEmpty()) {
        y += lineGap;
        painter->setPen(Qt::NoPen);
        painter->setBrush(colorFromText(task.productColor));
        painter->drawEllipse(QRectF(left, y + 8 - 3.5, 7, 7));
        painter->setPen(palette.mutedForeground);
        painter->drawText(QRect(left + 12, y, width - 12, 16), Qt::AlignVCenter | Qt::AlignLeft,
                          painter->fontMetrics().elidedText(task.productName, Qt::ElideRight, width - 12));
        y += 16;
    }
    if (!task.channelName.isEmpty() || !task.dueDate.isEmpty()) {
        y += lineGap;
        int x = left;
        if (!task.channelName.isEmpty()) {
            const int chip = painter->fontMetrics().horizontalAdvance(task.channelName) + 12;
            painter->setPen(QPen(palette.border, 1));
            painter->setBrush(Qt::NoBrush);
            painter->drawRoundedRect(QRectF(x + 0.5, y + 0.5, chip - 1, 17), 8.5, 8.5);
            painter->setPen(palette.mutedForeground);
            painter->drawText(QRect(x, y, chip, 18), Qt::AlignCenter, task.channelName);
            x += chip + 8;
        }
        if (!task.dueDate.isEmpty()) {
            const QColor marked = TaskRowPainter::dueDateColor(task, m_today);
            const QColor color = marked.isValid() ? marked : palette.mutedForeground;
            Icons::icon(IconName::Calendar, color).paint(painter, QRect(x, y + 3, 12, 12));
            QFont dateFont = font(12, marked.isValid() ? QFont::DemiBold : QFont::Normal);
            painter->setFont(dateFont);
            painter->setPen(color);
            painter->drawText(QRect(x + 16, y, rect.right() - x - 16, 18), Qt::AlignVCenter | Qt::AlignLeft,
                              displayDate(task.dueDate));
        }
    }
    painter->restore();
}

} // namespace zelvo
