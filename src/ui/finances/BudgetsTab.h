#pragma once

#include "FinanceTabPage.h"
#include "finance/Budgets.h"
#include "finance/Transactions.h"
#include "records/Companies.h"
#include "ui/context/Reads.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace zelvo {

class BudgetsTabRow;
class EmptyState;

// A company's budgets for the current month: a row per budget with spent / limit, its bar and its limit field,
// then the add row offering the expense categories that have no budget yet.
class BudgetsTab : public FinanceTabPage {
    Q_OBJECT

public:
    BudgetsTab(AppContext& context, const QString& companyId, QWidget* parent = nullptr);
    ~BudgetsTab() override;

    QLabel* monthLabel() const { return m_month; }
    EmptyState* emptyState() const { return m_empty; }
    QList<BudgetsTabRow*> rows() const { return m_rows; }
    QWidget* addRow() const { return m_addRow; }
    QComboBox* addCategory() const { return m_addCategory; }
    QLineEdit* addAmount() const { return m_addAmount; }
    QPushButton* addButton() const { return m_addButton; }

private:
    void refresh();
    void refreshAddRow();
    void updateAddEnabled();
    void saveLimit(const QString& categoryId, double amount);
    void addBudget();

    MonthWindow m_window;
    QLabel* m_month = nullptr;
    EmptyState* m_empty = nullptr;
    QWidget* m_list = nullptr;
    QVBoxLayout* m_listLayout = nullptr;
    QList<BudgetsTabRow*> m_rows;
    QWidget* m_addRow = nullptr;
    QComboBox* m_addCategory = nullptr;
    QLineEdit* m_addAmount = nullptr;
    QPushButton* m_addButton = nullptr;
    Query<std::optional<Company>> m_company;
    Query<QList<BudgetRow>> m_budgets;
    Query<QList<TransactionCategory>> m_categories;
};

} // namespace zelvo
