/*
 * Builds the Rules tab: a toolbar with a hint, the apply button and "New rule", then a list of
 * rule rows or an empty state. The list follows an observed query of the company's rules, and each
 * change of that query makes refresh() rebuild every row, keeping the tab order and the focus on a
 * row's button. Row buttons call moveRule, openEditRule and deleteRule with the rule captured when
 * the row was built. Writes go through runWrite and alert on failure; the new order or removal
 * comes back through the query, not by editing rows here. Applying to uncategorized transactions
 * is a chain of count, confirm and write, guarded by m_applying.
 */
#include "RulesTab.h"

#include "FinanceTabs.h"
#include "RuleDialog.h"
#include "finance/categorize/CategorizationTexts.h"
#include "finance/categorize/ImportCategorizer.h"
#include "ui/context/AppContext.h"
#include "ui/context/FinanceReads.h"
#include "ui/feedback/ReadFailureView.h"
#include "ui/feedback/WriteFeedback.h"
#include "ui/widgets/Buttons.h"
#include "ui/widgets/Card.h"
#include "ui/widgets/Icons.h"
#include "ui/widgets/MessageBoxes.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace zelvo {

RulesTab::RulesTab(AppContext& context, const QString& companyId, QWidget* parent)
    : FinanceTabPage(context, companyId, QStringLiteral("rulesTab"), 16, parent)
{
    auto* bar = addToolbar();
    auto* hint = new QLabel(tr("Rules run from the top when transactions are imported; for each action the first "
                               "matching rule wins."),
                            page());
    hint->setProperty("role", QStringLiteral("muted"));
    hint->setWordWrap(true);
    bar->addWidget(hint, 1);
    m_apply = makeButton(tr("Apply to existing uncategorized transactions"), ButtonVariant::Outline, page());
    m_apply->setObjectName(QStringLiteral("applyRules"));
    bar->addWidget(m_apply);
    m_new = addNewButton(bar, tr("New rule"), QStringLiteral("newRule"));

    QVBoxLayout* contentLayout = nullptr;
    auto* content = makeContent(&contentLayout);
    m_empty = makeEmptyState(IconName::Checklist, tr("No rules yet"),
                             tr("Add a rule to categorize imported transactions by their payee, description or "
                                "amount."),
                             QStringLiteral("rulesEmpty"), content);
    m_list = makeRowList(8, true, &m_listLayout, content);
    contentLayout->addWidget(m_list);
    contentLayout->addWidget(m_empty);
    finishPage(content);

    connect(m_new, &QPushButton::clicked, this, &RulesTab::openNewRule);
    connect(m_apply, &QPushButton::clicked, this, &RulesTab::applyToUncategorized);

    // The observer's changed signal drives refresh. The direct call covers rules already present
    // at construction; while no data has arrived, refresh returns at once.
    m_rules = observe(m_context, reads::categorizationRules(m_context.database(), companyId));
    connect(m_rules.get(), &QueryObserver::changed, this, &RulesTab::refresh);
    m_failure->watch(m_rules.get());
    refresh();
}

RulesTab::~RulesTab() = default;

RuleDialog* RulesTab::openNewRule()
{
    return openDialog<RuleDialog>([](RuleDialog& dialog) { dialog.startNew(); });
}

RuleDialog* RulesTab::openEditRule(const CategorizationRuleRow& rule)
{
    return openDialog<RuleDialog>([&](RuleDialog& dialog) { dialog.startEdit(rule); });
}

void RulesTab::deleteRule(const CategorizationRuleRow& rule)
{
    // The question names the rule by the same summary its row shows; Cancel leaves everything as
    // it was.
    if (!MessageBoxes::confirm(this, tr("Delete the rule \"%1\"?").arg(categorization_rule_summary(rule))))
        return;
    // Only the id is captured by value, so the write does not depend on the caller's rule object
    // living on.
    const QString id = rule.id;
    whenWrittenOrAlert(runWrite(m_context, Write::DeleteCategorizationRule, id,
                                [id](Connection& c) { delete_categorization_rule(c, id); }),
                       this);
}

