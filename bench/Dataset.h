#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <sqlite3.h>

namespace zelvo::bench {

// The size of the generated data.
struct DatasetShape {
    int companies = 20;
    int productsPerCompany = 10;
    int campaignsPerProduct = 10;
    int tasks = 100'000; // a third of them tagged
    int tags = 40;
    int metrics = 100'000;
    int busyAccounts = 50;
    int busyTransactions = 100'000; // over five years
    int quietAccounts = 2;          // for each of the other companies
    int quietTransactions = 5'000;
    int recurringTemplates = 500;
    // Not named by the issue, but the search reads these kinds too and the budgets screen needs budgets.
    int notes = 5'000;
    int assets = 5'000;
    int years = 5;
};

// The ids the benchmarks ask about.
struct Dataset {
    QStringList companyIds;
    QString busyCompanyId; // 50 accounts, 100,000 transactions
    QStringList busyAccountIds;
    // An account of a quiet company with no transactions of its own, which the CSV import fills and empties again.
    QString importAccountId;
    QString importCompanyId;
    QStringList productIds;
    QStringList campaignIds;
    QStringList tagIds;
    QStringList channelIds;
    qint64 transactionCount = 0;
};

// Writes the dataset into a migrated database through prepared inserts in one transaction. The same seed gives the
// same data (dates are placed relative to `today`). Takes some seconds.
void generateDataset(sqlite3* db, const DatasetShape& shape, QDate today, quint64 seed);

// The ids of a generated dataset, read back from its database in the order they were written.
Dataset readDataset(sqlite3* db);

} // namespace zelvo::bench
