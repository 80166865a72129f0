/*
 * Maps each Write to its repository name, its undo label and the query keys it invalidates,
 * through the rules table, which ruleFor searches row by row. invalidatedKeys expands a rule's
 * keys part by part, putting the written record's id wherever a part has no text. A second table,
 * tableKinds, serves undo and redo: invalidatedKeysForTables turns schema table names into
 * one-part kind keys without duplicates, and falls back to every kind a write can refresh for a
 * name it lacks. Labels are only marked for translation in the table and are translated when
 * writeLabel asks, under the same "UndoSteps" context.
 */
#include "InvalidationGraph.h"

#include "QueryKeys.h"

#include <QCoreApplication>

#include <algorithm>
#include <initializer_list>
#include <iterator>

namespace zelvo {

namespace {

// One element of a key in the table: a fixed text, or the id of the written record.
struct Part {
    const char* text; // nullptr stands for the id
};
// The one placeholder part: the rule {{keys::companies}, Id} under update_company with id "c1"
// becomes a two-part key whose second element is "c1".
constexpr Part Id{nullptr};

// One row of the table. label is the untranslated source text that writeLabel later passes to
// translate(); keys lists whole keys, each a list of parts, and an empty list (store_rate) means
// the write refreshes nothing.
struct Rule {
    Write write;
    const char* name;
    const char* label;
    std::initializer_list<std::initializer_list<Part>> keys;
};

// The invalidation table. Keys that no write invalidates: "channels" (channels never change), "search" (refreshed
// by freshness only) and "exchange-rate".
const Rule rules[] = {
    {Write::CreateCompany,
     "create_company",
     QT_TRANSLATE_NOOP("UndoSteps", "New company"),
     {{{keys::companies}}, {{keys::products}}}},
    {Write::UpdateCompany,
     "update_company",
     QT_TRANSLATE_NOOP("UndoSteps", "Edit company"),
     {{{keys::companies}}, {{keys::products}}, {{keys::companies}, Id}}},
    {Write::DeleteCompany,
     "delete_company",
     QT_TRANSLATE_NOOP("UndoSteps", "Delete company"),
     {{{keys::companies}}, {{keys::products}}}},
    {Write::CreateProduct, "create_product", QT_TRANSLATE_NOOP("UndoSteps", "New product"), {{{keys::products}}}},
    {Write::UpdateProduct,
     "update_product",
     QT_TRANSLATE_NOOP("UndoSteps", "Edit product"),
     {{{keys::products}}, {{keys::products}, {keys::detail}, Id}}},
    {Write::DeleteProduct, "delete_product", QT_TRANSLATE_NOOP("UndoSteps", "Delete product"), {{{keys::products}}}},
    {Write::CreateCampaign, "create_campaign", QT_TRANSLATE_NOOP("UndoSteps", "New campaign"), {{{keys::campaigns}}}},
    {Write::UpdateCampaign,
     "update_campaign",
     QT_TRANSLATE_NOOP("UndoSteps", "Edit campaign"),
     {{{keys::campaigns}}, {{keys::campaigns}, {keys::detail}, Id}}},
    {Write::DeleteCampaign,
     "delete_campaign",
     QT_TRANSLATE_NOOP("UndoSteps", "Delete campaign"),
     {{{keys::campaigns}}}},
    {Write::CreateTemplate, "create_template", QT_TRANSLATE_NOOP("UndoSteps", "New template"), {{{keys::templates}}}},
    {Write::DeleteTemplate,
     "delete_template",
     QT_TRANSLATE_NOOP("UndoSteps", "Delete template"),
     {{{keys::templates}}}},
    {Write::ApplyTemplate,
     "apply_template",
     QT_TRANSLATE_NOOP("UndoSteps", "Apply template"),
     {{{keys::tasks}}, {{keys::channelMatrix}}}},
    {Write::CreateTask,
     "create_task",
     QT_TRANSLATE_NOOP("UndoSteps", "New task"),
     {{{keys::tasks}}, {{keys::channelMatrix}}}},
    {Write::UpdateTask,
     "update_task",
     QT_TRANSLATE_NOOP("UndoSteps", "Edit task"),
     {{{keys::tasks}}, {{keys::channelMatrix}}}},
    {Write::DeleteTask,
     "delete_task",
     QT_TRANSLATE_NOOP("UndoSteps", "Delete task"),
     {{{keys::tasks}}, {{keys::channelMatrix}}}},
    {Write::CreateTag, "create_tag", QT_TRANSLATE_NOOP("UndoSteps", "New tag"), {{{keys::tags}}}},
    {Write::SetTaskTags,
     "set_task_tags",
     QT_TRANSLATE_NOOP("UndoSteps", "Change task tags"),
     {{{keys::taskTags}, Id}, {{keys::tasks}}}},
    {Write::CreateMetricType,
     "create_metric_type",
     QT_TRANSLATE_NOOP("UndoSteps", "New metric type"),
     {{{keys::metricTypes}}}},
    {Write::CreateMetric, "create_metric", QT_TRANSLATE_NOOP("UndoSteps", "New metric entry"), {{{keys::metrics}}}},
    {Write::CreateNote, "create_note", QT_TRANSLATE_NOOP("UndoSteps", "Add note"), {{{keys::notes}}}},
    {Write::DeleteNote, "delete_note", QT_TRANSLATE_NOOP("UndoSteps", "Delete note"), {{{keys::notes}}}},
    {Write::CreateFileAsset, "create_file_asset", QT_TRANSLATE_NOOP("UndoSteps", "Add file"), {{{keys::assets}}}},
    {Write::CreateLinkAsset, "create_link_asset", QT_TRANSLATE_NOOP("UndoSteps", "Add link"), {{{keys::assets}}}},
    {Write::DeleteAsset, "delete_asset", QT_TRANSLATE_NOOP("UndoSteps", "Delete asset"), {{{keys::assets}}}},
    {Write::CreateToolCategory,
     "create_tool_category",
     QT_TRANSLATE_NOOP("UndoSteps", "New tool category"),
     {{{keys::toolCategories}}}},
    {Write::DeleteToolCategory,
     "delete_tool_category",
     QT_TRANSLATE_NOOP("UndoSteps", "Delete tool category"),
     {{{keys::toolCategories}}, {{keys::toolTabs}}}},
    {Write::CreateToolTab, "create_tool_tab", QT_TRANSLATE_NOOP("UndoSteps", "New tool"), {{{keys::toolTabs}}}},
    {Write::DeleteToolTab, "delete_tool_tab", QT_TRANSLATE_NOOP("UndoSteps", "Delete tool"), {{{keys::toolTabs}}}},
    {Write::CreateAccount, "create_account", QT_TRANSLATE_NOOP("UndoSteps", "New account"), {{{keys::accounts}}}},
    {Write::UpdateAccount, "update_account", QT_TRANSLATE_NOOP("UndoSteps", "Edit account"), {{{keys::accounts}}}},
    // Deleting an account deletes its transactions and recurring templates with it (and so what budgets spent).
    {Write::DeleteAccount,
     "delete_account",
     QT_TRANSLATE_NOOP("UndoSteps", "Delete account"),
     {{{keys::accounts}}, {{keys::transactions}}, {{keys::budgets}}, {{keys::recurringTemplates}}}},
    // A budget's spent amount sums the month's expenses, so every write of transactions changes it.
    {Write::CreateTransaction,
     "create_transaction",
     QT_TRANSLATE_NOOP("UndoSteps", "New transaction"),
     {{{keys::transactions}}, {{keys::accounts}}, {{keys::budgets}}}},
    {Write::DeleteTransaction,
     "delete_transaction",
     QT_TRANSLATE_NOOP("UndoSteps", "Delete transaction"),
     {{{keys::transactions}}, {{keys::accounts}}, {{keys::budgets}}}},
    {Write::SetTransactionTags,
     "set_transaction_tags",
     QT_TRANSLATE_NOOP("UndoSteps", "Change transaction tags"),
     {{{keys::transactionTags}, Id}, {{keys::transactions}}}},
    {Write::CreateCategory,
     "create_category",
     QT_TRANSLATE_NOOP("UndoSteps", "New category"),
     {{{keys::transactionCategories}}}},
    {Write::UpsertBudget, "upsert_budget", QT_TRANSLATE_NOOP("UndoSteps", "Set budget"), {{{keys::budgets}}}},
    {Write::CreateRecurringTemplate,
     "create_recurring_template",
     QT_TRANSLATE_NOOP("UndoSteps", "New recurring transaction"),
     {{{keys::recurringTemplates}}}},
    {Write::UpdateRecurringTemplate,
     "update_recurring_template",
     QT_TRANSLATE_NOOP("UndoSteps", "Edit recurring transaction"),
     {{{keys::recurringTemplates}}}},
    {Write::DeleteRecurringTemplate,
     "delete_recurring_template",
     QT_TRANSLATE_NOOP("UndoSteps", "Delete recurring transaction"),
     {{{keys::recurringTemplates}}}},
    {Write::GenerateDueTransactions,
     "generate_due_transactions",
     QT_TRANSLATE_NOOP("UndoSteps", "Generate due transactions"),
     {{{keys::transactions}}, {{keys::accounts}}, {{keys::budgets}}, {{keys::recurringTemplates}}}},
    {Write::StoreRate, "store_rate", QT_TRANSLATE_NOOP("UndoSteps", "Store exchange rate"), {}},
    {Write::CreateCategorizationRule,
     "create_categorization_rule",
     QT_TRANSLATE_NOOP("UndoSteps", "Create rule"),
     {{{keys::categorizationRules}}}},
    {Write::UpdateCategorizationRule,
     "update_categorization_rule",
     QT_TRANSLATE_NOOP("UndoSteps", "Edit rule"),
     {{{keys::categorizationRules}}}},
    {Write::DeleteCategorizationRule,
     "delete_categorization_rule",
     QT_TRANSLATE_NOOP("UndoSteps", "Delete rule"),
     {{{keys::categorizationRules}}}},
    {Write::ReorderCategorizationRules,
     "reorder_categorization_rules",
     QT_TRANSLATE_NOOP("UndoSteps", "Reorder rules"),
     {{{keys::categorizationRules}}}},
    // Applying rules fills categories, payees, tags and links of stored rows (so the budgets' spent amounts too).
    {Write::ApplyCategorizationRules,
     "apply_categorization_rules",
     QT_TRANSLATE_NOOP("UndoSteps", "Apply rules"),
     {{{keys::transactions}}, {{keys::transactionTags}}, {{keys::budgets}}}},
    // A category changed by hand moves the row between budgets.
    {Write::SetTransactionCategory,
     "set_transaction_category",
     QT_TRANSLATE_NOOP("UndoSteps", "Change category"),
     {{{keys::transactions}}, {{keys::budgets}}}},
    {Write::AcceptTransactionCategory,
     "accept_transaction_category",
     QT_TRANSLATE_NOOP("UndoSteps", "Accept category"),
     {{{keys::transactions}}}},
};

// Linear search over the rows, first match wins, so a second row for the same write would never be
// read. Every Write enumerator needs a row here, since a missing one falls through to
// Q_UNREACHABLE instead of returning.
const Rule& ruleFor(Write write)
{
    for (const Rule& rule : rules) {
        if (rule.write == write)
            return rule;
    }
    // Q_UNREACHABLE asserts in debug builds; in release builds it only tells the compiler this
    // point is never reached.
    Q_UNREACHABLE();
}

// The kinds that show rows of each table, directly or through a join (a product's name on a campaign row).
struct TableKinds {
    const char* table;
    std::initializer_list<const char*> kinds;
};

// Matched by exact, case-sensitive table name. Each listed kind becomes a one-part prefix key, so
// it refreshes every cached key that begins with that kind. A table absent here makes
// invalidatedKeysForTables refresh nearly every kind, so a new schema table costs extra reads
// until it gets a row.
const TableKinds tableKinds[] = {
    {"companies", {keys::companies, keys::products, keys::tasks, keys::assets, keys::accounts}},
    {"products",
     {keys::products, keys::companies, keys::campaigns, keys::tasks, keys::metrics, keys::assets, keys::channelMatrix}},
    {"channels", {keys::tasks, keys::channelMatrix, keys::metrics}},
    {"campaigns", {keys::campaigns, keys::tasks, keys::assets, keys::notes, keys::metrics, keys::transactions}},
    {"tasks", {keys::tasks, keys::channelMatrix, keys::campaigns, keys::assets}},
    {"metric_types", {keys::metricTypes, keys::metrics}},
    {"metrics", {keys::metrics}},
    {"assets", {keys::assets}},
    {"notes", {keys::notes}},
    {"tags", {keys::tags, keys::taskTags, keys::transactionTags, keys::tasks, keys::transactions}},
    {"task_tags", {keys::taskTags, keys::tasks}},
    {"campaign_templates", {keys::templates}},
    {"campaign_template_tasks", {keys::templates}},
    {"tool_categories", {keys::toolCategories, keys::toolTabs}},
    {"tool_tabs", {keys::toolTabs}},
    {"accounts", {keys::accounts, keys::transactions, keys::budgets, keys::recurringTemplates}},
    {"transaction_categories",
     {keys::transactionCategories, keys::transactions, keys::budgets, keys::recurringTemplates}},
    {"transactions", {keys::transactions, keys::accounts, keys::budgets}},
    {"transaction_tags", {keys::transactionTags, keys::transactions}},
    {"budgets", {keys::budgets}},
    {"recurring_templates", {keys::recurringTemplates}},
};

} // namespace

// Looks the label up at each call rather than once, so the text follows the translation loaded at
// that moment; the context must stay "UndoSteps", the one QT_TRANSLATE_NOOP marked it under, or no
// translation is found.
QString writeLabel(Write write) { return QCoreApplication::translate("UndoSteps", ruleFor(write).label); }

// Builds one-part keys in the order first met. Example: {"metrics", "metric_types"} gives
// keys::metrics from the first table, then keys::metricTypes; the second table's keys::metrics
// repeats and is skipped, leaving two keys. An empty list gives an empty result.
QList<QueryKey> invalidatedKeysForTables(const QStringList& tables)
{
    QList<QueryKey> result;
    // Linear duplicate check over the keys gathered so far; the result holds each kind at most
    // once, so it stays short.
    const auto add = [&result](const char* kind) {
        const QueryKey key{QJsonValue(QString::fromLatin1(kind))};
        if (!result.contains(key))
            result.append(key);
    };
    for (const QString& table : tables) {
        // find_if returns the end iterator when no row names this table, which selects the
        // fallback below.
        const auto known = std::find_if(std::begin(tableKinds), std::end(tableKinds),
                                        [&](const TableKinds& entry) { return table == QLatin1String(entry.table); });
        if (known != std::end(tableKinds)) {
            for (const char* kind : known->kinds)
                add(kind);
            // A known table never also takes the fallback.
            continue;
        }
        // A table this list does not know yet: refresh everything a write can refresh.
        for (const char* kind : keys::allKinds) {
            if (std::find(std::begin(keys::neverInvalidatedKinds), std::end(keys::neverInvalidatedKinds), kind) ==
                std::end(keys::neverInvalidatedKinds))
                add(kind);
        }
    }
    return result;
}

// Returns the fixed name from the table, untranslated, unlike writeLabel.
QString writeName(Write write) { return QString::fromLatin1(ruleFor(write).name); }

// Builds each key of the rule part by part in table order. Example: UpdateCompany with id "c1"
// gives three keys: keys::companies, keys::products, and keys::companies followed by "c1". The id
// goes in as given, so a write whose rule has Id parts, called with the default empty id, gets
// keys ending in an empty string.
QList<QueryKey> invalidatedKeys(Write write, const QString& id)
{
    QList<QueryKey> keys;
    for (const auto& parts : ruleFor(write).keys) {
        QueryKey key;
        for (const Part& part : parts)
            key.append(part.text ? QJsonValue(QString::fromLatin1(part.text)) : QJsonValue(id));
        keys.append(key);
    }
    return keys;
}

// Returns the writes in the rules array's order, one per row, so it also shows which enumerators
// have a row.
QList<Write> allWrites()
{
    QList<Write> writes;
    for (const Rule& rule : rules)
        writes.append(rule.write);
    return writes;
}

} // namespace zelvo
