/*
 * Keeps a company's accounts: the fixed table of account types with their liability flag, column
 * checks on create and update, and the balance queries. A balance is the opening balance plus
 * income, minus expenses and outgoing transfers, plus incoming transfers at their to_amount when
 * set and otherwise at their amount, so one transfer moves both accounts. The account list
 * computes each current balance in SQL. The net worth series takes its point dates from a range
 * and today, sums balances per date and currency in one query, and converts each sum to the target
 * currency with the given rates.
 */
#include "Accounts.h"

#include "records/HexColor.h"
#include "storage/Clock.h"
#include "storage/ColumnChecks.h"
#include "storage/RecordValues.h"
#include "storage/RecordWrites.h"
#include "values/AmountLimits.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>
#include <cstring>

namespace zelvo {

namespace {

// The values the screens and reports can use: a known type, an offered currency, a drawable colour and an opening
// balance within the amount limits. Null is left to the schema.
void checkAccountColumn(const char* column, const SqlValue& value)
{
    // Only text values reach the type, currency and colour checks, and only numeric values reach
    // the amount check; textOf and numberOf decide which kind a value is.
    if (const QString* text = textOf(value)) {
        // column is a C string, so names are compared by content with strcmp, not by pointer.
        if (std::strcmp(column, "type") == 0)
            checkAccountType(*text);
        else if (std::strcmp(column, "currency") == 0)
            checkCurrencyCode(*text);
        else if (std::strcmp(column, "color") == 0)
            checkHexColor(*text);
    } else if (const std::optional<double> number = numberOf(value);
               number && std::strcmp(column, "opening_balance") == 0) {
        checkAmount(*number, u"opening_balance");
    }
}

// Each sum is a correlated sub-query answered from a covering index alone: (account_id, date, type, amount) for the
// account's own transactions and the partial (transfer_account_id, date, type, amount, to_amount) for transfers in.
constexpr const char* accountListSelect = R"sql(
    SELECT a.*,
           a.opening_balance
           + (SELECT total(CASE t.type WHEN 'income' THEN t.amount
                                       WHEN 'expense' THEN -t.amount
                                       WHEN 'transfer' THEN -t.amount
                                       ELSE 0 END)
              FROM transactions t WHERE t.account_id = a.id)
           + (SELECT total(coalesce(t.to_amount, t.amount))
              FROM transactions t WHERE t.transfer_account_id = a.id AND t.type = 'transfer') AS balance
    FROM accounts a
    WHERE a.company_id = ?)sql";

// The balance of one account at the end of a day, from the same covering indexes. ?1 the account, ?2 the date.
constexpr const char* balanceOnSelect = R"sql(
    SELECT a.opening_balance
           + (SELECT total(CASE t.type WHEN 'income' THEN t.amount
                                       WHEN 'expense' THEN -t.amount
                                       WHEN 'transfer' THEN -t.amount
                                       ELSE 0 END)
              FROM transactions t WHERE t.account_id = a.id AND t.date <= ?2)
           + (SELECT total(coalesce(t.to_amount, t.amount))
              FROM transactions t
              WHERE t.transfer_account_id = a.id AND t.date <= ?2 AND t.type = 'transfer')
    FROM accounts a
    WHERE a.id = ?1)sql";

