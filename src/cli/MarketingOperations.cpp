/*
 * Registers the marketing-side operations of the command line in an OperationRegistry: companies,
 * products, campaigns, templates, tasks, tags, channels, metrics, notes, search, assets and tools.
 * Each entry pairs an operation name, the argument keys it accepts, a Kind, and a lambda that
 * takes a Connection and parsed Arguments and returns a QJsonValue. Create entries return the new
 * record as JSON, while update and delete entries return nothing(). Several read entries add
 * fields the screens derive, such as an asset's preview kind, a channel cell's state and a
 * metric's change and trend. The asset entries that copy, delete, reveal or pick files are
 * registered as Kind::Other rather than Write.
 */
#include "CliHost.h"
#include "OperationRegistry.h"

#include "host/AssetDialogs.h"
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
#include "storage/RecordValues.h"

namespace zelvo::cli {

namespace {

using Kind = Operation::Kind;

// Turns an ASCII literal into a QString argument key.
QString key(const char* name) { return QLatin1String(name); }

// Key names shared by many entries, both in the accepted-key lists and in the lookups inside the
// lambdas, so the two stay the same.
const QString id = QStringLiteral("id");
const QString changes = QStringLiteral("changes");
const QString productId = QStringLiteral("productId");
const QString companyId = QStringLiteral("companyId");
const QString path = QStringLiteral("path");
const QString filePath = QStringLiteral("filePath");
const QString name = QStringLiteral("name");

// Wraps whatever toJson produces for a record or list into a QJsonValue for return.
template <class T> QJsonValue json(const T& value) { return QJsonValue(toJson(value)); }

// String lists become JSON arrays of strings.
QJsonValue json(const QStringList& texts) { return QJsonArray::fromStringList(texts); }

// A missing number becomes nothing() rather than zero.
QJsonValue number(std::optional<double> value) { return value ? QJsonValue(*value) : nothing(); }

// None yields a null QString, which the snapshot entry turns into nothing().
QString trendKey(TrendDirection direction)
{
    switch (direction) {
    case TrendDirection::Up:
        return QStringLiteral("up");
    case TrendDirection::Down:
        return QStringLiteral("down");
    case TrendDirection::None:
        break;
    }
    return QString();
}

// Other, and any value not listed, maps to "other".
QString assetKindKey(AssetKind kind)
{
    switch (kind) {
    case AssetKind::Image:
        return QStringLiteral("image");
    case AssetKind::Video:
        return QStringLiteral("video");
    case AssetKind::Other:
        break;
    }
    return QStringLiteral("other");
}

// Asset rows carry their preview kind, as the screens compute it from the file name.
template <class Row> QJsonValue assetsJson(const QList<Row>& rows)
{
    QJsonArray array;
    for (const Row& row : rows) {
        QJsonObject object = toJson(row);
        // Only rows whose type is "file" get a kind, taken from the original file name. Any other
        // row gets JSON null.
        object.insert(QStringLiteral("kind"), row.type == u"file" ? assetKindKey(assetKind(row.originalFilename))
                                                                  : QJsonValue(QJsonValue::Null));
        array.append(object);
    }
    return array;
}

// Every scope field is optional; keys that are not given stay unset.
AssetScope assetScope(const Arguments& a)
{
    AssetScope scope;
    scope.companyId = a.optionalText(key("company_id"));
    scope.productId = a.optionalText(key("product_id"));
    scope.campaignId = a.optionalText(key("campaign_id"));
    scope.taskId = a.optionalText(key("task_id"));
    scope.transactionId = a.optionalText(key("transaction_id"));
    scope.notes = a.optionalText(key("notes"));
    return scope;
}

// Appended to the accepted keys of both create-asset entries. It must list the same keys that
// assetScope reads.
const QStringList assetScopeKeys{QStringLiteral("company_id"),     QStringLiteral("product_id"),
                                 QStringLiteral("campaign_id"),    QStringLiteral("task_id"),
                                 QStringLiteral("transaction_id"), QStringLiteral("notes")};

// An absent path means the simulated dialog was cancelled; a present one is its chosen path.
std::optional<QString> dialogAnswer(const Arguments& a)
{
    if (!a.has(path))
        return std::nullopt;
    return a.text(path);
}

// Each company and product group follows one pattern: list, get, create, update and delete. Create
// accepts the record's input keys, and update takes an id plus a changes object.
void addCompanyAndProductOperations(OperationRegistry& registry)
{
    registry.add({QStringLiteral("list_companies"), {}, Kind::Read, [](Connection& c, const Arguments&) {
                      return json(list_companies(c));
                  }});
    registry.add({QStringLiteral("get_company"), {id}, Kind::Read, [](Connection& c, const Arguments& a) {
                      return toJson(get_company(c, a.text(id)));
                  }});
    registry.add({QStringLiteral("create_company"), inputKeysOf<Company>(), Kind::Write,
                  [](Connection& c, const Arguments& a) { return json(create_company(c, a.record<Company>())); }});
    registry.add({QStringLiteral("update_company"), {id, changes}, Kind::Write, [](Connection& c, const Arguments& a) {
                      update_company(c, a.text(id), a.changes<Company>());
                      return nothing();
                  }});
    registry.add({QStringLiteral("delete_company"), {id}, Kind::Write, [](Connection& c, const Arguments& a) {
                      delete_company(c, a.text(id));
                      return nothing();
                  }});

    // companyId is optional, so without it products are listed unfiltered by company.
    registry.add({QStringLiteral("list_products"), {companyId}, Kind::Read, [](Connection& c, const Arguments& a) {
                      return json(list_products(c, a.optionalText(companyId)));
                  }});
    registry.add({QStringLiteral("get_product"), {id}, Kind::Read, [](Connection& c, const Arguments& a) {
                      return toJson(get_product(c, a.text(id)));
                  }});
    registry.add({QStringLiteral("create_product"), inputKeysOf<Product>(), Kind::Write,
                  [](Connection& c, const Arguments& a) { return json(create_product(c, a.record<Product>())); }});
    registry.add({QStringLiteral("update_product"), {id, changes}, Kind::Write, [](Connection& c, const Arguments& a) {
                      update_product(c, a.text(id), a.changes<Product>());
                      return nothing();
                  }});
    registry.add({QStringLiteral("delete_product"), {id}, Kind::Write, [](Connection& c, const Arguments& a) {
                      delete_product(c, a.text(id));
                      return nothing();
                  }});
    registry.add({QStringLiteral("get_channel_matrix"), {}, Kind::Read, [](Connection& c, const Arguments&) {
                      QJsonArray rows;
                      // Each matrix row gets an extra "state" key, computed from that row just as
                      // the screen computes it.
                      for (const ChannelMatrixRow& row : get_channel_matrix(c)) {
                          QJsonObject object = toJson(row);
                          object.insert(QStringLiteral("state"), channelCellStateKey(channelCellState(row)));
                          rows.append(object);
                      }
                      return QJsonValue(rows);
                  }});
}

void addCampaignAndTemplateOperations(OperationRegistry& registry)
{
    registry.add({QStringLiteral("list_campaigns"), {productId}, Kind::Read, [](Connection& c, const Arguments& a) {
                      return json(list_campaigns(c, a.optionalText(productId)));
                  }});
    registry.add({QStringLiteral("get_campaign"), {id}, Kind::Read, [](Connection& c, const Arguments& a) {
                      return toJson(get_campaign(c, a.text(id)));
                  }});
    registry.add({QStringLiteral("create_campaign"), inputKeysOf<Campaign>(), Kind::Write,
                  [](Connection& c, const Arguments& a) { return json(create_campaign(c, a.record<Campaign>())); }});
    registry.add({QStringLiteral("update_campaign"), {id, changes}, Kind::Write, [](Connection& c, const Arguments& a) {
                      update_campaign(c, a.text(id), a.changes<Campaign>());
                      return nothing();
                  }});
    registry.add({QStringLiteral("delete_campaign"), {id}, Kind::Write, [](Connection& c, const Arguments& a) {
                      delete_campaign(c, a.text(id));
                      return nothing();
                  }});

    registry.add({QStringLiteral("list_templates"), {}, Kind::Read, [](Connection& c, const Arguments&) {
                      return json(list_templates(c));
                  }});
    registry.add(
        {QStringLiteral("list_template_tasks"), {key("templateId")}, Kind::Read, [](Connection& c, const Arguments& a) {
             // templateId is required here and read with text().
             return json(list_template_tasks(c, a.text(key("templateId"))));
         }});
    registry.add({QStringLiteral("create_template"),
                  {name, key("description"), key("tasks")},
                  Kind::Write,
                  [](Connection& c, const Arguments& a) {
                      TemplateInput input;
                      input.name = a.optionalText(name);
                      input.description = a.optionalText(key("description"));
                      // tasks is optional and treated as empty when absent. Each item must be a
                      // JSON object, else the whole call fails before anything is created.
                      for (const QJsonValue& item : a.has(key("tasks")) ? a.array(key("tasks")) : QJsonArray()) {
                          if (!item.isObject())
                              throw ArgumentError(QStringLiteral("argument tasks must be a list of objects"));
                          input.tasks.append(recordFromJson<TemplateTaskInput>(item.toObject()));
                      }
                      return json(create_template(c, input));
                  }});
    registry.add({QStringLiteral("delete_template"), {id}, Kind::Write, [](Connection& c, const Arguments& a) {
                      delete_template(c, a.text(id));
                      return nothing();
                  }});
    registry.add({QStringLiteral("apply_template"),
                  {key("templateId"), key("campaignId"), productId, key("anchorDate")},
                  Kind::Write,
                  [](Connection& c, const Arguments& a) {
                      // Only templateId is required; the campaign, product and anchor date stay
                      // unset when not given.
                      ApplyTemplateInput input;
                      input.templateId = a.text(key("templateId"));
                      input.campaignId = a.optionalText(key("campaignId"));
                      input.productId = a.optionalText(productId);
                      input.anchorDate = a.optionalText(key("anchorDate"));
                      return QJsonValue(apply_template(c, input));
                  }});
}

void addTaskOperations(OperationRegistry& registry)
{
    // Accepts the TaskFilter keys and reads them as one filter record.
    registry.add({QStringLiteral("list_tasks"), keysOf<TaskFilter>(), Kind::Read,
                  [](Connection& c, const Arguments& a) { return json(list_tasks(c, a.record<TaskFilter>())); }});
    registry.add({QStringLiteral("get_task"), {id}, Kind::Read, [](Connection& c, const Arguments& a) {
                      return toJson(get_task(c, a.text(id)));
                  }});
    // Without an explicit done_date, a new task gets the one the form would give it.
    registry.add(
        {QStringLiteral("create_task"), inputKeysOf<Task>(), Kind::Write, [](Connection& c, const Arguments& a) {
             Task input = a.record<Task>();
             // The test is on presence of the key, not its value, so a done_date given explicitly,
             // even as null, is kept as sent.
             if (!a.json().contains(key("done_date"))) {
                 // The create form's rule derives the done date from the new status at the current
                 // time.
                 const auto write = completionWrite(StatusChange::createForm(input.status), nowTimestamp());
                 input.doneDate = write->doneDate;
             }
             return json(create_task(c, input));
         }});
    // A status change without an explicit done_date follows the edit form's rule: a task that stays done keeps
    // the day it was completed.
    registry.add({QStringLiteral("update_task"), {id, changes}, Kind::Write, [](Connection& c, const Arguments& a) {
                      ChangeSet<Task> set = a.changes<Task>();
                      const QJsonObject requested = a.object(changes);
                      if (requested.contains(key("status")) && !requested.contains(key("done_date"))) {
                          // When no task has this id, the change set is passed on as requested,
                          // without a computed done date.
                          if (const std::optional<Task> task = get_task(c, a.text(id))) {
                              const auto write = completionWrite(
                                  StatusChange::editForm(requested.value(key("status")).toString(), task->doneDate),
                                  nowTimestamp());
                              // Adds the done date to the change set, so it is written in the same
                              // update as the status.
                              set.set(&Task::doneDate, write->doneDate);
                          }
                      }
                      update_task(c, a.text(id), set);
                      return nothing();
                  }});
    registry.add({QStringLiteral("delete_task"), {id}, Kind::Write, [](Connection& c, const Arguments& a) {
                      delete_task(c, a.text(id));
                      return nothing();
                  }});
    registry.add(
        {QStringLiteral("set_task_done"), {id, key("done")}, Kind::Write, [](Connection& c, const Arguments& a) {
             // done must be present; the false default of flag() is therefore never used here.
             if (!a.has(key("done")))
                 throw ArgumentError(QStringLiteral("missing argument: done"));
             set_task_done(c, a.text(id), a.flag(key("done"), false));
             return nothing();
         }});
    registry.add({QStringLiteral("move_task"), {id, key("status")}, Kind::Write, [](Connection& c, const Arguments& a) {
                      move_task(c, a.text(id), a.text(key("status")));
                      return nothing();
                  }});

    registry.add({QStringLiteral("list_tags"), {}, Kind::Read, [](Connection& c, const Arguments&) {
                      return json(list_tags(c));
                  }});
    registry.add({QStringLiteral("create_tag"), {name}, Kind::Write, [](Connection& c, const Arguments& a) {
                      return json(create_tag(c, a.text(name)));
                  }});
    registry.add({QStringLiteral("get_task_tags"), {key("taskId")}, Kind::Read, [](Connection& c, const Arguments& a) {
                      return json(get_task_tags(c, a.text(key("taskId"))));
                  }});
    registry.add({QStringLiteral("set_task_tags"),
                  {key("taskId"), key("tagIds")},
                  Kind::Write,
                  [](Connection& c, const Arguments& a) {
                      // taskId and tagIds are both required; tagIds is read as a list of text.
                      set_task_tags(c, a.text(key("taskId")), a.textList(key("tagIds")));
                      return nothing();
                  }});
    registry.add({QStringLiteral("list_channels"), {}, Kind::Read, [](Connection& c, const Arguments&) {
                      return json(list_channels(c));
                  }});
}

void addMetricOperations(OperationRegistry& registry)
{
    registry.add({QStringLiteral("list_metric_types"), {}, Kind::Read, [](Connection& c, const Arguments&) {
                      return json(list_metric_types(c));
                  }});
    registry.add(
        {QStringLiteral("create_metric_type"), {name, key("unit")}, Kind::Write, [](Connection& c, const Arguments& a) {
             return json(create_metric_type(c, a.text(name), a.optionalText(key("unit"))));
         }});
    // Each entry carries its change against the previous entry of its type in this very list.
    registry.add(
        {QStringLiteral("list_metrics"), keysOf<MetricFilter>(), Kind::Read, [](Connection& c, const Arguments& a) {
             const QList<MetricRow> rows = list_metrics(c, a.record<MetricFilter>());
             // The changes list is indexed in step with rows, so entry i carries the change for
             // row i.
             const QList<std::optional<double>> changesOfRows = entryListChanges(rows);
             QJsonArray array;
             for (qsizetype i = 0; i < rows.size(); ++i) {
                 QJsonObject object = toJson(rows.at(i));
                 object.insert(QStringLiteral("change"), number(changesOfRows.at(i)));
                 array.append(object);
             }
             return QJsonValue(array);
         }});
    registry.add(
        {QStringLiteral("get_metric_snapshot"), {productId}, Kind::Read, [](Connection& c, const Arguments& a) {
             QJsonArray array;
             for (const MetricSnapshotRow& row : get_metric_snapshot(c, a.optionalText(productId))) {
                 QJsonObject object = toJson(row);
                 // The change is computed once per row, and the trend is derived from that same
                 // value, so the two never disagree.
                 const std::optional<double> change = snapshotChange(row);
                 object.insert(QStringLiteral("change"), number(change));
                 const QString trend = trendKey(trendDirection(change));
                 // A row with no trend gets nothing() instead of an empty string.
                 object.insert(QStringLiteral("trend"), trend.isNull() ? nothing() : QJsonValue(trend));
                 array.append(object);
             }
             return QJsonValue(array);
         }});
    registry.add({QStringLiteral("get_metric_history"),
                  {key("metricTypeId"), productId},
                  Kind::Read,
                  [](Connection& c, const Arguments& a) {
                      // The metric type is required; the product narrows the history only when
                      // given.
                      return json(get_metric_history(c, a.text(key("metricTypeId")), a.optionalText(productId)));
                  }});
    registry.add({QStringLiteral("create_metric"), inputKeysOf<Metric>(), Kind::Write,
                  [](Connection& c, const Arguments& a) { return json(create_metric(c, a.record<Metric>())); }});
}

void addNoteAndSearchOperations(OperationRegistry& registry)
{
    registry.add({QStringLiteral("list_notes"), keysOf<NoteFilter>(), Kind::Read,
                  [](Connection& c, const Arguments& a) { return json(list_notes(c, a.record<NoteFilter>())); }});
    registry.add({QStringLiteral("create_note"), inputKeysOf<Note>(), Kind::Write,
                  [](Connection& c, const Arguments& a) { return json(create_note(c, a.record<Note>())); }});
    registry.add({QStringLiteral("delete_note"), {id}, Kind::Write, [](Connection& c, const Arguments& a) {
                      delete_note(c, a.text(id));
                      return nothing();
                  }});
    registry.add({QStringLiteral("search_records"), {key("term")}, Kind::Read, [](Connection& c, const Arguments& a) {
                      return json(search_records(c, a.text(key("term"))));
                  }});
}

void addAssetOperations(OperationRegistry& registry)
{
    registry.add(
        {QStringLiteral("list_all_assets"), {productId, companyId}, Kind::Read, [](Connection& c, const Arguments& a) {
             // Both filters are optional, and the rows get the same kind field as list_assets_for.
             return assetsJson(list_all_assets(c, a.optionalText(productId), a.optionalText(companyId)));
         }});
    registry.add(
        {QStringLiteral("list_assets_for"), keysOf<AssetFilter>(), Kind::Read,
         [](Connection& c, const Arguments& a) { return assetsJson(list_assets_for(c, a.record<AssetFilter>())); }});
    // Not wrapped in a transaction: the file copy happens outside the database, and the insert is one statement.
    registry.add({QStringLiteral("create_file_asset"), QStringList{key("sourcePath")} + assetScopeKeys, Kind::Other,
                  [](Connection& c, const Arguments& a) {
                      // The source file path is required; the scope keys are all optional.
                      return json(create_file_asset(c, a.text(key("sourcePath")), assetScope(a)));
                  }});
    registry.add({QStringLiteral("create_link_asset"), QStringList{key("url")} + assetScopeKeys, Kind::Write,
                  [](Connection& c, const Arguments& a) {
                      // Same scope keys as file assets, but with a url in place of a source path.
                      return json(create_link_asset(c, a.text(key("url")), assetScope(a)));
                  }});
    // The row goes (committed) before the file does.
    registry.add({QStringLiteral("delete_asset"), {id}, Kind::Other, [](Connection& c, const Arguments& a) {
                      delete_asset(c, a.text(id));
                      return nothing();
                  }});
    registry.add({QStringLiteral("get_asset"), {id}, Kind::Read, [](Connection& c, const Arguments& a) {
                      return toJson(get_asset(c, a.text(id)));
                  }});
    registry.add({QStringLiteral("open_asset"), {id}, Kind::Read, [](Connection& c, const Arguments& a) {
                      // An unknown id is reported as an ArgumentError before the opener is called.
                      const std::optional<Asset> asset = get_asset(c, a.text(id));
                      if (!asset)
                          throw ArgumentError(QStringLiteral("no asset with id %1").arg(a.text(id)));
                      open_asset(cliOpener(), *asset);
                      return nothing();
                  }});
    // Works on a file path alone and never reads the connection.
    registry.add({QStringLiteral("reveal_asset"), {filePath}, Kind::Other, [](Connection&, const Arguments& a) {
                      reveal_asset(cliOpener(), a.text(filePath));
                      return nothing();
                  }});
    // The dialog's answer is the optional "path": without it the dialog counts as cancelled.
    registry.add({QStringLiteral("save_asset_copy"),
                  {key("sourcePath"), key("proposedName"), path},
                  Kind::Other,
                  [](Connection&, const Arguments& a) {
                      // The dialogs object answers with the given path, or as cancelled when there
                      // is none.
                      CliFileDialogs dialogs(dialogAnswer(a));
                      return QJsonValue(
                          save_asset_copy(dialogs, a.text(key("sourcePath")), a.optionalText(key("proposedName"))));
                  }});
    registry.add({QStringLiteral("pick_logo_image"), {path}, Kind::Other, [](Connection&, const Arguments& a) {
                      CliFileDialogs dialogs(dialogAnswer(a));
                      // A cancelled pick, or one that stores nothing, returns nothing().
                      const std::optional<QString> stored = pick_logo_image(dialogs);
                      return stored ? QJsonValue(*stored) : nothing();
                  }});
    registry.add({QStringLiteral("discard_logo_file"), {filePath}, Kind::Other, [](Connection&, const Arguments& a) {
                      // filePath is optional and passed on as given.
                      discard_logo_file(a.optionalText(filePath));
                      return nothing();
                  }});
}

// Tool categories and tabs: list, create and delete, with names and urls passed through as given.
void addToolOperations(OperationRegistry& registry)
{
    registry.add({QStringLiteral("list_tool_categories"), {}, Kind::Read, [](Connection& c, const Arguments&) {
                      return json(list_tool_categories(c));
                  }});
    registry.add({QStringLiteral("list_tool_tabs"), {}, Kind::Read, [](Connection& c, const Arguments&) {
                      return json(list_tool_tabs(c));
                  }});
    registry.add({QStringLiteral("create_tool_category"), {name}, Kind::Write, [](Connection& c, const Arguments& a) {
                      return json(create_tool_category(c, a.text(name)));
                  }});
    registry.add({QStringLiteral("delete_tool_category"), {id}, Kind::Write, [](Connection& c, const Arguments& a) {
                      delete_tool_category(c, a.text(id));
                      return nothing();
                  }});
    registry.add({QStringLiteral("create_tool_tab"),
                  {key("category_id"), key("label"), key("url")},
                  Kind::Write,
                  [](Connection& c, const Arguments& a) {
                      // The category id, label and url are all required and read with text().
                      return json(
                          create_tool_tab(c, a.text(key("category_id")), a.text(key("label")), a.text(key("url"))));
                  }});
    registry.add({QStringLiteral("delete_tool_tab"), {id}, Kind::Write, [](Connection& c, const Arguments& a) {
                      delete_tool_tab(c, a.text(id));
                      return nothing();
                  }});
}

} // namespace

// The single entry point for this file; it registers each group in turn into the same registry.
void addMarketingOperations(OperationRegistry& registry)
{
    addCompanyAndProductOperations(registry);
    addCampaignAndTemplateOperations(registry);
    addTaskOperations(registry);
    addMetricOperations(registry);
    addNoteAndSearchOperations(registry);
    addAssetOperations(registry);
    addToolOperations(registry);
}

} // namespace zelvo::cli
