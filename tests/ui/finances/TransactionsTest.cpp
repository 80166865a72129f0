/*
 * Drives the finance screens through real widgets against a test database built by FinanceFixture,
 * with the clock pinned to one instant so default dates are predictable. Each test builds its own
 * UiTestContext and fixture, acts through mouse and key events, waits with QTRY_* for results that
 * arrive after queued queries, and then checks both the widgets and the rows read back with
 * stored. The init and cleanup slots put the clock in place and reset the message-box seam around
 * every test, so answers queued with MessageBoxes::setNextAnswer start fresh. The tests cover the
 * screen frame and routing, the transaction dialog's rules, inserts forced to fail by a temporary
 * trigger, filtering, windowed loading, the detail panel, CSV export and the overview tab's live
 * updates.
 */
#include "FinanceFixture.h"
#include "finance/Money.h"
#include "records/Tags.h"
#include "storage/Clock.h"
#include "support/Accessibility.h"
#include "support/InstalledClock.h"
#include "support/UiTestMain.h"
#include "ui/finances/CategoryPicker.h"
#include "ui/finances/FinancesScreen.h"
#include "ui/finances/NetWorthChart.h"
#include "ui/finances/OverviewTab.h"
#include "ui/finances/TransactionDetailPanel.h"
#include "ui/finances/TransactionDialog.h"
#include "ui/finances/TransactionListModel.h"
#include "ui/finances/TransactionsTab.h"
#include "ui/navigation/Router.h"
#include "ui/panels/TagPicker.h"
#include "ui/widgets/Card.h"
#include "ui/widgets/DateField.h"
#include "ui/widgets/MessageBoxes.h"
#include "ui/widgets/RecordSelect.h"
#include "ui/widgets/SegmentedControl.h"

#include <QAbstractItemModelTester>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTemporaryDir>
#include <QtTest>

using namespace zelvo;

namespace {

// The dialog test types no date, yet expects a saved date of 2025-06-10; that date comes from this
// instant.
const QDateTime fixedNow = QDateTime(QDate(2025, 6, 10), QTime(15, 0), QTimeZone::utc());

// Focus comes first so the key events reach the field as a user's would. Selecting all makes the
// typed text replace what is there instead of being appended, which the loops that retype amounts
// rely on.
void typeInto(QLineEdit* input, const QString& text)
{
    input->setFocus();
    input->selectAll();
    QTest::keyClicks(input, text);
}

// setCurrentIndex alone does not emit activated, the signal for a user's choice, so it is emitted
// by hand for widgets that react only to that signal. On a missing item QVERIFY2 reports a failure
// naming the text and returns from this helper before the selection changes.
void choose(QComboBox* select, const QString& text)
{
    const int index = select->findText(text);
    QVERIFY2(index >= 0, qPrintable(text));
    select->setCurrentIndex(index);
    Q_EMIT select->activated(index);
}

// Reads the company's transactions straight from the database, past every UI model, so a test can
// check what was really saved and not only what a widget shows.
QList<TransactionRow> stored(test::UiTestContext& env, const QString& companyId)
{
    TransactionFilter filter;
    filter.companyId = companyId;
    return env.db([filter](Connection& c) { return list_transactions(c, filter); });
}

// Collects the display text of each row in the model's own order, so a comparison checks both
// which rows are listed and their order.
QStringList listedTitles(const TransactionsTab& tab)
{
    QStringList titles;
    for (int row = 0; row < tab.model()->rowCount(); ++row)
        titles.append(tab.model()->index(row).data().toString());
    return titles;
}

} // namespace

// QtTest runs init before and cleanup after each private test slot, so every test starts with the
// fixed clock and a reset seam.
class TransactionsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        // Put in place before any widget is built, so everything a test creates sees the same
        // current time.
        m_clock.install(fixedNow);
        // Clears whatever the message-box seam holds from an earlier test, such as queued answers
        // or the last text shown.
        MessageBoxes::resetSeam();
    }
    // Taken out after each test, so the fixed time does not carry past this test object.
    void cleanup() { m_clock.remove(); }

    void frameShowsTheCompanyAndItsTabsNavigate();
    void transactionFormFollowsTheTypeAndSavesWhatTheRulesSay();
    void transferSavesItsDestinationAndReceivedAmount();
    void failedInsertKeepsTheDialogWithWhatWasTyped();
    void filtersNarrowTheListOnEveryChange();
    void longListIsReadAWindowAtATime();
    void detailPanelShowsValuesSavesTagsAndDeletes();
    void exportWritesTheListedRowsAndReportsAFailedWrite();
    void overviewFollowsEveryWrite();

