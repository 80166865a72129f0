#pragma once

#include "finance/Budgets.h"
#include "finance/Transactions.h"
#include "records/Companies.h"
#include "ui/context/Reads.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace zelvo {

class AppContext;
class BudgetsTabRow;
class EmptyState;
class ReadFailureView;

// A company's budgets for the current month: a row per budget with spent / limit, its bar and its limit field,
// then the add row offering the expense categories that have no budget yet.
class BudgetsTab : public QWidget {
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
    ReadFailureView* failureView() const { return m_failure; }

private:
    void refresh();
    void refreshAddRow();
    void updateAddEnabled();
    void saveLimit(const QString& categoryId, double amount);
    void addBudget();

    AppContext& m_context;
    QString m_companyId;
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
    ReadFailureView* m_failure = nullptr;
    Query<std::optional<Company>> m_company;
    Query<QList<BudgetRow>> m_budgets;
    Query<QList<TransactionCategory>> m_categories;
};

} // namespace zelvo
