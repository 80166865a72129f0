/*
 * Tests report figures. Income and expense totals and per-category totals for a period are read
 * from the database and assembled into an income statement. The balance sheet and net worth are
 * built from account rows and a rate map, with spending slice colours and net worth chart helpers
 * alongside. Consolidation across companies in different currencies is tested both on in-memory
 * data and through consolidated_finances, which reads the database and gets rates from a fetcher
 * or from stored rates only. The free helpers build Company and AccountRow values whose id equals
 * their name, and net worth series from date/value pairs.
 */
#include "FinanceFixture.h"

#include "finance/Consolidation.h"
#include "finance/Reports.h"
#include "storage/Error.h"
#include "support/LogCapture.h"

using namespace zelvo;

namespace {

class Reports : public test::FinanceFixture {
protected:
    // Adds a transaction through create_transaction; it is uncategorised when category is null and
    // belongs to the fixture's company unless another company is given.
    void log(const QString& account, const char* type, double amount, const char* date, const char* category = nullptr,
             const QString& company = {})
    {
        TransactionRecord input = transaction(account, type, amount, date);
        input.categoryId = category ? QString::fromLatin1(category) : QString();
        if (!company.isEmpty())
            input.companyId = company;
        create_transaction(c, input);
    }
};

Company company(const char* name, const char* currency)
{
    Company record;
    record.id = QString::fromLatin1(name);
    record.name = QString::fromLatin1(name);
    record.reportingCurrency = QString::fromLatin1(currency);
    return record;
}

AccountRow account(const char* name, const char* type, const char* currency, double balance, bool archived = false)
{
    AccountRow row;
    row.id = QString::fromLatin1(name);
    row.name = QString::fromLatin1(name);
    row.type = QString::fromLatin1(type);
    row.currency = QString::fromLatin1(currency);
    row.balance = balance;
    // The archived flag is stored as the integer 1 or 0 that AccountRow holds.
    row.isArchived = archived ? 1 : 0;
    return row;
}

QList<NetWorthPoint> series(std::initializer_list<std::pair<const char*, double>> points)
{
    QList<NetWorthPoint> list;
    for (const auto& [date, value] : points)
        list.append({QString::fromLatin1(date), value});
    return list;
}

} // namespace

TEST_F(Reports, TotalsAndCategoryTotalsOfAPeriod)
{
    const QString checking = addAccount("Checking");
    const QString euro = addAccount("Euro", "EUR");
    log(checking, "expense", 100, "2025-05-01", "cat-software");
    log(euro, "expense", 50, "2025-05-31", "cat-software"); // summed as stored, whatever the currency
    log(checking, "expense", 200, "2025-05-10", "cat-travel");
    log(checking, "expense", 30, "2025-05-11"); // uncategorised: in the totals only
    log(checking, "income", 1000, "2025-05-12", "cat-product-sales");
    log(checking, "income", 5, "2025-05-12");
    log(checking, "expense", 999, "2025-06-01", "cat-travel"); // outside the period
    addTransfer(checking, euro, 400, "2025-05-05");            // transfers never count
    const QString other = addCompany("Other", "USD");
    log(addAccount("Theirs", "USD", 0, "checking", other), "expense", 77, "2025-05-05", "cat-travel", other);

    // Expenses are 100 + 50 + 200 + 30 = 380, and income is 1000 + 5 = 1005. The June expense, the
    // transfer and the other company's 77 are all excluded.
    const TypeTotals totals = type_totals(c, companyId, QStringLiteral("2025-05-01"), QStringLiteral("2025-05-31"));
    EXPECT_DOUBLE_EQ(totals.income, 1005);
    EXPECT_DOUBLE_EQ(totals.expense, 380);

    const QList<CategoryTotal> expenses =
        category_totals(c, companyId, QStringLiteral("2025-05-01"), QStringLiteral("2025-05-31"));
    // Only categorised expenses get a line, largest first: travel 200, then software 100 + 50 =
    // 150. The uncategorised 30 has no line.
    ASSERT_EQ(expenses.size(), 2);
    EXPECT_EQ(expenses[0].categoryId, QStringLiteral("cat-travel"));
    EXPECT_DOUBLE_EQ(expenses[0].total, 200);
    EXPECT_EQ(expenses[1].categoryName, QStringLiteral("Software & Subscriptions"));
    EXPECT_EQ(expenses[1].categoryColor, QStringLiteral("#2563eb"));
    EXPECT_DOUBLE_EQ(expenses[1].total, 150);
    const QList<CategoryTotal> income = category_totals(c, companyId, QStringLiteral("2025-05-01"),
                                                        QStringLiteral("2025-05-31"), QStringLiteral("income"));
    ASSERT_EQ(income.size(), 1);
    EXPECT_EQ(income[0].total, 1000);

    // The income statement's lines may add up to less than its totals.
    const IncomeStatement statement = incomeStatement(income, expenses, totals);
    ASSERT_EQ(statement.expenseLines.size(), 2);
    EXPECT_EQ(statement.expenseLines[0].name, QStringLiteral("Travel"));
    EXPECT_EQ(statement.incomeLines[0].amount, 1000);
    EXPECT_DOUBLE_EQ(statement.totalExpenses, 380);
    // Net income comes from the totals, 1005 - 380 = 625, not from the lines, which leave out the
    // uncategorised amounts.
    EXPECT_DOUBLE_EQ(statement.netIncome, 625);

    // A period that starts after it ends has nothing in it.
    const TypeTotals reversed = type_totals(c, companyId, QStringLiteral("2025-05-31"), QStringLiteral("2025-05-01"));
    EXPECT_EQ(reversed.income, 0);
    EXPECT_EQ(reversed.expense, 0);
    EXPECT_TRUE(category_totals(c, companyId, QStringLiteral("2025-05-31"), QStringLiteral("2025-05-01")).isEmpty());
}