private:
    // The clock that init and cleanup put in place and take out.
    test::InstalledClock m_clock;
};

void TransactionsTest::frameShowsTheCompanyAndItsTabsNavigate()
{
    test::UiTestContext env;
    test::FinanceFixture fixture(env);
    Router router;
    // The screen's base route; the tab click below must extend it, and the back link must shorten
    // it to the company route.
    const QString base = QStringLiteral("/companies/%1/finances").arg(fixture.companyId);
    router.navigate(base);
    FinancesScreen screen(env.context(), router, fixture.companyId, QString());
    screen.resize(1200, 800);
    screen.show();
    // The frame may show only once the company's data has been read, so the check waits instead of
    // asserting at once.
    QTRY_VERIFY(screen.frame()->isVisible());
    QCOMPARE(screen.currencyLine()->text(), QStringLiteral("Reporting currency: USD"));
    QCOMPARE(screen.backLink()->text(), QStringLiteral("Harbor Press"));
    QStringList tabs;
    for (int i = 0; i < screen.tabBar()->count(); ++i)
        tabs.append(screen.tabBar()->tabText(i));
    // The tabs' order matters: the click below uses index 1 and expects the Transactions route.
    QCOMPARE(tabs, (QStringList{"Dashboard", "Transactions", "Accounts", "Budgets", "Recurring", "Reports", "Rules"}));
    QCOMPARE(screen.tabBar()->currentIndex(), 0);
    QVERIFY(qobject_cast<OverviewTab*>(screen.tabPage()));

    // Clicking the second tab's rectangle must push the tab's subpath onto the router.
    QTest::mouseClick(screen.tabBar(), Qt::LeftButton, {}, screen.tabBar()->tabRect(1).center());
    QCOMPARE(router.path(), base + QStringLiteral("/transactions"));
    QTest::mouseClick(screen.backLink(), Qt::LeftButton);
    QCOMPARE(router.path(), QStringLiteral("/companies/%1").arg(fixture.companyId));

    // A tab page of its own under the same frame.
    FinancesScreen transactions(env.context(), router, fixture.companyId, QStringLiteral("transactions"));
    transactions.show();
    // The last constructor argument names the tab to open, so this screen opens at Transactions,
    // index 1.
    QTRY_VERIFY(qobject_cast<TransactionsTab*>(transactions.tabPage()));
    QCOMPARE(transactions.tabBar()->currentIndex(), 1);

    // Nothing at all for a company that does not exist.
    FinancesScreen missing(env.context(), router, QStringLiteral("no-such-company"), QString());
    missing.show();
    // settle lets pending work finish before absence is asserted; a QTRY wait would pass too early
    // when checking that something never appears.
    env.settle();
    QVERIFY(!missing.frame()->isVisible());
    QVERIFY(!missing.tabPage());
}

