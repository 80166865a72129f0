/*
 * Tests recurring templates: how a due date advances for each frequency, and how
 * generate_due_transactions inserts one transaction per due date up to today. It also covers the
 * per-template cap on each run, paused templates, rollback when an insert fails, listing and
 * validation. The Recurring fixture builds a fixed expense template on a given account and reads
 * back the dates generated for a template and its stored next due date. setToday pins the fixture
 * clock; tests that do not call it run on 2025-05-15 at noon UTC, as the createdAt check below
 * shows. generate_due_transactions returns how many transactions that run inserted.
 */
#include "FinanceFixture.h"

#include "finance/Recurring.h"
#include "storage/Error.h"
#include "storage/RecordValues.h"

using namespace zelvo;

namespace {

class Recurring : public test::FinanceFixture {
protected:
    // Only builds the record; nothing is written until create_recurring_template is called with
    // it.
    RecurringTemplate recurring(const QString& account, const char* frequency, const char* due)
    {
        RecurringTemplate input;
        input.companyId = companyId;
        input.accountId = account;
        input.type = QStringLiteral("expense");
        input.categoryId = QStringLiteral("cat-software");
        input.amount = 9.99;
        input.payee = QStringLiteral("Hosting");
        input.frequency = QString::fromLatin1(frequency);
        input.nextDueDate = QString::fromLatin1(due);
        return input;
    }

    QString addRecurring(const QString& account, const char* frequency, const char* due)
    {
        // Stores the template through the finance code, so its checks apply, and keeps only the
        // new id.
        return create_recurring_template(c, recurring(account, frequency, due)).id;
    }

    QStringList datesOf(const QString& templateId)
    {
        QStringList dates;
        // Dates come back ascending, so list comparisons below depend on the SQL ORDER BY, not on
        // insertion order.
        for (const SqlRow& row :
             c.select("SELECT date FROM transactions WHERE recurring_template_id = ? ORDER BY date", {templateId}))
            dates.append(std::get<QString>(row.values[0]));
        return dates;
    }

    QString dueDateOf(const QString& templateId)
    {
        // An empty QString when the template row does not exist, so callers never see an empty
        // optional.
        return c.selectValue<QString>("SELECT next_due_date FROM recurring_templates WHERE id = ?", {templateId})
            .value_or(QString());
    }

    // Noon UTC keeps the day the same whatever the local zone of the machine running the tests.
    void setToday(QDate day) { clock.set(QDateTime(day, QTime(12, 0), Qt::UTC)); }
};

} // namespace

// Monthly steps keep the day of the month when they can and otherwise clamp to the month's last
// day. The clamped day then sticks: 31 Jan gives 28 Feb, and 28 Feb gives 28 Mar, not 31 Mar.
// Weekly and biweekly add 7 and 14 days across month and year ends; for example 20 Feb 2025 plus
// 14 days is 6 Mar, because February has 28 days.
TEST(AdvanceDueDate, EachFrequencyMovesOnAndMonthEndsStayShortened)
{
    const struct {
        const char* date;
        const char* frequency;
        const char* next;
    } cases[] = {
        {"2025-01-31", "monthly", "2025-02-28"}, {"2025-02-28", "monthly", "2025-03-28"},
        {"2024-01-31", "monthly", "2024-02-29"}, {"2025-12-15", "monthly", "2026-01-15"},
        {"2024-02-29", "yearly", "2025-02-28"},  {"2025-06-30", "yearly", "2026-06-30"},
        {"2025-12-29", "weekly", "2026-01-05"},  {"2025-02-20", "biweekly", "2025-03-06"},
    };
    for (const auto& a : cases)
        EXPECT_EQ(advance_due_date(QString::fromLatin1(a.date), QString::fromLatin1(a.frequency)),
                  QLatin1String(a.next))
            << a.date << " " << a.frequency;
    // An unknown frequency and a date that does not exist are both refused with ArgumentError
    // instead of being guessed at.
    EXPECT_THROW(advance_due_date(QStringLiteral("2025-01-31"), QStringLiteral("daily")), ArgumentError);
    EXPECT_THROW(advance_due_date(QStringLiteral("2025-02-30"), QStringLiteral("monthly")), ArgumentError);
}

