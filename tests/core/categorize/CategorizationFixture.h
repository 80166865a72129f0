/*
 * Gives categorization tests a migrated temporary database with one company and its USD checking
 * account. It also installs a fixed clock for the fixture's lifetime and offers helpers that build
 * rules and store rules and transactions through the library calls. The constructor creates the
 * company and account, so every helper that defaults to companyId or accountId works from a test's
 * first line. The category ids are plain strings that the migrated database is expected to hold.
 */
#pragma once

#include "finance/Accounts.h"
#include "finance/Transactions.h"
#include "finance/categorize/CategorizationRules.h"
#include "records/Companies.h"
#include "storage/Clock.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

namespace zelvo::test {

// A migrated temporary database with one company and its checking account, a fixed clock, and shortcuts for
// rules and transactions.
class CategorizationFixture : public ::testing::Test {
protected:
    // Runs after every member is initialized in declaration order, so db and c already exist here.
    CategorizationFixture()
    {
        companyId = addCompany("Acme");
        accountId = addAccount(companyId, "Checking");
    }

    QString addCompany(const char* name)
    {
        Company company;
        company.name = QString::fromUtf8(name);
        company.color = QStringLiteral("#7c3aed");
        company.reportingCurrency = QStringLiteral("USD");
        // Returns only the new id; the rest of the stored company is dropped.
        return create_company(c, company).id;
    }

    QString addAccount(const QString& company, const char* name)
    {
        Account input;
        input.companyId = company;
        input.name = QString::fromUtf8(name);
        input.type = QStringLiteral("checking");
        input.currency = QStringLiteral("USD");
        input.color = QStringLiteral("#2563eb");
        return create_account(c, input).id;
    }

    // A rule of the company whose payee contains the text, setting the category.
    CategorizationRule payeeRule(const QString& match, const QString& pattern, const QString& categoryId = {})
    {
        CategorizationRule rule;
        rule.companyId = companyId;
        rule.payeeMatch = match;
        rule.payeePattern = pattern;
        rule.categoryId = categoryId;
        return rule;
    }

    QString addRule(const CategorizationRule& rule, const QStringList& tagIds = {})
    {
        return create_categorization_rule(c, rule, tagIds).id;
    }

    // A transaction of the company's account, categorized as the user would (source null) unless told otherwise.
    QString addTransaction(const QString& payee, double signedAmount, const QString& categoryId = {},
                           const QString& source = {}, const char* date = "2025-05-01")
    {
        // The sign picks the type and the stored amount is its absolute value, so -12 becomes an
        // expense of 12.
        TransactionRecord input;
        input.companyId = companyId;
        input.accountId = accountId;
        input.type = signedAmount < 0 ? transactionTypeExpense : transactionTypeIncome;
        input.amount = std::abs(signedAmount);
        input.currency = QStringLiteral("USD");
        input.date = QString::fromLatin1(date);
        input.payee = payee;
        input.categoryId = categoryId;
        // A null source marks the category as the user's own; tests pass a source to imitate other
        // origins.
        input.categorySource = source;
        return create_transaction(c, input).id;
    }

    // Dereferences the lookup without a check, so the id must name a stored transaction.
    TransactionRecord stored(const QString& id) { return *get_transaction(c, id); }

    TestDatabase db;
    // A reference into db, bound after db because it is declared after it. It is valid only while
    // the fixture lives.
    Connection& c = db.connection();
    FixedClock clock{QDateTime(QDate(2025, 5, 15), QTime(12, 0), Qt::UTC)};
    // Built from clock, which is declared just above and so is initialized first.
    ScopedClock installedClock{clock};
    QString companyId;
    QString accountId;
    // Seeded categories (expense, then income).
    const QString software = QStringLiteral("cat-software");
    const QString travel = QStringLiteral("cat-travel");
    const QString advertising = QStringLiteral("cat-advertising");
    const QString sales = QStringLiteral("cat-product-sales");
};

} // namespace zelvo::test
