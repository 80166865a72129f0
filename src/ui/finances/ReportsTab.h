#pragma once

#include "FinanceTabPage.h"
#include "finance/Accounts.h"
#include "finance/Reports.h"
#include "records/Companies.h"
#include "ui/context/Reads.h"

#include <functional>

class QBoxLayout;
class QLabel;
class QPrinter;
class QPushButton;
class QVBoxLayout;

namespace zelvo {

class DateField;
class ScreenRateSet;
class SpendingRing;

// A company's reports: the period bar (From, To, "Export as PDF"), then the report area: the income statement of
// the period and the balance sheet as of now side by side (stacked on a narrow window), and "Spending by category"
// below. Export prints the report area alone, headed by a line printed only.
class ReportsTab : public FinanceTabPage {
    Q_OBJECT

public:
    ReportsTab(AppContext& context, const QString& companyId, QWidget* parent = nullptr);
    ~ReportsTab() override;

    DateField* fromField() const { return m_from; }
    DateField* toField() const { return m_to; }
    QPushButton* exportButton() const { return m_export; }
    QWidget* reportArea() const { return m_area; }
    QWidget* incomeStatement() const { return m_income; }
    QWidget* balanceSheet() const { return m_balance; }
    SpendingRing* spendingRing() const { return m_ring; }
    QLabel* noExpenses() const { return m_noExpenses; }
    bool isStacked() const;
    // The texts of the income statement's and balance sheet's lines, "name|amount" (tests, accessibility).
    QStringList incomeLines() const;
    QStringList balanceLines() const;

    // How "Export as PDF" gets its printer: the system print dialog, unless a test says otherwise.
    void setPrinterChooser(std::function<bool(QPrinter&)> choose) { m_choosePrinter = std::move(choose); }
    void exportAsPdf();
    // Prints the report area with its printed-only heading.
    bool print(QPrinter& printer);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void periodChanged();
    void observePeriod();
    void refresh();
    void refreshIncome();
    void refreshBalance();
    QString currency() const;
    QString periodText() const;
    // The printed-only heading's first line: the company's name and " — Financial report".
    QString reportTitle() const;

    DateField* m_from = nullptr;
    DateField* m_to = nullptr;
    QPushButton* m_export = nullptr;
    QWidget* m_area = nullptr;
    QBoxLayout* m_statements = nullptr;
    QWidget* m_income = nullptr;
    QVBoxLayout* m_incomeBody = nullptr;
    QWidget* m_balance = nullptr;
    QVBoxLayout* m_balanceBody = nullptr;
    SpendingRing* m_ring = nullptr;
    QLabel* m_noExpenses = nullptr;
    ScreenRateSet* m_rates = nullptr;
    std::function<bool(QPrinter&)> m_choosePrinter;
    Query<std::optional<Company>> m_company;
    Query<QList<AccountRow>> m_accounts;
    Query<TypeTotals> m_totals;
    Query<QList<CategoryTotal>> m_incomeTotals;
    Query<QList<CategoryTotal>> m_expenseTotals;
};

} // namespace zelvo
