#pragma once

#include "finance/Accounts.h"
#include "finance/Budgets.h"
#include "finance/Rates.h"
#include "finance/Reports.h"
#include "finance/Transactions.h"
#include "records/Companies.h"
#include "ui/context/Reads.h"
#include "ui/finances/NetWorthCard.h"

#include <QWidget>

#include <optional>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace zelvo {

class AppContext;
class NetWorthChart;
class ReadFailureView;
class Router;

// The finances overview ("Dashboard" tab): net worth and this month's income and expenses, the net-worth chart
// with its range buttons, the progress of the first five budgets and the six most recent transactions with "Add".
// Everything follows the reads, so a write anywhere shows here at once.
class OverviewTab : public QWidget {
    Q_OBJECT

public:
    OverviewTab(AppContext& context, Router& router, const Company& company, QWidget* parent = nullptr);
    ~OverviewTab() override;

    QLabel* netWorthValue() const { return m_netWorth; }
    QLabel* incomeValue() const { return m_income; }
    QLabel* expenseValue() const { return m_expense; }
    NetWorthChart* chart() const { return m_chart; }
    QPushButton* rangeButton(const QString& key) const { return m_netWorthCard->rangeButton(key); }
    NetWorthRange range() const { return m_range; }
    QWidget* budgetList() const { return m_budgets; }
    QWidget* recentList() const { return m_recent; }
    QPushButton* addButton() const { return m_add; }
    // The rate set the net worth is converted with, once it has arrived.
    const std::optional<RateSet>& rateSet() const { return m_rates; }

    void chooseRange(NetWorthRange range);

private:
    void build();
    void loadRates();
    void applyRates(RateSet set);
    void readSeries();
    void showNetWorth();
    void showTotals();
    void showSeries();
    void showBudgets();
    void showRecent();

    AppContext& m_context;
    Router& m_router;
    Company m_company;
    MonthWindow m_month;
    NetWorthRange m_range = defaultNetWorthRange;
    std::optional<RateSet> m_rates;
    QStringList m_rateSources;

    ReadFailureView* m_failure = nullptr;
    QLabel* m_netWorth = nullptr;
    QLabel* m_income = nullptr;
    QLabel* m_expense = nullptr;
    QLabel* m_missingRates = nullptr;
    NetWorthCard* m_netWorthCard = nullptr;
    NetWorthChart* m_chart = nullptr;
    QWidget* m_budgets = nullptr;
    QVBoxLayout* m_budgetRows = nullptr;
    QWidget* m_recent = nullptr;
    QVBoxLayout* m_recentRows = nullptr;
    QPushButton* m_add = nullptr;

    Query<QList<AccountRow>> m_accounts;
    Query<TypeTotals> m_totals;
    Query<QList<BudgetRow>> m_budgetRead;
    Query<QList<TransactionRow>> m_transactions;
    Query<QList<NetWorthPoint>> m_series;
};

} // namespace zelvo
