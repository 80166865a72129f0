/*
 * Reads and writes a company's category budgets and holds the rules the budget screen applies to
 * typed limits. list_budgets sums each budget's expenses in SQL over the window that month_window
 * supplies, and upsert_budget writes a limit in one statement. The typed-text helpers all go
 * through readNumber and readLimit, so a field accepts just the numbers that upsert_budget's own
 * check lets through.
 */
#include "Budgets.h"

#include "storage/Clock.h"
#include "storage/RecordValues.h"
#include "values/AmountLimits.h"

#include <algorithm>
#include <cmath>

namespace zelvo {

namespace {

std::optional<double> readNumber(const QString& text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// A number typed as a limit that upsert_budget would accept; none for anything else.
std::optional<double> readLimit(const QString& text)
{
    const std::optional<double> value = readNumber(text);
    if (!value || !nonNegativeAmountProblem(*value).isEmpty())
        return std::nullopt;
    return value;
}

QString englishMonthName(int month)
{
    static const char* const names[] = {"January", "February", "March",     "April",   "May",      "June",
                                        "July",    "August",   "September", "October", "November", "December"};
    return QString::fromLatin1(names[month - 1]);
}

} // namespace

QList<BudgetRow> list_budgets(Connection& connection, const QString& companyId, const QString& start,
                              const QString& end)
{
    // Placeholders bind in text order, so start and end come before the company id. SQLite's
    // total() yields 0.0 when no expense matches, so a budget with no spending lists with spent 0.
    return connection.selectAs<BudgetRow>(R"sql(
        SELECT b.*,
               c.name AS category_name,
               c.color AS category_color,
               (SELECT total(t.amount) FROM transactions t
                WHERE t.category_id = b.category_id AND t.company_id = b.company_id
                  AND t.type = 'expense' AND t.date >= ? AND t.date <= ?) AS spent
        FROM budgets b
        JOIN transaction_categories c ON c.id = b.category_id
        WHERE b.company_id = ?
        ORDER BY c.name)sql",
                                          {start, end, companyId});
}

Budget upsert_budget(Connection& connection, const QString& companyId, const QString& categoryId, double monthlyAmount)
{
    checkNonNegativeAmount(monthlyAmount, u"monthly_amount");
    Budget budget;
    budget.companyId = companyId;
    budget.categoryId = categoryId;
    budget.monthlyAmount = monthlyAmount;
    // On a conflict created_at stays as stored and RETURNING gives the existing row's id; the
    // returned createdAt is this call's timestamp either way.
    budget.createdAt = nowTimestamp();

    // One statement: the unique (company, category) pair decides between insert and update.
    budget.id =
        connection
            .selectValue<QString>(
                "INSERT INTO budgets (id, company_id, category_id, monthly_amount, created_at) VALUES (?, ?, ?, ?, ?) "
                "ON CONFLICT (company_id, category_id) DO UPDATE SET monthly_amount = excluded.monthly_amount "
                "RETURNING id",
                {newRecordId(), companyId, categoryId, monthlyAmount, budget.createdAt})
            .value_or(QString());
    return budget;
}

MonthWindow month_window(QDate today)
{
    const QDate first(today.year(), today.month(), 1);
    // The year is padded to four digits, so year 987 is labelled 0987.
    return {dateText(first), dateText(QDate(today.year(), today.month(), today.daysInMonth())),
            englishMonthName(today.month()) + u' ' + QStringLiteral("%1").arg(today.year(), 4, 10, QLatin1Char('0'))};
}

MonthWindow month_window() { return month_window(Clock::current().today()); }

double budgetPercentage(double spent, double monthlyAmount)
{
    // The negated test also sends a NaN limit to 0. Spent 30 of 120 gives 25, and 150 of 100 is
    // capped at 100.
    if (!(monthlyAmount > 0))
        return 0;
    return std::min(100.0, spent / monthlyAmount * 100.0);
}

bool isOverBudget(double spent, double monthlyAmount) { return spent > monthlyAmount; }

std::optional<double> budgetLimitToSave(const QString& typedText, double storedLimit)
{
    const std::optional<double> value = readLimit(typedText);
    // 0 is refused here though upsert_budget would store it. With 250 stored, typing 250.0 also
    // yields none.
    if (!value || *value == 0 || *value == storedLimit)
        return std::nullopt;
    return value;
}

bool canAddBudget(const QString& categoryId, const QString& amountText)
{
    // Only checks that something is typed; budgetAmountToAdd decides whether it is a usable
    // number.
    return !categoryId.isEmpty() && !amountText.isEmpty();
}

std::optional<double> budgetAmountToAdd(const QString& amountText) { return readLimit(amountText); }

QString budgetAmountProblem(const QString& amountText)
{
    const std::optional<double> value = readNumber(amountText);
    // Unreadable text gives no problem, so only numbers out of range are reported.
    return value ? nonNegativeAmountProblem(*value, u"Monthly amount") : QString();
}

QList<TransactionCategory> unbudgetedExpenseCategories(const QList<TransactionCategory>& categories,
                                                       const QList<BudgetRow>& budgets)
{
    QList<TransactionCategory> result;
    for (const TransactionCategory& category : categories) {
        // Each category scans the whole budget list.
        const bool budgeted = std::any_of(budgets.begin(), budgets.end(),
                                          [&](const BudgetRow& budget) { return budget.categoryId == category.id; });
        if (category.kind == u"expense" && !budgeted)
            result.append(category);
    }
    return result;
}

} // namespace zelvo
