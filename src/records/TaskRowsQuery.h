#pragma once

#include <QByteArray>

namespace zelvo {

// The statement parts list_tasks reads its rows with, for other reads of task rows: the SELECT with the joined names
// and tags (the task table is "t"), and the list's order (due date first, undated last, ties newest first).
const QByteArray& taskRowsSelect();
const QByteArray& taskRowsOrder();

} // namespace zelvo