void TransactionsTest::transactionFormFollowsTheTypeAndSavesWhatTheRulesSay()
{
    test::UiTestContext env;
    test::FinanceFixture fixture(env);
    TransactionDialog dialog(env.context(), fixture.companyId);
    dialog.show();
    // settle lets the account list arrive, so the first account is already chosen when the checks
    // below run.
    env.settle();

    // The first account is chosen as soon as the list arrives; the amount is required and focused.
    QCOMPARE(dialog.accountSelect()->currentText(), QStringLiteral("Business checking (USD)"));
    QCOMPARE(dialog.accountLabel()->text(), QStringLiteral("Account"));
    QCOMPARE(dialog.amountLabel()->text(), QStringLiteral("Amount (USD)"));
    // The focus is checked with a wait because it can move after the dialog has shown.
    QTRY_COMPARE(dialog.focusWidget(), dialog.amountInput());
    // With the amount still empty, submitting is not allowed.
    QVERIFY(!dialog.submitButton()->isEnabled());
    QVERIFY(!dialog.toAccountSelect()->isVisible());
    QVERIFY(dialog.categoryPicker()->isVisible());

    // The picker lists the categories of the type's kind; a chosen category survives a switch of type.
    QComboBox* categories = dialog.categoryPicker()->select();
    QVERIFY(categories->findText(QStringLiteral("Software & Subscriptions")) > 0);
    QVERIFY(categories->findText(QStringLiteral("Product Sales")) < 0);
    choose(categories, QStringLiteral("Software & Subscriptions"));
    QTest::mouseClick(dialog.typeControl()->segment(QStringLiteral("income")), Qt::LeftButton);
    QVERIFY(categories->findText(QStringLiteral("Product Sales")) > 0);
    // Income's list lacks the expense category, yet the draft keeps its id, so switching back to
    // expense at the next step shows it chosen again.
    QCOMPARE(dialog.draft().categoryId, QStringLiteral("cat-software"));
    QTest::mouseClick(dialog.typeControl()->segment(QStringLiteral("expense")), Qt::LeftButton);
    QCOMPARE(categories->currentText(), QStringLiteral("Software & Subscriptions"));

    // An amount the rules refuse is named and never reaches the database.
    for (const QString& bad : {QStringLiteral("-5"), QStringLiteral("1.234"), QStringLiteral("1e20")}) {
        typeInto(dialog.amountInput(), bad);
        QCOMPARE(dialog.amountInput()->text(), bad);
        QVERIFY2(!dialog.problemLine()->text().isEmpty(), qPrintable(bad));
        QVERIFY2(!dialog.submitButton()->isEnabled(), qPrintable(bad)); // "Log transaction" waits for a usable one
        QTest::mouseClick(dialog.submitButton(), Qt::LeftButton);
        env.settle();
        QVERIFY(dialog.isVisible());
    }
    // None of the three refused amounts left a row behind.
    QCOMPARE(stored(env, fixture.companyId).size(), 0);

    // "+ New category…" swaps the select for a name field; Escape goes back, Enter adds and chooses the new one.
    CategoryPicker* picker = dialog.categoryPicker();
    // Choosing this last entry switches the picker to adding a category; the add button stays
    // disabled while the name is empty.
    choose(categories, QStringLiteral("+ New category…"));
    QVERIFY(picker->isAdding());
    QVERIFY(!picker->addButton()->isEnabled());
    QTest::keyClicks(picker->nameInput(), QStringLiteral("  Hosting "));
    QTest::keyClick(picker->nameInput(), Qt::Key_Escape);
    QVERIFY(!picker->isAdding());
    QVERIFY(dialog.isVisible());
    // A cancelled add leaves the earlier choice in the draft.
    QCOMPARE(dialog.draft().categoryId, QStringLiteral("cat-software"));
    choose(categories, QStringLiteral("+ New category…"));
    // Reopening the add field starts empty rather than with the cancelled text.
    QVERIFY(picker->nameInput()->text().isEmpty());
    QTest::keyClicks(picker->nameInput(), QStringLiteral("  Hosting "));
    QTest::keyClick(picker->nameInput(), Qt::Key_Return);
    QTRY_VERIFY(!picker->isAdding());
    QVERIFY(dialog.isVisible());
    // The name typed with spaces around it is chosen trimmed: "  Hosting " becomes "Hosting".
    QTRY_COMPARE(categories->currentText(), QStringLiteral("Hosting"));
    const QString hosting = dialog.draft().categoryId;
    // The seeded categories' ids begin with "cat-"; this one does not, so the chosen id belongs to
    // the category just created.
    QVERIFY(!hosting.startsWith(QStringLiteral("cat-")));

    // A typed date that is no date is refused at the field and stops the submit with a word, never "no date".
    typeInto(dialog.amountInput(), QStringLiteral("49.90"));
    QVERIFY(dialog.problemLine()->text().isEmpty());
    auto* date = dialog.findChild<DateField*>(QStringLiteral("transactionDate"));
    // Kept so the valid date can be typed back after the refused one.
    const QString shownDate = date->text();
    date->selectAll();
    // 2024 is a leap year, so February has 29 days and the 30th is no date.
    QTest::keyClicks(date, QStringLiteral("2024-02-30"));
    QTest::mouseClick(dialog.submitButton(), Qt::LeftButton);
    env.settle();
    QVERIFY(dialog.isVisible());
    QCOMPARE(date->text(), QStringLiteral("2024-02-30"));
    // The error quotes the text that was refused.
    QVERIFY(dialog.errorText().contains(QStringLiteral("2024-02-30")));
    QCOMPARE(stored(env, fixture.companyId).size(), 0);
    date->selectAll();
    // Typing the earlier date back clears the error.
    QTest::keyClicks(date, shownDate);
    QVERIFY(dialog.errorText().isEmpty());
    // Checks that the dialog's widgets carry accessible names once the form is complete.
    ZELVO_VERIFY_ACCESSIBLE_NAMES(&dialog);
    QTest::keyClicks(dialog.payeeInput(), QStringLiteral("Adobe"));
    QVERIFY(dialog.submitButton()->isEnabled());
    QTest::mouseClick(dialog.submitButton(), Qt::LeftButton);
    // Saving is asynchronous and the dialog closes only on success, so the check waits.
    QTRY_VERIFY(!dialog.isVisible());
    const QList<TransactionRow> rows = stored(env, fixture.companyId);
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.first().type, QStringLiteral("expense"));
    // QCOMPARE on doubles compares with a tolerance, so 49.90 parsed from text matches.
    QCOMPARE(rows.first().amount, 49.90);
    QCOMPARE(rows.first().categoryId, hosting);
    QCOMPARE(rows.first().categoryName, QStringLiteral("Hosting"));
    QCOMPARE(rows.first().payee, QStringLiteral("Adobe"));
    // No date was typed, so the date comes from the fixed clock.
    QCOMPARE(rows.first().date, QStringLiteral("2025-06-10"));
    // The currency is the chosen account's, shown earlier in "Amount (USD)".
    QCOMPARE(rows.first().currency, QStringLiteral("USD"));
}

