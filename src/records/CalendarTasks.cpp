#include "CalendarTasks.h"

#include "TaskRowsQuery.h"

#include "storage/SqlValue.h"

namespace zelvo {

QList<TaskRow> list_tasks_due_between(Connection& connection, const QString& productId, QDate first, QDate last)
{
    if (!first.isValid() || !last.isValid() || last < first)
        return {};
    const QString from = first.toString(Qt::ISODate);
    const QString to = last.toString(Qt::ISODate);
    // Every text that begins with a day up to `to` sorts below `to` with its last digit raised by one, so the
    // range narrows the read to the due date index; the day test itself decides.
    QString pastTo = to;
    pastTo.back() = QChar(pastTo.back().unicode() + 1);
    SqlValues values{from, pastTo, from, to};
    QByteArray where = " WHERE t.due_date >= ?1 AND t.due_date < ?2"
                       " AND t.due_date GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]*'"
                       " AND substr(t.due_date, 1, 10) BETWEEN ?3 AND ?4";
    // Without a product the condition is left out rather than made true, so the planner can still use the index.
    if (!productId.isEmpty()) {
        where += " AND t.product_id = ?5";
        values.push_back(productId);
    }
    return connection.selectAs<TaskRow>(taskRowsSelect() + where + taskRowsOrder(), values);
}

} // namespace zelvo
