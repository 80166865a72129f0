/*
 * Checks the account layer against a seeded finance fixture. It covers balances built from opening
 * amounts, income, expenses and transfers, as well as deletion, archiving, listing order, creation
 * and updates. It also covers current net worth and dated net-worth series. Most tests add
 * accounts and transactions through fixture helpers and move the fixture clock to fix creation
 * times and "today". They then compare what the store returns with hand-worked sums. The expected
 * timestamps show the clock starts at 2025-05-15T12:00:00.000Z unless a test sets it. The last
 * test rebuilds every series point by brute force from random data and compares the result with
 * net_worth_series.
 */
#include "FinanceFixture.h"

#include "storage/Error.h"
#include "storage/RecordValues.h"

#include <QRandomGenerator>

using namespace zelvo;

namespace {

// Adds no members; it only gives these tests their own suite name on top of the shared fixture.
class Accounts : public test::FinanceFixture {};

// Reduces rows to their names so that an expected order can be checked with a single QStringList
// equality.
QStringList names(const QList<AccountRow>& accounts)
{
    QStringList list;
    for (const AccountRow& account : accounts)
        list.append(account.name);
    return list;
}

} // namespace

TEST_F(Accounts, BalanceIsOpeningPlusIncomeMinusExpenseAndTransfersOut)
{
    const QString checking = addAccount("Checking", "USD", 1000);
    const QString euro = addAccount("Euro", "EUR", 50);
    const QString savings = addAccount("Savings", "USD", 0, "savings");
    const QString empty = addAccount("Empty", "USD", 12.5);
    add(checking, "income", 300, "2025-05-01");
    add(checking, "expense", 120.25, "2025-05-02");
    addTransfer(checking, euro, 100, "2025-05-03", 92); // arrives as the received amount
    addTransfer(checking, savings, 40, "2025-05-04");   // arrives as the amount itself

    // Checking loses the amount sent on both transfers, not the 92 received: 1000 + 300 - 120.25 -
    // 100 - 40 = 1039.75.
    EXPECT_DOUBLE_EQ(balanceOf(checking), 1000 + 300 - 120.25 - 100 - 40);
    EXPECT_DOUBLE_EQ(balanceOf(euro), 50 + 92);
    EXPECT_DOUBLE_EQ(balanceOf(savings), 40);
    // An account with no transactions keeps exactly its opening amount.
    EXPECT_DOUBLE_EQ(balanceOf(empty), 12.5);
}

TEST_F(Accounts, ATransferToADeletedAccountStillLeavesItsSource)
{
    const QString checking = addAccount("Checking", "USD", 500);
    const QString closed = addAccount("Closed");
    const QString transfer = addTransfer(checking, closed, 200, "2025-05-01");
    addTransfer(closed, checking, 30, "2025-05-02"); // drawn on the deleted account: goes with it

    // Deleting removes the transactions drawn on the account but keeps those that only name it as
    // the destination.
    delete_account(c, closed);
    // 500 - 200 = 300: the outgoing transfer still counts against checking, while the 30 coming
    // back went away with the deleted account.
    EXPECT_DOUBLE_EQ(balanceOf(checking), 300);
    const auto kept = get_transaction(c, transfer);
    ASSERT_TRUE(kept);
    // The kept transfer loses its destination link instead of being removed.
    EXPECT_TRUE(kept->transferAccountId.isNull());
    EXPECT_EQ(c.selectValue<qint64>("SELECT count(*) FROM transactions"), 1);
}

