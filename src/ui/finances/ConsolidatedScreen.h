#pragma once

#include "finance/Accounts.h"
#include "finance/Consolidation.h"
#include "records/Companies.h"
#include "ui/context/Reads.h"
#include "ui/finances/NetWorthCard.h"

#include <QList>
#include <QPair>
#include <QSet>
#include <QString>
#include <QWidget>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace zelvo {

class AppContext;
class CurrencySelect;
class NetWorthChart;
class ReadFailureView;
class Router;

// /finances: every company's finances added up in one currency: the three summary cards, the net worth over time
// and one row per company leading into its finances. Figures come first from the stored exchange rates; fresh ones
// are fetched beside them, off the window's thread, and the figures are read again when they have arrived. A
// figure that counted a currency without any rate says so under the cards.
class ConsolidatedScreen : public QWidget {
    Q_OBJECT

public:
    ConsolidatedScreen(AppContext& context, Router& router, QWidget* parent = nullptr);
    ~ConsolidatedScreen() override;

    QLabel* netWorthValue() const { return m_netWorth; }
    QLabel* incomeValue() const { return m_income; }
    QLabel* expenseValue() const { return m_expense; }
    QLabel* missingRatesLine() const { return m_missingRates; }
    CurrencySelect* currencySelect() const { return m_currency; }
    NetWorthChart* chart() const { return m_chart; }
    QPushButton* rangeButton(const QString& key) const { return m_netWorthCard->rangeButton(key); }
    // The row leading into a company's finances; null when the company has none.
    QPushButton* companyRow(const QString& companyId) const;

private:
    void build();
    void chooseRange(NetWorthRange range);
    void chooseCurrency(const QString& code);
    void readFigures();
    void showCompanies();
    void showFigures();
    void refreshWhenCompaniesDiffer();
    void fetchFreshRates(const ConsolidatedReport& report);
    QPushButton* makeCompanyRow(const CompanyConsolidation& entry, const QString& currency);
    void alignRowColumns();

    AppContext& m_context;
    Router& m_router;
    QString m_picked; // empty until the user picks: the first company's reporting currency, else USD
    NetWorthRange m_range = defaultNetWorthRange;
    QSet<QString> m_fetchedFor; // currencies whose fresh rates were asked for during this visit
    QSet<QString> m_fetching;

    Query<QList<Company>> m_companies;
    Query<ConsolidatedReport> m_report;

    ReadFailureView* m_failure = nullptr;
    QWidget* m_body = nullptr;
    QLabel* m_subtitle = nullptr;
    QLabel* m_empty = nullptr;
    CurrencySelect* m_currency = nullptr;
    QLabel* m_netWorth = nullptr;
    QLabel* m_income = nullptr;
    QLabel* m_expense = nullptr;
    QLabel* m_missingRates = nullptr;
    NetWorthCard* m_netWorthCard = nullptr;
    NetWorthChart* m_chart = nullptr;
    QVBoxLayout* m_rows = nullptr;
    QList<QPair<QString, QPushButton*>> m_companyRows;
};

} // namespace zelvo
