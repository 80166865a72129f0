/*
 * Builds its records in a fixed order. The company comes first, with USD as its reporting
 * currency, so that companyId is set before addAccount reads it. Then come the checking account
 * with an opening balance of 1000 and the savings account with none. The three id fields keep the
 * ids the repository returned. log writes every transaction against the checking account in USD,
 * whichever account or currency a test has in mind.
 */
#pragma once

// A company with two accounts (a USD checking account and a EUR savings account) in a test's database, and
// transactions logged the way the form logs them.

#include "finance/Accounts.h"
#include "finance/Transactions.h"
#include "records/Companies.h"
#include "support/UiTestContext.h"

namespace zelvo::test {

struct FinanceFixture {
    QString companyId;
    QString checkingId;
    QString savingsId;

    explicit FinanceFixture(UiTestContext& env)
    {
        Company company;
        company.name = QStringLiteral("Harbor Press");
        company.color = QStringLiteral("#2563eb");
        company.reportingCurrency = QStringLiteral("USD");
        companyId = env.db([company](Connection& c) { return create_company(c, company).id; });
        checkingId = addAccount(env, QStringLiteral("Business checking"), QStringLiteral("USD"), 1000);
        savingsId = addAccount(env, QStringLiteral("Savings"), QStringLiteral("EUR"), 0);
    }

    // Every account made here gets the type "checking", the savings one included, and belongs to
    // companyId. Returns the new account's id.
    QString addAccount(UiTestContext& env, const QString& name, const QString& currency, double opening) const
    {
        Account account;
        account.companyId = companyId;
        account.name = name;
        account.type = QStringLiteral("checking");
        account.currency = currency;
        account.openingBalance = opening;
        account.color = QStringLiteral("#7c3aed");
        return env.db([account](Connection& c) { return create_account(c, account).id; });
    }

    // Category and transfer target default to empty, and transferTo becomes the transfer's other
    // account. Returns the new transaction's id.
    QString log(UiTestContext& env, const QString& type, double amount, const QString& date, const QString& payee,
                const QString& categoryId = {}, const QString& transferTo = {}) const
    {
        TransactionRecord record;
        record.companyId = companyId;
        record.accountId = checkingId;
        record.type = type;
        record.categoryId = categoryId;
        record.amount = amount;
        record.transferAccountId = transferTo;
        record.currency = QStringLiteral("USD");
        record.date = date;
        record.payee = payee;
        return env.db([record](Connection& c) { return create_transaction(c, record).id; });
    }
};

} // namespace zelvo::test
