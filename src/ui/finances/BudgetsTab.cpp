/*
 * Shows one company's budgets for the month window fixed at construction: a list of BudgetsTabRow
 * widgets or an empty state, followed by an add row for expense categories that still have no
 * budget. Three observed reads (the company, the window's budgets and the transaction categories)
 * all trigger refresh. Refresh rebuilds or updates the rows and then calls refreshAddRow to refill
 * the category combo. Limit edits in a row and the add row both go through saveLimit, which only
 * starts an upsert write; the widgets get new figures when the budgets read changes.
 */
#include "BudgetsTab.h"

#include "BudgetsTabRow.h"
#include "FinanceTabs.h"
#include "ui/context/AppContext.h"
#include "ui/context/FinanceReads.h"
#include "ui/context/MarketingReads.h"
#include "ui/feedback/ReadFailureView.h"
#include "ui/feedback/WriteFeedback.h"
#include "ui/widgets/Buttons.h"
#include "ui/widgets/Card.h"
#include "ui/widgets/ColorDot.h"
#include "ui/widgets/Icons.h"
#include "ui/widgets/MessageBoxes.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zelvo {

BudgetsTab::BudgetsTab(AppContext& context, const QString& companyId, QWidget* parent)
    : FinanceTabPage(context, companyId, QStringLiteral("budgetsTab"), 14, parent)
    , m_window(month_window())
{
    // The window is computed once, so the label and the budgets read keep that month for as long
    // as the tab lives.
    m_month = new QLabel(tr("Budgets for %1").arg(m_window.label), page());
    m_month->setObjectName(QStringLiteral("budgetsMonth"));
    m_month->setProperty("role", QStringLiteral("muted"));
    column()->addWidget(m_month);

    QVBoxLayout* contentColumn = nullptr;
    auto* content = makeContent(&contentColumn);
    // makeContent returns the column through the out pointer, and it is used right away, so the
    // call must set it.
    contentColumn->setSpacing(12);
    // Either the list or the empty state shows; the hidden one takes no room.
    m_empty = new EmptyState(IconName::PiggyBank, tr("No budgets set yet"),
                             tr("Set a monthly limit per category to track spending."), content);
    m_empty->setObjectName(QStringLiteral("budgetsEmpty"));
    m_empty->hide();
    // m_listLayout is filled in by makeRowList; refresh adds the row widgets to it.
    m_list = makeRowList(10, false, &m_listLayout, content);
    contentColumn->addWidget(m_list);
    contentColumn->addWidget(m_empty);

    // The add row: a category without a budget, an amount, "Add budget".
    m_addRow = new QFrame(content);
    m_addRow->setObjectName(QStringLiteral("budgetAddRow"));
    m_addRow->setProperty("role", QStringLiteral("borderedRow"));
    auto* addLine = new QHBoxLayout(m_addRow);
    addLine->setContentsMargins(12, 10, 12, 10);
    addLine->setSpacing(8);
    m_addCategory = new QComboBox(m_addRow);
    m_addCategory->setObjectName(QStringLiteral("budgetAddCategory"));
    m_addCategory->setPlaceholderText(tr("Add a category…"));
    m_addCategory->setAccessibleName(tr("Category"));
    m_addCategory->setMinimumWidth(180);
    addLine->addWidget(m_addCategory, 2);
    m_addAmount = new QLineEdit(m_addRow);
    m_addAmount->setObjectName(QStringLiteral("budgetAddAmount"));
    m_addAmount->setPlaceholderText(tr("Monthly amount"));
    m_addAmount->setAccessibleName(tr("Monthly amount"));
    addLine->addWidget(m_addAmount, 1);
    m_addButton = makeButton(tr("Add budget"), ButtonVariant::Primary, m_addRow);
    m_addButton->setObjectName(QStringLiteral("budgetAddButton"));
    m_addButton->setIcon(Icons::icon(IconName::Plus, IconRole::PrimaryForeground));
    addLine->addWidget(m_addButton);
    contentColumn->addWidget(m_addRow);
    // It stays hidden until refreshAddRow finds at least one expense category with no budget.
    m_addRow->hide();

    finishPage(content);

    // Both fields re-check the button on every change. Enter goes through the same enabled check,
    // so the keyboard can never add what the button would refuse.
    connect(m_addCategory, &QComboBox::currentIndexChanged, this, &BudgetsTab::updateAddEnabled);
    connect(m_addAmount, &QLineEdit::textChanged, this, &BudgetsTab::updateAddEnabled);
    connect(m_addAmount, &QLineEdit::returnPressed, this, [this] {
        if (m_addButton->isEnabled())
            addBudget();
    });
    connect(m_addButton, &QPushButton::clicked, this, &BudgetsTab::addBudget);

    Database& db = m_context.database();
    m_company = observe(m_context, reads::company(db, companyId));
    m_budgets = observe(m_context, reads::budgets(db, companyId, m_window.start, m_window.end));
    m_categories = observe(m_context, reads::transactionCategories(db));
    // Any of the three reads changing redraws the whole tab, and the failure view reports a
    // failure of any of them.
    for (QueryObserver* read : {m_company.get(), m_budgets.get(), m_categories.get()}) {
        connect(read, &QueryObserver::changed, this, &BudgetsTab::refresh);
        m_failure->watch(read);
    }
    // Runs once here so the button state and the rows match what the reads already hold; refresh
    // returns early while the company or the budgets are missing.
    updateAddEnabled();
    refresh();
}