TEST_F(Accounts, ListsActiveBeforeArchivedEachByCodePoint)
{
    const QString zeta = addAccount("Zeta");
    addAccount("alpha");
    const QString old = addAccount("Old");
    addAccount("Beta");
    set_account_archived(c, old, true);
    // Code-point order puts upper case before lower case, so "alpha" follows "Zeta"; the archived
    // "Old" is left out.
    EXPECT_EQ(names(list_accounts(c, companyId)), (QStringList{"Beta", "Zeta", "alpha"}));
    // With archived accounts included, they come after every active one.
    EXPECT_EQ(names(list_accounts(c, companyId, true)), (QStringList{"Beta", "Zeta", "alpha", "Old"}));
    // Listing is scoped to the company: a fresh company has no accounts, even counting archived
    // ones.
    EXPECT_TRUE(list_accounts(c, addCompany("Other", "USD"), true).isEmpty());
    set_account_archived(c, old, false);
    // Unarchiving returns "Old" to its code-point place among the active accounts.
    EXPECT_EQ(names(list_accounts(c, companyId)), (QStringList{"Beta", "Old", "Zeta", "alpha"}));
    Q_UNUSED(zeta);
}

TEST_F(Accounts, CreateStoresTheFlagAsOneOrZeroAndUpdateTouchesUpdatedAt)
{
    Account input;
    input.companyId = companyId;
    input.name = QStringLiteral("Card");
    input.type = QStringLiteral("credit_card");
    input.currency = QStringLiteral("EUR");
    input.color = QStringLiteral("#dc2626");
    input.isArchived = 7; // any truthy value
    const Account created = create_account(c, input);
    // The stored flag is normalised, so 7 comes back as 1 both in the returned value and in the
    // row.
    EXPECT_EQ(created.isArchived, 1);
    // 36 characters is the length of a UUID written as text with hyphens.
    EXPECT_EQ(created.id.size(), 36);
    EXPECT_EQ(created.createdAt, QStringLiteral("2025-05-15T12:00:00.000Z"));
    EXPECT_EQ(created.updatedAt, created.createdAt);
    EXPECT_EQ(c.selectValue<qint64>("SELECT is_archived FROM accounts WHERE id = ?", {created.id}), 1);

    input.isArchived = 0;
    EXPECT_EQ(create_account(c, input).isArchived, 0);

    // Moving the clock one minute makes any touch of updated_at visible against createdAt.
    clock.advanceMs(60000);
    update_account(c, created.id, ChangeSet<Account>());
    // An empty change set writes nothing, so updated_at keeps its creation value even though the
    // clock moved.
    EXPECT_EQ(c.selectValue<QString>("SELECT updated_at FROM accounts WHERE id = ?", {created.id}), created.updatedAt);
    update_account(c, created.id,
                   ChangeSet<Account>().set(&Account::name, QStringLiteral("Visa")).set(&Account::openingBalance, -20));
    const auto row = c.selectOne<Account>("SELECT * FROM accounts WHERE id = ?", {created.id});
    ASSERT_TRUE(row);
    EXPECT_EQ(row->name, QStringLiteral("Visa"));
    EXPECT_EQ(row->openingBalance, -20);
    // Only the update with real changes stamps the advanced clock, 12:01, and created_at never
    // moves.
    EXPECT_EQ(row->updatedAt, QStringLiteral("2025-05-15T12:01:00.000Z"));
    EXPECT_EQ(row->createdAt, created.createdAt);

    Account nameless = input;
    nameless.name = QString();
    // A null name fails with DatabaseError instead of producing a nameless account.
    EXPECT_THROW(create_account(c, nameless), DatabaseError);
}

TEST_F(Accounts, CurrentNetWorthConvertsActiveAccountsOnly)
{
    const QString pounds = addAccount("Pounds", "GBP", 100);
    addAccount("Dollars", "USD", 10);
    addAccount("Francs", "CHF", 20); // no rate known: counted as it is
    const QString archived = addAccount("Archived", "USD", 1000);
    set_account_archived(c, archived, true);
    // The USD rate of 99 is never applied because USD is the target; GBP converts as 100 * 1.25 =
    // 125.
    const RateMap rates{{QStringLiteral("GBP"), 1.25}, {QStringLiteral("USD"), 99}};
    // The archived account is in the list passed in but is skipped: 125 + 10 + 20 = 155, not 1155.
    EXPECT_DOUBLE_EQ(current_net_worth(list_accounts(c, companyId, true), QStringLiteral("USD"), rates), 125 + 10 + 20);
    Q_UNUSED(pounds);
}