// The whole series in one statement. For every account and point, the change since the previous point (since the
// beginning for the first) is summed over one date range of the same covering indexes, so each index entry is read
// once in all; a running total over the points then gives each account's balance at every point. Accounts count
// from the UTC day of their creation on. ?1 the point dates, ascending (JSON list), ?2 the company.
constexpr const char* seriesSelect = R"sql(
    WITH points AS (
        SELECT value AS d, coalesce(lag(value) OVER (ORDER BY key), '') AS previous FROM json_each(?1)
    ),
    changes AS (
        SELECT a.id AS account_id, p.d AS d, a.currency AS currency, a.opening_balance AS opening_balance,
               a.created_at <= p.d || 'T23:59:59.999Z' AS counted,
               (SELECT total(CASE t.type WHEN 'income' THEN t.amount
                                         WHEN 'expense' THEN -t.amount
                                         WHEN 'transfer' THEN -t.amount
                                         ELSE 0 END)
                FROM transactions t
                WHERE t.account_id = a.id AND t.date > p.previous AND t.date <= p.d)
               + (SELECT total(coalesce(t.to_amount, t.amount))
                  FROM transactions t
                  WHERE t.transfer_account_id = a.id AND t.date > p.previous AND t.date <= p.d
                    AND t.type = 'transfer') AS change
        FROM accounts a CROSS JOIN points p
        WHERE a.company_id = ?2
    ),
    balances AS (
        SELECT d, currency, counted,
               opening_balance + total(change)
                   OVER (PARTITION BY account_id ORDER BY d ROWS UNBOUNDED PRECEDING) AS balance
        FROM changes
    )
    SELECT d AS date, currency, total(CASE WHEN counted THEN balance ELSE 0 END) AS balance
    FROM balances
    GROUP BY d, currency
    ORDER BY d)sql";

// One row of seriesSelect: the summed balance of the counted accounts in one currency on one point
// date. columns() ties each result column to a member for selectAs.
struct CurrencyBalance {
    QString date;
    QString currency;
    double balance = 0;

    static constexpr auto columns()
    {
        return std::tuple{column("date", &CurrencyBalance::date), column("currency", &CurrencyBalance::currency),
                          column("balance", &CurrencyBalance::balance)};
    }
};

// The number of month-end points for a range. OneMonth gives 0, which netWorthPointDates takes as
// the signal for daily points instead.
int monthsOf(NetWorthRange range)
{
    switch (range) {
    case NetWorthRange::OneMonth:
        return 0;
    case NetWorthRange::SixMonths:
        return 6;
    case NetWorthRange::OneYear:
        return 12;
    case NetWorthRange::TwoYears:
        return 24;
    case NetWorthRange::FiveYears:
        return 60;
    }
    // Reached only for a value outside the enumerators, which then falls back to the daily series.
    return 0;
}

} // namespace

// Keys are what the type column stores. Labels are marked for translation under the AccountTypes
// context but returned here as source text. The third value marks liabilities.
const QList<AccountType>& accountTypes()
{
    static const QList<AccountType> types{
        {QStringLiteral("checking"), QStringLiteral(QT_TRANSLATE_NOOP("AccountTypes", "Checking")), false},
        {QStringLiteral("savings"), QStringLiteral(QT_TRANSLATE_NOOP("AccountTypes", "Savings")), false},
        {QStringLiteral("cash"), QStringLiteral(QT_TRANSLATE_NOOP("AccountTypes", "Cash")), false},
        {QStringLiteral("other_asset"), QStringLiteral(QT_TRANSLATE_NOOP("AccountTypes", "Other asset")), false},
        {QStringLiteral("credit_card"), QStringLiteral(QT_TRANSLATE_NOOP("AccountTypes", "Credit card")), true},
        {QStringLiteral("loan"), QStringLiteral(QT_TRANSLATE_NOOP("AccountTypes", "Loan")), true},
        {QStringLiteral("other_liability"), QStringLiteral(QT_TRANSLATE_NOOP("AccountTypes", "Other liability")), true},
    };
    return types;
}

QString accountTypeLabel(const QString& key)
{
    for (const AccountType& type : accountTypes()) {
        if (type.key == key)
            return type.label;
    }
    // An unknown key is shown as itself rather than failing.
    return key;
}

bool isAccountType(const QString& key)
{
    return std::any_of(accountTypes().begin(), accountTypes().end(),
                       [&](const AccountType& type) { return type.key == key; });
}

