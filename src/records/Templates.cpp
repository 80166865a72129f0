/*
 * Stores campaign templates with their ordered lines and turns a template into tasks.
 * create_template writes the template, then one line per input task numbered from zero, and
 * returns the row without reading it back. apply_template reads the lines by order_index and
 * creates one task per line, due some calendar days from the anchor. Each task gets the status and
 * done date that the completion rule gives a template task.
 */
#include "Templates.h"

#include "Tasks.h"
#include "storage/RecordValues.h"
#include "storage/RecordWrites.h"
#include "storage/Transaction.h"

namespace zelvo {

QList<TemplateRow> list_templates(Connection& connection)
{
    // A correlated count rather than a join, so a template with no lines is still listed, with
    // task_count 0.
    return connection.selectAs<TemplateRow>(R"sql(
        SELECT t.*, (SELECT count(*) FROM campaign_template_tasks tt WHERE tt.template_id = t.id) AS task_count
        FROM campaign_templates t
        ORDER BY t.name
    )sql");
}

QList<TemplateTask> list_template_tasks(Connection& connection, const QString& templateId)
{
    return connection.selectAs<TemplateTask>(
        "SELECT * FROM campaign_template_tasks WHERE template_id = ? ORDER BY order_index", {templateId});
}

TemplateRow create_template(Connection& connection, const TemplateInput& input)
{
    Transaction transaction(connection);
    CampaignTemplate templateRecord;
    templateRecord.name = input.name;
    templateRecord.description = input.description;
    templateRecord = createRecord(connection, templateRecord);

    // Counts the lines as they are written: three input lines get order_index 0, 1 and 2, and
    // taskCount ends at 3.
    qint64 position = 0;
    for (const TemplateTaskInput& line : input.tasks) {
        TemplateTask task;
        task.templateId = templateRecord.id;
        task.title = line.title;
        task.offsetDays = line.offsetDays;
        task.priority = line.priority;
        task.orderIndex = position++;
        createRecord(connection, task);
    }
    transaction.commit();

    TemplateRow row;
    // The created record, with its new id, fills the base part of the returned row.
    static_cast<CampaignTemplate&>(row) = templateRecord;
    row.taskCount = position;
    return row;
}

void delete_template(Connection& connection, const QString& id) { deleteRecord<CampaignTemplate>(connection, id); }

qint64 apply_template(Connection& connection, const ApplyTemplateInput& input)
{
    const QString anchor = input.anchorDate.isEmpty() ? todayText() : input.anchorDate;
    // Checked before anything is written: a date that is not a real calendar day would give tasks no due date.
    if (!parseDateText(anchor).isValid())
        throw ArgumentError(QStringLiteral("invalid anchor date: %1 (expected YYYY-MM-DD)").arg(anchor));

    Transaction transaction(connection);
    const QList<TemplateTask> lines = list_template_tasks(connection, input.templateId);
    const QString timestamp = nowTimestamp();
    // For a template source the rule always gives a write: the default status and a null done
    // date, the same for every line.
    const CompletionWrite initial = *completionWrite(StatusChange::fromTemplate(), timestamp);
    for (const TemplateTask& line : lines) {
        Task task;
        task.productId = nullWhenEmpty(input.productId);
        task.campaignId = nullWhenEmpty(input.campaignId);
        task.channelId = line.channelId;
        task.title = line.title;
        task.notes = line.notes;
        task.priority = line.priority;
        task.status = initial.status;
        task.doneDate = initial.doneDate;
        // Calendar-day arithmetic on the date itself, so a daylight-saving change cannot shift the day.
        task.dueDate = addDaysText(anchor, line.offsetDays);
        createRecord(connection, task, timestamp);
    }
    transaction.commit();
    // An unknown template id has no lines, so nothing is created and 0 is returned.
    return lines.size();
}

} // namespace zelvo
