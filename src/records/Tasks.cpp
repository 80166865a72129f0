#include "Tasks.h"

#include "TaskRowsQuery.h"

#include "ValueSets.h"
#include "storage/ColumnChecks.h"
#include "storage/Error.h"
#include "storage/RecordValues.h"
#include "storage/RecordWrites.h"
#include "storage/WhereClause.h"

#include <algorithm>
#include <cstring>

namespace zelvo {

namespace {

// One statement: the joined names come from primary-key lookups and the tag names from the task's own task tags
// (the link table's key starts with task_id), so the cost grows with the rows listed, never with a read per row.
const QByteArray rowColumns = R"sql(
    SELECT t.*,
           co.name AS company_name, co.color AS company_color,
           p.name AS product_name, p.color AS product_color,
           ca.name AS campaign_name,
           ch.name AS channel_name,
           (SELECT group_concat(tg.name, '||')
              FROM task_tags tt JOIN tags tg ON tg.id = tt.tag_id
             WHERE tt.task_id = t.id) AS tags_concat
)sql";

const QByteArray rowJoins = R"sql(
    LEFT JOIN companies co ON co.id = t.company_id
    LEFT JOIN products p ON p.id = t.product_id
    LEFT JOIN campaigns ca ON ca.id = t.campaign_id
    LEFT JOIN channels ch ON ch.id = t.channel_id
)sql";

const QByteArray selectRows = rowColumns + " FROM tasks t" + rowJoins;

// The rowid last makes the order total, so a window read twice, or grown, holds the same rows in the same places.
const QByteArray orderRows = " ORDER BY t.due_date IS NULL, t.due_date, t.created_at DESC, t.rowid";

enum class StatusTest {
    Indexed,
    // The status is tested on each row instead of through its index: a window is then read from the due-date
    // index alone, without looking up a quarter of all tasks to sort them.
    PerRow,
};

WhereClause listWhere(const TaskFilter& filter, StatusTest statusTest = StatusTest::Indexed)
{
    WhereClause where;
    where.whenPresent(filter.companyId, "t.company_id = ?")
        .whenPresent(filter.productId, "t.product_id = ?")
        .whenPresent(filter.campaignId, "t.campaign_id = ?")
        .whenPresent(filter.channelId, "t.channel_id = ?")
        // A set of ids rather than a join: a task is listed once however many tags it has, and only the tag's own
        // tasks are looked up instead of testing every task.
        .whenPresent(filter.tagId, "t.id IN (SELECT ft.task_id FROM task_tags ft WHERE ft.tag_id = ?)")
        .whenPresent(filter.status, statusTest == StatusTest::Indexed ? "t.status = ?" : "+t.status = ?");
    return where;
}

// A status or priority outside the offered sets would fall off every board column and filter.
void checkTaskColumn(const char* column, const SqlValue& value)
{
    const QString* text = textOf(value);
    if (!text)
        return;
    const auto check = [&](ValueSet set) {
        if (isKnownValue(set, *text))
            return;
        QStringList keys;
        for (const ValueOption& option : set)
            keys.append(QLatin1String(option.key));
        throw ArgumentError(
            QStringLiteral("%1 must be one of %2").arg(QLatin1String(column), keys.join(QStringLiteral(", "))));
    };
    if (std::strcmp(column, "status") == 0)
        check(taskStatusOptions);
    else if (std::strcmp(column, "priority") == 0)
        check(taskPriorityOptions);
}

} // namespace

const QByteArray& taskRowsSelect() { return selectRows; }
const QByteArray& taskRowsOrder() { return orderRows; }

QStringList tagNames(const TaskRow& row) { return splitTagNames(row.tagsConcat); }

QList<TaskRow> list_tasks(Connection& connection, const TaskFilter& filter)
{
    const WhereClause where = listWhere(filter);
    return connection.selectAs<TaskRow>(selectRows + where.sql() + orderRows, where.values());
}

