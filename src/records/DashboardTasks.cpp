#include "DashboardTasks.h"

#include "TaskRowsQuery.h"
#include "ValueSets.h"

namespace zelvo {

namespace {

// A due date counts from its first ten characters, and only when they are a date (as dueDay reads it).
const QByteArray dueDayText = "substr(t.due_date, 1, 10)";
const QByteArray hasDueDay = "t.due_date GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]*'";

} // namespace

DashboardTaskSections dashboard_task_sections(Connection& connection, const QString& productId, QDate today, int rows)
{
    const QString day = today.toString(Qt::ISODate);
    const QString weekAhead = today.addDays(7).toString(Qt::ISODate);
    const QString done = doneStatus;
    const QByteArray product = "(?1 IS NULL OR ?1 = '' OR t.product_id = ?1)";
    const SqlValues values{productId, day, weekAhead, done, qint64(rows)};
    // ?1 product, ?2 today, ?3 a week ahead, ?4 the done status, ?5 the rows shown.
    const QByteArray open = " WHERE " + product + " AND t.status <> ?4";
    const QByteArray focus = " AND ((" + hasDueDay + " AND " + dueDayText + " <= ?2) OR t.status = 'blocked')";
    const QByteArray upcoming =
        " AND t.status <> 'blocked' AND " + hasDueDay + " AND " + dueDayText + " > ?2 AND " + dueDayText + " <= ?3";

    DashboardTaskSections sections;
    // Overdue first, then due today, then blocked; within each, the list's order.
    const QByteArray focusGroup = " ORDER BY CASE WHEN " + hasDueDay + " AND " + dueDayText + " < ?2 THEN 0 WHEN " +
                                  hasDueDay + " AND " + dueDayText + " = ?2 THEN 1 ELSE 2 END, " +
                                  taskRowsOrder().mid(QByteArray(" ORDER BY ").size());
    sections.focus = connection.selectAs<TaskRow>(taskRowsSelect() + open + focus + focusGroup + " LIMIT ?5", values);
    sections.focusCount =
        int(connection.selectValue<qint64>("SELECT count(*) FROM tasks t" + open + focus, values).value_or(0));
    sections.upcoming =
        connection.selectAs<TaskRow>(taskRowsSelect() + open + upcoming + taskRowsOrder() + " LIMIT ?5", values);
    sections.upcomingCount =
        int(connection.selectValue<qint64>("SELECT count(*) FROM tasks t" + open + upcoming, values).value_or(0));
    // Latest completion first; equal times keep the list's order.
    sections.recent = connection.selectAs<TaskRow>(
        taskRowsSelect() + " WHERE " + product +
            " AND t.status = ?4 AND t.done_date IS NOT NULL AND t.done_date <> ''" + " ORDER BY t.done_date DESC, " +
            taskRowsOrder().mid(QByteArray(" ORDER BY ").size()) + " LIMIT ?5",
        values);
    return sections;
}

} // namespace zelvo
