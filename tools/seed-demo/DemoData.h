#pragma once

#include "storage/Connection.h"

#include <QString>

namespace zelvo::demo {

// The records a caller may want to open after seeding (the first of each kind).
struct DemoIds {
    QString companyId;
    QString productId;
    QString campaignId;
    QString taskId;
};

// Writes a realistic small business dated around the clock's today into an open database, in one transaction: three
// companies with products, campaigns in every status, `taskCount` tasks (overdue, due today, upcoming, done) with
// tags, metric entries, and each company's accounts, a year of transactions, budgets and recurring items.
DemoIds seed_demo(Connection& connection, int taskCount = 42);

} // namespace zelvo::demo
