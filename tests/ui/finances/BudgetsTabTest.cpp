/*
 * Drives the budgets tab through its own widgets against a test database, with the clock fixed
 * inside one month, and checks both what each row shows and what gets stored. Records are written
 * straight through the repositories by the helpers in the anonymous namespace. Each test then
 * invalidates the budget queries and settles, so the tab refetches. The tab is hosted in a window
 * of its own so that focus and key events reach it. storedLimit and rowFor read the results back
 * from the database and from the tab's rows.
 */
#include "ui/finances/BudgetsTab.h"
#include "FinanceFixtures.h"
#include "finance/Money.h"
#include "storage/Clock.h"
#include "support/InstalledClock.h"
#include "support/UiTestMain.h"
#include "ui/finances/BudgetsTabRow.h"
#include "ui/query/InvalidationGraph.h"
#include "ui/query/QueryClient.h"
#include "ui/widgets/Card.h"
#include "ui/widgets/MessageBoxes.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace zelvo;
using namespace zelvo::test;

namespace {

// Writes or overwrites a category's monthly limit directly in the database, bypassing the tab, so
// a tab that is already open only sees it after its queries are invalidated.
Budget setBudget(UiTestContext& env, const QString& companyId, const QString& categoryId, double limit)
{
    return env.db([=](Connection& c) { return upsert_budget(c, companyId, categoryId, limit); });
}

// Reads a category's stored limit for the first through last day of the month the clock is
// installed in. Returns -1 when no budget row matches; no limit stored in these tests can equal
// that, so -1 means nothing was stored.
double storedLimit(UiTestContext& env, const QString& companyId, const QString& categoryId)
{
    const QList<BudgetRow> budgets =
        env.db([companyId](Connection& c) { return list_budgets(c, companyId, u"2025-06-01"_qs, u"2025-06-30"_qs); });
    for (const BudgetRow& budget : budgets) {
        if (budget.categoryId == categoryId)
            return budget.monthlyAmount;
    }
    return -1;
}

// Finds the row showing a category's budget, or nullptr when none does, so the caller's QVERIFY2
// can name the missing category.
BudgetsTabRow* rowFor(BudgetsTab* tab, const QString& categoryId)
{
    for (BudgetsTabRow* row : tab->rows()) {
        if (row->budget().categoryId == categoryId)
            return row;
    }
    return nullptr;
}

} // namespace

class BudgetsTabTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each test starts with the clock fixed mid-month, which decides the month label and the month
    // that spending is counted in. The message box seam is reset so that no answer or text leaks
    // in from an earlier test.
    void init()
    {
        m_clock.install(QDateTime(QDate(2025, 6, 10), QTime(12, 0), QTimeZone::utc()));
        MessageBoxes::resetSeam();
    }
    // Removes the clock installed in init so the next test installs its own.
    void cleanup() { m_clock.remove(); }

    void rowsShowSpentAgainstTheLimit();
    void limitFieldSavesOnlyAChangedNumber_data();
    void limitFieldSavesOnlyAChangedNumber();
    void addRowOffersUnbudgetedCategoriesAndClearsAtOnce();
    void keyboardAloneSetsLimitsAndAddsABudget();

private:
    // Holds the fixed time for one test; init installs it and cleanup removes it around every
    // test.
    test::InstalledClock m_clock;
};

void BudgetsTabTest::rowsShowSpentAgainstTheLimit()
{
    UiTestContext env;
    const Company company = addCompany(env, QStringLiteral("Atlas"), QStringLiteral("EUR"));
    const Account account = addAccount(env, company.id, QStringLiteral("Ops"), 0, QStringLiteral("EUR"));
    auto* tab = new BudgetsTab(env.context(), company.id);
    HostWindow host(tab);
    env.settle();
    QCOMPARE(tab->monthLabel()->text(), QStringLiteral("Budgets for June 2025"));
    QTRY_VERIFY(tab->emptyState()->isVisible());
    QVERIFY(tab->addRow()->isVisible()); // a first budget can be added from the empty state

    // Three equal limits of 100 let spending alone decide each row: 150 is over, exactly 100 is at
    // the limit, and nothing counted leaves zero.
    setBudget(env, company.id, u"cat-software"_qs, 100);
    setBudget(env, company.id, u"cat-travel"_qs, 100);
    setBudget(env, company.id, u"cat-office"_qs, 100);
    // Over, exactly at the limit, and untouched; income, next month's expense and other categories do not count.
    addTransaction(env, account, u"expense"_qs, 150, u"2025-06-30"_qs, u"cat-software"_qs);
    addTransaction(env, account, u"expense"_qs, 100, u"2025-06-01"_qs, u"cat-travel"_qs);
    addTransaction(env, account, u"income"_qs, 500, u"2025-06-05"_qs, u"cat-office"_qs);
    addTransaction(env, account, u"expense"_qs, 70, u"2025-07-01"_qs, u"cat-office"_qs);
    // The writes above went past the tab, so the budget queries are invalidated by hand with the
    // keys a budget upsert invalidates.
    env.context().queries().invalidate(invalidatedKeys(Write::UpsertBudget));
    env.settle();
    BudgetsTab* fresh = tab;
    QTRY_COMPARE(fresh->rows().size(), 3);
    struct Expect {
        const char* category;
        const char* spent;
        double percentage;
        bool over;
    };
    // Software spent 150 of 100, yet its bar is expected at 100 percent with isOver set, so the
    // percentage is capped while the over flag still marks it. Travel at exactly 100 also reaches
    // 100 percent but does not count as over.
    for (const Expect& e : {Expect{"cat-software", "€150.00", 100, true}, Expect{"cat-travel", "€100.00", 100, false},
                            Expect{"cat-office", "€0.00", 0, false}}) {
        BudgetsTabRow* row = rowFor(fresh, QString::fromLatin1(e.category));
        QVERIFY2(row, e.category);
        QCOMPARE(row->spentLabel()->text(), QString::fromUtf8(e.spent));
        QCOMPARE(row->limitLabel()->text(), QStringLiteral("/ €100.00"));
        QCOMPARE(row->bar()->percentage(), e.percentage);
        QCOMPARE(row->bar()->isOver(), e.over);
        // The spent label's tone property must be "over" exactly when the row is over.
        QCOMPARE(row->spentLabel()->property("tone").toString() == u"over", e.over);
    }
    QVERIFY(!fresh->emptyState()->isVisible());
}