TEST(NetWorthPointDates, DailyAndMonthEndSchedules)
{
    const QDate today(2024, 3, 10);
    // The daily range has 30 dates ending today inclusive; in leap-year 2024, 10 to 29 February is
    // 20 days and 1 to 10 March is 10.
    const QStringList month = netWorthPointDates(NetWorthRange::OneMonth, today);
    ASSERT_EQ(month.size(), 30);
    EXPECT_EQ(month.first(), QStringLiteral("2024-02-10"));
    EXPECT_EQ(month.last(), QStringLiteral("2024-03-10"));

    const QStringList sixMonths = netWorthPointDates(NetWorthRange::SixMonths, today);
    // Month-end ranges use each month's last day, and the final point is the end of the current
    // month even though it lies after today.
    EXPECT_EQ(sixMonths,
              (QStringList{"2023-10-31", "2023-11-30", "2023-12-31", "2024-01-31", "2024-02-29", "2024-03-31"}));
    // The longer ranges differ only in how many month ends they go back; each still ends on the
    // current month's end.
    const struct {
        NetWorthRange range;
        int count;
        const char* first;
    } monthly[] = {{NetWorthRange::OneYear, 12, "2023-04-30"},
                   {NetWorthRange::TwoYears, 24, "2022-04-30"},
                   {NetWorthRange::FiveYears, 60, "2019-04-30"}};
    for (const auto& m : monthly) {
        const QStringList dates = netWorthPointDates(m.range, today);
        EXPECT_EQ(dates.size(), m.count);
        EXPECT_EQ(dates.first(), QString::fromLatin1(m.first));
        EXPECT_EQ(dates.last(), QStringLiteral("2024-03-31"));
    }
    EXPECT_EQ(netWorthRangeFromKey(QStringLiteral("5y")), NetWorthRange::FiveYears);
    // An unknown key gives no range instead of falling back to a default.
    EXPECT_FALSE(netWorthRangeFromKey(QStringLiteral("3y")));
}

TEST_F(Accounts, MonthlySeriesEndsThisMonthAndIncludesItsLaterTransactions)
{
    // Creating the account years earlier makes its opening balance count at every point.
    clock.set(QDateTime(QDate(2020, 1, 1), QTime(0, 0), Qt::UTC));
    const QString checking = addAccount("Checking", "USD", 100);
    clock.set(QDateTime(QDate(2025, 5, 15), QTime(12, 0), Qt::UTC));
    add(checking, "income", 50, "2025-05-30");  // later this month
    add(checking, "expense", 10, "2025-03-31"); // a month end counts on that day
    add(checking, "income", 7, "2025-06-01");   // next month: in no point

    const QList<NetWorthPoint> series =
        net_worth_series(c, companyId, NetWorthRange::SixMonths, QStringLiteral("USD"), {});
    // The six month-end points run from 2024-12-31 to 2025-05-31, so index 2 is February and index
    // 3 is March.
    ASSERT_EQ(series.size(), 6);
    EXPECT_EQ(series.last().date, QStringLiteral("2025-05-31"));
    // 100 - 10 + 50 = 140: the 30 May income falls in the current month's point, while the 1 June
    // income does not.
    EXPECT_DOUBLE_EQ(series.last().netWorth, 140);
    EXPECT_EQ(series[3].date, QStringLiteral("2025-03-31"));
    // The expense dated 31 March falls in that point, 100 - 10 = 90, while February still shows
    // 100.
    EXPECT_DOUBLE_EQ(series[3].netWorth, 90);
    EXPECT_DOUBLE_EQ(series[2].netWorth, 100);
    // Month ends before the account existed still get points, so the five-year range always has
    // 60.
    EXPECT_EQ(net_worth_series(c, companyId, NetWorthRange::FiveYears, QStringLiteral("USD"), {}).size(), 60);
}

