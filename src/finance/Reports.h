#pragma once

#include "finance/Accounts.h"
#include "storage/Connection.h"
#include "storage/Record.h"
#include "values/Currencies.h"

#include <QList>
#include <QString>

namespace zelvo {

// Income and expense of one company in a period, summed as stored whatever the accounts' currencies; transfers
// never count.
struct TypeTotals {
    double income = 0;
    double expense = 0;

    static constexpr auto columns()
    {
        return std::tuple{column("income", &TypeTotals::income), column("expense", &TypeTotals::expense)};
    }
};
// Transactions dated from start to end inclusive (yyyy-MM-dd).
TypeTotals type_totals(Connection& connection, const QString& companyId, const QString& start, const QString& end);

struct CategoryTotal {
    QString categoryId;
    QString categoryName;
    QString categoryColor;
    double total = 0;

    static constexpr auto columns()
    {
        return std::tuple{
            column("category_id", &CategoryTotal::categoryId), column("category_name", &CategoryTotal::categoryName),
            column("category_color", &CategoryTotal::categoryColor), column("total", &CategoryTotal::total)};
    }
};
// One row per category with transactions of the type in the period, largest total first. Transactions without a
// category have no row (they still count in type_totals).
QList<CategoryTotal> category_totals(Connection& connection, const QString& companyId, const QString& start,
                                     const QString& end, const QString& type = QStringLiteral("expense"));

// The income statement of a period, in the reporting currency, nothing converted.
struct StatementLine {
    QString name;
    double amount = 0;

    static constexpr auto columns()
    {
        return std::tuple{column("name", &StatementLine::name), column("amount", &StatementLine::amount)};
    }
};
struct IncomeStatement {
    QList<StatementLine> incomeLines;  // one per income category total
    double totalIncome = 0;            // type_totals income: uncategorised income counts here only
    QList<StatementLine> expenseLines; // one per expense category total
    double totalExpenses = 0;
    double netIncome = 0; // income minus expenses
};
IncomeStatement incomeStatement(const QList<CategoryTotal>& incomeTotals, const QList<CategoryTotal>& expenseTotals,
                                const TypeTotals& totals);

// The balance sheet as of now, from the non-archived accounts in list order, converted into the reporting
// currency. Its net worth (assets minus liabilities) differs from the chart's, which adds all balances.
struct BalanceSheetLine {
    QString accountId;
    QString label;     // "Card (Credit card)": the name and the type label
    double amount = 0; // the converted balance, with its own sign

    static constexpr auto columns()
    {
        return std::tuple{column("account_id", &BalanceSheetLine::accountId), column("label", &BalanceSheetLine::label),
                          column("amount", &BalanceSheetLine::amount)};
    }
};
struct BalanceSheet {
    QList<BalanceSheetLine> assets;
    double totalAssets = 0;
    QList<BalanceSheetLine> liabilities;
    double totalLiabilities = 0;
    double netWorth = 0;
};
BalanceSheet balanceSheet(const QList<AccountRow>& accounts, const QString& reportingCurrency, const RateMap& rates);

// The spending-by-category ring: one slice per expense category total. A category with an empty colour takes the
// chart colour at its position modulo 8.
struct SpendingSlice {
    QString name;
    double value = 0;
    QString color;

    static constexpr auto columns()
    {
        return std::tuple{column("name", &SpendingSlice::name), column("value", &SpendingSlice::value),
                          column("color", &SpendingSlice::color)};
    }
};
const QStringList& chartFallbackColors();
QList<SpendingSlice> spendingSlices(const QList<CategoryTotal>& expenseTotals);

// The net-worth chart is drawn only from two points on; before that it says "Not enough history yet.".
bool hasNetWorthHistory(const QList<NetWorthPoint>& series);
// The date pattern of the horizontal axis: "MMM d" for the 1m range, "MMM" for 6m and 1y, "MMM yyyy" beyond a year.
QString netWorthAxisDateFormat(NetWorthRange range);

} // namespace zelvo