TEST_F(Recurring, MonthlyFromThe31stAndYearlyFromTheLeapDay)
{
    const QString checking = addAccount("Checking");
    // With today at 31 Mar, the monthly template yields 31 Jan, 28 Feb and 28 Mar, and the yearly
    // one yields 29 Feb 2024 and 28 Feb 2025, which gives 3 + 2 = 5.
    setToday(QDate(2025, 3, 31));
    const QString monthly = addRecurring(checking, "monthly", "2025-01-31");
    const QString yearly = addRecurring(checking, "yearly", "2024-02-29");
    EXPECT_EQ(generate_due_transactions(c), 5);
    EXPECT_EQ(datesOf(monthly), (QStringList{"2025-01-31", "2025-02-28", "2025-03-28"}));
    EXPECT_EQ(dueDateOf(monthly), QStringLiteral("2025-04-28"));
    EXPECT_EQ(datesOf(yearly), (QStringList{"2024-02-29", "2025-02-28"}));
    EXPECT_EQ(dueDateOf(yearly), QStringLiteral("2026-02-28"));
}

TEST_F(Recurring, AtMostSixtyPerTemplateAndRunTheRestFollowsNextRun)
{
    const QString checking = addAccount("Checking");
    // Weekly from 700 days before 15 May 2025 gives 700 / 7 + 1 = 101 due dates up to and
    // including today.
    const QString weekly = addRecurring(checking, "weekly", qPrintable(dateText(QDate(2025, 5, 15).addDays(-700))));
    // The first run stops at 60 and moves the due date 60 weeks (420 days) on; the second run does
    // the remaining 101 - 60 = 41.
    EXPECT_EQ(generate_due_transactions(c), 60);
    EXPECT_EQ(dueDateOf(weekly), dateText(QDate(2025, 5, 15).addDays(-700 + 60 * 7)));
    EXPECT_EQ(generate_due_transactions(c), 41); // 101 weekly dates up to and including today
    EXPECT_EQ(datesOf(weekly).last(), QStringLiteral("2025-05-15"));
    EXPECT_EQ(dueDateOf(weekly), QStringLiteral("2025-05-22"));
    EXPECT_EQ(generate_due_transactions(c), 0);
}

TEST_F(Recurring, DueTodayRunsDueTomorrowAndPausedOnesWait)
{
    const QString checking = addAccount("Checking");
    const QString today = addRecurring(checking, "monthly", "2025-05-15");
    const QString tomorrow = addRecurring(checking, "monthly", "2025-05-16");
    // Paused after creation: neither a run nor time moves its due date while it is inactive.
    const QString paused = addRecurring(checking, "weekly", "2025-04-01");
    set_recurring_template_active(c, paused, false);

    EXPECT_EQ(generate_due_transactions(c), 1);
    EXPECT_EQ(datesOf(today), QStringList{QStringLiteral("2025-05-15")});
    EXPECT_TRUE(datesOf(tomorrow).isEmpty());
    EXPECT_EQ(dueDateOf(tomorrow), QStringLiteral("2025-05-16"));
    EXPECT_TRUE(datesOf(paused).isEmpty());
    EXPECT_EQ(dueDateOf(paused), QStringLiteral("2025-04-01"));

    set_recurring_template_active(c, paused, true); // resumed: every missed week comes at the next run
    // Weekly from 1 Apr up to 15 May: 1, 8, 15, 22 and 29 Apr, then 6 and 13 May, which makes 7.
    // The next one, 20 May, is after today.
    EXPECT_EQ(generate_due_transactions(c), 7);
}