void TransactionsTest::transferSavesItsDestinationAndReceivedAmount()
{
    test::UiTestContext env;
    test::FinanceFixture fixture(env);
    TransactionDialog dialog(env.context(), fixture.companyId);
    dialog.show();
    env.settle();
    // A category is chosen before switching to transfer; the check of the saved row below shows
    // that the transfer stores none.
    choose(dialog.categoryPicker()->select(), QStringLiteral("Bank Fees"));
    QTest::mouseClick(dialog.typeControl()->segment(QStringLiteral("transfer")), Qt::LeftButton);
    QCOMPARE(dialog.accountLabel()->text(), QStringLiteral("From account"));
    QVERIFY(dialog.toAccountSelect()->isVisible());
    QVERIFY(!dialog.categoryPicker()->isVisible());
    // The destination list leaves out the source.
    QCOMPARE(dialog.toAccountSelect()->count(), 1);
    QCOMPARE(dialog.receivedLabel()->text(), QStringLiteral("Received amount"));
    QCOMPARE(dialog.receivedInput()->placeholderText(), QStringLiteral("Same as amount"));
    typeInto(dialog.amountInput(), QStringLiteral("100"));
    // The received amount's placeholder follows the typed amount, so leaving the field empty reads
    // as the same amount.
    QCOMPARE(dialog.receivedInput()->placeholderText(), QStringLiteral("100"));

    // Without a destination the submit is ignored.
    QTest::mouseClick(dialog.submitButton(), Qt::LeftButton);
    env.settle();
    QVERIFY(dialog.isVisible());

    choose(dialog.toAccountSelect(), QStringLiteral("Savings (EUR)"));
    // The label takes on the destination account's currency once one is chosen.
    QCOMPARE(dialog.receivedLabel()->text(), QStringLiteral("Received amount (EUR)"));
    typeInto(dialog.receivedInput(), QStringLiteral("92.50"));
    QTest::mouseClick(dialog.submitButton(), Qt::LeftButton);
    QTRY_VERIFY(!dialog.isVisible());
    const QList<TransactionRow> rows = stored(env, fixture.companyId);
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.first().type, QStringLiteral("transfer"));
    QCOMPARE(rows.first().transferAccountId, fixture.savingsId);
    // The received amount is stored as typed for the destination, apart from the 100 sent.
    QCOMPARE(rows.first().toAmount, std::optional<double>(92.5));
    QVERIFY(rows.first().categoryId.isEmpty());
}

void TransactionsTest::failedInsertKeepsTheDialogWithWhatWasTyped()
{
    test::UiTestContext env;
    test::FinanceFixture fixture(env);
    // A temporary trigger aborts every insert into transactions with the message the dialog must
    // show below.
    env.db([](Connection& c) {
        c.executeScript("CREATE TEMP TRIGGER f BEFORE INSERT ON transactions BEGIN SELECT RAISE(ABORT, 'forced "
                        "failure'); END");
        return 0;
    });
    TransactionDialog dialog(env.context(), fixture.companyId);
    dialog.show();
    env.settle();
    typeInto(dialog.amountInput(), QStringLiteral("12"));
    QTest::keyClicks(dialog.payeeInput(), QStringLiteral("Coffee"));
    QTest::mouseClick(dialog.submitButton(), Qt::LeftButton);
    // The database's own message reaches the dialog's error text.
    QTRY_VERIFY(dialog.errorText().contains(QStringLiteral("forced failure")));
    QVERIFY(dialog.isVisible());
    // The typed amount and payee survive the failure, and submit stays enabled so the user can try
    // again.
    QCOMPARE(dialog.amountInput()->text(), QStringLiteral("12"));
    QCOMPARE(dialog.payeeInput()->text(), QStringLiteral("Coffee"));
    QVERIFY(dialog.submitButton()->isEnabled());
}

