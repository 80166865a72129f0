#pragma once

#include "storage/ChangeSet.h"
#include "storage/Connection.h"
#include "storage/Record.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace zelvo {

// A to-do item of the marketing work. Its company, product, campaign and channel are each optional and
// independent of one another.
struct Task {
    static constexpr const char* table = "tasks";
    static constexpr const char* noun = "task";

    QString id;
    QString productId;
    QString campaignId;
    QString channelId;
    QString title;
    QString notes;
    QString status;
    QString priority;
    QString dueDate;
    QString doneDate; // a timestamp: when the task became done (see completionWrite)
    QString link;
    QString recurrence; // carried but never set: completing a task never creates another one
    QString createdAt;
    QString updatedAt;
    QString companyId;

    static constexpr auto columns()
    {
        return std::tuple{column("id", &Task::id),
                          column("product_id", &Task::productId),
                          column("campaign_id", &Task::campaignId),
                          column("channel_id", &Task::channelId),
                          column("title", &Task::title),
                          column("notes", &Task::notes),
                          column("status", &Task::status),
                          column("priority", &Task::priority),
                          column("due_date", &Task::dueDate),
                          column("done_date", &Task::doneDate),
                          column("link", &Task::link),
                          column("recurrence", &Task::recurrence),
                          column("created_at", &Task::createdAt),
                          column("updated_at", &Task::updatedAt),
                          column("company_id", &Task::companyId)};
    }
};

// A task as the lists show it, with the names and colours of what it is attached to (null when unset or gone)
// and its tag names joined by "||" (null without tags).
struct TaskRow : Task {
    QString companyName;
    QString companyColor;
    QString productName;
    QString productColor;
    QString campaignName;
    QString channelName;
    QString tagsConcat;

    static constexpr auto columns()
    {
        return std::tuple_cat(
            Task::columns(),
            std::tuple{column("company_name", &TaskRow::companyName), column("company_color", &TaskRow::companyColor),
                       column("product_name", &TaskRow::productName), column("product_color", &TaskRow::productColor),
                       column("campaign_name", &TaskRow::campaignName), column("channel_name", &TaskRow::channelName),
                       column("tags_concat", &TaskRow::tagsConcat)});
    }
};

// The tag names of a list row: tags_concat split at "||"; none for null or empty text.
QStringList tagNames(const TaskRow& row);

// The members of the task list filter. Each applies only when it is present and not empty; the query key of a
// list is built from the members that have a value.
struct TaskFilter {
    QString companyId{}; // tasks assigned to the company directly (not those that only have one of its products)
    QString productId{};
    QString campaignId{};
    QString channelId{};
    QString tagId{}; // tasks linked to the tag; a task with several tags is listed once
    QString status{};

    static constexpr auto columns()
    {
        return std::tuple{column("companyId", &TaskFilter::companyId),   column("productId", &TaskFilter::productId),
                          column("campaignId", &TaskFilter::campaignId), column("channelId", &TaskFilter::channelId),
                          column("tagId", &TaskFilter::tagId),           column("status", &TaskFilter::status)};
    }
};

// The tasks matching every given filter member: dated ones first by due date, then the undated; ties newest
// created first, then in the order they were stored.
QList<TaskRow> list_tasks(Connection& connection, const TaskFilter& filter = {});
// The first `limit` rows of list_tasks with the same filter, in its order: a window of a long list.
QList<TaskRow> list_tasks_first(Connection& connection, const TaskFilter& filter, qsizetype limit);
// How many rows list_tasks would return (a task with several tags counts once under a tag filter).
qint64 count_tasks(Connection& connection, const TaskFilter& filter = {});
// The task's list row when list_tasks with that filter lists it; none otherwise (or for an empty id).
std::optional<TaskRow> get_listed_task(Connection& connection, const TaskFilter& filter, const QString& id);
std::optional<Task> get_task(Connection& connection, const QString& id);
// Inserts every column of the input with a new id and timestamps. Callers take status and done_date from
// completionWrite. Create and update refuse (ArgumentError) a status or priority outside the offered sets
// (ValueSets.h), whoever writes it.
Task create_task(Connection& connection, const Task& input);
void update_task(Connection& connection, const QString& id, const ChangeSet<Task>& changes);
// Its task tags and attached assets go with it (the asset files stay).
void delete_task(Connection& connection, const QString& id);

// The completion rule: every write of a task's status also writes done_date, so that it records when the task
// became done. Each way of changing a status is one kind of StatusChange.
struct StatusChange {
    enum class Source {
        CreateForm,      // a new task saved from a form with a chosen status
        CheckboxChecked, // the done box of a task row ticked
        CheckboxCleared, // the done box cleared: back to "todo", whatever the status was before
        BoardMove,       // a card dropped on a status column
        EditForm,        // an existing task's form saved
        Template,        // a task created by applying a campaign template
    };

    Source source;
    QString status;             // the chosen status or the target column (CreateForm, BoardMove, EditForm)
    QString fromStatus;         // BoardMove: the column the card came from
    QString doneDateWhenOpened; // EditForm: the done_date the task had when the form was opened

    static StatusChange createForm(const QString& status) { return {Source::CreateForm, status, {}, {}}; }
    static StatusChange checkbox(bool checked)
    {
        return {checked ? Source::CheckboxChecked : Source::CheckboxCleared, {}, {}, {}};
    }
    static StatusChange boardMove(const QString& fromStatus, const QString& toStatus)
    {
        return {Source::BoardMove, toStatus, fromStatus, {}};
    }
    static StatusChange editForm(const QString& status, const QString& doneDateWhenOpened)
    {
        return {Source::EditForm, status, {}, doneDateWhenOpened};
    }
    static StatusChange fromTemplate() { return {Source::Template, {}, {}, {}}; }
};

// What to write for a status change: the status and the done_date (a null text writes null).
struct CompletionWrite {
    QString status;
    QString doneDate;

    friend bool operator==(const CompletionWrite&, const CompletionWrite&) = default;
};

// The rule itself, pure: `now` is the timestamp of the write. None when nothing is to be written (a card
// dropped back on its own column).
std::optional<CompletionWrite> completionWrite(const StatusChange& change, const QString& now);

// The rule's write as a change set for update_task.
ChangeSet<Task> completionChanges(const CompletionWrite& write);

// Ticks or clears a task's done box (one update_task by the rule). An unknown id changes nothing.
void set_task_done(Connection& connection, const QString& id, bool done);
// Moves a task to a status column as the board does; moving it to the column it is in writes nothing.
void move_task(Connection& connection, const QString& id, const QString& status);

// The day of a due date: its first ten characters as a calendar date (a time of day after them is ignored);
// invalid when there is none.
QDate dueDay(const QString& dueDate);
// A task is overdue when it has a due date, is not done and its due day lies before today.
bool isOverdue(const QString& dueDate, const QString& status, QDate today);
// A task is due today when its due day is today, whether it is done or not.
bool isDueToday(const QString& dueDate, QDate today);

} // namespace zelvo