TEST_F(Recurring, OccurrencesCopyTheTemplateWithOneRunTimestampAndTheAccountsCurrencyOfTheDay)
{
    const QString checking = addAccount("Checking", "USD");
    const QString euro = addAccount("Euro", "EUR");
    RecurringTemplate input = recurring(checking, "weekly", "2025-05-01");
    input.type = QStringLiteral("transfer");
    input.categoryId = QString();
    input.transferAccountId = euro;
    const QString id = create_recurring_template(c, input).id;

    setToday(QDate(2025, 5, 8));
    // Moves the clock to 12:00:01.234, the single timestamp that both occurrences of this run
    // share.
    clock.advanceMs(1234);
    EXPECT_EQ(generate_due_transactions(c), 2);
    // The currency is read from the account at each run, so later occurrences follow the account
    // and earlier ones keep what they got.
    update_account(c, checking, ChangeSet<Account>().set(&Account::currency, QStringLiteral("GBP")));
    setToday(QDate(2025, 5, 15));
    EXPECT_EQ(generate_due_transactions(c), 1);

    const QList<TransactionRow> rows = list_transactions(c, {.companyId = companyId});
    ASSERT_EQ(rows.size(), 3);
    // Newest date first: the 15 May row comes from the second run in GBP, and the two older rows
    // are in USD.
    EXPECT_EQ(rows[0].currency, QStringLiteral("GBP"));
    EXPECT_EQ(rows[1].currency, QStringLiteral("USD"));
    EXPECT_EQ(rows[2].currency, QStringLiteral("USD"));
    EXPECT_EQ(rows[1].createdAt, QStringLiteral("2025-05-08T12:00:01.234Z"));
    EXPECT_EQ(rows[2].createdAt, rows[1].createdAt);
    EXPECT_EQ(rows[1].updatedAt, rows[1].createdAt);
    for (const TransactionRow& row : rows) {
        EXPECT_EQ(row.recurringTemplateId, id);
        EXPECT_EQ(row.type, QStringLiteral("transfer"));
        EXPECT_EQ(row.transferAccountId, euro);
        EXPECT_EQ(row.amount, 9.99);
        EXPECT_EQ(row.payee, QStringLiteral("Hosting"));
        EXPECT_TRUE(row.notes.isNull());
        EXPECT_TRUE(row.categoryId.isNull());
        EXPECT_TRUE(row.tagsConcat.isNull());
    }

    // Deleting a template keeps the transactions it already generated; they stay listed, with
    // their template id recorded.
    delete_recurring_template(c, id);
    EXPECT_EQ(list_transactions(c, {.companyId = companyId}).size(), 3);
    EXPECT_TRUE(list_recurring_templates(c, companyId).isEmpty());
}

TEST_F(Recurring, AFailureMidTemplateLeavesNoPartialOccurrences)
{
    const QString checking = addAccount("Checking");
    const QString first = addRecurring(checking, "weekly", "2025-05-01");
    // Gives the second template a later creation time than the first.
    clock.advanceMs(1);
    const QString second = addRecurring(checking, "weekly", "2025-05-02");
    // The trigger refuses only the second template's 9 May insert, so the first template's week of
    // 8 May still goes in.
    c.executeScript("CREATE TRIGGER refuse BEFORE INSERT ON transactions WHEN NEW.date = '2025-05-09' "
                    "BEGIN SELECT RAISE(ABORT, 'disk full'); END");

    // The error reaches the caller. The first template's three weeks and its due date of 22 May
    // survive, while all of the second template's work is undone.
    EXPECT_THROW(generate_due_transactions(c), DatabaseError);
    EXPECT_EQ(datesOf(first), (QStringList{"2025-05-01", "2025-05-08", "2025-05-15"}));
    EXPECT_EQ(dueDateOf(first), QStringLiteral("2025-05-22"));
    EXPECT_TRUE(datesOf(second).isEmpty()); // 2 May went back with 9 May
    EXPECT_EQ(dueDateOf(second), QStringLiteral("2025-05-02"));

    c.executeScript("DROP TRIGGER refuse");
    // With the trigger gone, the second template catches up on 2 and 9 May; 16 May is after today.
    EXPECT_EQ(generate_due_transactions(c), 2);
    EXPECT_EQ(datesOf(second), (QStringList{"2025-05-02", "2025-05-09"}));
}