QList<TaskRow> list_tasks_first(Connection& connection, const TaskFilter& filter, qsizetype limit)
{
    // The window is chosen by rowid alone (what the order needs sits in the indexes), and only its rows are then
    // joined to their names and tags.
    const WhereClause where = listWhere(filter, StatusTest::PerRow);
    SqlValues values = where.values();
    values.append(qint64(std::max<qsizetype>(limit, 0)));
    return connection.selectAs<TaskRow>(rowColumns + " FROM (SELECT t.rowid AS listed FROM tasks t" + where.sql() +
                                            orderRows + " LIMIT ?) w JOIN tasks t ON t.rowid = w.listed" + rowJoins +
                                            orderRows,
                                        values);
}

qint64 count_tasks(Connection& connection, const TaskFilter& filter)
{
    const WhereClause where = listWhere(filter);
    return connection.selectValue<qint64>("SELECT count(*) FROM tasks t" + where.sql(), where.values()).value_or(0);
}

std::optional<TaskRow> get_listed_task(Connection& connection, const TaskFilter& filter, const QString& id)
{
    if (id.isEmpty())
        return std::nullopt;
    WhereClause where = listWhere(filter);
    where.add("t.id = ?", {id});
    const QList<TaskRow> rows = connection.selectAs<TaskRow>(selectRows + where.sql(), where.values());
    if (rows.isEmpty())
        return std::nullopt;
    return rows.first();
}

std::optional<Task> get_task(Connection& connection, const QString& id) { return getRecord<Task>(connection, id); }

Task create_task(Connection& connection, const Task& input)
{
    checkColumns(input, checkTaskColumn);
    return createRecord(connection, input);
}

void update_task(Connection& connection, const QString& id, const ChangeSet<Task>& changes)
{
    checkColumns(changes, checkTaskColumn);
    updateRecord(connection, id, changes);
}

void delete_task(Connection& connection, const QString& id) { deleteRecord<Task>(connection, id); }

std::optional<CompletionWrite> completionWrite(const StatusChange& change, const QString& now)
{
    const auto doneNowOrNull = [&](const QString& status) {
        return CompletionWrite{status, status == doneStatus ? now : QString()};
    };
    switch (change.source) {
    case StatusChange::Source::CreateForm:
        return doneNowOrNull(change.status);
    case StatusChange::Source::CheckboxChecked:
        return CompletionWrite{doneStatus, now};
    case StatusChange::Source::CheckboxCleared:
        return CompletionWrite{defaultTaskStatus, QString()};
    case StatusChange::Source::BoardMove:
        if (change.status == change.fromStatus)
            return std::nullopt;
        return doneNowOrNull(change.status);
    case StatusChange::Source::EditForm:
        if (change.status != doneStatus)
            return CompletionWrite{change.status, QString()};
        // Saving the form of a task that was already done keeps the day it was completed.
        return CompletionWrite{doneStatus, change.doneDateWhenOpened.isEmpty() ? now : change.doneDateWhenOpened};
    case StatusChange::Source::Template:
        return CompletionWrite{defaultTaskStatus, QString()};
    }
    return std::nullopt;
}

ChangeSet<Task> completionChanges(const CompletionWrite& write)
{
    return ChangeSet<Task>().set(&Task::status, write.status).set(&Task::doneDate, write.doneDate);
}

void set_task_done(Connection& connection, const QString& id, bool done)
{
    if (const auto write = completionWrite(StatusChange::checkbox(done), nowTimestamp()))
        update_task(connection, id, completionChanges(*write));
}

void move_task(Connection& connection, const QString& id, const QString& status)
{
    const std::optional<Task> task = get_task(connection, id);
    if (!task)
        return;
    if (const auto write = completionWrite(StatusChange::boardMove(task->status, status), nowTimestamp()))
        update_task(connection, id, completionChanges(*write));
}

QDate dueDay(const QString& dueDate) { return parseDateText(QStringView(dueDate).left(10)); }

bool isOverdue(const QString& dueDate, const QString& status, QDate today)
{
    const QDate due = dueDay(dueDate);
    return due.isValid() && status != doneStatus && due < today;
}

bool isDueToday(const QString& dueDate, QDate today)
{
    const QDate due = dueDay(dueDate);
    return due.isValid() && due == today;
}

} // namespace zelvo
