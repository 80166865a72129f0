#pragma once

#include "Tasks.h"

#include <QDate>
#include <QList>

namespace zelvo {

// The tasks of one product, or of all (an empty id), whose due date (its first ten characters) falls on a day from
// `first` through `last`, in list_tasks' order: what a calendar grid of those days shows, read through the due date
// index instead of the whole list.
QList<TaskRow> list_tasks_due_between(Connection& connection, const QString& productId, QDate first, QDate last);

} // namespace zelvo
