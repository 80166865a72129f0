#pragma once

#include "finance/Transactions.h"
#include "storage/Connection.h"
#include "storage/Record.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace zelvo {

// A company's monthly spending limit for one expense category (at most one per company and category).
struct Budget {
    static constexpr const char* table = "budgets";

    QString id;
    QString companyId;
    QString categoryId;
    double monthlyAmount = 0;
    QString createdAt;

    static constexpr auto columns()
    {
        return std::tuple{column("id", &Budget::id), column("company_id", &Budget::companyId),
                          column("category_id", &Budget::categoryId), column("monthly_amount", &Budget::monthlyAmount),
                          column("created_at", &Budget::createdAt)};
    }
};

// A budget with its category's name and colour and what was spent in the window: the sum of the amounts of the
// company's expenses in the category dated from start to end inclusive, as stored whatever their currency.
struct BudgetRow : Budget {
    QString categoryName;
    QString categoryColor;
    double spent = 0;

    static constexpr auto columns()
    {
        return std::tuple_cat(Budget::columns(), std::tuple{column("category_name", &BudgetRow::categoryName),
                                                            column("category_color", &BudgetRow::categoryColor),
                                                            column("spent", &BudgetRow::spent)});
    }
};

// The company's budgets by category name, with spending between two yyyy-MM-dd dates.
QList<BudgetRow> list_budgets(Connection& connection, const QString& companyId, const QString& start,
                              const QString& end);
// Sets the limit of the company's budget for the category, creating the budget on first use; look-up and write
// are one unit. Returns the input with the budget's id and now as created_at. Refuses (ArgumentError) a negative
// limit and one beyond the amount limits (AmountLimits.h).
Budget upsert_budget(Connection& connection, const QString& companyId, const QString& categoryId, double monthlyAmount);

// The current month: its first and last local calendar days and its label ("January 2025").
struct MonthWindow {
    QString start;
    QString end;
    QString label;

    static constexpr auto columns()
    {
        return std::tuple{column("start", &MonthWindow::start), column("end", &MonthWindow::end),
                          column("label", &MonthWindow::label)};
    }
};
MonthWindow month_window(QDate today);
// The month of today's date from the installed clock.
MonthWindow month_window();

// The filled share of a budget's bar: spent / limit × 100, at most 100; 0 for a limit of 0 or less.
double budgetPercentage(double spent, double monthlyAmount);
// Spent strictly more than the limit (a budget spent exactly to its limit is full, not over).
bool isOverBudget(double spent, double monthlyAmount);

// A budget row's limit field on losing focus: the value to save, or none when the text is empty, not a number,
// 0, the stored limit, or a limit upsert_budget refuses (negative or beyond the amount limits).
std::optional<double> budgetLimitToSave(const QString& typedText, double storedLimit);
// The add row: enabled once a category is chosen and the amount text is not empty; it saves any number typed from 0
// up to the amount limit, and nothing for text that is not a number or a number upsert_budget would refuse.
bool canAddBudget(const QString& categoryId, const QString& amountText);
std::optional<double> budgetAmountToAdd(const QString& amountText);
// Why a typed number cannot be a limit, for the screen to show ("Monthly amount must be a number of at least 0",
// "... must be at most 10,000,000,000,000"); empty for a usable limit and for text that is no number at all.
QString budgetAmountProblem(const QString& amountText);
// The expense categories without a budget yet, in the order of the list; the add row is shown while any remain.
QList<TransactionCategory> unbudgetedExpenseCategories(const QList<TransactionCategory>& categories,
                                                       const QList<BudgetRow>& budgets);

} // namespace zelvo
