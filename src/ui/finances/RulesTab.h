#pragma once

#include "FinanceTabPage.h"
#include "finance/categorize/CategorizationRules.h"
#include "ui/context/Reads.h"

class QFrame;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace zelvo {

class EmptyState;
class RuleDialog;

// The Rules tab of a company's finances: the company's categorization rules in the order they run, each with
// "Move up", "Move down", edit and delete (which asks first); "New rule"; and "Apply to existing uncategorized
// transactions", which counts the rows the rules would fill and asks before it fills them.
class RulesTab : public FinanceTabPage {
    Q_OBJECT

public:
    RulesTab(AppContext& context, const QString& companyId, QWidget* parent = nullptr);
    ~RulesTab() override;

    RuleDialog* openNewRule();
    RuleDialog* openEditRule(const CategorizationRuleRow& rule);
    void deleteRule(const CategorizationRuleRow& rule);
    void moveRule(const CategorizationRuleRow& rule, int direction);
    // Counts on the database thread, then asks with the count and applies on OK.
    void applyToUncategorized();

    QPushButton* newButton() const { return m_new; }
    QPushButton* applyButton() const { return m_apply; }
    EmptyState* emptyState() const { return m_empty; }
    // The rows as listed, each a frame holding the summary label and its buttons (by objectName).
    const QList<QFrame*>& rows() const { return m_rows; }
    QStringList listedSummaries() const;

Q_SIGNALS:
    // After "Apply…" finished: how many transactions got a category.
    void applied(qsizetype categorized);

private:
    void refresh();
    QFrame* makeRow(const CategorizationRuleRow& rule, int index, int count);

    QPushButton* m_new = nullptr;
    QPushButton* m_apply = nullptr;
    QWidget* m_list = nullptr;
    QVBoxLayout* m_listLayout = nullptr;
    EmptyState* m_empty = nullptr;
    QList<QFrame*> m_rows;
    bool m_applying = false;
    Query<QList<CategorizationRuleRow>> m_rules;
};

} // namespace zelvo