void TransactionsTest::filtersNarrowTheListOnEveryChange()
{
    test::UiTestContext env;
    test::FinanceFixture fixture(env);
    // Four rows on 1 to 4 June, one of each type plus two incomes; payees with % and 5000 test the
    // search's wildcard behaviour.
    fixture.log(env, QStringLiteral("expense"), 20, QStringLiteral("2025-06-01"), QStringLiteral("Adobe"),
                QStringLiteral("cat-software"));
    fixture.log(env, QStringLiteral("income"), 500, QStringLiteral("2025-06-02"), QStringLiteral("50% Off Ltd"));
    fixture.log(env, QStringLiteral("income"), 70, QStringLiteral("2025-06-03"), QStringLiteral("5000 Club"));
    fixture.log(env, QStringLiteral("transfer"), 100, QStringLiteral("2025-06-04"), QString(), QString(),
                fixture.savingsId);
    Company company;
    company.id = fixture.companyId;
    company.name = QStringLiteral("Harbor Press");
    TransactionsTab tab(env.context(), company);
    tab.resize(1100, 700);
    tab.show();
    QTRY_COMPARE(tab.model()->rowCount(), 4);
    // Newest date first: the transfer from 4 June heads the list, and a transfer without payee is
    // titled "Transfer".
    QCOMPARE(listedTitles(tab), (QStringList{"Transfer", "5000 Club", "50% Off Ltd", "Adobe"}));
    // No tag exists yet, so there is no tag filter.
    QVERIFY(!tab.tagFilter()->isVisible());

    // Each case pairs search text with the titles expected, in list order.
    struct Case {
        const char* search;
        QStringList titles;
    };
    const Case cases[] = {
        {"adobe", {"Adobe"}},
        // LIKE: % is a wildcard, so 50% also finds 5000.
        {"50%", {"5000 Club", "50% Off Ltd"}},
        {"nothing like it", {}},
    };
    for (const Case& c : cases) {
        typeInto(tab.searchInput(), QString::fromUtf8(c.search));
        QTRY_COMPARE(listedTitles(tab), c.titles);
        // The empty state shows only when the search lists nothing.
        QCOMPARE(tab.emptyState()->isVisible(), c.titles.isEmpty());
    }
    // Clearing the search brings back all four rows.
    tab.searchInput()->clear();
    QTRY_COMPARE(tab.model()->rowCount(), 4);

    // A transfer shows under its destination account too.
    QTRY_VERIFY(tab.accountFilter()->hasOption(fixture.savingsId));
    choose(tab.accountFilter(), QStringLiteral("Savings"));
    QTRY_COMPARE(listedTitles(tab), QStringList{"Transfer"});
    // Each filter is reset before the next one is set, so only one narrows the list at a time.
    choose(tab.accountFilter(), QStringLiteral("All accounts"));
    choose(tab.typeFilter(), QStringLiteral("Income"));
    QTRY_COMPARE(listedTitles(tab), (QStringList{"5000 Club", "50% Off Ltd"}));
    choose(tab.typeFilter(), QStringLiteral("All types"));
    choose(tab.categoryFilter(), QStringLiteral("Software & Subscriptions"));
    QTRY_COMPARE(listedTitles(tab), QStringList{"Adobe"});
    // The filter keeps the category's id, not the name that was chosen.
    QCOMPARE(tab.filter().categoryId, QStringLiteral("cat-software"));

    // The tag filter appears with the first tag.
    env.db([](Connection& c) { return create_tag(c, QStringLiteral("Q2")); });
    // The tag is written past the UI, so the tags query is invalidated by hand to make the tab
    // read tags again.
    env.context().queries().invalidate({QueryKey{QStringLiteral("tags")}});
    QTRY_VERIFY(tab.tagFilter()->isVisible());
}