BudgetsTab::~BudgetsTab() = default;

void BudgetsTab::refresh()
{
    const auto* budgets = m_budgets.data();
    const auto* company = m_company.data();
    // The categories read may still be missing here; refreshAddRow deals with that case on its
    // own.
    if (!budgets || !company)
        return;
    const QString currency = reportingCurrencyOf(company);
    // Rows of the same budgets are updated in place, so a limit being typed keeps its field and its focus.
    bool same = budgets->size() == m_rows.size();
    // Ids are compared position by position. With budgets [A, B] and rows [A, B] the rows are
    // updated; [B, A], or one budget added or removed, rebuilds every row.
    for (qsizetype i = 0; same && i < budgets->size(); ++i)
        same = m_rows[i]->budget().id == (*budgets)[i].id;
    if (same) {
        for (qsizetype i = 0; i < budgets->size(); ++i)
            m_rows[i]->setBudget((*budgets)[i], currency);
    } else {
        // Deleting the old rows also drops any limit half typed in them; this happens only when
        // the set or order of budgets changed.
        qDeleteAll(m_rows);
        m_rows.clear();
        for (const BudgetRow& budget : *budgets) {
            auto* row = new BudgetsTabRow(budget, currency, m_list);
            connect(row, &BudgetsTabRow::limitChosen, this, &BudgetsTab::saveLimit);
            m_listLayout->addWidget(row);
            m_rows.append(row);
        }
        // Rows made after the add row would follow it, and the rest of the window, in the Tab order: the limits
        // come first, then the add row.
        QList<QWidget*> order{m_addCategory->previousInFocusChain()};
        for (BudgetsTabRow* row : std::as_const(m_rows))
            order.append(row->limitInput());
        order << m_addCategory << m_addAmount << m_addButton;
        // Links each widget to the next. With two rows the calls are (previous, limit 1), (limit
        // 1, limit 2), (limit 2, combo), (combo, amount) and (amount, button).
        for (qsizetype i = 1; i < order.size(); ++i)
            setTabOrder(order[i - 1], order[i]);
    }
    // Exactly one of the list and the empty state is visible.
    m_list->setVisible(!budgets->isEmpty());
    m_empty->setVisible(budgets->isEmpty());
    refreshAddRow();
}

void BudgetsTab::refreshAddRow()
{
    const auto* budgets = m_budgets.data();
    const auto* categories = m_categories.data();
    // Without both reads there is no way to tell which categories are still open, so the add row
    // stays hidden.
    if (!budgets || !categories) {
        m_addRow->hide();
        return;
    }
    const QList<TransactionCategory> open = unbudgetedExpenseCategories(*categories, *budgets);
    // The chosen id is kept before the combo is cleared so the same category stays selected after
    // the refill.
    const QString chosen = m_addCategory->currentData().toString();
    // Signals are blocked so clearing and refilling do not call updateAddEnabled for each step; it
    // runs once at the end instead.
    m_addCategory->blockSignals(true);
    m_addCategory->clear();
    for (const TransactionCategory& category : open)
        m_addCategory->addItem(colorDotIcon(colorFromText(category.color)), category.name, category.id);
    // If the chosen category now has a budget (for example, the one just added), findData returns
    // -1 and the placeholder shows.
    m_addCategory->setCurrentIndex(chosen.isEmpty() ? -1 : m_addCategory->findData(chosen));
    m_addCategory->blockSignals(false);
    m_addRow->setVisible(!open.isEmpty());
    updateAddEnabled();
}

void BudgetsTab::updateAddEnabled()
{
    // With no item chosen, currentData is an invalid QVariant, so the id passed in is empty.
    m_addButton->setEnabled(canAddBudget(m_addCategory->currentData().toString(), m_addAmount->text()));
}

void BudgetsTab::saveLimit(const QString& categoryId, double amount)
{
    // The id is copied into a local so the write closure captures values only and holds no pointer
    // to the tab.
    const QString companyId = m_companyId;
    // An upsert, so the same path both sets a new budget from the add row and changes a row's
    // existing limit.
    whenWrittenOrAlert(runWrite(m_context, Write::UpsertBudget,
                                [companyId, categoryId, amount](Connection& c) {
                                    return upsert_budget(c, companyId, categoryId, amount);
                                }),
                       this);
}

void BudgetsTab::addBudget()
{
    const QString categoryId = m_addCategory->currentData().toString();
    const QString text = m_addAmount->text();
    // Checked again because addBudget is reached both from the button and from Enter.
    if (!canAddBudget(categoryId, text))
        return;
    const std::optional<double> amount = budgetAmountToAdd(text);
    if (!amount) {
        const QString problem = budgetAmountProblem(text);
        // Shows the helper's explanation, or a generic message when it returns an empty one.
        MessageBoxes::alert(this, problem.isEmpty() ? tr("Monthly amount must be a number") : problem);
        return;
    }
    // Both fields clear at once, without waiting for the result.
    m_addCategory->setCurrentIndex(-1);
    m_addAmount->clear();
    saveLimit(categoryId, *amount);
}

QWidget* makeBudgetsTab(AppContext& context, Router&, const QString& companyId, QWidget* parent)
{
    // The tab is created with the given parent, which then owns it.
    return new BudgetsTab(context, companyId, parent);
}

} // namespace zelvo
