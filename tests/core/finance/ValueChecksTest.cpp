/*
 * Checks that unusable values are refused at two layers. Repository writes for accounts,
 * transactions, budgets, recurring templates and categories must throw ArgumentError with an exact
 * message and leave the stored values as they were, while the limit values themselves and every
 * offered code and type must be accepted. advance_due_date must refuse a next date past the year
 * 9999, and the form helpers must refuse the same amounts with messages that use the field's
 * label. refusal turns a write into its message, and snapshot captures the stored values before
 * and after each write for comparison.
 */
#include "FinanceFixture.h"

#include "finance/Budgets.h"
#include "finance/FieldRules.h"
#include "finance/Recurring.h"
#include "finance/RecurringRules.h"
#include "finance/TransactionRules.h"
#include "storage/Error.h"
#include "values/AmountLimits.h"

#include <functional>
#include <limits>

using namespace zelvo;

namespace {

constexpr double infinity = std::numeric_limits<double>::infinity();
constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();

// The message a write was refused with; empty when it went through.
QString refusal(const std::function<void()>& write)
{
    // Only ArgumentError is caught; any other exception passes through and fails the test, and an
    // empty result means nothing was refused.
    try {
        write();
    } catch (const ArgumentError& error) {
        return error.message();
    }
    return {};
}

class ValueChecks : public test::FinanceFixture {
protected:
    ValueChecks()
    {
        // Gives the update cases an existing account and template to change, and gives snapshot a
        // template amount to watch.
        accountId = addAccount("Checking");
        recurringId = create_recurring_template(c, recurring()).id;
    }

    qint64 count(const char* table)
    {
        return c.selectValue<qint64>(QByteArray("SELECT count(*) FROM ") + table).value_or(-1);
    }

    Account account()
    {
        // A valid baseline; each case changes a single field, so the message can come only from
        // that field.
        Account input;
        input.companyId = companyId;
        input.name = QStringLiteral("Savings");
        input.type = QStringLiteral("savings");
        input.currency = QStringLiteral("EUR");
        input.color = QStringLiteral("#059669");
        return input;
    }

    RecurringTemplate recurring()
    {
        // A valid baseline template, changed by one field per case.
        RecurringTemplate input;
        input.companyId = companyId;
        input.accountId = accountId;
        input.type = QStringLiteral("expense");
        input.amount = 10;
        input.frequency = QStringLiteral("monthly");
        input.nextDueDate = QStringLiteral("2025-06-01");
        return input;
    }

    // Every stored value a refused write could have touched.
    QString snapshot()
    {
        // Joins the account fields, the template amounts and the counts of transactions, budgets
        // and categories with '|' separators, so a refused write that altered any of them changes
        // the string.
        return c
            .selectValue<QString>(
                "SELECT (SELECT group_concat(type || currency || color || opening_balance, ';') FROM accounts)"
                " || '|' || (SELECT count(*) FROM transactions) || '|' || (SELECT count(*) FROM budgets)"
                " || '|' || (SELECT group_concat(amount) FROM recurring_templates)"
                " || '|' || (SELECT count(*) FROM transaction_categories)")
            .value_or(QString());
    }

    QString accountId;
    QString recurringId;
};

} // namespace