void TransactionsTest::longListIsReadAWindowAtATime()
{
    test::UiTestContext env;
    test::FinanceFixture fixture(env);
    const QString companyId = fixture.companyId;
    const QString accountId = fixture.checkingId;
    // 310 expenses on consecutive days from 2025-01-01, each with amount i and payee "Row i", so
    // Row 309 has the newest date.
    env.db([companyId, accountId](Connection& c) {
        for (int i = 0; i < 310; ++i) {
            TransactionRecord record;
            record.companyId = companyId;
            record.accountId = accountId;
            record.type = QStringLiteral("expense");
            record.amount = i;
            record.currency = QStringLiteral("USD");
            record.date = QDate(2025, 1, 1).addDays(i).toString(Qt::ISODate);
            record.payee = QStringLiteral("Row %1").arg(i);
            create_transaction(c, record);
        }
        return 0;
    });
    Company company;
    company.id = companyId;
    TransactionsTab tab(env.context(), company);
    // The tester checks the model's signals and indexes while rows are added in windows.
    QAbstractItemModelTester tester(tab.model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    tab.resize(1000, 600);
    tab.show();
    QTRY_VERIFY(tab.model()->rowCount() > 0);
    // Only a first window is read at first, not all 310 rows.
    QVERIFY(tab.model()->rowCount() < 310);
    QCOMPARE(listedTitles(tab).first(), QStringLiteral("Row 309"));

    // Scrolling to the end reads the rest, below what is shown, in the list's order.
    tab.list()->scrollToBottom();
    // Scrolling to the end reads until all 310 rows are in.
    QTRY_COMPARE(tab.model()->rowCount(), 310);
    QCOMPARE(listedTitles(tab).last(), QStringLiteral("Row 0"));
    // The scroll position stays above zero, so the rows were added below without the view jumping
    // back to the top.
    QVERIFY(tab.list()->verticalScrollBar()->value() > 0);

    // A new filter starts again from its first rows.
    typeInto(tab.searchInput(), QStringLiteral("Row 30"));
    QTRY_COMPARE(listedTitles(tab), (QStringList{"Row 309", "Row 308", "Row 307", "Row 306", "Row 305", "Row 304",
                                                 "Row 303", "Row 302", "Row 301", "Row 300", "Row 30"}));
}

void TransactionsTest::detailPanelShowsValuesSavesTagsAndDeletes()
{
    test::UiTestContext env;
    test::FinanceFixture fixture(env);
    // The transfer on 4 June is newer than the expense on 1 June, so it is row 0 and the expense
    // is row 1.
    const QString transfer = fixture.log(env, QStringLiteral("transfer"), 100, QStringLiteral("2025-06-04"), QString(),
                                         QString(), fixture.savingsId);
    const QString expense = fixture.log(env, QStringLiteral("expense"), 20, QStringLiteral("2025-06-01"),
                                        QStringLiteral("Adobe"), QStringLiteral("cat-software"));
    // The tag exists before the tab opens, so the panel's picker offers exactly one chip.
    const Tag tag = env.db([](Connection& c) { return create_tag(c, QStringLiteral("receipts due")); });
    Company company;
    company.id = fixture.companyId;
    company.name = QStringLiteral("Harbor Press");
    TransactionsTab tab(env.context(), company);
    tab.resize(1100, 800);
    tab.show();
    QTRY_COMPARE(tab.model()->rowCount(), 2);
    // The panel stays hidden until a row is chosen.
    QVERIFY(!tab.detail()->isVisible());

    // A click on a row opens its panel; a transfer without payee or category is "Transaction" there.
    QListView* list = tab.list();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(tab.model()->index(0)).center());
    QTRY_VERIFY(tab.detail()->isVisible());
    QCOMPARE(tab.detail()->transactionId(), transfer);
    QCOMPARE(tab.detail()->titleLabel()->text(), QStringLiteral("Transaction"));
    QCOMPARE(tab.detail()->valueOf(QStringLiteral("Type")), QStringLiteral("Transfer"));
    QCOMPARE(tab.detail()->valueOf(QStringLiteral("To account")), QStringLiteral("Savings"));
    QVERIFY(tab.detail()->valueOf(QStringLiteral("Category")).isEmpty());

    // By keyboard: the arrow keys carry the open panel along, Escape closes it, Enter opens it again.
    list->setFocus();
    // Down moves to row 1, and the open panel switches to the expense.
    QTest::keyClick(list, Qt::Key_Down);
    QTRY_COMPARE(tab.detail()->transactionId(), expense);
    QTest::keyClick(list, Qt::Key_Escape);
    QVERIFY(!tab.detail()->isVisible());
    list->setCurrentIndex(tab.model()->index(0));
    QVERIFY(!tab.detail()->isVisible()); // a closed panel stays closed while the highlight moves
    QTest::keyClick(list, Qt::Key_Return);
    QTRY_VERIFY(tab.detail()->isVisible());
    QCOMPARE(tab.detail()->transactionId(), transfer);

    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(tab.model()->index(1)).center());
    QTRY_COMPARE(tab.detail()->transactionId(), expense);
    QCOMPARE(tab.detail()->titleLabel()->text(), QStringLiteral("Adobe"));
    QCOMPARE(tab.detail()->dateLabel()->text(), QStringLiteral("Jun 1, 2025"));
    QCOMPARE(tab.detail()->valueOf(QStringLiteral("Account")), QStringLiteral("Business Checking"));
    QCOMPARE(tab.detail()->valueOf(QStringLiteral("Amount")), format_money(20, QStringLiteral("USD")));
    QVERIFY(tab.detail()->valueOf(QStringLiteral("To account")).isEmpty());

    // A tag toggled in the panel is stored at once and shows on the row.
    QTRY_COMPARE(tab.detail()->tagPicker()->chips().size(), 1);
    QTest::mouseClick(tab.detail()->tagPicker()->chips().first(), Qt::LeftButton);
    // The toggle is stored without any save step; the check reads the link back from the database.
    QTRY_COMPARE(env.db([expense](Connection& c) { return get_transaction_tags(c, expense); }), QStringList{tag.id});
    // Row 1, the expense, now carries the tag's name.
    QTRY_COMPARE(tagNames(tab.model()->rows().at(1)), QStringList{"receipts due"});

    // Delete asks first; a refusal keeps everything.
    MessageBoxes::setNextAnswer(false);
    QTest::mouseClick(tab.detail()->deleteButton(), Qt::LeftButton);
    // The seam records the question asked, even when the answer is no.
    QCOMPARE(MessageBoxes::lastText(), QStringLiteral("Delete this transaction?"));
    env.settle();
    // Both rows remain after the refusal, and the panel stays open.
    QCOMPARE(stored(env, fixture.companyId).size(), 2);
    QVERIFY(tab.detail()->isVisible());
    MessageBoxes::setNextAnswer(true);
    QTest::mouseClick(tab.detail()->deleteButton(), Qt::LeftButton);
    // The panel closes at once, while the row count drops only after the delete has run, hence the
    // wait on the next line.
    QVERIFY(!tab.detail()->isVisible());
    QTRY_COMPARE(tab.model()->rowCount(), 1);
    QCOMPARE(stored(env, fixture.companyId).size(), 1);

    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(tab.model()->index(0)).center());
    QTRY_VERIFY(tab.detail()->isVisible());
    // The close button hides the panel as Escape does.
    QTest::mouseClick(tab.detail()->closeButton(), Qt::LeftButton);
    QVERIFY(!tab.detail()->isVisible());
}

