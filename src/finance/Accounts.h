#pragma once

#include "storage/ChangeSet.h"
#include "storage/Connection.h"
#include "storage/Record.h"
#include "values/Currencies.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace zelvo {

// A money account of one company. Its balance is never stored: list_accounts computes it from the opening balance
// and every transaction each time it is read.
struct Account {
    static constexpr const char* table = "accounts";
    static constexpr const char* noun = "account";

    QString id;
    QString companyId;
    QString name;
    QString type;
    QString currency;
    double openingBalance = 0;
    QString color;
    qint64 isArchived = 0; // 1 or 0
    QString createdAt;
    QString updatedAt;

    static constexpr auto columns()
    {
        return std::tuple{column("id", &Account::id),
                          column("company_id", &Account::companyId),
                          column("name", &Account::name),
                          column("type", &Account::type),
                          column("currency", &Account::currency),
                          column("opening_balance", &Account::openingBalance),
                          column("color", &Account::color),
                          column("is_archived", &Account::isArchived),
                          column("created_at", &Account::createdAt),
                          column("updated_at", &Account::updatedAt)};
    }
};

// An account as the lists show it: with its balance in its own currency.
//   balance = opening balance
//           + income - expense - transfers out          (transactions whose account_id is the account)
//           + transfers in, to_amount else amount         (transfers whose transfer_account_id is the account)
struct AccountRow : Account {
    double balance = 0;

    static constexpr auto columns()
    {
        return std::tuple_cat(Account::columns(), std::tuple{column("balance", &AccountRow::balance)});
    }
};

// The account types in the order the type select offers them. Only the balance sheet cares about the side; every
// other computation adds all balances alike. The labels are English; the UI shows them translated under
// accountTypeContext.
struct AccountType {
    QString key;
    QString label;
    bool liability;
};
const QList<AccountType>& accountTypes();
inline constexpr char accountTypeContext[] = "AccountTypes";
// The label of a type key; the key itself for a type the program does not know.
QString accountTypeLabel(const QString& key);
bool isLiabilityType(const QString& key);
bool isAccountType(const QString& key);
// Throws ArgumentError listing the type keys unless the key is one of them.
void checkAccountType(const QString& key);

// One account's balance at the end of a day: its opening balance and the transactions dated on or before the date
// (yyyy-MM-dd), by the rule of AccountRow. Unlike the net-worth series it does not ask when the account was created,
// since a statement compared with it may well be older than the account. None when there is no such account.
std::optional<double> account_balance_on(Connection& connection, const QString& accountId, const QString& date);

// The company's accounts with their balances: active ones first, then archived ones (only with includeArchived),
// each group by name in code-point order.
QList<AccountRow> list_accounts(Connection& connection, const QString& companyId, bool includeArchived = false);
// The account of a loaded list with that id; none for an empty id or one the list does not hold.
const AccountRow* findAccount(const QList<AccountRow>& accounts, const QString& id);
// Inserts all ten columns with a new id and one timestamp; is_archived is stored as 1 when set, else 0. Create and
// update refuse (ArgumentError) an unknown type, a currency that is not offered, a colour that is not #rrggbb in
// lower case and an opening balance beyond the amount limits (AmountLimits.h).
// The stored account itself (no balance); none for an unknown id.
std::optional<Account> get_account(Connection& connection, const QString& id);
Account create_account(Connection& connection, const Account& input);
// Writes the named columns and updated_at; an empty change set writes nothing.
void update_account(Connection& connection, const QString& id, const ChangeSet<Account>& changes);
// Archiving and unarchiving: update_account with is_archived alone.
void set_account_archived(Connection& connection, const QString& id, bool archived);
// Its transactions (with their tags and attachments) and the recurring templates drawn on it go with it;
// transfers into it stay, with their destination cleared.
void delete_account(Connection& connection, const QString& id);

// The sum of the converted balances of the non-archived accounts of a list.
double current_net_worth(const QList<AccountRow>& accounts, const QString& targetCurrency, const RateMap& rates);

// The net-worth chart's ranges, in the order of its buttons.
enum class NetWorthRange { OneMonth, SixMonths, OneYear, TwoYears, FiveYears };
struct NetWorthRangeInfo {
    NetWorthRange range;
    QString key;   // "1m", "6m", "1y", "2y", "5y"
    QString label; // "1 month", ...
};
const QList<NetWorthRangeInfo>& netWorthRanges();
inline constexpr char netWorthRangeContext[] = "NetWorthRanges"; // the translation context of the labels
inline constexpr NetWorthRange defaultNetWorthRange = NetWorthRange::SixMonths;
std::optional<NetWorthRange> netWorthRangeFromKey(const QString& key);
QString netWorthRangeKey(NetWorthRange range);

// The dates of a range's points, ascending: for 1m the 30 local days ending today; otherwise the last day of each
// of the last 6, 12, 24 or 60 months, the last one the end of the current month.
QStringList netWorthPointDates(NetWorthRange range, QDate today);

struct NetWorthPoint {
    QString date;
    double netWorth = 0;

    static constexpr auto columns()
    {
        return std::tuple{column("date", &NetWorthPoint::date), column("netWorth", &NetWorthPoint::netWorth)};
    }
};

// The company's net worth at each date of the range (today from the installed clock), converted into the target
// currency by the rates. At a date D every account created on or before D (its UTC day) counts, archived ones
// too, with its opening balance and the transactions dated on or before D.
QList<NetWorthPoint> net_worth_series(Connection& connection, const QString& companyId, NetWorthRange range,
                                      const QString& targetCurrency, const RateMap& rates);

} // namespace zelvo