TEST_F(Accounts, DailySeriesHasThirtyPointsIncludingToday)
{
    clock.set(QDateTime(QDate(2020, 1, 1), QTime(0, 0), Qt::UTC));
    const QString checking = addAccount("Checking", "USD", 0);
    clock.set(QDateTime(QDate(2025, 5, 15), QTime(12, 0), Qt::UTC));
    add(checking, "income", 25, "2025-05-15");
    add(checking, "income", 5, "2024-01-01"); // before the range: already in the first point
    const QList<NetWorthPoint> series =
        net_worth_series(c, companyId, NetWorthRange::OneMonth, QStringLiteral("USD"), {});
    ASSERT_EQ(series.size(), 30);
    // Thirty daily points run from 2025-04-16 through today, 2025-05-15.
    EXPECT_EQ(series.first().date, QStringLiteral("2025-04-16"));
    // Income dated before the range is already included in the first point.
    EXPECT_DOUBLE_EQ(series.first().netWorth, 5);
    EXPECT_EQ(series.last().date, QStringLiteral("2025-05-15"));
    EXPECT_DOUBLE_EQ(series.last().netWorth, 30);
    // Index 28 is 2025-05-14, the day before the 25 arrives.
    EXPECT_DOUBLE_EQ(series[28].netWorth, 5);
}

TEST_F(Accounts, AccountsCountFromTheUtcDayTheyWereCreatedArchivedOnesToo)
{
    // One minute before midnight UTC on 10 May, so the account counts from the 10 May point
    // onward.
    clock.set(QDateTime(QDate(2025, 5, 10), QTime(23, 59), Qt::UTC));
    const QString early = addAccount("Early", "USD", 100);
    set_account_archived(c, early, true);
    // Created just after midnight on 12 May, so the 11 May point leaves this account out.
    clock.set(QDateTime(QDate(2025, 5, 12), QTime(0, 1), Qt::UTC));
    const QString late = addAccount("Late", "EUR", 1000);
    add(late, "expense", 400, "2025-05-01"); // dated before the account existed
    clock.set(QDateTime(QDate(2025, 5, 15), QTime(12, 0), Qt::UTC));

    const RateMap rates{{QStringLiteral("EUR"), 2.0}};
    const QList<NetWorthPoint> series =
        net_worth_series(c, companyId, NetWorthRange::OneMonth, QStringLiteral("USD"), rates);
    // Looks a point up by its date; a missing point fails the test and returns -1 so the
    // comparison fails too.
    const auto at = [&](const char* date) {
        for (const NetWorthPoint& point : series)
            if (point.date == QLatin1String(date))
                return point.netWorth;
        ADD_FAILURE() << "no point " << date;
        return -1.0;
    };
    EXPECT_DOUBLE_EQ(at("2025-05-09"), 0);
    EXPECT_DOUBLE_EQ(at("2025-05-10"), 100);
    EXPECT_DOUBLE_EQ(at("2025-05-11"), 100);
    // The expense dated before creation applies once the account exists: (1000 - 400) * 2.0 =
    // 1200, plus the archived account's 100.
    EXPECT_DOUBLE_EQ(at("2025-05-12"), 100 + 600 * 2.0);
    // Unlike the series, the current figure leaves the archived account out, giving only 1200.
    EXPECT_DOUBLE_EQ(current_net_worth(list_accounts(c, companyId, true), QStringLiteral("USD"), rates), 1200);
}

