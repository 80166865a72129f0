#pragma once

#include "records/Tasks.h"

#include <QDate>
#include <QRect>

class QPainter;

namespace zelvo {

struct TaskRowLook {
    bool showProduct = true;
    bool selected = false;
    bool hovered = false;
    bool focused = false;
    QDate today;
};

// Draws one task row: the done box, the title (struck through and muted when done), the meta line (product or
// company, campaign, channel chip, tag chips, due date in the overdue or due-today colour) and, at the right,
// the status in the priority's colour. Shared by the task lists and every card that shows task rows.
namespace TaskRowPainter {

// The height of a row at the current density (ui/theme/Density.h); the drawing centres itself in any height.
int rowHeight();

void paint(QPainter* painter, const QRect& rect, const TaskRow& task, const TaskRowLook& look);
// Where the done box is drawn, for hit tests.
QRect checkboxRect(const QRect& rowRect);
// The colour the due date is drawn in: destructive when overdue, warning when due today, otherwise invalid
// (the muted text colour).
QColor dueDateColor(const TaskRow& task, QDate today);

} // namespace TaskRowPainter

} // namespace zelvo
