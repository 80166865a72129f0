/*
 * Tests for summarizing a bank statement: summarize_statement counts entries, finds the first and
 * last dates and sums amounts, statement_sum_text prints the sum with the currency's number of
 * decimals, statement_summary_line renders the summary as one line, and statement_account_matches
 * compares an account number typed by a user.
 */
#include "finance/statements/StatementSummary.h"
#include "core/csv/QStringPrinter.h"

#include <gtest/gtest.h>

using namespace zelvo;

namespace {

// Only date and amount are set on each entry; payee and ids stay empty.
BankStatement statementWith(const char* currency, const QList<std::pair<const char*, double>>& entries)
{
    BankStatement statement;
    statement.account = QStringLiteral("DE89 3704 0044 0532 0130 00");
    statement.currency = QString::fromLatin1(currency);
    for (const auto& [date, amount] : entries) {
        BankStatementEntry entry;
        entry.date = QString::fromLatin1(date);
        entry.amount = amount;
        statement.entries.append(entry);
    }
    return statement;
}

TEST(StatementSummary, SumsInTheCurrencysSmallestUnitWithoutFloatingPointError)
{
    // A thousand entries of 0.10 add up to exactly 100.00, which adding doubles does not give.
    QList<std::pair<const char*, double>> dimes(1000, {"2016-06-02", 0.1});
    // The sum is 1000 × 0.10 = 100.00 plus -13591.59, which gives -13491.59.
    dimes.append({"2016-06-27", -13591.59});
    // A zero entry still counts, and its date is the earliest although it comes last in the list.
    dimes.append({"2016-06-01", 0});
    const StatementSummary summary = summarize_statement(statementWith("EUR", dimes));
    EXPECT_EQ(summary.count, 1002);
    EXPECT_EQ(statement_sum_text(summary), QStringLiteral("-13491.59"));
    EXPECT_EQ(summary.first, QStringLiteral("2016-06-01"));
    EXPECT_EQ(summary.last, QStringLiteral("2016-06-27"));

    const struct {
        const char* currency;
        QList<std::pair<const char*, double>> entries;
        const char* sum;
    } cases[] = {
        {"EUR", {}, "0.00"},
        {"EUR", {{"2024-01-01", -0.05}}, "-0.05"},
        {"JPY", {{"2024-01-01", -1200}, {"2024-01-02", 34}}, "-1166"},
        {"KWD", {{"2024-01-01", 1.2345}}, "1.235"},
        {"", {{"2024-01-01", 7}}, "7.00"},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.currency);
        EXPECT_EQ(statement_sum_text(summarize_statement(statementWith(testCase.currency, testCase.entries))),
                  QString::fromLatin1(testCase.sum));
    }
    EXPECT_EQ(decimal_amount_text(-1234.5, 2), QStringLiteral("-1234.50"));
}

TEST(StatementSummary, DescribesAStatementOnOneLine)
{
    const StatementSummary summary =
        summarize_statement(statementWith("EUR", {{"2016-06-27", 1}, {"2016-06-01", 2}, {"not a day", 3}}));
    // The unreadable date still counts as an entry but stays out of the date range, which is shown
    // from the earliest to the latest readable day.
    EXPECT_EQ(statement_summary_line(summary),
              QStringLiteral("DE89 3704 0044 0532 0130 00 (EUR, 3 entries, 1 Jun 2016 – 27 Jun 2016)"));
    // An empty statement has no account, currency or range to show.
    EXPECT_EQ(statement_summary_line(summarize_statement(BankStatement{})),
              QStringLiteral("(no account number) (0 entries)"));
}

TEST(StatementSummary, AnAccountIsNamedByItsWholeNumberOrItsLastFourCharacters)
{
    const QString iban = QStringLiteral("DE89 3704 0044 0532 0130 00");
    EXPECT_TRUE(statement_account_matches(iban, QStringLiteral("DE89370400440532013000")));
    EXPECT_TRUE(statement_account_matches(iban, QStringLiteral("de89 3704 0044 0532 0130 00")));
    // The last four characters must match exactly; three characters ("130") or a longer tail with
    // a space ("0130 0") do not.
    EXPECT_TRUE(statement_account_matches(iban, QStringLiteral("3000")));
    EXPECT_FALSE(statement_account_matches(iban, QStringLiteral("130")));
    EXPECT_FALSE(statement_account_matches(iban, QStringLiteral("0130 0")));
    EXPECT_FALSE(statement_account_matches(iban, QStringLiteral("1234")));
    // An empty account number matches nothing.
    EXPECT_FALSE(statement_account_matches(QString(), QStringLiteral("1234")));
}

} // namespace