// Each case replaces a stored limit of 100. A positive number is saved as typed, while zero and an
// empty field leave 100 in place.
void BudgetsTabTest::limitFieldSavesOnlyAChangedNumber_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("stored");
    QTest::newRow("new limit") << u"250.5"_qs << 250.5;
    QTest::newRow("zero is ignored") << u"0"_qs << 100.0;
    QTest::newRow("cleared is ignored") << QString() << 100.0;
}

void BudgetsTabTest::limitFieldSavesOnlyAChangedNumber()
{
    QFETCH(QString, typed);
    QFETCH(double, stored);
    UiTestContext env;
    const Company company = addCompany(env, QStringLiteral("Atlas"));
    setBudget(env, company.id, u"cat-software"_qs, 100);
    auto* tab = new BudgetsTab(env.context(), company.id);
    HostWindow host(tab);
    env.settle();
    QTRY_COMPARE(tab->rows().size(), 1);
    // The field starts out showing the stored limit without decimals: 100 appears as "100".
    QLineEdit* field = tab->rows().first()->limitInput();
    QCOMPARE(field->text(), QStringLiteral("100"));
    // Select all followed by Backspace empties the field, so the typed text replaces the old value
    // instead of being appended. In the cleared case nothing is typed at all.
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, typed);
    tab->addAmount()->setFocus(); // leaving the field
    env.settle();
    QTRY_COMPARE(storedLimit(env, company.id, u"cat-software"_qs), stored);
    // The label is formatted in USD because addCompany defaults the company to that currency. In
    // the ignored cases it still reads the old 100.
    QTRY_COMPARE(tab->rows().first()->limitLabel()->text(), QStringLiteral("/ ") + format_money(stored, u"USD"_qs));
    // On leaving, the field is rewritten from the stored value, so a rejected 0 or empty text
    // springs back to limitText of 100.
    QCOMPARE(tab->rows().first()->limitInput()->text(), limitText(stored));
    // Still one budget: saving updates the existing row rather than adding a second.
    QCOMPARE(
        env.db([id = company.id](Connection& c) { return list_budgets(c, id, u"2025-06-01"_qs, u"2025-06-30"_qs); })
            .size(),
        1);
}

