#include "InvalidationGraph.h"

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
    {Write::CreateCompany, "create_company", {{{"companies"}}, {{"products"}}}},
    {Write::UpdateCompany, "update_company", {{{"companies"}}, {{"products"}}, {{"companies"}, Id}}},
    {Write::DeleteCompany, "delete_company", {{{"companies"}}, {{"products"}}}},
    {Write::CreateProduct, "create_product", {{{"products"}}}},
    {Write::UpdateProduct, "update_product", {{{"products"}}, {{"products"}, {"detail"}, Id}}},
    {Write::DeleteProduct, "delete_product", {{{"products"}}}},
    {Write::CreateCampaign, "create_campaign", {{{"campaigns"}}}},
    {Write::UpdateCampaign, "update_campaign", {{{"campaigns"}}, {{"campaigns"}, {"detail"}, Id}}},
    {Write::DeleteCampaign, "delete_campaign", {{{"campaigns"}}}},
    {Write::CreateTemplate, "create_template", {{{"templates"}}}},
    {Write::DeleteTemplate, "delete_template", {{{"templates"}}}},
    {Write::ApplyTemplate, "apply_template", {{{"tasks"}}, {{"channel-matrix"}}}},
    {Write::CreateTask, "create_task", {{{"tasks"}}, {{"channel-matrix"}}}},
    {Write::UpdateTask, "update_task", {{{"tasks"}}, {{"channel-matrix"}}}},
    {Write::DeleteTask, "delete_task", {{{"tasks"}}, {{"channel-matrix"}}}},
    {Write::CreateTag, "create_tag", {{{"tags"}}}},
    {Write::SetTaskTags, "set_task_tags", {{{"task-tags"}, Id}, {{"tasks"}}}},
    {Write::CreateMetricType, "create_metric_type", {{{"metric-types"}}}},
    {Write::CreateMetric, "create_metric", {{{"metrics"}}}},
    {Write::CreateNote, "create_note", {{{"notes"}}}},
    {Write::DeleteNote, "delete_note", {{{"notes"}}}},
    {Write::CreateFileAsset, "create_file_asset", {{{"assets"}}}},
    {Write::CreateLinkAsset, "create_link_asset", {{{"assets"}}}},
    {Write::DeleteAsset, "delete_asset", {{{"assets"}}}},
    {Write::CreateToolCategory, "create_tool_category", {{{"tool-categories"}}}},
    {Write::DeleteToolCategory, "delete_tool_category", {{{"tool-categories"}}, {{"tool-tabs"}}}},
    {Write::CreateToolTab, "create_tool_tab", {{{"tool-tabs"}}}},
    {Write::DeleteToolTab, "delete_tool_tab", {{{"tool-tabs"}}}},
    {Write::CreateAccount, "create_account", {{{"accounts"}}}},
    {Write::UpdateAccount, "update_account", {{{"accounts"}}}},
    {Write::DeleteAccount, "delete_account", {{{"accounts"}}}},
    {Write::CreateTransaction, "create_transaction", {{{"transactions"}}, {{"accounts"}}}},
    {Write::DeleteTransaction, "delete_transaction", {{{"transactions"}}, {{"accounts"}}}},
    {Write::SetTransactionTags, "set_transaction_tags", {{{"transaction-tags"}, Id}, {{"transactions"}}}},
    {Write::CreateCategory, "create_category", {{{"transaction-categories"}}}},
    {Write::UpsertBudget, "upsert_budget", {{{"budgets"}}}},
    {Write::CreateRecurringTemplate, "create_recurring_template", {{{"recurring-templates"}}}},
    {Write::UpdateRecurringTemplate, "update_recurring_template", {{{"recurring-templates"}}}},
    {Write::DeleteRecurringTemplate, "delete_recurring_template", {{{"recurring-templates"}}}},
    {Write::GenerateDueTransactions,
     "generate_due_transactions",
     {{{"transactions"}}, {{"accounts"}}, {{"recurring-templates"}}}},
    {Write::StoreRate, "store_rate", {}},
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