// Each value the program could store but not use is refused with a message naming it, and nothing is written.
TEST_F(ValueChecks, UnusableValuesAreRefusedAtTheRepositoriesAndNothingChanges)
{
    using A = Account;
    using R = RecurringTemplate;
    // The expected currency message lists the codes in the order currencyCodes() returns them,
    // joined by ", ".
    const QString offered = currencyCodes().join(QStringLiteral(", "));
    const struct {
        const char* name;
        std::function<void()> write;
        QString message;
    } cases[] = {
        // Currency codes outside the offered 31.
        {"empty currency",
         [&] {
             auto a = account();
             a.currency = QStringLiteral("");
             create_account(c, a);
         },
         "currency must be one of " + offered},
        {"lower-case currency",
         [&] {
             auto a = account();
             a.currency = QStringLiteral("usd");
             create_account(c, a);
         },
         "currency must be one of " + offered},
        {"currency with a blank",
         [&] { update_account(c, accountId, ChangeSet<A>().set(&A::currency, QStringLiteral("EU R"))); },
         "currency must be one of " + offered},
        {"transaction currency",
         [&] {
             TransactionRecord t = transaction(accountId, "expense", 5, "2025-05-01");
             t.currency = QStringLiteral("XXX");
             create_transaction(c, t);
         },
         "currency must be one of " + offered},
        // Account types.
        {"unknown account type",
         [&] {
             auto a = account();
             a.type = QStringLiteral("crypto");
             create_account(c, a);
         },
         "type must be one of checking, savings, cash, other_asset, credit_card, loan, other_liability"},
        {"account type by update",
         [&] { update_account(c, accountId, ChangeSet<A>().set(&A::type, QStringLiteral("Checking"))); },
         "type must be one of checking, savings, cash, other_asset, credit_card, loan, other_liability"},
        // Colours.
        {"upper-case colour",
         [&] {
             auto a = account();
             a.color = QStringLiteral("#7C3AED");
             create_account(c, a);
         },
         "color must be # and six lower-case hex digits, such as #7c3aed"},
        {"short colour", [&] { update_account(c, accountId, ChangeSet<A>().set(&A::color, QStringLiteral("#fff"))); },
         "color must be # and six lower-case hex digits, such as #7c3aed"},
        {"category colour",
         [&] {
             // Aggregate order is id, name, kind, colour; "red" is a name, not six hex digits.
             create_category(c, {{}, QStringLiteral("Rent"), QStringLiteral("expense"), QStringLiteral("red")});
         },
         "color must be # and six lower-case hex digits, such as #7c3aed"},
        // Budget limits.
        {"negative budget", [&] { upsert_budget(c, companyId, QStringLiteral("cat-software"), -0.01); },
         "monthly_amount must be a number of at least 0"},
        {"huge budget", [&] { upsert_budget(c, companyId, QStringLiteral("cat-software"), 1e13 + 2); },
         "monthly_amount must be at most 10,000,000,000,000"},
        // Amounts beyond 1e13 or not finite.
        {"huge amount", [&] { create_transaction(c, transaction(accountId, "income", 1e308, "2025-05-01")); },
         "amount must be at most 10,000,000,000,000"},
        {"infinite amount", [&] { create_transaction(c, transaction(accountId, "income", infinity, "2025-05-01")); },
         "amount must be at most 10,000,000,000,000"},
        {"NaN amount", [&] { create_transaction(c, transaction(accountId, "income", notANumber, "2025-05-01")); },
         "amount must be a number"},
        {"huge received amount",
         [&] {
             TransactionRecord t = transaction(accountId, "transfer", 1, "2025-05-01");
             t.transferAccountId = accountId;
             // 2e13 is twice the limit, and the expected message names to_amount.
             t.toAmount = 2e13;
             create_transaction(c, t);
         },
         "to_amount must be at most 10,000,000,000,000"},
        {"huge opening balance",
         [&] {
             auto a = account();
             a.openingBalance = 1.5e13;
             create_account(c, a);
         },
         "opening_balance must be at most 10,000,000,000,000"},
        {"hugely negative opening balance",
         [&] { update_account(c, accountId, ChangeSet<A>().set(&A::openingBalance, -1e14)); },
         "opening_balance must be at least -10,000,000,000,000"},
        {"huge template amount",
         [&] {
             auto r = recurring();
             r.amount = 1e20;
             create_recurring_template(c, r);
         },
         "amount must be at most 10,000,000,000,000"},
        {"huge template amount by update",
         [&] { update_recurring_template(c, recurringId, ChangeSet<R>().set(&R::amount, infinity)); },
         "amount must be at most 10,000,000,000,000"},
    };
    // Taken once before all the cases, so a write that slips through fails its own case and every
    // later one.
    const QString before = snapshot();
    for (const auto& check : cases) {
        EXPECT_EQ(refusal(check.write), check.message) << check.name;
        EXPECT_EQ(snapshot(), before) << check.name;
    }
}

TEST_F(ValueChecks, TheLimitsThemselvesAndEveryOfferedValueAreAccepted)
{
    for (const QString& code : currencyCodes()) {
        Account input = account();
        input.currency = code;
        // Exactly the lower limit, given to every offered currency; each loop pass creates another
        // account.
        input.openingBalance = -1e13;
        EXPECT_EQ(refusal([&] { create_account(c, input); }), QString()) << code.toStdString();
    }
    for (const AccountType& type : accountTypes())
        EXPECT_EQ(refusal([&] { update_account(c, accountId, ChangeSet<Account>().set(&Account::type, type.key)); }),
                  QString());
    // Exactly 1e13 is accepted.
    EXPECT_EQ(refusal([&] { add(accountId, "income", 1e13, "2025-05-01"); }), QString());
    EXPECT_EQ(refusal([&] { upsert_budget(c, companyId, QStringLiteral("cat-software"), 0); }), QString());
    // Two incomes at the limit still add up to a finite balance.
    add(accountId, "income", 1e13, "2025-05-02");
    // 1e13 + 1e13 = 2e13: the limit applies to each stored value, not to the balance they add up
    // to.
    EXPECT_EQ(balanceOf(accountId), 2e13);
}

