#pragma once

#include "records/Tasks.h"
#include "ui/widgets/StatusBoard.h"

#include <QDate>
#include <QHash>

namespace zelvo {

// The cards of the task board: the title, the product's dot and name, the channel as an outlined chip, and the
// due date with a calendar icon (bold destructive when overdue, bold warning when due today, muted otherwise).
class TaskCardRenderer final : public BoardCardRenderer {
public:
    void setTasks(const QList<TaskRow>& tasks);
    void setToday(QDate today) { m_today = today; }

    int heightFor(const BoardItem& item, int width) const override;
    void paint(QPainter* painter, const QRect& rect, const BoardItem& item, bool hovered) const override;

private:
    QHash<QString, TaskRow> m_tasks;
    mutable QHash<QString, std::pair<int, int>> m_heights; // id -> (width, height): wrapping text is not cheap
    QDate m_today;
};

} // namespace zelvo