TEST_F(Recurring, ATemplateWhoseDueDateMovedMeanwhileIsLeftToTheRunThatMovedIt)
{
    const QString checking = addAccount("Checking");
    const QString moved = addRecurring(checking, "weekly", "2025-05-01");
    clock.advanceMs(1);
    const QString other = addRecurring(checking, "weekly", "2025-05-08");
    // Stands for another run that moves the first template on while this run is generating it.
    c.executeScript(QStringLiteral("CREATE TRIGGER other_run AFTER INSERT ON transactions "
                                   "WHEN NEW.recurring_template_id = '%1' BEGIN "
                                   "UPDATE recurring_templates SET next_due_date = '2025-06-05' WHERE id = '%1'; END")
                        .arg(moved)
                        .toUtf8());

    // Only the other template counts: 8 and 15 May. The moved template's inserts are undone and
    // are not counted.
    EXPECT_EQ(generate_due_transactions(c), 2);
    // This run wrote nothing for it: neither occurrences nor its own idea of the next date (2025-05-22). (The
    // stand-in's move lives in the same savepoint here, so it goes back too; a real other run commits its own.)
    EXPECT_TRUE(datesOf(moved).isEmpty());
    EXPECT_EQ(dueDateOf(moved), QStringLiteral("2025-05-01"));
    EXPECT_EQ(datesOf(other), (QStringList{"2025-05-08", "2025-05-15"}));
}

TEST_F(Recurring, TemplatesListByDueDateWithNamesAndKeepChecks)
{
    const QString checking = addAccount("Checking");
    RecurringTemplate input = recurring(checking, "monthly", "2025-07-01");
    // Any non-zero isActive is stored as 1, as the created record shows.
    input.isActive = 5;
    const RecurringTemplate created = create_recurring_template(c, input);
    EXPECT_EQ(created.isActive, 1);
    EXPECT_EQ(created.createdAt, QStringLiteral("2025-05-15T12:00:00.000Z"));
    RecurringTemplate paused = recurring(checking, "yearly", "2025-06-01");
    paused.isActive = 0;
    paused.categoryId = QString();
    create_recurring_template(c, paused);

    const QList<RecurringTemplateRow> rows = list_recurring_templates(c, companyId);
    ASSERT_EQ(rows.size(), 2);
    // Rows are sorted by next due date, so the June template comes before the July one, whatever
    // their creation order.
    EXPECT_EQ(rows[0].nextDueDate, QStringLiteral("2025-06-01"));
    EXPECT_EQ(rows[0].isActive, 0);
    // A template without a category lists a null category name, while the account and category
    // names are joined in where they exist.
    EXPECT_TRUE(rows[0].categoryName.isNull());
    EXPECT_EQ(rows[1].accountName, QStringLiteral("Checking"));
    EXPECT_EQ(rows[1].categoryName, QStringLiteral("Software & Subscriptions"));

    update_recurring_template(c, created.id,
                              ChangeSet<RecurringTemplate>()
                                  .set(&RecurringTemplate::amount, 20)
                                  .set(&RecurringTemplate::frequency, QStringLiteral("weekly")));
    EXPECT_EQ(c.selectValue<double>("SELECT amount FROM recurring_templates WHERE id = ?", {created.id}), 20);

    const struct {
        const char* name;
        ChangeSet<RecurringTemplate> changes;
    } refused[] = {
        {"frequency", ChangeSet<RecurringTemplate>().set(&RecurringTemplate::frequency, QStringLiteral("daily"))},
        {"due date", ChangeSet<RecurringTemplate>().set(&RecurringTemplate::nextDueDate, QStringLiteral("soon"))},
        {"amount", ChangeSet<RecurringTemplate>().set(&RecurringTemplate::amount, -1)},
        {"type", ChangeSet<RecurringTemplate>().set(&RecurringTemplate::type, QStringLiteral("gift"))},
        {"received amount", ChangeSet<RecurringTemplate>().set(&RecurringTemplate::toAmount, -1.0)},
    };
    // Each refused change throws ArgumentError and leaves the row as it was; the frequency check
    // after the loop still finds the earlier valid change.
    for (const auto& r : refused)
        EXPECT_THROW(update_recurring_template(c, created.id, r.changes), ArgumentError) << r.name;
    // Creation applies the same checks: an unknown frequency and an empty due date are both
    // refused.
    EXPECT_THROW(create_recurring_template(c, recurring(checking, "fortnightly", "2025-06-01")), ArgumentError);
    EXPECT_THROW(create_recurring_template(c, recurring(checking, "weekly", "")), ArgumentError);
    EXPECT_EQ(c.selectValue<QString>("SELECT frequency FROM recurring_templates WHERE id = ?", {created.id}),
              QStringLiteral("weekly"));
}
