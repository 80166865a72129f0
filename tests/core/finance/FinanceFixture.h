/*
 * Base fixture for finance tests: on construction it creates a company reporting in USD and keeps
 * its id. Its helpers then create accounts and transactions for that company through the
 * connection c, and read balances back with list_accounts.
 */
#pragma once

#include "finance/Accounts.h"
#include "finance/Transactions.h"
#include "records/Companies.h"
#include "storage/Clock.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

namespace zelvo::test {

// A migrated temporary database with one company, and a clock standing at noon UTC on 15 May 2025, so "today"
// is 15 May 2025 in every time zone within twelve hours of UTC.
class FinanceFixture : public ::testing::Test {
protected:
    // The body runs after every member is built, so the company is created in the migrated
    // database with the fixed clock already installed.
    FinanceFixture() { companyId = addCompany("Acme", "USD"); }

    QString addCompany(const char* name, const char* reportingCurrency)
    {
        Company company;
        company.name = QString::fromUtf8(name);
        company.color = QStringLiteral("#7c3aed");
        company.reportingCurrency = QString::fromLatin1(reportingCurrency);
        return create_company(c, company).id;
    }

    // Returns a pointer into accounts, valid only while that list lives unchanged, or null when no
    // row has the id.
    AccountRow* findAccount(QList<AccountRow>& accounts, const QString& id)
    {
        for (AccountRow& account : accounts)
            if (account.id == id)
                return &account;
        return nullptr;
    }

    // An empty company means the fixture's own company; the other defaults give a USD checking
    // account with a zero opening balance.
    QString addAccount(const char* name, const char* currency = "USD", double opening = 0,
                       const char* type = "checking", const QString& company = {})
    {
        Account input;
        input.companyId = company.isEmpty() ? companyId : company;
        input.name = QString::fromUtf8(name);
        input.type = QString::fromLatin1(type);
        input.currency = QString::fromLatin1(currency);
        input.openingBalance = opening;
        input.color = QStringLiteral("#2563eb");
        return create_account(c, input).id;
    }

    // Builds a record without saving it, always in USD and for the fixture's company, so callers
    // can set more fields before creating it.
    TransactionRecord transaction(const QString& accountId, const char* type, double amount, const char* date)
    {
        TransactionRecord input;
        input.companyId = companyId;
        input.accountId = accountId;
        input.type = QString::fromLatin1(type);
        input.amount = amount;
        input.currency = QStringLiteral("USD");
        input.date = QString::fromLatin1(date);
        return input;
    }

    QString add(const QString& accountId, const char* type, double amount, const char* date)
    {
        return create_transaction(c, transaction(accountId, type, amount, date)).id;
    }

    // received becomes toAmount; when it is left as nullopt, toAmount is nullopt too.
    QString addTransfer(const QString& from, const QString& to, double amount, const char* date,
                        std::optional<double> received = std::nullopt)
    {
        TransactionRecord input = transaction(from, "transfer", amount, date);
        input.transferAccountId = to;
        input.toAmount = received;
        return create_transaction(c, input).id;
    }

    // Archived accounts are included by default so their balance can still be read; a missing
    // account records a test failure and yields 0.
    double balanceOf(const QString& accountId, bool includeArchived = true)
    {
        QList<AccountRow> accounts = list_accounts(c, companyId, includeArchived);
        const AccountRow* account = findAccount(accounts, accountId);
        EXPECT_TRUE(account) << "no account " << accountId.toStdString();
        return account ? account->balance : 0;
    }

    TestDatabase db;
    // Declared after db, so the reference binds to a database that is already constructed.
    Connection& c = db.connection();
    FixedClock clock{QDateTime(QDate(2025, 5, 15), QTime(12, 0), Qt::UTC)};
    ScopedClock installedClock{clock};
    QString companyId;
};

} // namespace zelvo::test
