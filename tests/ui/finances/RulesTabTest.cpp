/*
 * Exercises the rules tab, the rule dialog and the category editor in the transaction detail
 * panel, with data written through env.db and read back to check what the UI stored. The first
 * slot adds, edits, reorders and deletes rules through the dialog and the row buttons. The second
 * checks that applying rules first reports a count and then fills only uncategorized transactions.
 * The third follows a suggested category from its mark, through acceptance and a change, to a new
 * rule prefilled from it.
 */
#include "ui/finances/RulesTab.h"
#include "FinanceFixtures.h"
#include "finance/categorize/ImportCategorizer.h"
#include "support/InstalledClock.h"
#include "support/UiTestMain.h"
#include "ui/finances/RuleDialog.h"
#include "ui/finances/TransactionCategoryEditor.h"
#include "ui/finances/TransactionDetailPanel.h"
#include "ui/finances/TransactionListModel.h"
#include "ui/finances/TransactionsTab.h"
#include "ui/widgets/Card.h"
#include "ui/widgets/MessageBoxes.h"
#include "ui/widgets/RecordSelect.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

using namespace zelvo;
using namespace zelvo::test;

namespace {

// Finds a button by object name inside one rule row; an index past the end makes value() return
// nullptr, so the lookup is skipped.
QPushButton* rowButton(RulesTab* tab, int row, const char* name)
{
    return tab->rows().value(row) ? tab->rows().value(row)->findChild<QPushButton*>(QString::fromLatin1(name))
                                  : nullptr;
}

// Picks an entry by its visible text. setCurrentIndex alone does not emit activated, the signal
// for a user's choice, so it is emitted by hand. A text that is not found fails the test before
// the index is set.
void choose(QComboBox* select, const QString& text)
{
    const int index = select->findText(text);
    QVERIFY2(index >= 0, qPrintable(text));
    select->setCurrentIndex(index);
    Q_EMIT select->activated(index);
}

// Reads every stored transaction of the company straight from the database, so assertions see what
// was saved rather than what a view shows.
QList<TransactionRow> storedRows(UiTestContext& env, const QString& companyId)
{
    TransactionFilter filter;
    filter.companyId = companyId;
    return env.db([filter](Connection& c) { return list_transactions(c, filter); });
}

} // namespace

class RulesTabTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Resetting at the start keeps an answer queued by an earlier slot away from this slot's
    // confirmations.
    void init()
    {
        m_clock.install(QDateTime(QDate(2025, 6, 10), QTime(12, 0), QTimeZone::utc()));
        MessageBoxes::resetSeam();
    }
    void cleanup() { m_clock.remove(); }

    void rulesAreAddedEditedReorderedByKeyboardAndDeleted();
    void applyCountsFirstAndFillsOnlyUncategorizedRows();
    void suggestedCategoryIsMarkedAndAcceptedOrChangedFromThePanel();

private:
    test::InstalledClock m_clock;
};

