#pragma once

#include "storage/Connection.h"
#include "storage/Record.h"

#include <QList>
#include <QString>

#include <optional>

namespace zelvo {

// A reusable checklist of tasks, each placed a number of days before or after a campaign's start. Templates are
// created whole and deleted whole; they are never edited.
struct CampaignTemplate {
    static constexpr const char* table = "campaign_templates";

    QString id;
    QString name;
    QString description;
    QString createdAt;

    static constexpr auto columns()
    {
        return std::tuple{column("id", &CampaignTemplate::id), column("name", &CampaignTemplate::name),
                          column("description", &CampaignTemplate::description),
                          column("created_at", &CampaignTemplate::createdAt)};
    }
};

// A template with the number of its template tasks.
struct TemplateRow : CampaignTemplate {
    qint64 taskCount = 0;

    static constexpr auto columns()
    {
        return std::tuple_cat(CampaignTemplate::columns(), std::tuple{column("task_count", &TemplateRow::taskCount)});
    }
};

// One line of a template: the task to create, offset_days from the anchor date (negative: before it).
struct TemplateTask {
    static constexpr const char* table = "campaign_template_tasks";

    QString id;
    QString templateId;
    QString title;
    qint64 offsetDays = 0;
    QString priority;
    QString channelId;
    QString notes;
    qint64 orderIndex = 0;

    static constexpr auto columns()
    {
        return std::tuple{column("id", &TemplateTask::id),
                          column("template_id", &TemplateTask::templateId),
                          column("title", &TemplateTask::title),
                          column("offset_days", &TemplateTask::offsetDays),
                          column("priority", &TemplateTask::priority),
                          column("channel_id", &TemplateTask::channelId),
                          column("notes", &TemplateTask::notes),
                          column("order_index", &TemplateTask::orderIndex)};
    }
};

// One line of a new template, as the template editor gives it.
struct TemplateTaskInput {
    QString title;
    qint64 offsetDays = 0;
    QString priority;

    static constexpr auto columns()
    {
        return std::tuple{column("title", &TemplateTaskInput::title),
                          column("offset_days", &TemplateTaskInput::offsetDays),
                          column("priority", &TemplateTaskInput::priority)};
    }
};

struct TemplateInput {
    QString name{};
    QString description{};
    QList<TemplateTaskInput> tasks{}; // in order: the position becomes order_index
};

// Every template with its task count, by name.
QList<TemplateRow> list_templates(Connection& connection);
// The template's tasks by order_index.
QList<TemplateTask> list_template_tasks(Connection& connection, const QString& templateId);
// Inserts the template and one template task per line, in one transaction. Returns the template with its
// task count.
TemplateRow create_template(Connection& connection, const TemplateInput& input);
// Its template tasks go with it; tasks created from it earlier stay.
void delete_template(Connection& connection, const QString& id);

struct ApplyTemplateInput {
    QString templateId{};
    QString campaignId{};
    QString productId{};
    QString anchorDate{}; // a calendar date; empty means today
};

// Creates one "todo" task per template task, due anchorDate + offset_days calendar days, all in one transaction,
// and returns how many it created. Applying a template twice creates every task twice. An anchor date that is
// not a real "YYYY-MM-DD" date is an ArgumentError and creates nothing.
qint64 apply_template(Connection& connection, const ApplyTemplateInput& input);

} // namespace zelvo
