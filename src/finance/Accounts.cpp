#include "Accounts.h"

#include "storage/Clock.h"
#include "storage/RecordValues.h"
#include "storage/RecordWrites.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>

namespace zelvo {

namespace {

// Each sum is a correlated sub-query answered from a covering index alone: (account_id, type, amount, ...) for the
// account's own transactions and the partial (transfer_account_id, type, amount, to_amount, ...) for transfers in.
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

// The whole series in one statement. Every flow (an account's own transaction, or a transfer it receives) falls
// into the bucket of the first point on or after its date: for daily points the date itself, for month-end points
// its month; flows before the first point go into the first bucket, those after the last point are left out.
// A running total over each account's buckets then gives its balance at every point, and accounts count from the
// UTC day of their creation on.
//   ?1 the point dates (JSON list)  ?2 company  ?3 bucket key length (10 days, 7 months)
//   ?4 the first point's bucket     ?5 the last point
constexpr const char* seriesSelect = R"sql(
    WITH points(d) AS (SELECT value FROM json_each(?1)),
    company_accounts AS (
        SELECT id, currency, opening_balance, created_at FROM accounts WHERE company_id = ?2
    ),
    flows(account_id, bucket, delta) AS (
        SELECT t.account_id, max(substr(t.date, 1, ?3), ?4),
               CASE t.type WHEN 'income' THEN t.amount
                           WHEN 'expense' THEN -t.amount
                           WHEN 'transfer' THEN -t.amount
                           ELSE 0 END
        FROM company_accounts a JOIN transactions t ON t.account_id = a.id
        WHERE t.date <= ?5
        UNION ALL
        SELECT t.transfer_account_id, max(substr(t.date, 1, ?3), ?4), coalesce(t.to_amount, t.amount)
        FROM company_accounts a JOIN transactions t ON t.transfer_account_id = a.id AND t.type = 'transfer'
        WHERE t.date <= ?5
    ),
    bucket_sums AS (
        SELECT account_id, bucket, total(delta) AS amount FROM flows GROUP BY account_id, bucket
    ),
    balances AS (
        SELECT p.d AS d, a.currency AS currency,
               a.created_at <= p.d || 'T23:59:59.999Z' AS counted,
               a.opening_balance + total(coalesce(s.amount, 0))
                   OVER (PARTITION BY a.id ORDER BY p.d ROWS UNBOUNDED PRECEDING) AS balance
        FROM company_accounts a CROSS JOIN points p
        LEFT JOIN bucket_sums s ON s.account_id = a.id AND s.bucket = substr(p.d, 1, ?3)
    )
    SELECT d AS date, currency, total(CASE WHEN counted THEN balance ELSE 0 END) AS balance
    FROM balances
    GROUP BY d, currency
    ORDER BY d)sql";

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
    return 0;
}

} // namespace

const QList<AccountType>& accountTypes()
{
    static const QList<AccountType> types{
        {QStringLiteral("checking"), QStringLiteral("Checking"), false},
        {QStringLiteral("savings"), QStringLiteral("Savings"), false},
        {QStringLiteral("cash"), QStringLiteral("Cash"), false},
        {QStringLiteral("other_asset"), QStringLiteral("Other asset"), false},
        {QStringLiteral("credit_card"), QStringLiteral("Credit card"), true},
        {QStringLiteral("loan"), QStringLiteral("Loan"), true},
        {QStringLiteral("other_liability"), QStringLiteral("Other liability"), true},
    };
    return types;
}

QString accountTypeLabel(const QString& key)
{
    for (const AccountType& type : accountTypes()) {
        if (type.key == key)
            return type.label;
    }
    return key;
}

bool isLiabilityType(const QString& key)
{
    return std::any_of(accountTypes().begin(), accountTypes().end(),
                       [&](const AccountType& type) { return type.key == key && type.liability; });
}

