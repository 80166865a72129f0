#include "ui/finances/RecurringTab.h"
#include "FinanceFixtures.h"
#include "storage/Clock.h"
#include "support/Accessibility.h"
#include "support/InstalledClock.h"
#include "support/UiTestMain.h"
#include "ui/finances/RecurringDialog.h"
#include "ui/finances/RecurringTabRow.h"
#include "ui/widgets/Card.h"
#include "ui/widgets/DateField.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

using namespace zelvo;
using namespace zelvo::test;

class RecurringTabTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { m_clock.install(QDateTime(QDate(2025, 6, 10), QTime(12, 0), QTimeZone::utc())); }
    void cleanup() { m_clock.remove(); }

    void formCreatesAndSwitchPausesUntilResumed();
    void keyboardReachesSwitchAndActionsBothWays();

private:
    test::InstalledClock m_clock;
};

void RecurringTabTest::formCreatesAndSwitchPausesUntilResumed()
{
    UiTestContext env;
    const Company company = addCompany(env, QStringLiteral("Atlas"));
    addAccount(env, company.id, QStringLiteral("Checking"));
    auto* tab = new RecurringTab(env.context(), company.id);
    HostWindow host(tab);
    env.settle();
    QTRY_VERIFY(tab->emptyState()->isVisible());
    QTRY_VERIFY(wrappedTextsFit(tab->emptyState())); // the description's last line is not cut off

    QTest::mouseClick(tab->newButton(), Qt::LeftButton);
    QPointer<RecurringDialog> dialog = visibleDialog<RecurringDialog>();
    QVERIFY(dialog);
    env.settle();
    QTRY_COMPARE(dialog->accountSelect()->currentText(), QStringLiteral("Checking (USD)"));
    QCOMPARE(dialog->frequencySelect()->currentText(), QStringLiteral("Monthly"));
    QVERIFY(!dialog->submitButton()->isEnabled()); // no amount yet
    QTest::keyClicks(dialog->amountInput(), QStringLiteral("12"));
    QTest::keyClicks(dialog->payeeInput(), QStringLiteral("Hosting"));
    ZELVO_VERIFY_ACCESSIBLE_NAMES(dialog.data());
    dialog->frequencySelect()->setCurrentIndex(0); // Weekly
    dialog->dueDateField()->setDate(u"2025-05-27"_qs);
    QTest::mouseClick(dialog->submitButton(), Qt::LeftButton);
    env.settle();
    QTRY_VERIFY(!dialog);
    QTRY_COMPARE(tab->rows().size(), 1);
    RecurringTabRow* row = tab->rows().first();
    QCOMPARE(row->titleLabel()->text(), QStringLiteral("Hosting"));
    QCOMPARE(row->detailLabel()->text(), QStringLiteral("Weekly · Checking · Next May 27, 2025"));
    QCOMPARE(row->amountLabel()->text(), QStringLiteral("-$12.00"));
    // The date has passed: the row says when the missed occurrences come.
    QVERIFY(row->dueHintLabel()->isVisible());
    QCOMPARE(row->activeSwitch()->accessibleName(), QStringLiteral("Hosting active")); // named with its record
    ZELVO_VERIFY_ACCESSIBLE_NAMES(tab);

    // Paused: the catch-up generates nothing and the due date stays.
    QTest::mouseClick(row->activeSwitch(), Qt::LeftButton);
    env.settle();
    QTRY_COMPARE(env.db([id = company.id](Connection& c) { return list_recurring_templates(c, id).first().isActive; }),
                 qint64(0));
    QTRY_VERIFY(!tab->rows().first()->dueHintLabel()->isVisible()); // a paused template is not caught up
    QCOMPARE(env.db([](Connection& c) { return generate_due_transactions(c); }), 0);

    // Resumed: the next start catches up every missed week (May 27, Jun 3, Jun 10).
    QTRY_COMPARE(tab->rows().size(), 1);
    QTest::mouseClick(tab->rows().first()->activeSwitch(), Qt::LeftButton);
    env.settle();
    QTRY_COMPARE(env.db([id = company.id](Connection& c) { return list_recurring_templates(c, id).first().isActive; }),
                 qint64(1));
    QCOMPARE(env.db([](Connection& c) { return generate_due_transactions(c); }), 3);
}

void RecurringTabTest::keyboardReachesSwitchAndActionsBothWays()
{
    UiTestContext env;
    const Company company = addCompany(env, QStringLiteral("Atlas"));
    const Account account = addAccount(env, company.id, QStringLiteral("Checking"));
    for (const auto& [payee, due] :
         {std::pair{u"Hosting"_qs, u"2025-06-20"_qs}, std::pair{u"Rent"_qs, u"2025-07-01"_qs}}) {
        RecurringTemplate input;
        input.companyId = company.id;
        input.accountId = account.id;
        input.type = QStringLiteral("expense");
        input.amount = 10;
        input.payee = payee;
        input.frequency = QStringLiteral("monthly");
        input.nextDueDate = due;
        env.db([input](Connection& c) { return create_recurring_template(c, input); });
    }
    auto* tab = new RecurringTab(env.context(), company.id);
    HostWindow host(tab);
    // Made after the tab but before its list arrives, as the rest of the window is: it must not come between.
    QPushButton later(QStringLiteral("Later"), host.window());
    later.show();
    env.settle();
    QTRY_COMPARE(tab->rows().size(), 2);
    QTRY_VERIFY(QApplication::activeWindow() == host.window());

    const QStringList forward{u"recurringActive@Hosting"_qs, u"editRecurring@Hosting"_qs, u"deleteRecurring@Hosting"_qs,
                              u"recurringActive@Rent"_qs,    u"editRecurring@Rent"_qs,    u"deleteRecurring@Rent"_qs};
    QCOMPARE(focusWalk(tab->newButton(), 6), forward);
    // Backwards from a row's switch the previous row's delete and edit come first: they are Tab stops while unseen.
    QCOMPARE(focusWalk(tab->rows().last()->activeSwitch(), 3, true),
             (QStringList{u"deleteRecurring@Hosting"_qs, u"editRecurring@Hosting"_qs, u"recurringActive@Hosting"_qs}));

    // Space on the focused switch pauses the template.
    RecurringActiveSwitch* toggle = tab->rows().first()->activeSwitch();
    toggle->setFocus(Qt::TabFocusReason);
    QTest::keyClick(toggle, Qt::Key_Space);
    env.settle();
    QTRY_COMPARE(env.db([id = company.id](Connection& c) { return list_recurring_templates(c, id).first().isActive; }),
                 qint64(0));
}

ZELVO_UI_TEST(RecurringTabTest)

#include "RecurringTabTest.moc"