// direction is -1 for "Move up" and 1 for "Move down", as the row buttons pass it; the list
// reorders itself when the query reports the change.
void RulesTab::moveRule(const CategorizationRuleRow& rule, int direction)
{
    const QString id = rule.id;
    whenWrittenOrAlert(runWrite(m_context, Write::ReorderCategorizationRules, id,
                                [id, direction](Connection& c) { move_categorization_rule(c, id, direction); }),
                       this);
}

void RulesTab::applyToUncategorized()
{
    // A second click while a count or write is still running is ignored, and the button stays
    // disabled until finished runs.
    if (m_applying)
        return;
    m_applying = true;
    m_apply->setEnabled(false);
    const QString companyId = m_companyId;
    // The QPointer becomes null if the tab is destroyed before the chain ends, and finished then
    // does nothing.
    QPointer<RulesTab> self(this);
    const auto finished = [self] {
        if (!self)
            return;
        self->m_applying = false;
        self->m_apply->setEnabled(true);
    };
    // The count is read fresh (not from the cache): it is the number the user agrees to.
    whenWrittenOrAlert(
        m_context.database().run(
            [companyId](Connection& c) { return count_rule_matches_for_uncategorized(c, companyId); }),
        this,
        [this, companyId, finished](qsizetype matching) {
            // With no match there is nothing to ask: only a notice, and the button is enabled
            // again.
            if (matching == 0) {
                MessageBoxes::alert(this, tr("No uncategorized transaction matches a rule."));
                finished();
                return;
            }
            // %n is replaced by the count, so 3 gives "Apply the rules to 3 uncategorized
            // transaction(s)?", and a translation can choose its plural form by it.
            const QString question = tr("Apply the rules to %n uncategorized transaction(s)?", nullptr, int(matching));
            if (!MessageBoxes::confirm(this, question)) {
                finished();
                return;
            }
            // finished is the failure handler of both the count and the write, so every way out of
            // the chain (failure, no match, Cancel, success) enables the button again.
            whenWrittenOrAlert(
                runWrite(m_context, Write::ApplyCategorizationRules,
                         [companyId](Connection& c) { return apply_rules_to_uncategorized(c, companyId); }),
                this,
                [this, finished](qsizetype categorized) {
                    // The button is enabled before applied is emitted, so handlers of the signal
                    // find the tab ready for another run.
                    finished();
                    Q_EMIT applied(categorized);
                },
                finished);
        },
        finished);
}

// Reads the summaries back from the built rows in list order, by the label's objectName; a row
// without that label is skipped.
QStringList RulesTab::listedSummaries() const
{
    QStringList summaries;
    for (const QFrame* row : m_rows) {
        if (const auto* label = row->findChild<QLabel*>(QStringLiteral("ruleSummary")))
            summaries.append(label->text());
    }
    return summaries;
}

