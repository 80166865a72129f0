#pragma once

#include "QueryKey.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace zelvo {

// Every write that changes what a screen shows. After a write succeeds, exactly the keys of its row in the
// invalidation table are invalidated (each one matching every cached key that begins with it).
enum class Write {
    CreateCompany,
    UpdateCompany,
    DeleteCompany,
    CreateProduct,
    UpdateProduct,
    DeleteProduct,
    CreateCampaign,
    UpdateCampaign,
    DeleteCampaign,
    CreateTemplate,
    DeleteTemplate,
    ApplyTemplate,
    CreateTask,
    UpdateTask,
    DeleteTask,
    CreateTag,
    SetTaskTags,
    CreateMetricType,
    CreateMetric,
    CreateNote,
    DeleteNote,
    CreateFileAsset,
    CreateLinkAsset,
    DeleteAsset,
    CreateToolCategory,
    DeleteToolCategory,
    CreateToolTab,
    DeleteToolTab,
    CreateAccount,
    UpdateAccount,
    DeleteAccount,
    CreateTransaction,
    DeleteTransaction,
    SetTransactionTags,
    CreateCategory,
    UpsertBudget,
    CreateRecurringTemplate,
    UpdateRecurringTemplate,
    DeleteRecurringTemplate,
    GenerateDueTransactions, // only when the catch-up created at least one transaction
    StoreRate,
    CreateCategorizationRule,
    UpdateCategorizationRule,
    DeleteCategorizationRule,
    ReorderCategorizationRules,
    ApplyCategorizationRules,
    SetTransactionCategory,
    AcceptTransactionCategory,
};

// The operation's name, as the repositories call it ("create_company").
QString writeName(Write write);

// What the undo history calls a write when its call site gives no name of its own ("Delete campaign").
QString writeLabel(Write write);

// The keys to refresh after an undo or redo changed rows of these tables (their names in the schema): every kind
// that shows rows of them, directly or joined.
QList<QueryKey> invalidatedKeysForTables(const QStringList& tables);

// The keys a successful write invalidates. `id` fills the keys that name the written record (the company of
// update_company, the task of set_task_tags, ...); it is ignored by writes whose keys name no record.
QList<QueryKey> invalidatedKeys(Write write, const QString& id = {});

// Every write of the table, in table order (tests and documentation).
QList<Write> allWrites();

} // namespace zelvo
