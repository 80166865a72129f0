#pragma once

// The marketing reads of the screens, each with its query key and the "runs only when" rule of the key table.

#include "Reads.h"
#include "records/Assets.h"
#include "records/CalendarTasks.h"
#include "records/Campaigns.h"
#include "records/Channels.h"
#include "records/Companies.h"
#include "records/Metrics.h"
#include "records/Notes.h"
#include "records/Products.h"
#include "records/Search.h"
#include "records/Tags.h"
#include "records/Tasks.h"
#include "records/Templates.h"
#include "records/Tools.h"

namespace zelvo::reads {

// "companies"
inline auto companies(Database& db)
{
    return makeRead(db, QueryKey{QString::fromLatin1(keys::companies)},
                    [](Connection& c) { return list_companies(c); });
}

// "companies", id — runs only with an id
inline auto company(Database& db, const QString& id)
{
    return makeRead(
        db, QueryKey{QString::fromLatin1(keys::companies), id}, [id](Connection& c) { return get_company(c, id); },
        !id.isEmpty());
}

// "products", company id or "all"
inline auto products(Database& db, const QString& companyId = {})
{
    return makeRead(db, QueryKey{QString::fromLatin1(keys::products), idOrAll(companyId)},
                    [companyId](Connection& c) { return list_products(c, companyId); });
}

// "products", "detail", id — runs only with an id
inline auto product(Database& db, const QString& id)
{
    return makeRead(
        db, QueryKey{QString::fromLatin1(keys::products), QString::fromLatin1(keys::detail), id},
        [id](Connection& c) { return get_product(c, id); }, !id.isEmpty());
}

// "channel-matrix"
inline auto channelMatrix(Database& db)
{
    return makeRead(db, QueryKey{QString::fromLatin1(keys::channelMatrix)},
                    [](Connection& c) { return get_channel_matrix(c); });
}

// "campaigns", product id or "all"
inline auto campaigns(Database& db, const QString& productId = {})
{
    return makeRead(db, QueryKey{QString::fromLatin1(keys::campaigns), idOrAll(productId)},
                    [productId](Connection& c) { return list_campaigns(c, productId); });
}

// "campaigns", "detail", id — runs only with an id
inline auto campaign(Database& db, const QString& id)
{
    return makeRead(
        db, QueryKey{QString::fromLatin1(keys::campaigns), QString::fromLatin1(keys::detail), id},
        [id](Connection& c) { return get_campaign(c, id); }, !id.isEmpty());
}

// "templates"
inline auto templates(Database& db)
{
    return makeRead(db, QueryKey{QString::fromLatin1(keys::templates)},
                    [](Connection& c) { return list_templates(c); });
}

// "tasks", filter object
inline auto tasks(Database& db, const TaskFilter& filter)
{
    return makeRead(db, QueryKey{QString::fromLatin1(keys::tasks), filterKey(filter)},
                    [filter](Connection& c) { return list_tasks(c, filter); });
}

// "tasks", filter object, "first", limit: the first rows of the list (a window the screen grows as the user
// scrolls)
inline auto tasksFirst(Database& db, const TaskFilter& filter, qsizetype limit)
{
    return makeRead(
        db,
        QueryKey{QString::fromLatin1(keys::tasks), filterKey(filter), QString::fromLatin1(keys::first), qint64(limit)},
        [filter, limit](Connection& c) { return list_tasks_first(c, filter, limit); });
}

// "tasks", filter object, "count": how many tasks the list holds
inline auto taskCount(Database& db, const TaskFilter& filter)
{
    return makeRead(db, QueryKey{QString::fromLatin1(keys::tasks), filterKey(filter), QString::fromLatin1(keys::count)},
                    [filter](Connection& c) { return count_tasks(c, filter); });
}

// "tasks", filter object, "row", id: the task's list row while the list holds it — runs only with an id
inline auto listedTask(Database& db, const TaskFilter& filter, const QString& id)
{
    return makeRead(
        db, QueryKey{QString::fromLatin1(keys::tasks), filterKey(filter), QString::fromLatin1(keys::row), id},
        [filter, id](Connection& c) { return get_listed_task(c, filter, id); }, !id.isEmpty());
}

// "channels"
inline auto channels(Database& db)
{
    return makeRead(db, QueryKey{QString::fromLatin1(keys::channels)}, [](Connection& c) { return list_channels(c); });
}

// "tags"
inline auto tags(Database& db)
{
    return makeRead(db, QueryKey{QString::fromLatin1(keys::tags)}, [](Connection& c) { return list_tags(c); });
}

// "task-tags", task id — runs only with a task id
inline auto taskTags(Database& db, const QString& taskId)
{
    return makeRead(
        db, QueryKey{QString::fromLatin1(keys::taskTags), taskId},
        [taskId](Connection& c) { return get_task_tags(c, taskId); }, !taskId.isEmpty());
}

// "tasks", "due-between", product id or "all", first day, last day — the tasks due on those days
inline auto tasksDueBetween(Database& db, const QString& productId, QDate first, QDate last)
{
    return makeRead(
        db,
        QueryKey{QString::fromLatin1(keys::tasks), QString::fromLatin1(keys::dueBetween), idOrAll(productId),
                 first.toString(Qt::ISODate), last.toString(Qt::ISODate)},
        [productId, first, last](Connection& c) { return list_tasks_due_between(c, productId, first, last); });
}

// "metric-types"
inline auto metricTypes(Database& db)
{
    return makeRead(db, QueryKey{QString::fromLatin1(keys::metricTypes)},
                    [](Connection& c) { return list_metric_types(c); });
}

// "metrics", filter object
inline auto metrics(Database& db, const MetricFilter& filter)
{
    return makeRead(db, QueryKey{QString::fromLatin1(keys::metrics), filterKey(filter)},
                    [filter](Connection& c) { return list_metrics(c, filter); });
}

// "metrics", filter object, "first", limit: the first rows of the list with the values below them that their changes
// need (a window the screen grows as the user scrolls)
inline auto metricsFirst(Database& db, const MetricFilter& filter, qsizetype limit)
{
    return makeRead(db,
                    QueryKey{QString::fromLatin1(keys::metrics), filterKey(filter), QString::fromLatin1(keys::first),
                             qint64(limit)},
                    [filter, limit](Connection& c) { return list_metrics_first(c, filter, limit); });
}

// "metrics", "snapshot", product id or "all"
inline auto metricSnapshot(Database& db, const QString& productId = {})
{
    return makeRead(
        db, QueryKey{QString::fromLatin1(keys::metrics), QString::fromLatin1(keys::snapshot), idOrAll(productId)},
        [productId](Connection& c) { return get_metric_snapshot(c, productId); });
}

// "metrics", "history", metric type id, product id or "all" — runs only with a metric type id
inline auto metricHistory(Database& db, const QString& metricTypeId, const QString& productId = {})
{
    return makeRead(
        db,
        QueryKey{QString::fromLatin1(keys::metrics), QString::fromLatin1(keys::history), metricTypeId,
                 idOrAll(productId)},
        [metricTypeId, productId](Connection& c) { return get_metric_history(c, metricTypeId, productId); },
        !metricTypeId.isEmpty());
}

// "metrics", "history", metric type id, product id or "all", number of points — the last points only; runs only
// with a metric type id
inline auto metricHistoryTail(Database& db, const QString& metricTypeId, const QString& productId, int points)
{
    return makeRead(
        db,
        QueryKey{QString::fromLatin1(keys::metrics), QString::fromLatin1(keys::history), metricTypeId,
                 idOrAll(productId), QString::number(points)},
        [metricTypeId, productId, points](Connection& c) {
            return get_metric_history_tail(c, metricTypeId, productId, points);
        },
        !metricTypeId.isEmpty());
}

// "notes", filter object
inline auto notes(Database& db, const NoteFilter& filter)
{
    return makeRead(db, QueryKey{QString::fromLatin1(keys::notes), filterKey(filter)},
                    [filter](Connection& c) { return list_notes(c, filter); });
}

// "search", trimmed term — runs only for at least 2 characters
inline auto search(Database& db, const QString& term)
{
    const QString trimmed = term.trimmed();
    return makeRead(
        db, QueryKey{QString::fromLatin1(keys::search), trimmed},
        [trimmed](Connection& c) { return search_records(c, trimmed); }, trimmed.size() >= 2);
}

// "assets", filter object
inline auto assetsFor(Database& db, const AssetFilter& filter)
{
    return makeRead(db, QueryKey{QString::fromLatin1(keys::assets), filterKey(filter)},
                    [filter](Connection& c) { return list_assets_for(c, filter); });
}

// "assets", "all", product id or "all", company id or "all"
inline auto allAssets(Database& db, const QString& productId = {}, const QString& companyId = {})
{
    return makeRead(db,
                    QueryKey{QString::fromLatin1(keys::assets), QString::fromLatin1(keys::all), idOrAll(productId),
                             idOrAll(companyId)},
                    [productId, companyId](Connection& c) { return list_all_assets(c, productId, companyId); });
}

// "tool-categories"
inline auto toolCategories(Database& db)
{
    return makeRead(db, QueryKey{QString::fromLatin1(keys::toolCategories)},
                    [](Connection& c) { return list_tool_categories(c); });
}

// "tool-tabs"
inline auto toolTabs(Database& db)
{
    return makeRead(db, QueryKey{QString::fromLatin1(keys::toolTabs)}, [](Connection& c) { return list_tool_tabs(c); });
}

} // namespace zelvo::reads