// index is zero-based; count is the number of rules, used to disable "Move up" on the first row
// and "Move down" on the last.
QFrame* RulesTab::makeRow(const CategorizationRuleRow& rule, int index, int count)
{
    auto* row = new QFrame(m_list);
    row->setObjectName(QStringLiteral("ruleRow"));
    row->setProperty("role", QStringLiteral("card"));
    // Screen readers name the row's buttons by the rule they act on.
    row->setAccessibleName(tr("Rule %1: %2").arg(index + 1).arg(categorization_rule_summary(rule)));
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(14, 10, 10, 10);
    line->setSpacing(6);
    auto* position = new QLabel(QString::number(index + 1), row);
    position->setProperty("role", QStringLiteral("muted"));
    line->addWidget(position);
    auto* summary = new QLabel(categorization_rule_summary(rule), row);
    summary->setObjectName(QStringLiteral("ruleSummary"));
    summary->setWordWrap(true);
    // Plain text, so characters in a summary that look like rich-text markup are shown as typed.
    summary->setTextFormat(Qt::PlainText);
    line->addWidget(summary, 1);
    auto* up = makeIconButton(IconName::ChevronUp, tr("Move up"), ButtonVariant::Ghost, row);
    up->setObjectName(QStringLiteral("moveRuleUp"));
    up->setEnabled(index > 0);
    auto* down = makeIconButton(IconName::ChevronDown, tr("Move down"), ButtonVariant::Ghost, row);
    down->setObjectName(QStringLiteral("moveRuleDown"));
    down->setEnabled(index + 1 < count);
    auto* edit = makeIconButton(IconName::Pencil, tr("Edit rule"), ButtonVariant::Ghost, row);
    edit->setObjectName(QStringLiteral("editRule"));
    auto* remove = makeIconButton(IconName::Trash, tr("Delete rule"), ButtonVariant::Ghost, row);
    remove->setObjectName(QStringLiteral("deleteRule"));
    for (QPushButton* button : {up, down, edit, remove})
        line->addWidget(button);
    // Each lambda holds a copy of the rule as it was when the row was built; because refresh
    // rebuilds every row on each change, that copy stays current.
    connect(up, &QPushButton::clicked, this, [this, rule] { moveRule(rule, -1); });
    connect(down, &QPushButton::clicked, this, [this, rule] { moveRule(rule, 1); });
    connect(edit, &QPushButton::clicked, this, [this, rule] { openEditRule(rule); });
    connect(remove, &QPushButton::clicked, this, [this, rule] { deleteRule(rule); });
    return row;
}

void RulesTab::refresh()
{
    const auto* rules = m_rules.data();
    if (!rules)
        return;
    // Keyboard focus on a row's button survives the rebuild a move causes: the same button of the moved rule.
    QString focusedRule;
    QString focusedButton;
    // Remembers which row holds the focus widget, by that row's rule id, and which button had it,
    // by objectName.
    for (qsizetype i = 0; i < m_rows.size(); ++i) {
        if (QWidget* focus = QApplication::focusWidget(); focus && m_rows.at(i)->isAncestorOf(focus)) {
            focusedRule = m_rows.at(i)->property("ruleId").toString();
            focusedButton = focus->objectName();
        }
    }
    // Every row is deleted and built again; no row or button is reused, which is why focus has to
    // be restored by name.
    qDeleteAll(m_rows);
    m_rows.clear();
    QWidget* previous = m_new;
    for (int i = 0; i < rules->size(); ++i) {
        QFrame* row = makeRow(rules->at(i), i, int(rules->size()));
        row->setProperty("ruleId", rules->at(i).id);
        // Rows go in before the layout's last item, so whatever makeRowList put at the end of
        // m_listLayout stays last.
        m_listLayout->insertWidget(m_listLayout->count() - 1, row);
        m_rows.append(row);
        for (QPushButton* button : row->findChildren<QPushButton*>()) {
            // Tab order is chained from "New rule" through each row's buttons in the order
            // findChildren returns them.
            setTabOrder(previous, button);
            previous = button;
        }
        // Moving the second rule up makes it first, and its "Move up" is then disabled, so focus
        // goes to its "Move down" instead (and the reverse for the last row).
        if (rules->at(i).id == focusedRule) {
            auto* button = row->findChild<QPushButton*>(focusedButton);
            if (button && !button->isEnabled())
                button = row->findChild<QPushButton*>(focusedButton == u"moveRuleUp" ? QStringLiteral("moveRuleDown")
                                                                                     : QStringLiteral("moveRuleUp"));
            if (button)
                button->setFocus(Qt::TabFocusReason);
        }
    }
    showList(m_list, m_empty, rules->isEmpty());
}

QWidget* makeRulesTab(AppContext& context, Router&, const QString& companyId, QWidget* parent)
{
    return new RulesTab(context, companyId, parent);
}

} // namespace zelvo
