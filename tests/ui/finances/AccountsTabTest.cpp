/*
 * Drives AccountsTab through its account dialog, its cards and the keyboard on a test database.
 * Each test adds a company and accounts through the fixtures, hosts a new tab in a HostWindow and
 * settles the database, then acts through buttons, the message box seam and forced write failures.
 * cardNames turns the cards into one string each, so a single comparison checks names, type
 * labels, formatted balances, archive state and card order. The clock is fixed at noon on
 * 2025-06-10 for every test.
 */
#include "ui/finances/AccountsTab.h"
#include "FinanceFixtures.h"
#include "storage/Clock.h"
#include "support/ForcedFailure.h"
#include "support/InstalledClock.h"
#include "support/UiTestMain.h"
#include "ui/finances/AccountDialog.h"
#include "ui/finances/AccountsTabCard.h"
#include "ui/widgets/Card.h"
#include "ui/widgets/ColorSwatches.h"
#include "ui/widgets/CurrencySelect.h"
#include "ui/widgets/MessageBoxes.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

using namespace zelvo;
using namespace zelvo::test;

namespace {

// One 'name | type | balance | archive button' string per card, in the tab's card order.
QStringList cardNames(AccountsTab* tab)
{
    QStringList names;
    for (AccountsTabCard* card : tab->cards())
        names.append(card->account().name + QStringLiteral(" | ") + card->typeLabel()->text() + QStringLiteral(" | ") +
                     card->balanceLabel()->text() + QStringLiteral(" | ") + card->archiveButton()->text());
    return names;
}

// Returns the first card whose account has this name, or nullptr when no card has it.
AccountsTabCard* cardNamed(AccountsTab* tab, const QString& name)
{
    for (AccountsTabCard* card : tab->cards()) {
        if (card->account().name == name)
            return card;
    }
    return nullptr;
}

} // namespace

class AccountsTabTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        m_clock.install(QDateTime(QDate(2025, 6, 10), QTime(12, 0), QTimeZone::utc()));
        MessageBoxes::resetSeam();
    }
    void cleanup() { m_clock.remove(); }

    void accountFormCreatesAndEdits();
    void failedSaveKeepsTheDialogAndWhatWasTyped();
    void cardsShowOwnCurrencyAndArchiveAtOnce();
    void deleteAsksAndTakesTheTransactions();
    void tabReachesEveryCardActionBothWays();

private:
    test::InstalledClock m_clock;
};

void AccountsTabTest::accountFormCreatesAndEdits()
{
    UiTestContext env;
    const Company company = addCompany(env, QStringLiteral("Atlas"), QStringLiteral("EUR"));
    auto* tab = new AccountsTab(env.context(), company.id);
    HostWindow host(tab);
    env.settle();
    QTRY_VERIFY(tab->emptyState()->isVisible());
    QTRY_VERIFY(wrappedTextsFit(tab->emptyState())); // the description's last line is not cut off

    QTest::mouseClick(tab->newButton(), Qt::LeftButton);
    QPointer<AccountDialog> dialog = visibleDialog<AccountDialog>();
    QVERIFY(dialog);
    QCOMPARE(dialog->submitButton()->text(), QStringLiteral("Create account"));
    QCOMPARE(dialog->currencySelect()->currency(), QStringLiteral("EUR")); // the reporting currency, preset
    QCOMPARE(dialog->typeSelect()->currentText(), QStringLiteral("Checking"));
    QTRY_VERIFY(dialog->nameInput()->hasFocus());
    QVERIFY(!dialog->submitButton()->isEnabled());
    QTest::keyClicks(dialog->nameInput(), QStringLiteral("   "));
    QVERIFY(!dialog->submitButton()->isEnabled()); // blank after trimming

    // Appended to the three spaces, so the field holds '   Ops  ' while the card shows the trimmed
    // name 'Ops'.
    QTest::keyClicks(dialog->nameInput(), QStringLiteral("Ops  "));
    dialog->typeSelect()->setCurrentIndex(dialog->typeSelect()->findText(QStringLiteral("Credit card")));
    dialog->openingBalanceInput()->clear();
    // Shown on the card as -€125.50: the account's EUR, with two decimals.
    QTest::keyClicks(dialog->openingBalanceInput(), QStringLiteral("-125.5"));
    // The third swatch; its colour is the one the stored row must hold below.
    QTest::mouseClick(dialog->colorSwatches()->buttons().at(2), Qt::LeftButton);
    QTest::mouseClick(dialog->submitButton(), Qt::LeftButton);
    env.settle();
    QTRY_VERIFY(!dialog); // closed (and gone) once saved
    QTRY_COMPARE(cardNames(tab), QStringList{QStringLiteral("Ops | Credit card | -€125.50 | Archive")});
    const QList<AccountRow> stored = env.db([id = company.id](Connection& c) { return list_accounts(c, id, true); });
    QCOMPARE(stored.size(), 1);
    QCOMPARE(stored[0].color, QStringLiteral("#0891b2"));
    QCOMPARE(stored[0].currency, QStringLiteral("EUR"));

    // Edit: the form comes back filled; an opening balance that is no number is stored as 0.
    AccountsTabCard* card = cardNamed(tab, QStringLiteral("Ops"));
    QVERIFY(card);
    // Hovering over the card shows its actions, which the edit button needs.
    QTest::mouseMove(card);
    QTRY_VERIFY(card->actionsShown());
    QTest::mouseClick(card->editButton(), Qt::LeftButton);
    dialog = visibleDialog<AccountDialog>();
    QVERIFY(dialog);
    QCOMPARE(dialog->submitButton()->text(), QStringLiteral("Save changes"));
    QCOMPARE(dialog->nameInput()->text(), QStringLiteral("Ops"));
    QCOMPARE(dialog->typeSelect()->currentText(), QStringLiteral("Credit card"));
    QCOMPARE(dialog->colorSwatches()->color(), QStringLiteral("#0891b2"));
    // Selected first so the typed name replaces Ops instead of being appended.
    dialog->nameInput()->selectAll();
    QTest::keyClicks(dialog->nameInput(), QStringLiteral("Card"));
    // With the opening balance cleared and the currency now GBP, the card shows £0.00.
    dialog->openingBalanceInput()->clear();
    dialog->currencySelect()->setCurrency(QStringLiteral("GBP"));
    // Return in the name field submits the form, as the submit button does.
    QTest::keyClick(dialog->nameInput(), Qt::Key_Return);
    env.settle();
    QTRY_VERIFY(!dialog); // closed (and gone) once saved
    QTRY_COMPARE(cardNames(tab), QStringList{QStringLiteral("Card | Credit card | £0.00 | Archive")});
}