void RulesTabTest::rulesAreAddedEditedReorderedByKeyboardAndDeleted()
{
    UiTestContext env;
    const Company company = addCompany(env, QStringLiteral("Atlas"));
    addAccount(env, company.id, QStringLiteral("Checking"));
    auto* tab = new RulesTab(env.context(), company.id);
    HostWindow host(tab);
    env.settle();
    // A company with no rules shows the empty state.
    QTRY_VERIFY(tab->emptyState()->isVisible());

    // A regular expression that does not compile is refused in the dialog, which stays open.
    QTest::mouseClick(tab->newButton(), Qt::LeftButton);
    // QPointer becomes null once the dialog is deleted, which is how later checks see it closed.
    QPointer<RuleDialog> dialog = visibleDialog<RuleDialog>();
    QVERIFY(dialog);
    env.settle();
    choose(dialog->payeeMatchSelect(), QStringLiteral("matches the regular expression"));
    // The unbalanced parenthesis keeps the pattern from compiling.
    QTest::keyClicks(dialog->payeePatternInput(), QStringLiteral("AMZN("));
    // Categories load after the dialog opens, so the option is awaited before it is chosen.
    QTRY_VERIFY(dialog->categorySelect()->hasOption(QStringLiteral("cat-office")));
    dialog->categorySelect()->setValue(QStringLiteral("cat-office"));
    QTest::mouseClick(dialog->submitButton(), Qt::LeftButton);
    // The submit is refused with an error and the dialog stays open, so the same dialog is
    // corrected below.
    QVERIFY(dialog->errorText().startsWith(QStringLiteral("The payee pattern is not a valid regular expression")));
    QVERIFY(dialog->isVisible());
    choose(dialog->payeeMatchSelect(), QStringLiteral("starts with"));
    dialog->payeePatternInput()->setText(QStringLiteral("AMZN"));
    // The payee the rule will set, shown as · payee "Amazon" in the summary.
    QTest::keyClicks(dialog->newPayeeInput(), QStringLiteral("Amazon"));
    QTest::mouseClick(dialog->submitButton(), Qt::LeftButton);
    env.settle();
    QTRY_VERIFY(!dialog);
    QTRY_COMPARE(tab->rows().size(), 1);

    QTest::mouseClick(tab->newButton(), Qt::LeftButton);
    dialog = visibleDialog<RuleDialog>();
    QVERIFY(dialog);
    env.settle();
    choose(dialog->payeeMatchSelect(), QStringLiteral("contains"));
    QTest::keyClicks(dialog->payeePatternInput(), QStringLiteral("netflix"));
    // Adds an exact amount of 15.49 to the payee condition.
    choose(dialog->amountModeSelect(), QStringLiteral("Equals"));
    QTest::keyClicks(dialog->amountFromInput(), QStringLiteral("15.49"));
    QTRY_VERIFY(dialog->categorySelect()->hasOption(QStringLiteral("cat-software")));
    dialog->categorySelect()->setValue(QStringLiteral("cat-software"));
    QTest::mouseClick(dialog->submitButton(), Qt::LeftButton);
    env.settle();
    QTRY_VERIFY(!dialog);
    // Summaries list rules in creation order, each with its conditions, its target category and
    // any payee it sets.
    QTRY_COMPARE(tab->listedSummaries(),
                 (QStringList{QStringLiteral("Payee starts with \"AMZN\" → Office Supplies · payee \"Amazon\""),
                              QStringLiteral("Payee contains \"netflix\" · Amount 15.49 → Software & Subscriptions")}));

    // Moving by keyboard: Space on "Move up" of the second rule, and the focus stays with the moved rule.
    host.window()->activateWindow();
    QTRY_VERIFY(QApplication::activeWindow() == host.window());
    QPushButton* up = rowButton(tab, 1, "moveRuleUp");
    // The first row cannot move further up, so its button is disabled.
    QVERIFY(up && !rowButton(tab, 0, "moveRuleUp")->isEnabled());
    up->setFocus(Qt::TabFocusReason);
    QTest::keyClick(up, Qt::Key_Space);
    env.settle();
    QTRY_VERIFY(tab->listedSummaries().value(0).contains(QStringLiteral("netflix")));
    // After the swap the moved rule is row 0, where Move up is disabled, so focus is checked on
    // its Move down.
    QTRY_VERIFY(rowButton(tab, 0, "moveRuleDown") && rowButton(tab, 0, "moveRuleDown")->hasFocus());

    // Editing changes only what was changed.
    const QString netflixId =
        env.db([id = company.id](Connection& c) { return list_categorization_rules(c, id); }).first().id;
    // Changes only setPayee in the database, before the dialog is opened.
    env.db([netflixId](Connection& c) {
        // Another writer renames meanwhile; the form does not put the old value back.
        update_categorization_rule(c, netflixId,
                                   ChangeSet<CategorizationRule>().set(&CategorizationRule::setPayee, u"Netflix"_qs));
        return true;
    });
    QTest::mouseClick(rowButton(tab, 0, "editRule"), Qt::LeftButton);
    dialog = visibleDialog<RuleDialog>();
    QVERIFY(dialog);
    // The form loads the stored amount.
    QCOMPARE(dialog->amountFromInput()->text(), QStringLiteral("15.49"));
    choose(dialog->directionSelect(), QStringLiteral("Expense"));
    QTest::mouseClick(dialog->submitButton(), Qt::LeftButton);
    env.settle();
    QTRY_VERIFY(!dialog);
    const CategorizationRuleRow edited =
        *env.db([netflixId](Connection& c) { return get_categorization_rule(c, netflixId); });
    // The direction from the form is stored as "expense", and the payee written by the other
    // writer is still there.
    QCOMPARE(edited.amountSign, QStringLiteral("expense"));
    QCOMPARE(edited.setPayee, QStringLiteral("Netflix"));

    // Deleting asks first; Cancel keeps the rule.
    MessageBoxes::setNextAnswer(false);
    QTest::mouseClick(rowButton(tab, 1, "deleteRule"), Qt::LeftButton);
    // The confirmation names the rule by its summary.
    QVERIFY(MessageBoxes::lastText().startsWith(QStringLiteral("Delete the rule \"Payee starts with")));
    env.settle();
    QCOMPARE(tab->rows().size(), 2);
    MessageBoxes::setNextAnswer(true);
    QTest::mouseClick(rowButton(tab, 1, "deleteRule"), Qt::LeftButton);
    env.settle();
    QTRY_COMPARE(tab->rows().size(), 1);
}

