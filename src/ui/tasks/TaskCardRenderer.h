#pragma once

#include "records/Tasks.h"
#include "ui/widgets/StatusBoard.h"

#include <QDate>
#include <QHash>

namespace zelvo {

// The cards of the task board: the title on one line (cut with an ellipsis; the tooltip and screen readers get it
// whole), the product's dot and name, the channel as an outlined chip, and the due date with a calendar icon (bold
// destructive when overdue, bold warning when due today, muted otherwise). A card's height depends on which lines
// it has, never on measuring its text, so a board of 100,000 cards lays out at once.
// A board item's data is the task's position among the tasks of its status.
class TaskCardRenderer final : public BoardCardRenderer {
public:
    // Every column's tasks at once, each placed by its status.
    void setTasks(const QList<TaskRow>& tasks);
    // The tasks of one status column alone (a window of that column's list).
    void setColumnTasks(const QString& status, const QList<TaskRow>& tasks) { m_columns.insert(status, tasks); }
    void setToday(QDate today) { m_today = today; }
    // The board items of every column's tasks, each column's in their order.
    QList<BoardItem> boardItems() const;
    // The board items of one column's tasks, in their order.
    QList<BoardItem> columnItems(const QString& status) const;

    int heightFor(const BoardItem& item, int width) const override;
    void paint(QPainter* painter, const QRect& rect, const BoardItem& item, bool hovered) const override;
    QString accessibleText(const BoardItem& item) const override;

private:
    const TaskRow* taskOf(const BoardItem& item) const;

    QHash<QString, QList<TaskRow>> m_columns; // shared with the queries' results, never copied row by row
    QDate m_today;
};

} // namespace zelvo
