#pragma once

#include "records/Tasks.h"
#include "ui/widgets/StatusBoard.h"

#include <QDate>

namespace zelvo {

// The cards of the task board: the title on one line (cut with an ellipsis; the tooltip and screen readers get it
// whole), the product's dot and name, the channel as an outlined chip, and the due date with a calendar icon (bold
// destructive when overdue, bold warning when due today, muted otherwise). A card's height depends on which lines
// it has, never on measuring its text, so a board of 100,000 cards lays out at once.
// A board item's data is the task's position in the list given to setTasks.
class TaskCardRenderer final : public BoardCardRenderer {
public:
    void setTasks(const QList<TaskRow>& tasks) { m_tasks = tasks; }
    void setToday(QDate today) { m_today = today; }
    // The board items of the tasks given to setTasks, in their order.
    QList<BoardItem> boardItems() const;

    int heightFor(const BoardItem& item, int width) const override;
    void paint(QPainter* painter, const QRect& rect, const BoardItem& item, bool hovered) const override;
    QString accessibleText(const BoardItem& item) const override;

private:
    const TaskRow* taskOf(const BoardItem& item) const;

    QList<TaskRow> m_tasks; // shared with the query's result, never copied row by row
    QDate m_today;
};

} // namespace zelvo