void checkAccountType(const QString& key)
{
    if (isAccountType(key))
        return;
    QStringList keys;
    for (const AccountType& type : accountTypes())
        keys.append(type.key);
    // Lists every valid key in table order, for example "type must be one of checking, savings,
    // cash, …".
    throw ArgumentError(QStringLiteral("type must be one of %1").arg(keys.join(QStringLiteral(", "))));
}

// False both for asset types and for keys that are not in the table.
bool isLiabilityType(const QString& key)
{
    return std::any_of(accountTypes().begin(), accountTypes().end(),
                       [&](const AccountType& type) { return type.key == key && type.liability; });
}

QList<AccountRow> list_accounts(Connection& connection, const QString& companyId, bool includeArchived)
{
    // Both statements are built once. The archived filter follows the company condition of
    // accountListSelect, and rows sort with active accounts before archived ones, then by name.
    static const QByteArray active =
        QByteArray(accountListSelect) + " AND a.is_archived = 0 ORDER BY a.is_archived, a.name";
    static const QByteArray all = QByteArray(accountListSelect) + " ORDER BY a.is_archived, a.name";
    // Each row carries a.* plus the computed balance column.
    return connection.selectAs<AccountRow>(includeArchived ? all : active, {companyId});
}

Account create_account(Connection& connection, const Account& input)
{
    // checkAccountColumn throws on a bad value before anything is written, so nothing is created.
    checkColumns(input, checkAccountColumn);
    Account record = input;
    // Normalised to 0 or 1 whatever non-zero value the input holds.
    record.isArchived = input.isArchived ? 1 : 0;
    return createRecord(connection, record);
}

std::optional<Account> get_account(Connection& connection, const QString& id)
{
    return getRecord<Account>(connection, id);
}

void update_account(Connection& connection, const QString& id, const ChangeSet<Account>& changes)
{
    // The same column checks run on the changes before the update.
    checkColumns(changes, checkAccountColumn);
    updateRecord(connection, id, changes);
}

void set_account_archived(Connection& connection, const QString& id, bool archived)
{
    // Going through update_account gives the archive flag the same checks and write path as any
    // other change.
    update_account(connection, id, ChangeSet<Account>().set(&Account::isArchived, archived ? 1 : 0));
}

void delete_account(Connection& connection, const QString& id) { deleteRecord<Account>(connection, id); }

double current_net_worth(const QList<AccountRow>& accounts, const QString& targetCurrency, const RateMap& rates)
{
    double total = 0;
    // Uses the balance already computed in the list_accounts rows. Each balance is converted from
    // its own currency to the target.
    for (const AccountRow& account : accounts) {
        // Archived accounts are left out of the total.
        if (!account.isArchived)
            total += convertAmount(account.balance, account.currency, targetCurrency, rates);
    }
    return total;
}

const QList<NetWorthRangeInfo>& netWorthRanges()
{
    // The short keys are what netWorthRangeFromKey parses; for example "6m" gives SixMonths.
    static const QList<NetWorthRangeInfo> ranges{
        {NetWorthRange::OneMonth, QStringLiteral("1m"), QStringLiteral(QT_TRANSLATE_NOOP("NetWorthRanges", "1 month"))},
        {NetWorthRange::SixMonths, QStringLiteral("6m"),
         QStringLiteral(QT_TRANSLATE_NOOP("NetWorthRanges", "6 months"))},
        {NetWorthRange::OneYear, QStringLiteral("1y"), QStringLiteral(QT_TRANSLATE_NOOP("NetWorthRanges", "1 year"))},
        {NetWorthRange::TwoYears, QStringLiteral("2y"), QStringLiteral(QT_TRANSLATE_NOOP("NetWorthRanges", "2 years"))},
        {NetWorthRange::FiveYears, QStringLiteral("5y"),
         QStringLiteral(QT_TRANSLATE_NOOP("NetWorthRanges", "5 years"))},
    };
    return ranges;
}