TEST(BalanceSheet, AssetsAndLiabilitiesByTypeConvertedWithTheirSigns)
{
    // The archived account is left out of both the sheet and the net worth, despite its large
    // balance.
    const QList<AccountRow> accounts{
        account("Checking", "checking", "USD", 1000),   account("Card", "credit_card", "USD", -500),
        account("Euro savings", "savings", "EUR", 200), account("Loan", "loan", "GBP", -100),
        account("Old", "cash", "USD", 9999, true),
    };
    const BalanceSheet sheet =
        balanceSheet(accounts, QStringLiteral("USD"), {{QStringLiteral("EUR"), 1.1}, {QStringLiteral("GBP"), 1.25}});
    ASSERT_EQ(sheet.assets.size(), 2);
    // Labels are the account name followed by a readable form of its type in parentheses.
    EXPECT_EQ(sheet.assets[0].label, QStringLiteral("Checking (Checking)"));
    EXPECT_EQ(sheet.assets[1].label, QStringLiteral("Euro savings (Savings)"));
    EXPECT_DOUBLE_EQ(sheet.assets[1].amount, 220);
    EXPECT_DOUBLE_EQ(sheet.totalAssets, 1220);
    ASSERT_EQ(sheet.liabilities.size(), 2);
    EXPECT_EQ(sheet.liabilities[0].label, QStringLiteral("Card (Credit card)"));
    EXPECT_DOUBLE_EQ(sheet.liabilities[0].amount, -500);
    // Liabilities keep their negative signs: -500 + -125 = -625, and assets are 1000 + 220 = 1220.
    EXPECT_DOUBLE_EQ(sheet.totalLiabilities, -625);
    EXPECT_DOUBLE_EQ(sheet.netWorth, 1220 + 625);
    // The chart's net worth adds all balances instead.
    EXPECT_DOUBLE_EQ(current_net_worth(accounts, QStringLiteral("USD"),
                                       {{QStringLiteral("EUR"), 1.1}, {QStringLiteral("GBP"), 1.25}}),
                     1220 - 625);
}