void RulesTabTest::applyCountsFirstAndFillsOnlyUncategorizedRows()
{
    UiTestContext env;
    const Company company = addCompany(env, QStringLiteral("Atlas"));
    const Account account = addAccount(env, company.id, QStringLiteral("Checking"));
    // Adds a 10 expense with the given category, then sets its payee directly with SQL.
    const auto log = [&](const QString& payee, const QString& category) {
        TransactionRecord input =
            addTransaction(env, account, QStringLiteral("expense"), 10, u"2025-06-01"_qs, category);
        env.db([id = input.id, payee](Connection& c) {
            c.execute("UPDATE transactions SET payee = ? WHERE id = ?", {payee, id});
            return true;
        });
    };
    // An empty category leaves the first two transactions uncategorized.
    log(QStringLiteral("UBER TRIP 1"), {});
    log(QStringLiteral("Uber Trip 2"), {});
    log(QStringLiteral("UBER TRIP 3"), QStringLiteral("cat-office")); // the user's own choice
    // A case-insensitive "contains uber" match; all three payees match, as the results below show.
    env.db([id = company.id](Connection& c) {
        CategorizationRule rule;
        rule.companyId = id;
        rule.payeeMatch = ruleMatchContains;
        rule.payeePattern = QStringLiteral("uber");
        rule.categoryId = QStringLiteral("cat-travel");
        return create_categorization_rule(c, rule);
    });
    auto* tab = new RulesTab(env.context(), company.id);
    HostWindow host(tab);
    env.settle();
    QTRY_COMPARE(tab->rows().size(), 1);

    // Answering No applies nothing, and the button becomes usable again.
    MessageBoxes::setNextAnswer(false);
    QTest::mouseClick(tab->applyButton(), Qt::LeftButton);
    env.settle();
    // The count covers only the two uncategorized matches and leaves out the categorized third.
    QTRY_COMPARE(MessageBoxes::lastText(), QStringLiteral("Apply the rules to 2 uncategorized transactions?"));
    QTRY_VERIFY(tab->applyButton()->isEnabled());
    // The database's own count agrees with the number in the question.
    QCOMPARE(env.db([id = company.id](Connection& c) { return count_rule_matches_for_uncategorized(c, id); }), 2);

    // applied carries the number of transactions filled.
    QSignalSpy applied(tab, &RulesTab::applied);
    MessageBoxes::setNextAnswer(true);
    QTest::mouseClick(tab->applyButton(), Qt::LeftButton);
    env.settle();
    QTRY_COMPARE(applied.size(), 1);
    QCOMPARE(applied.first().first().value<qsizetype>(), 2);
    QStringList categories;
    for (const TransactionRow& row : storedRows(env, company.id))
        categories.append(row.payee + u'=' + row.categoryId + u'/' + row.categorySource);
    // Sorting by code point puts "UBER" before "Uber", because 'B' sorts before 'b'.
    categories.sort();
    QCOMPARE(categories, (QStringList{u"UBER TRIP 1=cat-travel/rule"_qs, u"UBER TRIP 3=cat-office/"_qs,
                                      u"Uber Trip 2=cat-travel/rule"_qs}));

    // Nothing left to fill: it says so.
    MessageBoxes::setNextAnswer(true);
    QTest::mouseClick(tab->applyButton(), Qt::LeftButton);
    env.settle();
    QTRY_COMPARE(MessageBoxes::lastText(), QStringLiteral("No uncategorized transaction matches a rule."));
}

