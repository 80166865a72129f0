#pragma once

#include "Arguments.h"

#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace zelvo {
class Connection;
}

namespace zelvo::cli {

// One repository operation the command line can call by name.
struct Operation {
    enum class Kind {
        Read,  // runs as it is
        Write, // runs inside one transaction: a failure writes nothing
        Other, // does its own transactions or slow outside work (network, files); not wrapped
    };

    QString name;
    QStringList argumentKeys; // every key it accepts; others are refused
    Kind kind;
    std::function<QJsonValue(Connection&, const Arguments&)> run;
};

// Every callable operation, by name. Each group of records adds its own in one function (the marketing records
// in MarketingOperations.cpp, the finance records in FinanceOperations.cpp, categorization in
// CategorizationOperations.cpp).
class OperationRegistry {
public:
    OperationRegistry();

    const Operation* find(const QString& name) const;
    // Sorted by name.
    QList<const Operation*> all() const;

    void add(Operation operation);

private:
    QList<Operation> m_operations;
};

void addMarketingOperations(OperationRegistry& registry);
void addFinanceOperations(OperationRegistry& registry);
// Categorization rules, applying them, and the user's choice of a transaction's category.
void addCategorizationOperations(OperationRegistry& registry);

} // namespace zelvo::cli