// The one-statement series against the rule applied point by point, on random data with every kind of flow.
TEST_F(Accounts, SeriesMatchesTheBalanceRuleAtEveryPoint)
{
    // A fixed seed makes the random data, and any failure it reveals, reproducible.
    QRandomGenerator random(20250515);
    struct Flow {
        int account;
        QString date;
        double delta;
    };
    QStringList ids;
    QStringList currencies;
    QStringList created;
    QList<double> openings;
    QList<Flow> flows;
    const QStringList codes{"USD", "EUR", "GBP"};
    for (int i = 0; i < 6; ++i) {
        // Creation times fall on whole hours across roughly six years, so some accounts first
        // appear partway through a range.
        clock.set(QDateTime(QDate(2019, 1, 1).addDays(random.bounded(2300)), QTime(random.bounded(24), 0), Qt::UTC));
        const double opening = random.bounded(1000);
        currencies.append(codes[i % 3]);
        ids.append(addAccount(qPrintable(QStringLiteral("A%1").arg(i)), qPrintable(currencies.last()), opening));
        created.append(clock.now().toString(Qt::ISODateWithMs));
        openings.append(opening);
    }
    clock.set(QDateTime(QDate(2025, 5, 15), QTime(12, 0), Qt::UTC));
    const char* types[] = {"income", "expense", "transfer"};
    for (int n = 0; n < 400; ++n) {
        const int from = random.bounded(6);
        // Dates can run past today; the expected sum drops them only through the date comparison
        // below.
        const QString date = dateText(QDate(2019, 1, 1).addDays(random.bounded(2400)));
        const char* type = types[random.bounded(3)];
        const double amount = random.bounded(500);
        if (QLatin1String(type) == u"transfer") {
            // Adding 1 to 5 and taking the result modulo 6 always picks an account other than the
            // source.
            const int to = (from + 1 + random.bounded(5)) % 6;
            const std::optional<double> received =
                random.bounded(2) ? std::optional<double>(random.bounded(400)) : std::nullopt;
            addTransfer(ids[from], ids[to], amount, qPrintable(date), received);
            // The source loses the amount sent, and the destination gains the received amount when
            // one is given, otherwise the same amount.
            flows.append({from, date, -amount});
            flows.append({to, date, received.value_or(amount)});
        } else {
            add(ids[from], type, amount, qPrintable(date));
            flows.append({from, date, QLatin1String(type) == u"income" ? amount : -amount});
        }
    }
    // Archiving must not change any series point, so the expectations below take no account of it.
    set_account_archived(c, ids[2], true);

    // Only EUR has a rate, so the GBP accounts are summed unconverted, as the current-worth test
    // showed for an unknown rate.
    const RateMap rates{{QStringLiteral("EUR"), 1.1}};
    for (const NetWorthRangeInfo& range : netWorthRanges()) {
        const QList<NetWorthPoint> series = net_worth_series(c, companyId, range.range, QStringLiteral("USD"), rates);
        const QStringList dates = netWorthPointDates(range.range, QDate(2025, 5, 15));
        ASSERT_EQ(series.size(), dates.size()) << range.key.toStdString();
        for (qsizetype p = 0; p < dates.size(); ++p) {
            double expected = 0;
            for (int a = 0; a < 6; ++a) {
                // ISO timestamps compare correctly as text: an account counts at a point if it was
                // created by the last millisecond of that UTC day.
                if (created[a] > dates[p] + QStringLiteral("T23:59:59.999Z"))
                    continue;
                double balance = openings[a];
                for (const Flow& flow : flows)
                    if (flow.account == a && flow.date <= dates[p])
                        balance += flow.delta;
                expected += convertAmount(balance, currencies[a], QStringLiteral("USD"), rates);
            }
            EXPECT_EQ(series[p].date, dates[p]);
            // The tolerance absorbs floating-point differences, because the series and this loop
            // add the same values in different orders.
            EXPECT_NEAR(series[p].netWorth, expected, 1e-6) << range.key.toStdString() << " " << dates[p].toStdString();
        }
    }
}