TEST(SpendingSlices, EmptyColoursTakeTheChartColourOfTheirPosition)
{
    // The first slice keeps its own colour; the empty ones take a chart colour chosen by their
    // position in the list.
    const QList<CategoryTotal> totals{{"a", "Ads", "#dc2626", 300}, {"b", "Books", "", 200}, {"c", "Cloud", "", 100}};
    const QList<SpendingSlice> slices = spendingSlices(totals);
    ASSERT_EQ(slices.size(), 3);
    EXPECT_EQ(slices[0].color, QStringLiteral("#dc2626"));
    EXPECT_EQ(slices[1].color, QStringLiteral("#22c55e"));
    EXPECT_EQ(slices[2].color, QStringLiteral("#f59e0b"));
    EXPECT_EQ(slices[1].name, QStringLiteral("Books"));
    EXPECT_EQ(slices[1].value, 200);
    QList<CategoryTotal> many;
    for (int i = 0; i < 10; ++i)
        many.append({QString::number(i), QString::number(i), QString(), 1});
    // Position 9 wraps round to the same colour as position 1.
    EXPECT_EQ(spendingSlices(many)[9].color, QStringLiteral("#22c55e"));

    // A single point is not history: at least two dates are needed before the chart has something
    // to draw.
    EXPECT_FALSE(hasNetWorthHistory(series({{"2025-05-31", 1}})));
    EXPECT_TRUE(hasNetWorthHistory(series({{"2025-04-30", 1}, {"2025-05-31", 1}})));
    EXPECT_EQ(netWorthAxisDateFormat(NetWorthRange::OneMonth), QStringLiteral("MMM d"));
    EXPECT_EQ(netWorthAxisDateFormat(NetWorthRange::OneYear), QStringLiteral("MMM"));
    EXPECT_EQ(netWorthAxisDateFormat(NetWorthRange::FiveYears), QStringLiteral("MMM yyyy"));
}

TEST(Consolidation, CurrencyIsThePickElseTheFirstCompanysElseUsd)
{
    const QList<Company> companies{company("Acme", "EUR"), company("Beta", "GBP")};
    EXPECT_EQ(consolidatedCurrency(QStringLiteral("JPY"), companies), QStringLiteral("JPY"));
    EXPECT_EQ(consolidatedCurrency(QString(), companies), QStringLiteral("EUR"));
    EXPECT_EQ(consolidatedCurrency(QString(), {}), QStringLiteral("USD"));
}

TEST(Consolidation, MixedCurrenciesAddUpInTheConsolidatedCurrency)
{
    CompanyFinances acme{company("Acme", "USD"),
                         QList<AccountRow>{account("A1", "checking", "USD", 100), account("A2", "savings", "GBP", 100)},
                         TypeTotals{1000, 400}, series({{"2025-04-30", 10}, {"2025-05-31", 20}})};
    CompanyFinances beta{company("Beta", "EUR"), QList<AccountRow>{account("B1", "checking", "EUR", 50)},
                         TypeTotals{100, 10}, series({{"2025-04-30", 1}, {"2025-05-31", 2}})};
    const RateMap rates{{QStringLiteral("GBP"), 1.25}, {QStringLiteral("EUR"), 2.0}};

    // Currencies in first-seen order across companies and their accounts, without repeats: Acme's
    // USD, A2's GBP, then Beta's EUR.
    EXPECT_EQ(consolidationRateSources({acme, beta}), (QStringList{"USD", "GBP", "EUR"}));
    const Consolidation all = consolidate({acme, beta}, QStringLiteral("USD"), rates);
    // Each balance is converted to USD: 100 + 100 × 1.25 + 50 × 2 = 325. Beta's income of 100 and
    // expense of 10 become 200 and 20.
    EXPECT_DOUBLE_EQ(all.totalNetWorth, 100 + 125 + 100);
    EXPECT_DOUBLE_EQ(all.income, 1000 + 200);
    EXPECT_DOUBLE_EQ(all.expense, 400 + 20);
    ASSERT_TRUE(all.series);
    ASSERT_EQ(all.series->size(), 2);
    EXPECT_EQ(all.series->at(1).date, QStringLiteral("2025-05-31"));
    EXPECT_DOUBLE_EQ(all.series->at(1).netWorth, 22);
    ASSERT_EQ(all.companies.size(), 2);
    // The per-company entry keeps its month totals in its own currency, while its net worth is
    // converted: 50 × 2 = 100.
    EXPECT_EQ(all.companies[1].monthTotals->income, 100); // its own currency, unconverted
    EXPECT_DOUBLE_EQ(all.companies[1].netWorth, 100);

    // With one company the consolidated series is its own.
    const Consolidation single = consolidate({acme}, QStringLiteral("USD"), rates);
    ASSERT_TRUE(single.series);
    EXPECT_EQ(single.series->size(), 2);
    EXPECT_EQ(single.series->at(0).netWorth, 10);
    EXPECT_EQ(single.series->at(1).netWorth, 20);

    // Until every part has arrived: net worth 0, no series, companies without totals skipped.
    CompanyFinances waiting = beta;
    waiting.accounts.reset();
    waiting.monthTotals.reset();
    waiting.series.reset();
    // With any company's accounts missing there are no rate sources at all, rather than a partial
    // list.
    EXPECT_FALSE(consolidationRateSources({acme, waiting}));
    const Consolidation partial = consolidate({acme, waiting}, QStringLiteral("USD"), rates);
    EXPECT_EQ(partial.totalNetWorth, 0);
    EXPECT_FALSE(partial.series);
    // The income still includes every company whose totals have arrived: Acme's 1000 alone.
    EXPECT_DOUBLE_EQ(partial.income, 1000);
    EXPECT_FALSE(partial.companies[1].monthTotals);
}

