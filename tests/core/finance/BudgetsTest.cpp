/*
 * Tests the budget layer, which keeps one monthly limit per company and category and sums a
 * month's spending against it. It also tests the standalone helpers for month windows, progress
 * figures and the values an editor row may save or add. The fixture tests write transactions
 * through a spend helper that tags each one with a category. They then read the budgets back for
 * the window that month_window() yields here, May 2025.
 */
#include "FinanceFixture.h"

#include "finance/Budgets.h"

using namespace zelvo;

namespace {

class Budgets : public test::FinanceFixture {
protected:
    // Builds a transaction from the fixture's defaults, then sets the category and, when given,
    // another company, so each case differs only in the fields under test.
    void spend(const QString& account, const char* type, double amount, const char* date, const char* category,
               const QString& company = {})
    {
        TransactionRecord input = transaction(account, type, amount, date);
        input.categoryId = QString::fromLatin1(category);
        if (!company.isEmpty())
            input.companyId = company;
        create_transaction(c, input);
    }
};

} // namespace

TEST_F(Budgets, SpentCountsTheCompanysExpensesOfTheCategoryInsideTheWindow)
{
    const QString checking = addAccount("Checking");
    const QString euro = addAccount("Euro", "EUR");
    upsert_budget(c, companyId, QStringLiteral("cat-software"), 100);
    upsert_budget(c, companyId, QStringLiteral("cat-advertising"), 500);
    spend(checking, "expense", 30, "2025-05-01", "cat-software");
    spend(euro, "expense", 20, "2025-05-31", "cat-software");       // last day counts, currency ignored
    spend(checking, "expense", 1000, "2025-06-01", "cat-software"); // first of the next month does not
    spend(checking, "expense", 1000, "2025-04-30", "cat-software");
    spend(checking, "income", 500, "2025-05-10", "cat-software"); // income in the category does not count
    spend(checking, "expense", 7, "2025-05-10", "cat-travel");    // no budget for it

    const QString other = addCompany("Other", "USD");
    const QString otherAccount = addAccount("Theirs", "USD", 0, "checking", other);
    spend(otherAccount, "expense", 999, "2025-05-10", "cat-software", other);

    const MonthWindow may = month_window();
    const QList<BudgetRow> rows = list_budgets(c, companyId, may.start, may.end);
    // Only budgeted categories produce rows, so the travel spending yields none.
    ASSERT_EQ(rows.size(), 2);
    // Rows come ordered by category name, and a budget with no matching spending shows 0.
    EXPECT_EQ(rows[0].categoryName, QStringLiteral("Advertising & Marketing"));
    EXPECT_EQ(rows[0].categoryColor, QStringLiteral("#dc2626"));
    EXPECT_EQ(rows[0].spent, 0);
    EXPECT_EQ(rows[1].categoryName, QStringLiteral("Software & Subscriptions"));
    // 30 + 20 = 50: only this company's May expenses in the category count, whatever the account's
    // currency.
    EXPECT_DOUBLE_EQ(rows[1].spent, 50);
    EXPECT_EQ(rows[1].monthlyAmount, 100);
}

TEST_F(Budgets, UpsertUpdatesTheExistingBudgetOfTheCategory)
{
    const Budget first = upsert_budget(c, companyId, QStringLiteral("cat-travel"), 200);
    EXPECT_EQ(first.id.size(), 36);
    EXPECT_EQ(first.createdAt, QStringLiteral("2025-05-15T12:00:00.000Z"));
    clock.advanceMs(1000);
    const Budget second = upsert_budget(c, companyId, QStringLiteral("cat-travel"), 350);
    // A second upsert for the same company and category keeps the row id and replaces the amount.
    EXPECT_EQ(second.id, first.id);
    EXPECT_EQ(second.monthlyAmount, 350);
    EXPECT_EQ(second.createdAt, QStringLiteral("2025-05-15T12:00:01.000Z")); // the echo carries now
    EXPECT_EQ(c.selectValue<qint64>("SELECT count(*) FROM budgets"), 1);
    EXPECT_EQ(c.selectValue<double>("SELECT monthly_amount FROM budgets"), 350);
    // The stored creation time stays the first one, even though the returned value carries the
    // later clock.
    EXPECT_EQ(c.selectValue<QString>("SELECT created_at FROM budgets"), first.createdAt);

    // Another company gets its own budget for the same category.
    upsert_budget(c, addCompany("Other", "EUR"), QStringLiteral("cat-travel"), 10);
    EXPECT_EQ(c.selectValue<qint64>("SELECT count(*) FROM budgets"), 2);
}