void TransactionsTest::exportWritesTheListedRowsAndReportsAFailedWrite()
{
    test::UiTestContext env;
    test::FinanceFixture fixture(env);
    // A payee holding double quotes checks how the export escapes them.
    const QString id = fixture.log(env, QStringLiteral("expense"), 12.5, QStringLiteral("2025-06-01"),
                                   QStringLiteral("Say \"hi\""), QStringLiteral("cat-software"));
    fixture.log(env, QStringLiteral("income"), 40, QStringLiteral("2025-06-02"), QStringLiteral("Client"));
    Company company;
    company.id = fixture.companyId;
    company.name = QStringLiteral("Harbor Press");
    TransactionsTab tab(env.context(), company);
    tab.show();
    QTRY_COMPARE(tab.model()->rowCount(), 2);
    // The export writes what the filters list.
    typeInto(tab.searchInput(), QStringLiteral("say"));
    QTRY_COMPARE(tab.model()->rowCount(), 1);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.csv"));
    // A cancelled file dialog must write nothing.
    env.dialogs().setNextCancel();
    QTest::mouseClick(tab.exportButton(), Qt::LeftButton);
    env.settle();
    QVERIFY(!QFile::exists(path));

    env.dialogs().setNextFileName(path);
    QTest::mouseClick(tab.exportButton(), Qt::LeftButton);
    // The file appears after the export has run; settle then lets the write finish before it is
    // read.
    QTRY_VERIFY(QFile::exists(path));
    env.settle();
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Every field is quoted and an inner quote is doubled; the header line ends in a newline and
    // the last row does not.
    QCOMPARE(QString::fromUtf8(file.readAll()),
             QStringLiteral("\"Date\",\"Type\",\"Account\",\"Category\",\"Payee\",\"Amount\",\"Currency\",\"Notes\"\n"
                            "\"2025-06-01\",\"expense\",\"Business checking\",\"Software & Subscriptions\","
                            "\"Say \"\"hi\"\"\",\"12.5\",\"USD\",\"\""));

    // A write that fails says so in a message box.
    env.dialogs().setNextFileName(dir.filePath(QStringLiteral("missing/folder/out.csv")));
    MessageBoxes::setNextAnswer(true);
    QTest::mouseClick(tab.exportButton(), Qt::LeftButton);
    // The failure message names the path it could not write.
    QTRY_VERIFY(MessageBoxes::lastText().contains(QStringLiteral("missing/folder/out.csv")));
}