void BudgetsTabTest::addRowOffersUnbudgetedCategoriesAndClearsAtOnce()
{
    UiTestContext env;
    const Company company = addCompany(env, QStringLiteral("Atlas"));
    auto* tab = new BudgetsTab(env.context(), company.id);
    HostWindow host(tab);
    env.settle();
    QTRY_COMPARE(tab->addCategory()->count(), 8); // the seeded expense categories, no income ones
    QVERIFY(tab->addCategory()->findData(u"cat-product-sales"_qs) < 0);
    // Add stays disabled until both a category and an amount are given.
    QVERIFY(!tab->addButton()->isEnabled());

    tab->addCategory()->setCurrentIndex(tab->addCategory()->findData(u"cat-travel"_qs));
    QVERIFY(!tab->addButton()->isEnabled()); // no amount yet
    QTest::keyClicks(tab->addAmount(), QStringLiteral("75"));
    QVERIFY(tab->addButton()->isEnabled());
    QTest::mouseClick(tab->addButton(), Qt::LeftButton);
    // Both fields clear at once, before the write has finished.
    QCOMPARE(tab->addCategory()->currentIndex(), -1);
    QVERIFY(tab->addAmount()->text().isEmpty());
    env.settle();
    QTRY_COMPARE(tab->rows().size(), 1);
    // The typed 75 is stored, and the combo then drops travel, going from 8 offered categories to
    // 7.
    QCOMPARE(storedLimit(env, company.id, u"cat-travel"_qs), 75.0);
    QTRY_COMPARE(tab->addCategory()->count(), 7);
    QVERIFY(tab->addCategory()->findData(u"cat-travel"_qs) < 0);

    // A negative amount is refused with its reason; nothing is stored.
    tab->addCategory()->setCurrentIndex(tab->addCategory()->findData(u"cat-fees"_qs));
    QTest::keyClicks(tab->addAmount(), QStringLiteral("-5"));
    MessageBoxes::setNextAnswer(true); // the alert that would show
    QTest::mouseClick(tab->addButton(), Qt::LeftButton);
    env.settle();
    // The refusal reason reaches the message box seam, and storedLimit returning -1 shows that no
    // fees budget was written.
    QVERIFY(MessageBoxes::lastText().contains(QStringLiteral("at least 0")));
    QCOMPARE(storedLimit(env, company.id, u"cat-fees"_qs), -1.0);

    // With every expense category budgeted the add row goes away.
    for (const char* id : {"cat-advertising", "cat-software", "cat-professional", "cat-office", "cat-payroll",
                           "cat-fees", "cat-other-expense"})
        setBudget(env, company.id, QString::fromLatin1(id), 10);
    // The seven categories budgeted directly, plus travel, make eight rows and leave nothing to
    // offer, so the add row is expected to be hidden.
    env.context().queries().invalidate(invalidatedKeys(Write::UpsertBudget));
    env.settle();
    BudgetsTab* fresh = tab;
    QTRY_COMPARE(fresh->rows().size(), 8);
    QVERIFY(!fresh->addRow()->isVisible());
}

void BudgetsTabTest::keyboardAloneSetsLimitsAndAddsABudget()
{
    UiTestContext env;
    const Company company = addCompany(env, QStringLiteral("Atlas"));
    setBudget(env, company.id, u"cat-software"_qs, 100);
    setBudget(env, company.id, u"cat-travel"_qs, 200);
    auto* tab = new BudgetsTab(env.context(), company.id);
    HostWindow host(tab);
    env.settle();
    QTRY_COMPARE(tab->rows().size(), 2);
    QTRY_VERIFY(tab->addRow()->isVisible());
    // Keyboard input in this test needs the host window to be the active one, so the test waits
    // until it is.
    QTRY_VERIFY(QApplication::activeWindow() == host.window());

    // The limits row by row, then the add row; "Add budget" is no stop while it cannot be used.
    QLineEdit* first = tab->rows().first()->limitInput();
    // Three Tab presses from the software row stop at travel's limit input, then at the add row's
    // category combo and amount field. The disabled add button is skipped. The empty owner after @
    // means no ancestor of the add fields has an accessible name.
    QCOMPARE(focusWalk(first, 3),
             (QStringList{u"budgetLimitInput@Travel"_qs, u"budgetAddCategory@"_qs, u"budgetAddAmount@"_qs}));

    // Typing a limit and tabbing on saves it.
    first->setFocus(Qt::TabFocusReason);
    // Selecting all makes the typed 150 replace the stored 100. Tab then moves the focus away, and
    // that is what saves the value.
    first->selectAll();
    QTest::keyClicks(first, QStringLiteral("150"));
    QTest::keyClick(first, Qt::Key_Tab);
    env.settle();
    QTRY_COMPARE(storedLimit(env, company.id, u"cat-software"_qs), 150.0);

    // The add row: a category by arrow key, an amount, Tab to the now usable button, Space.
    tab->addCategory()->setFocus(Qt::TabFocusReason);
    // With no category chosen the combo sits at -1, so one Down arrow selects the first offered
    // category. Its id is kept to check the stored budget afterwards.
    QTest::keyClick(tab->addCategory(), Qt::Key_Down);
    QCOMPARE(tab->addCategory()->currentIndex(), 0);
    const QString chosen = tab->addCategory()->currentData().toString();
    QTest::keyClick(tab->addCategory(), Qt::Key_Tab);
    QVERIFY(tab->addAmount()->hasFocus());
    QTest::keyClicks(tab->addAmount(), QStringLiteral("40"));
    QTest::keyClick(tab->addAmount(), Qt::Key_Tab);
    // The button takes focus only now that both fields are filled, and Space presses it.
    QVERIFY(tab->addButton()->hasFocus());
    QTest::keyClick(tab->addButton(), Qt::Key_Space);
    env.settle();
    QTRY_COMPARE(storedLimit(env, company.id, chosen), 40.0);
}

ZELVO_UI_TEST(BudgetsTabTest)

#include "BudgetsTabTest.moc"
