#pragma once

#include "Tasks.h"

#include <QDate>
#include <QList>

namespace zelvo {

// The dashboard's three task sections, each as its first rows and its full count, read with one statement per part
// so the cost follows the rows shown and not the size of the task list.
struct DashboardTaskSections {
    QList<TaskRow> focus;    // open and overdue, then due today, then blocked (each once): the first `rows`
    QList<TaskRow> upcoming; // open, not blocked, due after today and no later than a week after: the first `rows`
    QList<TaskRow> recent;   // done with a completion time, latest completion first: the first `rows`
    int focusCount = 0;
    int upcomingCount = 0;
};

// The same sections dashboardSections() builds from the whole list_tasks list (in its order), for one product or
// all (an empty id).
DashboardTaskSections dashboard_task_sections(Connection& connection, const QString& productId, QDate today, int rows);

} // namespace zelvo
