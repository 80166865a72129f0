#pragma once

#include "finance/Budgets.h"

#include <QFrame>

#include <optional>

class QLabel;
class QLineEdit;

namespace zelvo {

// The thin progress bar of a budget: the filled share of its track, in the primary colour, or the destructive
// colour when over budget.
class BudgetBar : public QWidget {
    Q_OBJECT

public:
    explicit BudgetBar(QWidget* parent = nullptr);
    void setProgress(double percentage, bool over);
    double percentage() const { return m_percentage; }
    bool isOver() const { return m_over; }
    QSize sizeHint() const override { return {200, 8}; }
    QSize minimumSizeHint() const override { return {40, 8}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double m_percentage = 0;
    bool m_over = false;
};

// One budget of the month: the category's dot and name, spent " / " limit at the right (spent marked when over
// budget), the progress bar and the limit field, which saves a new limit when it loses focus.
class BudgetsTabRow : public QFrame {
    Q_OBJECT

public:
    BudgetsTabRow(const BudgetRow& budget, const QString& currency, QWidget* parent = nullptr);

    // New figures for the same budget; the limit field keeps what is being typed in it.
    void setBudget(const BudgetRow& budget, const QString& currency);
    const BudgetRow& budget() const { return m_budget; }

    QLabel* spentLabel() const { return m_spent; }
    QLabel* limitLabel() const { return m_limit; }
    BudgetBar* bar() const { return m_bar; }
    QLineEdit* limitInput() const { return m_limitInput; }

Q_SIGNALS:
    void limitChosen(const QString& categoryId, double amount);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void limitEdited();

    BudgetRow m_budget;
    std::optional<double> m_chosen;
    QLabel* m_dot;
    QLabel* m_name;
    QLabel* m_spent;
    QLabel* m_limit;
    BudgetBar* m_bar;
    QLineEdit* m_limitInput;
};

// A limit as the field shows it: up to two decimals, no grouping ("1500", "99.5").
QString limitText(double amount);

} // namespace zelvo
