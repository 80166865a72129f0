/*
 * Computes one company's report figures: SQL totals per type and per category over a date range,
 * then plain assembly of the income statement, balance sheet, spending ring and net-worth axis
 * format. incomeStatement takes category_totals rows for income and expense together with
 * type_totals for the same period. Its totals come from type_totals, so uncategorised transactions
 * count in the totals but have no line of their own. The query amounts are summed as stored, and
 * only balanceSheet converts, through convertAmount.
 */
#include "Reports.h"

#include <QCoreApplication>

namespace zelvo {

TypeTotals type_totals(Connection& connection, const QString& companyId, const QString& start, const QString& end)
{
    // Naming the two types that count lets the read go straight to them in idx_transactions_company_type.
    return connection
        .selectOne<TypeTotals>(R"sql(
            SELECT total(CASE WHEN type = 'income' THEN amount END) AS income,
                   total(CASE WHEN type = 'expense' THEN amount END) AS expense
            FROM transactions
            WHERE company_id = ? AND type IN ('income', 'expense') AND date >= ? AND date <= ?)sql",
                               {companyId, start, end})
        .value_or(TypeTotals{});
}

QList<CategoryTotal> category_totals(Connection& connection, const QString& companyId, const QString& start,
                                     const QString& end, const QString& type)
{
    return connection.selectAs<CategoryTotal>(R"sql(
        SELECT c.id AS category_id, c.name AS category_name, c.color AS category_color, total(t.amount) AS total
        FROM transactions t
        JOIN transaction_categories c ON c.id = t.category_id
        WHERE t.company_id = ? AND t.type = ? AND t.date >= ? AND t.date <= ?
        GROUP BY c.id
        ORDER BY total DESC)sql",
                                              {companyId, type, start, end});
}

IncomeStatement incomeStatement(const QList<CategoryTotal>& incomeTotals, const QList<CategoryTotal>& expenseTotals,
                                const TypeTotals& totals)
{
    IncomeStatement statement;
    for (const CategoryTotal& row : incomeTotals)
        statement.incomeLines.append({row.categoryName, row.total});
    for (const CategoryTotal& row : expenseTotals)
        statement.expenseLines.append({row.categoryName, row.total});
    statement.totalIncome = totals.income;
    statement.totalExpenses = totals.expense;
    // Net income is taken from the type totals, not from the lines, so uncategorised amounts
    // count. For example, income 500 (of which 200 is categorised) minus expense 300 gives 200.
    statement.netIncome = totals.income - totals.expense;
    return statement;
}

namespace {

// "Card (Credit card)": the account's name and its type, in the user's language when the program runs with a
// translation.
QString balanceSheetLabel(const Account& account)
{
    // The type label is turned into bytes and used as a translation source in accountTypeContext;
    // with no translation installed, translate returns the label itself.
    const QByteArray type = accountTypeLabel(account.type).toUtf8();
    return QCoreApplication::translate("Reports", "%1 (%2)")
        .arg(account.name, QCoreApplication::translate(accountTypeContext, type.constData()));
}

} // namespace

BalanceSheet balanceSheet(const QList<AccountRow>& accounts, const QString& reportingCurrency, const RateMap& rates)
{
    BalanceSheet sheet;
    for (const AccountRow& account : accounts) {
        // Archived accounts are skipped entirely, both as lines and in the totals.
        if (account.isArchived)
            continue;
        const BalanceSheetLine line{account.id, balanceSheetLabel(account),
                                    convertAmount(account.balance, account.currency, reportingCurrency, rates)};
        // Each balance is added to its side with its own sign, and the liability total is then
        // subtracted as a whole: assets of 1000 and a liability of 300 give a net worth of 700.
        if (isLiabilityType(account.type)) {
            sheet.liabilities.append(line);
            sheet.totalLiabilities += line.amount;
        } else {
            sheet.assets.append(line);
            sheet.totalAssets += line.amount;
        }
    }
    sheet.netWorth = sheet.totalAssets - sheet.totalLiabilities;
    return sheet;
}

const QStringList& chartFallbackColors()
{
    // The list is built once, on the first call, and the same list is returned to every caller.
    static const QStringList colors{
        QStringLiteral("#6366f1"), QStringLiteral("#22c55e"), QStringLiteral("#f59e0b"), QStringLiteral("#ef4444"),
        QStringLiteral("#06b6d4"), QStringLiteral("#a855f7"), QStringLiteral("#ec4899"), QStringLiteral("#84cc16"),
    };
    return colors;
}

QList<SpendingSlice> spendingSlices(const QList<CategoryTotal>& expenseTotals)
{
    QList<SpendingSlice> slices;
    for (qsizetype i = 0; i < expenseTotals.size(); ++i) {
        const CategoryTotal& row = expenseTotals[i];
        // The fallback index is the row's position, not a count of rows without a colour: with
        // eight colours, the row at i = 9 takes colors[1] when it has no colour of its own.
        const QString color = row.categoryColor.isEmpty() ? chartFallbackColors().at(i % chartFallbackColors().size())
                                                          : row.categoryColor;
        slices.append({row.categoryName, row.total, color});
    }
    return slices;
}

// An empty series and a single-point series both give false.
bool hasNetWorthHistory(const QList<NetWorthPoint>& series) { return series.size() >= 2; }

QString netWorthAxisDateFormat(NetWorthRange range)
{
    switch (range) {
    case NetWorthRange::OneMonth:
        return QStringLiteral("MMM d");
    case NetWorthRange::SixMonths:
    case NetWorthRange::OneYear:
        return QStringLiteral("MMM");
    case NetWorthRange::TwoYears:
    case NetWorthRange::FiveYears:
        // Over more than a year a month name alone repeats ("Jan" five times): the year tells them apart.
        return QStringLiteral("MMM yyyy");
    }
    // This is reached only for a value outside the listed cases, and it falls back to the month
    // name alone.
    return QStringLiteral("MMM");
}

} // namespace zelvo