void RulesTabTest::suggestedCategoryIsMarkedAndAcceptedOrChangedFromThePanel()
{
    UiTestContext env;
    const Company company = addCompany(env, QStringLiteral("Atlas"));
    const Account account = addAccount(env, company.id, QStringLiteral("Checking"));
    // Stored with the suggested source, so the list and the editor show the category as a
    // suggestion.
    const QString suggestedId = env.db([&](Connection& c) {
        TransactionRecord input;
        input.companyId = company.id;
        input.accountId = account.id;
        input.type = QStringLiteral("expense");
        input.amount = 45;
        input.currency = QStringLiteral("USD");
        input.date = QStringLiteral("2025-06-02");
        input.payee = QStringLiteral("TRELLO 866-364-2733");
        input.categoryId = QStringLiteral("cat-software");
        input.categorySource = categorySourceSuggested;
        return create_transaction(c, input).id;
    });
    auto* tab = new TransactionsTab(env.context(), company);
    HostWindow host(tab);
    env.settle();
    QTRY_COMPARE(tab->model()->rowCount(), 1);
    // SuggestedRole flags the row in the list.
    QVERIFY(tab->model()->index(0).data(TransactionListModel::SuggestedRole).toBool());
    tab->select(suggestedId);
    TransactionCategoryEditor* editor = tab->detail()->categoryEditor();
    QTRY_VERIFY(editor->suggestedMark()->isVisible());
    QTRY_COMPARE(editor->categorySelect()->value(), QStringLiteral("cat-software"));

    // Accepting keeps the category and clears its source to null, which removes both marks.
    QTest::mouseClick(editor->acceptButton(), Qt::LeftButton);
    env.settle();
    QTRY_VERIFY(!tab->model()->index(0).data(TransactionListModel::SuggestedRole).toBool());
    QTRY_VERIFY(!editor->suggestedMark()->isVisible());
    QCOMPARE(storedRows(env, company.id).first().categoryId, QStringLiteral("cat-software"));
    QVERIFY(storedRows(env, company.id).first().categorySource.isNull());

    // A change is the user's own and teaches the next suggestion.
    choose(editor->categorySelect(), QStringLiteral("Travel"));
    env.settle();
    QTRY_COMPARE(storedRows(env, company.id).first().categoryId, QStringLiteral("cat-travel"));
    QTRY_COMPARE(tab->detail()->valueOf(QStringLiteral("Category")), QStringLiteral("Travel"));
    QCOMPARE(env.db([id = company.id](Connection& c) {
        // A payee that differs only in case, with an amount of -45, now yields the changed
        // category.
        return ImportCategorizer(c, id).categorize({u"Trello 866-364-2733"_qs, {}, -45, {}}).categoryId;
    }),
             QStringLiteral("cat-travel"));

    // "Create a rule from this" opens the rule form with the payee and the category.
    QTest::mouseClick(tab->detail()->createRuleButton(), Qt::LeftButton);
    QPointer<RuleDialog> dialog = visibleDialog<RuleDialog>();
    QVERIFY(dialog);
    // The form opens prefilled with a "contains" match on the full payee and with the current
    // category.
    QCOMPARE(dialog->payeeMatchSelect()->currentText(), QStringLiteral("contains"));
    QCOMPARE(dialog->payeePatternInput()->text(), QStringLiteral("TRELLO 866-364-2733"));
    QCOMPARE(dialog->categorySelect()->value(), QStringLiteral("cat-travel"));
    // Closes the form without saving.
    dialog->reject();
}

ZELVO_UI_TEST(RulesTabTest)

#include "RulesTabTest.moc"
