/*
 * Checks how an account's balance on a given day is worked out and when a bank statement's closing
 * balance is reported as differing from it. The fixture builds a EUR account with a starting
 * amount, income, an expense and transfers both ways to a second account. The balance tests read
 * that ledger directly. The difference tests first wrap a closing balance and day in a statement,
 * and the last test checks the amount formatting that the difference text uses.
 */
#include "finance/statements/ClosingBalanceCheck.h"
#include "core/csv/QStringPrinter.h"
#include "core/finance/FinanceFixture.h"
#include "finance/Money.h"

using namespace zelvo;

namespace {

class ClosingBalanceCheck : public test::FinanceFixture {
protected:
    ClosingBalanceCheck()
    {
        // The third argument counts on every day, even before any booking: the balance on
        // 2024-01-01 is just 1000.
        accountId = addAccount("Girokonto", "EUR", 1000);
        savingsId = addAccount("Tagesgeld", "EUR");
        add(accountId, "income", 500, "2024-06-10");
        add(accountId, "expense", 265.44, "2024-06-30");
        addTransfer(accountId, savingsId, 100, "2024-06-15");
        addTransfer(savingsId, accountId, 50, "2024-06-20", 50);
        // After the statement's day: not part of the balance it states.
        add(accountId, "expense", 999, "2024-07-01");
    }

    // Only the closing balance and its day are set, so std::nullopt or a date that is no real day
    // produces the cases where nothing can be compared.
    BankStatement closingAt(std::optional<double> balance, const char* date)
    {
        BankStatement statement;
        statement.closingBalance = balance;
        statement.closingDate = QString::fromLatin1(date);
        return statement;
    }

    QString accountId;
    QString savingsId;
};

TEST_F(ClosingBalanceCheck, TheAccountsBalanceOnADayCountsEverythingUpToThatDay)
{
    // 1000 + 500 - 265.44 - 100 + 50
    EXPECT_DOUBLE_EQ(*account_balance_on(c, accountId, QStringLiteral("2024-06-30")), 1184.56);
    // On 2024-06-14 only the income of 06-10 is in, 1000 + 500; the transfer of 06-15 is not yet.
    EXPECT_DOUBLE_EQ(*account_balance_on(c, accountId, QStringLiteral("2024-06-14")), 1500);
    EXPECT_DOUBLE_EQ(*account_balance_on(c, accountId, QStringLiteral("2024-01-01")), 1000);
    // The savings account has no starting amount, so its balance is the 100 transferred in less
    // the 50 sent back.
    EXPECT_DOUBLE_EQ(*account_balance_on(c, savingsId, QStringLiteral("2024-06-30")), 50);
    EXPECT_FALSE(account_balance_on(c, QStringLiteral("no-such-account"), QStringLiteral("2024-06-30")));
}

TEST_F(ClosingBalanceCheck, ADifferenceIsReportedWithBothBalancesAndTheDay)
{
    // The statement says 1234.56 while the account shows 1184.56 on that day, so a difference must
    // come back.
    const auto difference =
        closing_balance_difference(c, accountId, QStringLiteral("EUR"), closingAt(1234.56, "2024-06-30"));
    ASSERT_TRUE(difference);
    EXPECT_EQ(closing_balance_difference_text(*difference),
              QStringLiteral("The statement's closing balance is 1,234.56 EUR; this account shows 1,184.56 EUR on "
                             "30 Jun 2024"));
}

TEST_F(ClosingBalanceCheck, NothingIsReportedWhenTheyAgreeOrThereIsNothingToCompare)
{
    const struct {
        const char* name;
        BankStatement statement;
        QString account;
    } cases[] = {
        {"equal", closingAt(1184.56, "2024-06-30"), accountId},
        {"equal but for floating-point noise", closingAt(1184.56 + 1e-9, "2024-06-30"), accountId},
        {"no closing balance", closingAt(std::nullopt, "2024-06-30"), accountId},
        {"no date for it", closingAt(5, ""), accountId},
        {"a date that is no day", closingAt(5, "2024-06-31"), accountId},
        {"the account is gone", closingAt(5, "2024-06-30"), QStringLiteral("gone")},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // Every case must yield nothing; the 1e-9 case shows that the comparison tolerates
        // rounding noise rather than demanding exact equality.
        EXPECT_FALSE(closing_balance_difference(c, testCase.account, QStringLiteral("EUR"), testCase.statement));
    }
}

// Decimals follow the currency: two for EUR and USD, none for JPY, three for KWD. -0.001 rounds to
// zero and is printed without a sign.
TEST(AmountWithCode, UsesTheCurrencysFractionDigitsAndGrouping)
{
    EXPECT_EQ(format_amount_with_code(1200, QStringLiteral("EUR")), QStringLiteral("1,200.00 EUR"));
    EXPECT_EQ(format_amount_with_code(-1234.565, QStringLiteral("USD")), QStringLiteral("-1,234.57 USD"));
    EXPECT_EQ(format_amount_with_code(-1200, QStringLiteral("JPY")), QStringLiteral("-1,200 JPY"));
    EXPECT_EQ(format_amount_with_code(1.5, QStringLiteral("KWD")), QStringLiteral("1.500 KWD"));
    EXPECT_EQ(format_amount_with_code(-0.001, QStringLiteral("EUR")), QStringLiteral("0.00 EUR"));
}

} // namespace