TEST(AdvanceDueDate, ANextOccurrencePastTheYear9999IsRefusedNotEmpty)
{
    const struct {
        const char* date;
        const char* frequency;
        const char* next; // nullptr: refused
    } cases[] = {
        {"9999-12-24", "weekly", "9999-12-31"}, {"9999-12-25", "weekly", nullptr}, {"9999-12-18", "biweekly", nullptr},
        {"9999-12-01", "monthly", nullptr},     {"9999-01-01", "yearly", nullptr},
    };
    for (const auto& c : cases) {
        const QString date = QString::fromLatin1(c.date);
        const QString message =
            refusal([&] { EXPECT_EQ(advance_due_date(date, QString::fromLatin1(c.frequency)), c.next); });
        // The message is non-empty exactly when no next date is expected.
        EXPECT_EQ(message.isEmpty(), c.next != nullptr) << c.date << ' ' << c.frequency;
        if (!c.next) {
            EXPECT_EQ(message, "the next occurrence after " + date + " would fall after the year 9999");
        }
    }
}

// The forms refuse what the repositories would, and say why in the field's own words.
TEST(FormAmounts, AmountsBeyondTheLimitCannotBeSubmittedAndSayWhy)
{
    const struct {
        const char* typed;
        std::optional<double> parsed;
        const char* problem;
    } cases[] = {
        {"", std::nullopt, ""},
        {"10000000000000", 1e13, ""},
        {"10000000000000.01", std::nullopt, "Amount must be at most 10,000,000,000,000"},
        {"99999999999999999999", std::nullopt, "Amount must be at most 10,000,000,000,000"},
        {"-5", std::nullopt, "Amount must be a number of at least 0 with at most two decimals"},
        {"1.005", std::nullopt, "Amount must be a number of at least 0 with at most two decimals"},
    };
    for (const auto& c : cases) {
        const QString typed = QString::fromLatin1(c.typed);
        EXPECT_EQ(parseFormAmount(typed), c.parsed) << c.typed;
        EXPECT_EQ(formAmountProblem(typed, u"Amount"), QString::fromLatin1(c.problem)) << c.typed;
    }
    // Too many digits for a double at all.
    const QString endless = QStringLiteral("1") + QString(400, u'0');
    EXPECT_EQ(parseFormAmount(endless), std::nullopt);
    EXPECT_EQ(formAmountProblem(endless, u"Amount"), QStringLiteral("Amount must be at most 10,000,000,000,000"));
}

TEST(FormAmounts, EachFormRefusesAnAmountBeyondTheLimit)
{
    const QString tooMuch = QStringLiteral("20000000000000");
    AccountRow checking;
    checking.id = QStringLiteral("a1");
    checking.currency = QStringLiteral("USD");
    AccountRow savings = checking;
    savings.id = QStringLiteral("a2");

    TransactionDraft transfer = initialTransactionDraft({checking, savings}, QDate(2025, 5, 15));
    transfer.type = QStringLiteral("transfer");
    transfer.transferAccountId = savings.id;
    transfer.amount = QStringLiteral("5");
    transfer.receivedAmount = tooMuch;
    // Building the transaction fails, and the problem text uses the "Received amount" label.
    EXPECT_FALSE(transactionFromDraft(transfer, {checking, savings}, QStringLiteral("co")));
    EXPECT_EQ(transactionDraftProblem(transfer), QStringLiteral("Received amount must be at most 10,000,000,000,000"));
    transfer.amount = tooMuch;
    // With both amounts too large, the amount's problem is the one reported.
    EXPECT_EQ(transactionDraftProblem(transfer), QStringLiteral("Amount must be at most 10,000,000,000,000"));

    RecurringDraft recurring = initialRecurringDraft({checking}, QDate(2025, 5, 15));
    recurring.amount = tooMuch;
    EXPECT_FALSE(recurringTemplateFromDraft(recurring, QStringLiteral("co")));
    // Both the create and the change builders refuse the amount.
    EXPECT_FALSE(recurringChangesFromDraft(recurring));
    EXPECT_EQ(recurringDraftProblem(recurring), QStringLiteral("Amount must be at most 10,000,000,000,000"));

    EXPECT_FALSE(budgetAmountToAdd(QStringLiteral("-3")));
    EXPECT_FALSE(budgetAmountToAdd(tooMuch));
    EXPECT_FALSE(budgetLimitToSave(QStringLiteral("-3"), 100));
    EXPECT_EQ(budgetAmountProblem(QStringLiteral("-3")),
              QStringLiteral("Monthly amount must be a number of at least 0"));
    EXPECT_EQ(budgetAmountProblem(tooMuch), QStringLiteral("Monthly amount must be at most 10,000,000,000,000"));
    // Text that is not a number gets no problem message from budgetAmountProblem.
    EXPECT_EQ(budgetAmountProblem(QStringLiteral("x")), QString());
}