std::optional<NetWorthRange> netWorthRangeFromKey(const QString& key)
{
    for (const NetWorthRangeInfo& info : netWorthRanges()) {
        if (info.key == key)
            return info.range;
    }
    // An unknown key such as "3m" gives nullopt.
    return std::nullopt;
}

QString netWorthRangeKey(NetWorthRange range)
{
    for (const NetWorthRangeInfo& info : netWorthRanges()) {
        if (info.range == range)
            return info.key;
    }
    // Empty only for a range that is not in the table.
    return {};
}

QStringList netWorthPointDates(NetWorthRange range, QDate today)
{
    QStringList dates;
    const int months = monthsOf(range);
    // A month range gives one point per month, each on the month's last day, ending with the
    // current month's last day even though that day lies after today. SixMonths gives the five
    // previous month ends and this month's end. OneMonth gives 30 daily points instead.
    if (months == 0) {
        // back runs from 29 down to 0, so the list is ascending and ends with today, as
        // seriesSelect requires.
        for (int back = 29; back >= 0; --back)
            dates.append(dateText(today.addDays(-back)));
        return dates;
    }
    // Starting from the first of the month keeps addMonths from clamping a day such as the 31st.
    // daysInMonth then picks the month's last day, for example 29 for a leap-year February.
    const QDate thisMonth(today.year(), today.month(), 1);
    for (int back = months - 1; back >= 0; --back) {
        const QDate month = thisMonth.addMonths(-back);
        dates.append(dateText(QDate(month.year(), month.month(), month.daysInMonth())));
    }
    return dates;
}

// An account created after a point's day adds nothing to that point. From its creation day on, its
// balance includes every earlier transaction, because the running total starts from the beginning
// at the first point.
QList<NetWorthPoint> net_worth_series(Connection& connection, const QString& companyId, NetWorthRange range,
                                      const QString& targetCurrency, const RateMap& rates)
{
    // Today comes from Clock, so the series depends on the clock's current day.
    const QStringList dates = netWorthPointDates(range, Clock::current().today());
    // The dates travel as one compact JSON array that the query reads with json_each, whose key
    // order matches the ascending order of the points.
    const QByteArray datesJson = QJsonDocument(QJsonArray::fromStringList(dates)).toJson(QJsonDocument::Compact);

    // Every date gets a point up front, so a date with no rows stays at 0.
    QList<NetWorthPoint> points;
    points.reserve(dates.size());
    for (const QString& date : dates)
        points.append({date, 0.0});

    const QList<CurrencyBalance> balances =
        connection.selectAs<CurrencyBalance>(seriesSelect, {QString::fromUtf8(datesJson), companyId});
    // Rows arrive ordered by date, one per currency, so a single forward index matches them to the
    // points, and rows of the same date add into the same point.
    qsizetype index = 0;
    for (const CurrencyBalance& row : balances) {
        while (index < points.size() && points[index].date != row.date)
            ++index;
        // A row whose date matches no remaining point ends the merge, and the rows after it are
        // dropped.
        if (index == points.size())
            break;
        // For example, on one date a 100 EUR row and a 50 USD row are each converted to the target
        // currency and added to that point.
        points[index].netWorth += convertAmount(row.balance, row.currency, targetCurrency, rates);
    }
    return points;
}

std::optional<double> account_balance_on(Connection& connection, const QString& accountId, const QString& date)
{
    // Transactions dated on or before date count. Dates are compared as text, so date must use the
    // same format as the stored dates.
    return connection.selectValue<double>(balanceOnSelect, {accountId, date});
}

const AccountRow* findAccount(const QList<AccountRow>& accounts, const QString& id)
{
    // An empty id matches nothing, even if a row has an empty id. The pointer returned stays valid
    // only while the given list is unchanged.
    if (id.isEmpty())
        return nullptr;
    for (const AccountRow& account : accounts) {
        if (account.id == id)
            return &account;
    }
    return nullptr;
}

} // namespace zelvo
