#pragma once

// The marketing reads of the screens, each with its query key and the "runs only when" rule of the key table.

#include "records/Assets.h"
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
#include "ui/query/Reads.h"

namespace zelvo::reads {

// "companies"
inline Read companies(Database& db)
{
    return makeRead(db, QueryKey{QStringLiteral("companies")}, [](Connection& c) { return list_companies(c); });
}

// "companies", id — runs only with an id
inline Read company(Database& db, const QString& id)
{
    return makeRead(
        db, QueryKey{QStringLiteral("companies"), id}, [id](Connection& c) { return get_company(c, id); },
        !id.isEmpty());
}

// "products", company id or "all"
inline Read products(Database& db, const QString& companyId = {})
{
    return makeRead(db, QueryKey{QStringLiteral("products"), idOrAll(companyId)},
                    [companyId](Connection& c) { return list_products(c, companyId); });
}

// "products", "detail", id — runs only with an id
inline Read product(Database& db, const QString& id)
{
    return makeRead(
        db, QueryKey{QStringLiteral("products"), QStringLiteral("detail"), id},
        [id](Connection& c) { return get_product(c, id); }, !id.isEmpty());
}

// "channel-matrix"
inline Read channelMatrix(Database& db)
{
    return makeRead(db, QueryKey{QStringLiteral("channel-matrix")},
                    [](Connection& c) { return get_channel_matrix(c); });
}

// "campaigns", product id or "all"
inline Read campaigns(Database& db, const QString& productId = {})
{
    return makeRead(db, QueryKey{QStringLiteral("campaigns"), idOrAll(productId)},
                    [productId](Connection& c) { return list_campaigns(c, productId); });
}

// "campaigns", "detail", id — runs only with an id
inline Read campaign(Database& db, const QString& id)
{
    return makeRead(
        db, QueryKey{QStringLiteral("campaigns"), QStringLiteral("detail"), id},
        [id](Connection& c) { return get_campaign(c, id); }, !id.isEmpty());
}

// "templates"
inline Read templates(Database& db)
{
    return makeRead(db, QueryKey{QStringLiteral("templates")}, [](Connection& c) { return list_templates(c); });
}

// "tasks", filter object
inline Read tasks(Database& db, const TaskFilter& filter)
{
    return makeRead(db, QueryKey{QStringLiteral("tasks"), filterKey(filter)},
                    [filter](Connection& c) { return list_tasks(c, filter); });
}

// "channels"
inline Read channels(Database& db)
{
    return makeRead(db, QueryKey{QStringLiteral("channels")}, [](Connection& c) { return list_channels(c); });
}

// "tags"
inline Read tags(Database& db)
{
    return makeRead(db, QueryKey{QStringLiteral("tags")}, [](Connection& c) { return list_tags(c); });
}

// "task-tags", task id — runs only with a task id
inline Read taskTags(Database& db, const QString& taskId)
{
    return makeRead(
        db, QueryKey{QStringLiteral("task-tags"), taskId}, [taskId](Connection& c) { return get_task_tags(c, taskId); },
        !taskId.isEmpty());
}

// "metric-types"
inline Read metricTypes(Database& db)
{
    return makeRead(db, QueryKey{QStringLiteral("metric-types")}, [](Connection& c) { return list_metric_types(c); });
}

// "metrics", filter object
inline Read metrics(Database& db, const MetricFilter& filter)
{
    return makeRead(db, QueryKey{QStringLiteral("metrics"), filterKey(filter)},
                    [filter](Connection& c) { return list_metrics(c, filter); });
}

// "metrics", "snapshot", product id or "all"
inline Read metricSnapshot(Database& db, const QString& productId = {})
{
    return makeRead(db, QueryKey{QStringLiteral("metrics"), QStringLiteral("snapshot"), idOrAll(productId)},
                    [productId](Connection& c) { return get_metric_snapshot(c, productId); });
}

// "metrics", "history", metric type id, product id or "all" — runs only with a metric type id
inline Read metricHistory(Database& db, const QString& metricTypeId, const QString& productId = {})
{
    return makeRead(
        db, QueryKey{QStringLiteral("metrics"), QStringLiteral("history"), metricTypeId, idOrAll(productId)},
        [metricTypeId, productId](Connection& c) { return get_metric_history(c, metricTypeId, productId); },
        !metricTypeId.isEmpty());
}

// "notes", filter object
inline Read notes(Database& db, const NoteFilter& filter)
{
    return makeRead(db, QueryKey{QStringLiteral("notes"), filterKey(filter)},
                    [filter](Connection& c) { return list_notes(c, filter); });
}

// "search", trimmed term — runs only for at least 2 characters
inline Read search(Database& db, const QString& term)
{
    const QString trimmed = term.trimmed();
    return makeRead(
        db, QueryKey{QStringLiteral("search"), trimmed},
        [trimmed](Connection& c) { return search_records(c, trimmed); }, trimmed.size() >= 2);
}

// "assets", filter object
inline Read assetsFor(Database& db, const AssetFilter& filter)
{
    return makeRead(db, QueryKey{QStringLiteral("assets"), filterKey(filter)},
                    [filter](Connection& c) { return list_assets_for(c, filter); });
}

// "assets", "all", product id or "all", company id or "all"
inline Read allAssets(Database& db, const QString& productId = {}, const QString& companyId = {})
{
    return makeRead(db,
                    QueryKey{QStringLiteral("assets"), QStringLiteral("all"), idOrAll(productId), idOrAll(companyId)},
                    [productId, companyId](Connection& c) { return list_all_assets(c, productId, companyId); });
}

// "tool-categories"
inline Read toolCategories(Database& db)
{
    return makeRead(db, QueryKey{QStringLiteral("tool-categories")},
                    [](Connection& c) { return list_tool_categories(c); });
}

// "tool-tabs"
inline Read toolTabs(Database& db)
{
    return makeRead(db, QueryKey{QStringLiteral("tool-tabs")}, [](Connection& c) { return list_tool_tabs(c); });
}

} // namespace zelvo::reads