void TransactionsTest::overviewFollowsEveryWrite()
{
    test::UiTestContext env;
    test::FinanceFixture fixture(env);
    // Every currency pair converts at 2.0 in this test.
    env.rateService() = [](const QString&, const QString&) { return 2.0; };
    Router router;
    Company company;
    company.id = fixture.companyId;
    company.name = QStringLiteral("Harbor Press");
    company.reportingCurrency = QStringLiteral("USD");
    OverviewTab overview(env.context(), router, company);
    overview.resize(1100, 900);
    overview.show();
    env.settle();
    // The rates arrive through a query, so the test waits for them before reading the cards.
    QTRY_VERIFY(overview.rateSet().has_value());
    // With no transactions yet, income is zero.
    QCOMPARE(overview.incomeValue()->text(), format_money(0, QStringLiteral("USD")));
    QTRY_VERIFY(overview.findChild<QLabel*>(QStringLiteral("noBudgets")));
    QVERIFY(overview.recentList()->findChild<QLabel*>(QStringLiteral("noTransactions")));
    QCOMPARE(overview.netWorthValue()->text(), format_money(1000, QStringLiteral("USD")));
    // The 6m button carries a variant property, marking it as the chosen range.
    QCOMPARE(overview.rangeButton(QStringLiteral("6m"))->property("variant").toString().isEmpty(), false);
    // The 6m range gives six chart points.
    QTRY_COMPARE(overview.chart()->points().size(), 6);

    // A logged expense reaches the cards, the chart and the recent list at once.
    TransactionDialog* dialog = nullptr;
    QTest::mouseClick(overview.addButton(), Qt::LeftButton);
    // The dialog is created as a child of the overview, so it is found there; the assignment
    // inside QTRY keeps the pointer once it exists.
    QTRY_VERIFY((dialog = overview.findChild<TransactionDialog*>()));
    env.settle();
    typeInto(dialog->amountInput(), QStringLiteral("250"));
    QTest::keyClicks(dialog->payeeInput(), QStringLiteral("Printer"));
    QTest::mouseClick(dialog->submitButton(), Qt::LeftButton);
    // One 250 expense makes the expense card 250.
    QTRY_COMPARE(overview.expenseValue()->text(), format_money(250, QStringLiteral("USD")));
    // Net worth falls by the expense: 1000 − 250 = 750.
    QTRY_COMPARE(overview.netWorthValue()->text(), format_money(750, QStringLiteral("USD")));
    // The newest chart point follows the same write.
    QTRY_COMPARE(overview.chart()->points().last().netWorth, 750.0);
    const auto titles = overview.recentList()->findChildren<QLabel*>(QStringLiteral("recentTitle"));
    QTRY_COMPARE(overview.recentList()->findChildren<QLabel*>(QStringLiteral("recentTitle")).size(), 1);
    QCOMPARE(overview.recentList()->findChild<QLabel*>(QStringLiteral("recentTitle"))->text(),
             QStringLiteral("Printer"));

    // The range buttons choose the series.
    QTest::mouseClick(overview.rangeButton(QStringLiteral("1m")), Qt::LeftButton);
    QCOMPARE(overview.range(), NetWorthRange::OneMonth);
    // The 1m range gives 30 points.
    QTRY_COMPARE(overview.chart()->points().size(), 30);
    // Axis labels are in the reporting currency, USD, shown with a dollar sign.
    QVERIFY(overview.chart()->axisLabels().first().startsWith(u'$'));

    // A recent transaction opens the Transactions tab.
    QTest::mouseClick(overview.recentList()->findChild<QPushButton*>(QStringLiteral("recentTransaction")),
                      Qt::LeftButton);
    // Clicking a recent transaction moves the router to the Transactions tab's route.
    QCOMPARE(router.path(), QStringLiteral("/companies/%1/finances/transactions").arg(fixture.companyId));
}

ZELVO_UI_TEST(TransactionsTest)

#include "TransactionsTest.moc"