void AccountsTabTest::failedSaveKeepsTheDialogAndWhatWasTyped()
{
    UiTestContext env;
    const Company company = addCompany(env, QStringLiteral("Atlas"));
    const Account kept = addAccount(env, company.id, QStringLiteral("Kept"));
    auto* tab = new AccountsTab(env.context(), company.id);
    HostWindow host(tab);
    env.settle();
    QTRY_COMPARE(tab->cards().size(), 1);
    // The table before both attempts; the final check shows that neither the insert nor the update
    // changed it.
    const QStringList before = tableSnapshot(env, "accounts");

    struct Case {
        const char* event;
        bool edit;
    };
    // One create and one edit, each with its own forced failure that ends with its loop iteration.
    for (const Case& c : {Case{"INSERT", false}, Case{"UPDATE", true}}) {
        ForcedWriteFailure failure(env, "accounts", c.event);
        // Opened through the tab's own calls rather than by clicking, which hands back the dialog.
        AccountDialog* dialog = c.edit ? tab->openEditAccount(kept) : tab->openNewAccount();
        dialog->nameInput()->setText(QStringLiteral("Typed"));
        QTest::mouseClick(dialog->submitButton(), Qt::LeftButton);
        env.settle();
        QTRY_VERIFY(dialog->errorText().contains(QStringLiteral("forced failure")));
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->nameInput()->text(), QStringLiteral("Typed"));
        QVERIFY(dialog->submitButton()->isEnabled()); // can be tried again
        // Closed by hand, because a failed save keeps the dialog open.
        dialog->reject();
    }
    QCOMPARE(tableSnapshot(env, "accounts"), before);
}

void AccountsTabTest::cardsShowOwnCurrencyAndArchiveAtOnce()
{
    UiTestContext env;
    const Company company = addCompany(env, QStringLiteral("Atlas"));
    // alpha holds 100 EUR less a 30.25 expense, 69.75; Zeta, with the fixture's default currency
    // that shows as dollars, holds 50 plus 1000 of income, 1,050.00.
    const Account euro = addAccount(env, company.id, QStringLiteral("alpha"), 100, QStringLiteral("EUR"));
    const Account dollars = addAccount(env, company.id, QStringLiteral("Zeta"), 50);
    addTransaction(env, euro, QStringLiteral("expense"), 30.25, QStringLiteral("2025-06-01"));
    addTransaction(env, dollars, QStringLiteral("income"), 1000, QStringLiteral("2025-06-02"));
    auto* tab = new AccountsTab(env.context(), company.id);
    HostWindow host(tab);
    env.settle();
    // Balances in each account's own currency, nothing converted; byte-wise name order puts Zeta first.
    QTRY_COMPARE(cardNames(tab), (QStringList{QStringLiteral("Zeta | Checking | $1,050.00 | Archive"),
                                              QStringLiteral("alpha | Checking | €69.75 | Archive")}));

    // Archiving moves Zeta below the active card and changes its type label and its button.
    QTest::mouseClick(cardNamed(tab, QStringLiteral("Zeta"))->archiveButton(), Qt::LeftButton);
    env.settle();
    QTRY_COMPARE(cardNames(tab), (QStringList{QStringLiteral("alpha | Checking | €69.75 | Archive"),
                                              QStringLiteral("Zeta | Checking · Archived | $1,050.00 | Unarchive")}));
    // An archived card never looks like an active one: its figure is muted, and a screen reader hears it.
    const AccountsTabCard* archived = cardNamed(tab, QStringLiteral("Zeta"));
    const AccountsTabCard* active = cardNamed(tab, QStringLiteral("alpha"));
    QCOMPARE(archived->property("archived").toBool(), true);
    QCOMPARE(archived->balanceLabel()->property("tone").toString(), QStringLiteral("muted"));
    QCOMPARE(active->property("archived").toBool(), false);
    QVERIFY(active->balanceLabel()->property("tone").toString().isEmpty());
    QCOMPARE(archived->accessibleName(), QStringLiteral("Zeta (archived)"));
    // The same button now unarchives, which puts Zeta first again.
    QTest::mouseClick(cardNamed(tab, QStringLiteral("Zeta"))->archiveButton(), Qt::LeftButton);
    env.settle();
    QTRY_COMPARE(cardNames(tab).first(), QStringLiteral("Zeta | Checking | $1,050.00 | Archive"));
}

