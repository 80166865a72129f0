/*
 * Drives the command-line runner end to end against a temporary data directory, with the clock
 * fixed at noon UTC on 15 May 2025. Each test goes through the fixture's run, call and callError
 * helpers, which pass "call", an operation name and a JSON argument string to the runner and check
 * its exit status and output streams. Operations chain by putting ids from earlier JSON results
 * into later arguments, so the calls within a test must stay in order.
 */
#include "cli/CliRunner.h"
#include "host/AppPaths.h"
#include "storage/Clock.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace zelvo;

namespace {

using test::CliRun;

class FinanceCli : public ::testing::Test {
protected:
    // Runs at teardown; passing an empty value clears any data-directory override in place, so no
    // later test inherits this fixture's directory, which is removed with the fixture.
    ~FinanceCli() override { AppPaths::setDataDirOverride({}); }

    CliRun run(QStringList arguments) { return test::runCli(dir.path(), arguments); }

    // Success path: the operation must exit with status 0, with stderr shown on failure, and its
    // stdout comes back parsed as JSON; json defaults to an empty string for operations that take
    // no arguments.
    QJsonValue call(const char* operation, const QString& json = {})
    {
        const CliRun result = run({QStringLiteral("call"), QString::fromLatin1(operation), json});
        EXPECT_EQ(result.status, 0) << operation << ": " << result.err.toStdString();
        return result.json();
    }

    // Failure path: exit status 1 with nothing on stdout; stderr is returned trimmed so tests
    // compare the bare message.
    QString callError(const char* operation, const QString& json)
    {
        const CliRun result = run({QStringLiteral("call"), QString::fromLatin1(operation), json});
        EXPECT_EQ(result.status, 1) << operation;
        EXPECT_TRUE(result.out.isEmpty());
        return result.err.trimmed();
    }

    QTemporaryDir dir;
    FixedClock clock{QDateTime(QDate(2025, 5, 15), QTime(12, 0), Qt::UTC)};
    // Installs the fixed clock for the fixture's lifetime; it is declared after clock, so it is
    // destroyed before the clock it refers to.
    ScopedClock installed{clock};
};

} // namespace

TEST_F(FinanceCli, AccountsTransactionsAndTheCatchUp)
{
    const QString company =
        call("create_company", R"({"name": "Acme", "color": "#7c3aed", "reporting_currency": "USD"})")
            .toObject()
            .value(QStringLiteral("id"))
            .toString();
    const QJsonObject account =
        call("create_account", QStringLiteral(R"({"company_id": "%1", "name": "Checking", "type": "checking",
                                                  "currency": "USD", "opening_balance": 100, "color": "#2563eb"})")
                                   .arg(company))
            .toObject();
    EXPECT_EQ(account.value(QStringLiteral("is_archived")), 0); // left out: not archived
    const QString accountId = account.value(QStringLiteral("id")).toString();

    call("create_transaction", QStringLiteral(R"({"company_id": "%1", "account_id": "%2", "type": "expense",
                                                  "amount": 30, "currency": "USD", "date": "2025-05-02"})")
                                   .arg(company, accountId));
    // The weekly template starts two weeks before the fixed today, so it has three due dates up to
    // 15 May: the 1st, 8th and 15th.
    call("create_recurring_template",
         QStringLiteral(R"({"company_id": "%1", "account_id": "%2", "type": "income", "amount": 10,
                            "frequency": "weekly", "next_due_date": "2025-05-01"})")
             .arg(company, accountId));

    // Prints 3, matching the three income transactions listed below, one per due date.
    const CliRun generated = run({QStringLiteral("generate-due")});
    EXPECT_EQ(generated.status, 0) << generated.err.toStdString();
    EXPECT_EQ(generated.out.trimmed(), QStringLiteral("3"));

    const QJsonArray accounts = call("list_accounts", QStringLiteral(R"({"companyId": "%1"})").arg(company)).toArray();
    ASSERT_EQ(accounts.size(), 1);
    // 100 opening, minus the 30 expense, plus 3 × 10 generated income, gives 100.
    EXPECT_EQ(accounts[0].toObject().value(QStringLiteral("balance")).toDouble(), 100);
    EXPECT_EQ(call("list_transactions", QStringLiteral(R"({"companyId": "%1", "type": "income"})").arg(company))
                  .toArray()
                  .size(),
              3);
    const QJsonArray series =
        call("net_worth_series", QStringLiteral(R"({"companyId": "%1", "range": "1y"})").arg(company)).toArray();
    // A one-year range gives 12 points, the last dated at the end of the clock's month rather than
    // today.
    EXPECT_EQ(series.size(), 12);
    EXPECT_EQ(series.last().toObject().value(QStringLiteral("date")), QStringLiteral("2025-05-31"));

    // A negative amount and a range outside the listed set each fail with exit status 1 and a
    // prefixed one-line message.
    EXPECT_EQ(callError("create_transaction",
                        QStringLiteral(R"({"company_id": "%1", "account_id": "%2", "type": "expense", "amount": -1,
                                           "currency": "USD", "date": "2025-05-02"})")
                            .arg(company, accountId)),
              QStringLiteral("zelvo-cli: amount must be a number of at least 0"));
    EXPECT_EQ(callError("net_worth_series", QStringLiteral(R"({"companyId": "%1", "range": "3y"})").arg(company)),
              QStringLiteral("zelvo-cli: argument range must be one of 1m, 6m, 1y, 2y, 5y"));
}