TEST_F(Reports, ConsolidatedFinancesReadEverythingAtOnce)
{
    const QString euroCompany = addCompany("Beta", "EUR");
    const QString checking = addAccount("Checking", "USD", 100);
    addAccount("Euros", "EUR", 10, "checking", euroCompany);
    log(checking, "income", 40, "2025-05-02");

    // Answers only USD to EUR and fails every other pair, so a request for any other foreign pair
    // would show up as a failed rate.
    const RateFetcher fetch = [](const QString& base, const QString& target) -> double {
        if (base == u"USD" && target == u"EUR")
            return 0.5;
        throw CommandError(QStringLiteral("request failed: offline"));
    };
    // Acme's checking is 100 plus the income of 40, which makes 140 USD. Beta's 10 EUR needs no
    // conversion into EUR, so one rate is enough for the set to be ready.
    const ConsolidatedReport report = consolidated_finances(c, QStringLiteral("EUR"), NetWorthRange::SixMonths, fetch);
    EXPECT_TRUE(report.rateSet.ready);
    const Consolidation& result = report.consolidation;
    EXPECT_EQ(result.currency, QStringLiteral("EUR"));
    EXPECT_DOUBLE_EQ(result.totalNetWorth, 140 * 0.5 + 10);
    EXPECT_DOUBLE_EQ(result.income, 40 * 0.5);
    ASSERT_TRUE(result.series);
    // The six-month range gives six points, and the last one equals the current net worth: 140 ×
    // 0.5 + 10 = 80.
    EXPECT_EQ(result.series->size(), 6);
    EXPECT_DOUBLE_EQ(result.series->last().netWorth, 140 * 0.5 + 10);
    EXPECT_EQ(result.companies[0].company.name, QStringLiteral("Acme"));
}

// Without a fetcher the stored rates alone count; a pair without one is missing, which is normal before the service
// has been asked, so the read logs nothing.
TEST_F(Reports, ConsolidatedFinancesFromStoredRatesLogNothing)
{
    const QString euroCompany = addCompany("Beta", "EUR");
    addAccount("Checking", "USD", 100);
    addAccount("Euros", "EUR", 10, "checking", euroCompany);
    addAccount("Pounds", "GBP", 20, "checking", euroCompany);
    // The stored rate converts USD into EUR; GBP has no stored rate.
    store_rate(c, QStringLiteral("USD"), QStringLiteral("EUR"), 0.5);

    test::LogCapture log;
    const ConsolidatedReport report =
        consolidated_finances(c, QStringLiteral("EUR"), NetWorthRange::SixMonths, RateFetcher());
    EXPECT_FALSE(report.rateSet.ready);
    EXPECT_EQ(report.rateSet.missing, QStringList{QStringLiteral("GBP")});
    EXPECT_DOUBLE_EQ(report.rateSet.rates.value(QStringLiteral("USD")), 0.5);
    EXPECT_DOUBLE_EQ(report.rateSet.rates.value(QStringLiteral("EUR")), 1);
    // GBP is listed as missing, and the 20 pounds enter the total unconverted: 100 × 0.5 + 10 + 20
    // = 80.
    EXPECT_DOUBLE_EQ(report.consolidation.totalNetWorth, 100 * 0.5 + 10 + 20);
    // The capture records messages by category, so this checks that the rates category logged
    // nothing during the read.
    EXPECT_EQ(log.messages("zelvo.rates"), QStringList());
}