QList<AccountRow> list_accounts(Connection& connection, const QString& companyId, bool includeArchived)
{
    static const QByteArray active =
        QByteArray(accountListSelect) + " AND a.is_archived = 0 ORDER BY a.is_archived, a.name";
    static const QByteArray all = QByteArray(accountListSelect) + " ORDER BY a.is_archived, a.name";
    return connection.selectAs<AccountRow>(includeArchived ? all : active, {companyId});
}

Account create_account(Connection& connection, const Account& input)
{
    Account record = input;
    record.isArchived = input.isArchived ? 1 : 0;
    return createRecord(connection, record);
}

void update_account(Connection& connection, const QString& id, const ChangeSet<Account>& changes)
{
    updateRecord(connection, id, changes);
}

void set_account_archived(Connection& connection, const QString& id, bool archived)
{
    update_account(connection, id, ChangeSet<Account>().set(&Account::isArchived, archived ? 1 : 0));
}

void delete_account(Connection& connection, const QString& id) { deleteRecord<Account>(connection, id); }

double current_net_worth(const QList<AccountRow>& accounts, const QString& targetCurrency, const RateMap& rates)
{
    double total = 0;
    for (const AccountRow& account : accounts) {
        if (!account.isArchived)
            total += convertAmount(account.balance, account.currency, targetCurrency, rates);
    }
    return total;
}

const QList<NetWorthRangeInfo>& netWorthRanges()
{
    static const QList<NetWorthRangeInfo> ranges{
        {NetWorthRange::OneMonth, QStringLiteral("1m"), QStringLiteral("1 month")},
        {NetWorthRange::SixMonths, QStringLiteral("6m"), QStringLiteral("6 months")},
        {NetWorthRange::OneYear, QStringLiteral("1y"), QStringLiteral("1 year")},
        {NetWorthRange::TwoYears, QStringLiteral("2y"), QStringLiteral("2 years")},
        {NetWorthRange::FiveYears, QStringLiteral("5y"), QStringLiteral("5 years")},
    };
    return ranges;
}

std::optional<NetWorthRange> netWorthRangeFromKey(const QString& key)
{
    for (const NetWorthRangeInfo& info : netWorthRanges()) {
        if (info.key == key)
            return info.range;
    }
    return std::nullopt;
}

QString netWorthRangeKey(NetWorthRange range)
{
    for (const NetWorthRangeInfo& info : netWorthRanges()) {
        if (info.range == range)
            return info.key;
    }
    return {};
}

QStringList netWorthPointDates(NetWorthRange range, QDate today)
{
    QStringList dates;
    const int months = monthsOf(range);
    if (months == 0) {
        for (int back = 29; back >= 0; --back)
            dates.append(dateText(today.addDays(-back)));
        return dates;
    }
    const QDate thisMonth(today.year(), today.month(), 1);
    for (int back = months - 1; back >= 0; --back) {
        const QDate month = thisMonth.addMonths(-back);
        dates.append(dateText(QDate(month.year(), month.month(), month.daysInMonth())));
    }
    return dates;
}

QList<NetWorthPoint> net_worth_series(Connection& connection, const QString& companyId, NetWorthRange range,
                                      const QString& targetCurrency, const RateMap& rates)
{
    const QStringList dates = netWorthPointDates(range, Clock::current().today());
    const qint64 bucketLength = range == NetWorthRange::OneMonth ? 10 : 7;
    const QByteArray datesJson =
        QJsonDocument(QJsonArray::fromStringList(dates)).toJson(QJsonDocument::Compact);

    QList<NetWorthPoint> points;
    points.reserve(dates.size());
    for (const QString& date : dates)
        points.append({date, 0.0});

    const QList<CurrencyBalance> balances = connection.selectAs<CurrencyBalance>(
        seriesSelect, {QString::fromUtf8(datesJson), companyId, bucketLength, dates.first().left(bucketLength),
                       dates.last()});
    qsizetype index = 0;
    for (const CurrencyBalance& row : balances) {
        while (index < points.size() && points[index].date != row.date)
            ++index;
        if (index == points.size())
            break;
        points[index].netWorth += convertAmount(row.balance, row.currency, targetCurrency, rates);
    }
    return points;
}

} // namespace zelvo