TEST_F(FinanceCli, PureHelpers)
{
    EXPECT_EQ(call("format_money", R"({"amount": -1234.5, "currency": "EUR"})"), QStringLiteral("-€1,234.50"));
    EXPECT_EQ(call("format_number", R"({"value": 1234.567})"), QStringLiteral("1,234.57"));
    // Adding a month to 31 January clamps to the last day of February, which is the 28th in 2025.
    EXPECT_EQ(call("advance_due_date", R"({"date": "2025-01-31", "frequency": "monthly"})"),
              QStringLiteral("2025-02-28"));
    // Takes no arguments and reads the fixed clock, so it reports May 2025 and that month's last
    // day.
    const QJsonObject month = call("month_window").toObject();
    EXPECT_EQ(month.value(QStringLiteral("label")), QStringLiteral("May 2025"));
    EXPECT_EQ(month.value(QStringLiteral("end")), QStringLiteral("2025-05-31"));
    EXPECT_EQ(call("list_currencies").toArray().size(), 31);
    // Only the four listed frequencies are accepted, so daily is refused.
    EXPECT_EQ(callError("advance_due_date", R"({"date": "2025-01-31", "frequency": "daily"})"),
              QStringLiteral("zelvo-cli: frequency must be weekly, biweekly, monthly or yearly"));
}

TEST_F(FinanceCli, EveryFinanceOperationIsListed)
{
    // Prints the operation catalogue on stdout; entries that take named arguments are followed by
    // those names, as the first and sixth entries show.
    const CliRun listed = run({QStringLiteral("operations")});
    ASSERT_EQ(listed.status, 0);
    // Each check is a substring match, so a name also passes when it appears inside a longer line.
    for (const char* name : {"list_accounts companyId includeArchived",
                             "create_account",
                             "update_account",
                             "delete_account",
                             "net_worth_series",
                             "list_transactions companyId accountId categoryId type tagId search",
                             "create_transaction",
                             "delete_transaction",
                             "list_categories",
                             "create_category",
                             "get_transaction_tags",
                             "set_transaction_tags",
                             "list_budgets",
                             "upsert_budget",
                             "month_window",
                             "list_recurring_templates",
                             "create_recurring_template",
                             "update_recurring_template",
                             "delete_recurring_template",
                             "advance_due_date",
                             "generate_due_transactions",
                             "get_cached_rate",
                             "store_rate",
                             "get_rate",
                             "fetch_exchange_rate",
                             "format_money",
                             "format_number",
                             "type_totals",
                             "category_totals",
                             "income_statement",
                             "balance_sheet",
                             "spending_by_category",
                             "consolidated_finances"})
        EXPECT_TRUE(listed.out.contains(QString::fromLatin1(name))) << name;
}