void AccountsTabTest::deleteAsksAndTakesTheTransactions()
{
    UiTestContext env;
    const Company company = addCompany(env, QStringLiteral("Atlas"));
    const Account account = addAccount(env, company.id, QStringLiteral("Ops"));
    addTransaction(env, account, QStringLiteral("expense"), 10, QStringLiteral("2025-06-01"));
    auto* tab = new AccountsTab(env.context(), company.id);
    HostWindow host(tab);
    env.settle();
    QTRY_COMPARE(tab->cards().size(), 1);

    // The first box is answered no: its text is checked and the account stays.
    MessageBoxes::setNextAnswer(false);
    QTest::mouseClick(tab->cards().first()->deleteButton(), Qt::LeftButton);
    QCOMPARE(MessageBoxes::lastText(), QStringLiteral("Delete \"Ops\"? All its transactions will be deleted too."));
    env.settle();
    QCOMPARE(tab->cards().size(), 1);

    // Answered yes, the account goes, and the company's transaction list shows its transactions
    // went too.
    MessageBoxes::setNextAnswer(true);
    QTest::mouseClick(tab->cards().first()->deleteButton(), Qt::LeftButton);
    env.settle();
    QTRY_VERIFY(tab->emptyState()->isVisible());
    const qsizetype left =
        env.db([id = company.id](Connection& c) { return list_transactions(c, TransactionFilter{id}).size(); });
    QCOMPARE(left, 0);
}

void AccountsTabTest::tabReachesEveryCardActionBothWays()
{
    UiTestContext env;
    const Company company = addCompany(env, QStringLiteral("Atlas"));
    addAccount(env, company.id, QStringLiteral("Alpha"));
    addAccount(env, company.id, QStringLiteral("Beta"));
    auto* tab = new AccountsTab(env.context(), company.id);
    HostWindow host(tab);
    QTest::mouseMove(host.window(), QPoint(2, 2)); // the pointer over no card: only the focus counts here
    // Made after the tab but before its list arrives, as the rest of the window is: it must not come between.
    QPushButton later(QStringLiteral("Later"), host.window());
    later.show();
    env.settle();
    QTRY_COMPARE(tab->cards().size(), 2);
    AccountsTabCard* alpha = cardNamed(tab, QStringLiteral("Alpha"));
    AccountsTabCard* beta = cardNamed(tab, QStringLiteral("Beta"));
    QTRY_VERIFY(QApplication::activeWindow() == host.window());

    // Each card's buttons top to bottom, then the next card; backwards the same stops in reverse.
    const QStringList forward{u"editAccount@Alpha"_qs, u"deleteAccount@Alpha"_qs, u"archiveAccount@Alpha"_qs,
                              u"editAccount@Beta"_qs,  u"deleteAccount@Beta"_qs,  u"archiveAccount@Beta"_qs};
    // Six Tab presses from the new-account button reach the six card buttons in the listed order.
    QCOMPARE(focusWalk(tab->newButton(), 6), forward);
    // The forward list reversed, without archiveAccount@Beta, which is where the backward walk
    // starts.
    QStringList backward(forward.rbegin() + 1, forward.rend());
    QCOMPARE(focusWalk(beta->archiveButton(), 5, true), backward);

    // The buttons show for the card the focus is in, and only for it.
    alpha->deleteButton()->setFocus(Qt::TabFocusReason);
    QVERIFY(alpha->actionsShown());
    QVERIFY(!beta->actionsShown());
    // The button size and the name width while the actions show, compared after the focus leaves.
    const QSize shownSize = alpha->editButton()->sizeHint();
    const int nameRoom = alpha->findChild<QLabel*>(u"accountCardName"_qs)->width();
    tab->newButton()->setFocus(Qt::TabFocusReason);
    QVERIFY(!alpha->actionsShown());
    // Out of sight they keep their size: the name beside them neither grows nor re-elides.
    QCOMPARE(alpha->editButton()->sizeHint(), shownSize);
    // Lets any pending layout run before the name width is read.
    QApplication::processEvents();
    QCOMPARE(alpha->findChild<QLabel*>(u"accountCardName"_qs)->width(), nameRoom);
}

ZELVO_UI_TEST(AccountsTabTest)

#include "AccountsTabTest.moc"
