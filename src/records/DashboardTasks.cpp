#include "DashboardTasks.h"

#include "TaskRowsQuery.h"
#include "ValueSets.h"

namespace zelvo {

namespace {

// A due date counts from its first ten characters, and only when they are a date (as dueDay reads it).
const QByteArray dueDayText = "substr(t.due_date, 1, 10)";
const QByteArray hasDueDay = "t.due_date GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]*'";

// The least text above every text that begins with `day`: its last character (a digit) raised by one. A due date
// whose day is at most `day` sorts below it, so that test becomes a range of the due date index; the day tests
// themselves stay in every statement, the range only narrows what they are applied to.
QString pastDay(const QString& day)
{
    QString bound = day;
    bound.back() = QChar(bound.back().unicode() + 1);
    return bound;
}

} // namespace

DashboardTaskSections dashboard_task_sections(Connection& connection, const QString& productId, QDate today, int rows)
{
    const QString day = today.toString(Qt::ISODate);
    const QString weekAhead = today.addDays(7).toString(Qt::ISODate);
    const QString done = doneStatus;
    // ?1 product, ?2 today, ?3 a week ahead, ?4 the done status, ?5 the rows shown, ?6 and ?7 the bounds above
    // every due date on today and on the week ahead.
    const SqlValues values{productId, day, weekAhead, done, qint64(rows), pastDay(day), pastDay(weekAhead)};
    // Without a product the condition is left out rather than made true, so the planner can still use the indexes.
    const QByteArray product = productId.isEmpty() ? QByteArray() : QByteArray(" AND t.product_id = ?1");
    const QByteArray open = " WHERE t.status <> ?4" + product;
    const QByteArray dueByToday = " AND t.due_date < ?6 AND " + hasDueDay + " AND " + dueDayText + " <= ?2";
    const QByteArray upcoming = " AND t.status <> 'blocked' AND t.due_date >= ?6 AND t.due_date < ?7 AND " + hasDueDay +
                                " AND " + dueDayText + " > ?2 AND " + dueDayText + " <= ?3";
    // Every row of a section has a due date, so the list's order is the due date's, then the newest first.
    const QByteArray datedOrder = " ORDER BY t.due_date, t.created_at DESC";
    const QByteArray limit = " LIMIT ?5";

    DashboardTaskSections sections;
    // Focus: overdue first, then due today, then blocked (without a due date up to today); within each, the list's
    // order. Each group is read on its own with its own index range and only while rows are still missing: the
    // overdue tasks alone usually fill it.
    const QByteArray focusGroups[] = {
        " AND t.due_date < ?2 AND " + hasDueDay + " AND " + dueDayText + " < ?2" + datedOrder,
        " AND t.due_date >= ?2 AND t.due_date < ?6 AND " + hasDueDay + " AND " + dueDayText + " = ?2" + datedOrder,
        " AND t.status = 'blocked' AND NOT coalesce(" + hasDueDay + " AND " + dueDayText + " <= ?2, 0)" +
            taskRowsOrder(),
    };
    for (const QByteArray& group : focusGroups) {
        if (sections.focus.size() >= rows)
            break;
        SqlValues groupValues = values;
        groupValues[4] = qint64(rows - sections.focus.size());
        sections.focus += connection.selectAs<TaskRow>(taskRowsSelect() + open + group + limit, groupValues);
    }
    // Open tasks due by today, or blocked: the blocked ones counted apart so both counts read an index alone.
    const QByteArray focusCount = "SELECT (SELECT count(*) FROM tasks t" + open + " AND t.status <> 'blocked'" +
                                  dueByToday + ") + (SELECT count(*) FROM tasks t WHERE t.status = 'blocked'" +
                                  product + ")";
    sections.focusCount = int(connection.selectValue<qint64>(focusCount, values).value_or(0));
    sections.upcoming = connection.selectAs<TaskRow>(taskRowsSelect() + open + upcoming + datedOrder + limit, values);
    sections.upcomingCount =
        int(connection.selectValue<qint64>("SELECT count(*) FROM tasks t" + open + upcoming, values).value_or(0));
    // Latest completion first; equal times keep the list's order. Over every product the done tasks are walked in
    // completion order; one product's tasks are fewer than the done ones, so there the status test is kept off the
    // index ("+") and the product's own index is read instead.
    const QByteArray doneTest = productId.isEmpty() ? QByteArray(" WHERE t.status = ?4") : " WHERE +t.status = ?4";
    sections.recent = connection.selectAs<TaskRow>(
        taskRowsSelect() + doneTest + product + " AND t.done_date IS NOT NULL AND t.done_date <> ''" +
            " ORDER BY t.done_date DESC, " + taskRowsOrder().mid(QByteArray(" ORDER BY ").size()) + limit,
        values);
    return sections;
}

} // namespace zelvo