TEST(MonthWindow, FirstAndLastDayWithAnEnglishLabel)
{
    // Covers a 31-day month, February in a leap year and in a common year, and December, whose
    // window must not spill into the next year.
    const struct {
        QDate today;
        const char* start;
        const char* end;
        const char* label;
    } cases[] = {
        {QDate(2025, 1, 15), "2025-01-01", "2025-01-31", "January 2025"},
        {QDate(2024, 2, 29), "2024-02-01", "2024-02-29", "February 2024"},
        {QDate(2023, 2, 1), "2023-02-01", "2023-02-28", "February 2023"},
        {QDate(2025, 12, 31), "2025-12-01", "2025-12-31", "December 2025"},
    };
    for (const auto& m : cases) {
        const MonthWindow window = month_window(m.today);
        EXPECT_EQ(window.start, QLatin1String(m.start));
        EXPECT_EQ(window.end, QLatin1String(m.end));
        EXPECT_EQ(window.label, QLatin1String(m.label));
    }
}

TEST(BudgetProgress, PercentageIsCappedAndOverBudgetIsStrict)
{
    // The percentage stops at 100 and is 0 whenever the limit is zero or less. Over budget means
    // spent strictly greater than the limit, so 100 of 100 is not over but 0 of -20 is.
    const struct {
        double spent;
        double limit;
        double percentage;
        bool over;
    } cases[] = {
        {0, 100, 0, false}, {25, 100, 25, false}, {100, 100, 100, false}, {150, 100, 100, true},
        {10, 0, 0, true},   {0, 0, 0, false},     {5, -20, 0, true},      {0, -20, 0, true},
    };
    for (const auto& p : cases) {
        EXPECT_DOUBLE_EQ(budgetPercentage(p.spent, p.limit), p.percentage) << p.spent << "/" << p.limit;
        EXPECT_EQ(isOverBudget(p.spent, p.limit), p.over) << p.spent << "/" << p.limit;
    }
}

TEST(BudgetRows, OnlyANonZeroNumberThatDiffersIsSaved)
{
    // A typed limit is trimmed and saved only if it parses, is above zero and differs from the
    // stored amount; any other input saves nothing.
    const struct {
        const char* typed;
        double stored;
        std::optional<double> saved;
    } cases[] = {
        {"250", 100, 250},       {" 99.5 ", 100, 99.5},      {"100", 100, std::nullopt}, {"0", 100, std::nullopt},
        {"", 100, std::nullopt}, {"abc", 100, std::nullopt}, {"-5", 100, std::nullopt}, // a negative limit is refused
    };
    for (const auto& r : cases)
        EXPECT_EQ(budgetLimitToSave(QString::fromLatin1(r.typed), r.stored), r.saved) << r.typed;

    EXPECT_FALSE(canAddBudget(QString(), QStringLiteral("5")));
    EXPECT_FALSE(canAddBudget(QStringLiteral("cat-travel"), QString()));
    // Adding needs only both fields filled in; the amount is checked separately, where 0 is
    // accepted but a negative number or a non-number is not.
    EXPECT_TRUE(canAddBudget(QStringLiteral("cat-travel"), QStringLiteral("0")));
    EXPECT_EQ(budgetAmountToAdd(QStringLiteral("0")), 0.0);
    EXPECT_FALSE(budgetAmountToAdd(QStringLiteral("-3"))); // a negative limit is refused
    EXPECT_FALSE(budgetAmountToAdd(QStringLiteral("x")));
}

TEST_F(Budgets, TheAddRowOffersExpenseCategoriesWithoutABudget)
{
    upsert_budget(c, companyId, QStringLiteral("cat-advertising"), 1);
    const MonthWindow may = month_window();
    const QList<TransactionCategory> offered =
        unbudgetedExpenseCategories(list_categories(c), list_budgets(c, companyId, may.start, may.end));
    // Advertising is left out because it has a budget, leaving seven of the seeded expense
    // categories; no income category is offered.
    ASSERT_EQ(offered.size(), 7);
    EXPECT_EQ(offered.first().id, QStringLiteral("cat-fees"));
    for (const TransactionCategory& category : offered)
        EXPECT_EQ(category.kind, QStringLiteral("expense"));
}
