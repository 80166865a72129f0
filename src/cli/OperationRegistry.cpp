/*
 * Holds the named command-line operations, filled once at construction by each record group and
 * then a read-only integrity check. find scans for an exact name, and all returns pointers sorted
 * by name.
 */
#include "OperationRegistry.h"

#include "storage/IntegrityCheck.h"

#include <algorithm>

namespace zelvo::cli {

OperationRegistry::OperationRegistry()
{
    addMarketingOperations(*this);
    addFinanceOperations(*this);
    addCategorizationOperations(*this);
    // The whole file, read only: "ok", or the error naming the file and its first problems.
    add({QStringLiteral("quick_check"), {}, Operation::Kind::Read, [](Connection& c, const Arguments&) {
             quick_check(c);
             return QJsonValue(QStringLiteral("ok"));
         }});
}

const Operation* OperationRegistry::find(const QString& name) const
{
    for (const Operation& operation : m_operations) {
        if (operation.name == name)
            return &operation;
    }
    return nullptr;
}

QList<const Operation*> OperationRegistry::all() const
{
    QList<const Operation*> sorted;
    for (const Operation& operation : m_operations)
        sorted.append(&operation);
    // These point into m_operations, so a later add can reallocate the list and leave them
    // dangling.
    std::sort(sorted.begin(), sorted.end(), [](const Operation* a, const Operation* b) { return a->name < b->name; });
    return sorted;
}

void OperationRegistry::add(Operation operation)
{
    // Duplicate names are caught only in debug builds; otherwise find keeps returning the first
    // one added.
    Q_ASSERT_X(!find(operation.name), "OperationRegistry::add", "operation registered twice");
    m_operations.append(std::move(operation));
}

} // namespace zelvo::cli
