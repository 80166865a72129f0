#include "InvalidationGraph.h"

#include "QueryKeys.h"

#include <initializer_list>

namespace zelvo {

namespace {

// One element of a key in the table: a fixed text, or the id of the written record.
struct Part {
    const char* text; // nullptr stands for the id
};
constexpr Part Id{nullptr};

struct Rule {
    Write write;
    const char* name;
    std::initializer_list<std::initializer_list<Part>> keys;
};

// The invalidation table. Keys that no write invalidates: "channels" (channels never change), "search" (refreshed
// by freshness only) and "exchange-rate".
const Rule rules[] = {
    {Write::CreateCompany, "create_company", {{{keys::companies}}, {{keys::products}}}},
    {Write::UpdateCompany, "update_company", {{{keys::companies}}, {{keys::products}}, {{keys::companies}, Id}}},
    {Write::DeleteCompany, "delete_company", {{{keys::companies}}, {{keys::products}}}},
    {Write::CreateProduct, "create_product", {{{keys::products}}}},
    {Write::UpdateProduct, "update_product", {{{keys::products}}, {{keys::products}, {keys::detail}, Id}}},
    {Write::DeleteProduct, "delete_product", {{{keys::products}}}},
    {Write::CreateCampaign, "create_campaign", {{{keys::campaigns}}}},
    {Write::UpdateCampaign, "update_campaign", {{{keys::campaigns}}, {{keys::campaigns}, {keys::detail}, Id}}},
    {Write::DeleteCampaign, "delete_campaign", {{{keys::campaigns}}}},
    {Write::CreateTemplate, "create_template", {{{keys::templates}}}},
    {Write::DeleteTemplate, "delete_template", {{{keys::templates}}}},
    {Write::ApplyTemplate, "apply_template", {{{keys::tasks}}, {{keys::channelMatrix}}}},
    {Write::CreateTask, "create_task", {{{keys::tasks}}, {{keys::channelMatrix}}}},
    {Write::UpdateTask, "update_task", {{{keys::tasks}}, {{keys::channelMatrix}}}},
    {Write::DeleteTask, "delete_task", {{{keys::tasks}}, {{keys::channelMatrix}}}},
    {Write::CreateTag, "create_tag", {{{keys::tags}}}},
    {Write::SetTaskTags, "set_task_tags", {{{keys::taskTags}, Id}, {{keys::tasks}}}},
    {Write::CreateMetricType, "create_metric_type", {{{keys::metricTypes}}}},
    {Write::CreateMetric, "create_metric", {{{keys::metrics}}}},
    {Write::CreateNote, "create_note", {{{keys::notes}}}},
    {Write::DeleteNote, "delete_note", {{{keys::notes}}}},
    {Write::CreateFileAsset, "create_file_asset", {{{keys::assets}}}},
    {Write::CreateLinkAsset, "create_link_asset", {{{keys::assets}}}},
    {Write::DeleteAsset, "delete_asset", {{{keys::assets}}}},
    {Write::CreateToolCategory, "create_tool_category", {{{keys::toolCategories}}}},
    {Write::DeleteToolCategory, "delete_tool_category", {{{keys::toolCategories}}, {{keys::toolTabs}}}},
    {Write::CreateToolTab, "create_tool_tab", {{{keys::toolTabs}}}},
    {Write::DeleteToolTab, "delete_tool_tab", {{{keys::toolTabs}}}},
    {Write::CreateAccount, "create_account", {{{keys::accounts}}}},
    {Write::UpdateAccount, "update_account", {{{keys::accounts}}}},
    // Deleting an account deletes its transactions and recurring templates with it (and so what budgets spent).
    {Write::DeleteAccount,
     "delete_account",
     {{{keys::accounts}}, {{keys::transactions}}, {{keys::budgets}}, {{keys::recurringTemplates}}}},
    // A budget's spent amount sums the month's expenses, so every write of transactions changes it.
    {Write::CreateTransaction, "create_transaction", {{{keys::transactions}}, {{keys::accounts}}, {{keys::budgets}}}},
    {Write::DeleteTransaction, "delete_transaction", {{{keys::transactions}}, {{keys::accounts}}, {{keys::budgets}}}},
    {Write::SetTransactionTags, "set_transaction_tags", {{{keys::transactionTags}, Id}, {{keys::transactions}}}},
    {Write::CreateCategory, "create_category", {{{keys::transactionCategories}}}},
    {Write::UpsertBudget, "upsert_budget", {{{keys::budgets}}}},
    {Write::CreateRecurringTemplate, "create_recurring_template", {{{keys::recurringTemplates}}}},
    {Write::UpdateRecurringTemplate, "update_recurring_template", {{{keys::recurringTemplates}}}},
    {Write::DeleteRecurringTemplate, "delete_recurring_template", {{{keys::recurringTemplates}}}},
    {Write::GenerateDueTransactions,
     "generate_due_transactions",
     {{{keys::transactions}}, {{keys::accounts}}, {{keys::budgets}}, {{keys::recurringTemplates}}}},
    {Write::StoreRate, "store_rate", {}},
    {Write::CreateCategorizationRule, "create_categorization_rule", {{{keys::categorizationRules}}}},
    {Write::UpdateCategorizationRule, "update_categorization_rule", {{{keys::categorizationRules}}}},
    {Write::DeleteCategorizationRule, "delete_categorization_rule", {{{keys::categorizationRules}}}},
    {Write::ReorderCategorizationRules, "reorder_categorization_rules", {{{keys::categorizationRules}}}},
    // Applying rules fills categories, payees, tags and links of stored rows (so the budgets' spent amounts too).
    {Write::ApplyCategorizationRules,
     "apply_categorization_rules",
     {{{keys::transactions}}, {{keys::transactionTags}}, {{keys::budgets}}}},
    // A category changed by hand moves the row between budgets.
    {Write::SetTransactionCategory, "set_transaction_category", {{{keys::transactions}}, {{keys::budgets}}}},
    {Write::AcceptTransactionCategory, "accept_transaction_category", {{{keys::transactions}}}},
};

const Rule& ruleFor(Write write)
{
    for (const Rule& rule : rules) {
        if (rule.write == write)
            return rule;
    }
    Q_UNREACHABLE();
}

} // namespace

QString writeName(Write write) { return QString::fromLatin1(ruleFor(write).name); }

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

QList<Write> allWrites()
{
    QList<Write> writes;
    for (const Rule& rule : rules)
        writes.append(rule.write);
    return writes;
}

} // namespace zelvo
