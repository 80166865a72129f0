/*
 * Registers the finance operations of the command line: each entry gives a name, the argument keys
 * it accepts, a Kind and a handler that reads its Arguments, calls the finance functions on the
 * Connection and returns the result as a QJsonValue. The helpers in the anonymous namespace turn
 * shared arguments (rates, range, the report period, default flags) into values and turn nested
 * results back into JSON. Write operations return nothing() unless the finance call gives back a
 * record. addFinanceOperations is the one entry point and registers the five groups in turn.
 */
#include "OperationRegistry.h"

#include "finance/Accounts.h"
#include "finance/Budgets.h"
#include "finance/Consolidation.h"
#include "finance/Money.h"
#include "finance/Rates.h"
#include "finance/Recurring.h"
#include "finance/Reports.h"
#include "finance/Transactions.h"
#include "host/commands/ExchangeRateCommand.h"
#include "storage/RecordValues.h"
#include "values/Currencies.h"

namespace zelvo::cli {

namespace {

using Kind = Operation::Kind;
// Each key name serves both in the key list given to add and in the handler's lookup, so the
// accepted keys and the ones read stay the same.
const QString id = QStringLiteral("id");
const QString companyId = QStringLiteral("companyId");
const QString currency = QStringLiteral("currency");
const QString rates = QStringLiteral("rates");
const QString range = QStringLiteral("range");
const QString start = QStringLiteral("start");
const QString end = QStringLiteral("end");
const QString base = QStringLiteral("base");
const QString target = QStringLiteral("target");

// An optional object of currency code -> factor; none gives an empty set (every factor 1).
RateMap rateMap(const Arguments& a)
{
    RateMap map;
    if (!a.has(rates))
        return map;
    const QJsonObject json = a.object(rates);
    for (auto it = json.begin(); it != json.end(); ++it) {
        // Any value that is not a number aborts the whole map: {"EUR": 1.1, "USD": "x"} throws
        // even though EUR was already read.
        if (!it.value().isDouble())
            throw ArgumentError(QStringLiteral("argument rates must map currency codes to numbers"));
        // Each factor is stored under its code exactly as given; codes are not checked against the
        // known currencies here.
        map.insert(it.key(), it.value().toDouble());
    }
    return map;
}

QJsonObject rateMapJson(const RateMap& map)
{
    // Writes back each code and factor, the reverse of rateMap, for results that carry a rate set.
    QJsonObject json;
    for (auto it = map.begin(); it != map.end(); ++it)
        json.insert(it.key(), it.value());
    return json;
}

NetWorthRange rangeOf(const Arguments& a)
{
    // An absent range takes defaultNetWorthRange, while a present but unknown key is an error
    // rather than a fallback.
    if (!a.has(range))
        return defaultNetWorthRange;
    // The text is parsed by netWorthRangeFromKey; the error message lists the keys it is expected
    // to accept.
    if (const std::optional<NetWorthRange> parsed = netWorthRangeFromKey(a.text(range)))
        return *parsed;
    throw ArgumentError(QStringLiteral("argument range must be one of 1m, 6m, 1y, 2y, 5y"));
}

// The period of a report: start and end, each defaulting to this month's first and last day.
std::pair<QString, QString> periodOf(const Arguments& a)
{
    // Start and end default separately, so giving only start keeps end at this month's last day;
    // neither text is checked here.
    const MonthWindow month = month_window();
    return {a.has(start) ? a.text(start) : month.start, a.has(end) ? a.text(end) : month.end};
}

// A create input whose flag may be left out: it then takes its default.
template <Described T> T inputWithFlag(const Arguments& a, const QString& flag, bool fallback)
{
    QJsonObject json = a.json();
    // A missing or null flag gets the fallback, but an explicit value of any kind is left for
    // recordFromJson to accept or reject; only the local copy of the arguments is changed.
    if (!json.contains(flag) || json.value(flag).isNull())
        json.insert(flag, fallback);
    return recordFromJson<T>(json);
}

QString companyCurrency(Connection& c, const QString& company)
{
    // Called only when no currency argument is given, so there a missing company fails with its id
    // named, while an explicit currency skips this lookup.
    const std::optional<Company> record = get_company(c, company);
    if (!record)
        throw ArgumentError(QStringLiteral("no company with id %1").arg(company));
    return record->reportingCurrency;
}

QJsonObject consolidationJson(const Consolidation& result)
{
    QJsonArray companies;
    for (const CompanyConsolidation& row : result.companies) {
        QJsonObject json{{QStringLiteral("company"), toJson(row.company)}, {QStringLiteral("netWorth"), row.netWorth}};
        // An absent monthTotals or series becomes nothing() rather than being left out, so every
        // company row and the result carry the same keys.
        json.insert(QStringLiteral("monthTotals"), row.monthTotals ? QJsonValue(toJson(*row.monthTotals)) : nothing());
        companies.append(json);
    }
    // The top-level fields give the consolidation currency, its totals and series, then one entry
    // per company.
    return {{currency, result.currency},
            {QStringLiteral("totalNetWorth"), result.totalNetWorth},
            {QStringLiteral("income"), result.income},
            {QStringLiteral("expense"), result.expense},
            {QStringLiteral("series"), result.series ? QJsonValue(toJson(*result.series)) : nothing()},
            {QStringLiteral("companies"), companies}};
}

void addAccountOperations(OperationRegistry& registry)
{
    // These two lists take no arguments and do not use the connection.
    registry.add({QStringLiteral("list_currencies"), {}, Kind::Read, [](Connection&, const Arguments&) {
                      return QJsonValue(QJsonArray::fromStringList(currencyCodes()));
                  }});
    registry.add({QStringLiteral("list_account_types"), {}, Kind::Read, [](Connection&, const Arguments&) {
                      QJsonArray types;
                      // Each type becomes an object with its key, its label and its liability
                      // flag.
                      for (const AccountType& type : accountTypes())
                          types.append(QJsonObject{{QStringLiteral("key"), type.key},
                                                   {QStringLiteral("label"), type.label},
                                                   {QStringLiteral("liability"), type.liability}});
                      return QJsonValue(types);
                  }});
    registry.add({QStringLiteral("list_accounts"),
                  {companyId, QStringLiteral("includeArchived")},
                  Kind::Read,
                  [](Connection& c, const Arguments& a) {
                      return QJsonValue(toJson(
                          list_accounts(c, a.text(companyId), a.flag(QStringLiteral("includeArchived"), false))));
                  }});
    registry.add(
        {QStringLiteral("create_account"), inputKeysOf<Account>(), Kind::Write, [](Connection& c, const Arguments& a) {
             return QJsonValue(
                 toJson(create_account(c, inputWithFlag<Account>(a, QStringLiteral("is_archived"), false))));
         }});
    registry.add({QStringLiteral("update_account"),
                  {id, QStringLiteral("changes")},
                  Kind::Write,
                  [](Connection& c, const Arguments& a) {
                      update_account(c, a.text(id), a.changes<Account>());
                      return nothing();
                  }});
    registry.add({QStringLiteral("set_account_archived"),
                  {id, QStringLiteral("archived")},
                  Kind::Write,
                  [](Connection& c, const Arguments& a) {
                      // The flag falls back to true, so a call with only an id passes true; false
                      // must be given explicitly.
                      set_account_archived(c, a.text(id), a.flag(QStringLiteral("archived"), true));
                      return nothing();
                  }});
    registry.add({QStringLiteral("delete_account"), {id}, Kind::Write, [](Connection& c, const Arguments& a) {
                      delete_account(c, a.text(id));
                      return nothing();
                  }});
    registry.add({QStringLiteral("current_net_worth"),
                  {companyId, currency, rates},
                  Kind::Read,
                  [](Connection& c, const Arguments& a) {
                      const QString company = a.text(companyId);
                      // Without currency the company's reporting currency is used, e.g. a company
                      // reporting in EUR is valued in EUR unless currency names another code.
                      const QString into = a.has(currency) ? a.text(currency) : companyCurrency(c, company);
                      return QJsonValue(current_net_worth(list_accounts(c, company), into, rateMap(a)));
                  }});
    registry.add({QStringLiteral("net_worth_series"),
                  {companyId, range, currency, rates},
                  Kind::Read,
                  [](Connection& c, const Arguments& a) {
                      const QString company = a.text(companyId);
                      // Same currency fallback as current_net_worth, with the range parsed or
                      // defaulted by rangeOf.
                      const QString into = a.has(currency) ? a.text(currency) : companyCurrency(c, company);
                      return QJsonValue(toJson(net_worth_series(c, company, rangeOf(a), into, rateMap(a))));
                  }});
}

void addTransactionOperations(OperationRegistry& registry)
{
    registry.add({QStringLiteral("list_transactions"), keysOf<TransactionFilter>(), Kind::Read,
                  [](Connection& c, const Arguments& a) {
                      // The whole argument object is read as a TransactionFilter, and the accepted
                      // keys are the filter's own keys from keysOf.
                      return QJsonValue(toJson(list_transactions(c, a.record<TransactionFilter>())));
                  }});
    registry.add({QStringLiteral("get_transaction"), {id}, Kind::Read, [](Connection& c, const Arguments& a) {
                      return toJson(get_transaction(c, a.text(id)));
                  }});
    registry.add({QStringLiteral("create_transaction"), inputKeysOf<TransactionRecord>(), Kind::Write,
                  [](Connection& c, const Arguments& a) {
                      // The arguments are read as a TransactionRecord with no default filled in
                      // first, unlike create_account.
                      return QJsonValue(toJson(create_transaction(c, a.record<TransactionRecord>())));
                  }});
    registry.add({QStringLiteral("delete_transaction"), {id}, Kind::Write, [](Connection& c, const Arguments& a) {
                      delete_transaction(c, a.text(id));
                      return nothing();
                  }});
    // Categories are listed without a company argument.
    registry.add({QStringLiteral("list_categories"), {}, Kind::Read, [](Connection& c, const Arguments&) {
                      return QJsonValue(toJson(list_categories(c)));
                  }});
    registry.add({QStringLiteral("create_category"), inputKeysOf<TransactionCategory>(), Kind::Write,
                  [](Connection& c, const Arguments& a) {
                      return QJsonValue(toJson(create_category(c, a.record<TransactionCategory>())));
                  }});
    registry.add({QStringLiteral("get_transaction_tags"),
                  {QStringLiteral("transactionId")},
                  Kind::Read,
                  [](Connection& c, const Arguments& a) {
                      // The tag ids come back as a plain JSON array of strings.
                      return QJsonValue(
                          QJsonArray::fromStringList(get_transaction_tags(c, a.text(QStringLiteral("transactionId")))));
                  }});
    registry.add({QStringLiteral("set_transaction_tags"),
                  {QStringLiteral("transactionId"), QStringLiteral("tagIds")},
                  Kind::Write,
                  [](Connection& c, const Arguments& a) {
                      // tagIds is read as a list of texts and handed over whole; the operation
                      // returns nothing.
                      set_transaction_tags(c, a.text(QStringLiteral("transactionId")),
                                           a.textList(QStringLiteral("tagIds")));
                      return nothing();
                  }});
}

void addBudgetAndRecurringOperations(OperationRegistry& registry)
{
    registry.add(
        {QStringLiteral("month_window"), {QStringLiteral("date")}, Kind::Read, [](Connection&, const Arguments& a) {
             // Without date the window is for the current month; with one, an impossible day such
             // as the 30th of February fails before month_window is called.
             if (!a.has(QStringLiteral("date")))
                 return QJsonValue(toJson(month_window()));
             const QDate day = parseDateText(a.text(QStringLiteral("date")));
             if (!day.isValid())
                 throw ArgumentError(QStringLiteral("argument date must be a calendar date yyyy-MM-dd"));
             return QJsonValue(toJson(month_window(day)));
         }});
    registry.add(
        {QStringLiteral("list_budgets"), {companyId, start, end}, Kind::Read, [](Connection& c, const Arguments& a) {
             // The period defaults to this month through periodOf.
             const auto [from, to] = periodOf(a);
             QJsonArray rows;
             for (const BudgetRow& row : list_budgets(c, a.text(companyId), from, to)) {
                 QJsonObject json = toJson(row);
                 // Each budget row gains two computed fields from its spent and monthly amounts,
                 // so callers need not repeat those rules.
                 json.insert(QStringLiteral("percentage"), budgetPercentage(row.spent, row.monthlyAmount));
                 json.insert(QStringLiteral("overBudget"), isOverBudget(row.spent, row.monthlyAmount));
                 rows.append(json);
             }
             return QJsonValue(rows);
         }});
    registry.add({QStringLiteral("upsert_budget"),
                  {companyId, QStringLiteral("categoryId"), QStringLiteral("monthlyAmount")},
                  Kind::Write,
                  [](Connection& c, const Arguments& a) {
                      // monthlyAmount is read as a number, and the record upsert_budget returns is
                      // sent back.
                      return QJsonValue(toJson(upsert_budget(c, a.text(companyId), a.text(QStringLiteral("categoryId")),
                                                             a.number(QStringLiteral("monthlyAmount")))));
                  }});
    registry.add(
        {QStringLiteral("list_recurring_templates"), {companyId}, Kind::Read, [](Connection& c, const Arguments& a) {
             return QJsonValue(toJson(list_recurring_templates(c, a.text(companyId))));
         }});
    registry.add({QStringLiteral("create_recurring_template"), inputKeysOf<RecurringTemplate>(), Kind::Write,
                  [](Connection& c, const Arguments& a) {
                      // is_active falls back to true when left out, so a new template need not
                      // name it; an explicit false is kept.
                      return QJsonValue(toJson(create_recurring_template(
                          c, inputWithFlag<RecurringTemplate>(a, QStringLiteral("is_active"), true))));
                  }});
    registry.add({QStringLiteral("update_recurring_template"),
                  {id, QStringLiteral("changes")},
                  Kind::Write,
                  [](Connection& c, const Arguments& a) {
                      // changes is read as RecurringTemplate changes, as update_account reads
                      // Account ones; nothing is returned.
                      update_recurring_template(c, a.text(id), a.changes<RecurringTemplate>());
                      return nothing();
                  }});
    registry.add(
        {QStringLiteral("delete_recurring_template"), {id}, Kind::Write, [](Connection& c, const Arguments& a) {
             delete_recurring_template(c, a.text(id));
             return nothing();
         }});
    registry.add({QStringLiteral("advance_due_date"),
                  {QStringLiteral("date"), QStringLiteral("frequency")},
                  Kind::Read,
                  [](Connection&, const Arguments& a) {
                      // The connection is unused; the result is the text advance_due_date returns
                      // for the date and frequency.
                      return QJsonValue(
                          advance_due_date(a.text(QStringLiteral("date")), a.text(QStringLiteral("frequency"))));
                  }});
    // Writes each template's occurrences and due date as its own unit.
    registry.add({QStringLiteral("generate_due_transactions"), {}, Kind::Other, [](Connection& c, const Arguments&) {
                      return QJsonValue(generate_due_transactions(c));
                  }});
}

void addRateAndMoneyOperations(OperationRegistry& registry)
{
    registry.add({QStringLiteral("format_money"),
                  {QStringLiteral("amount"), currency},
                  Kind::Read,
                  [](Connection&, const Arguments& a) {
                      // Formatting only: the connection is unused and the amount is read as a
                      // number.
                      return QJsonValue(format_money(a.number(QStringLiteral("amount")), a.text(currency)));
                  }});
    registry.add(
        {QStringLiteral("format_number"), {QStringLiteral("value")}, Kind::Read, [](Connection&, const Arguments& a) {
             return QJsonValue(format_number(a.number(QStringLiteral("value"))));
         }});
    registry.add({QStringLiteral("get_cached_rate"), {base, target}, Kind::Read, [](Connection& c, const Arguments& a) {
                      return toJson(get_cached_rate(c, a.text(base), a.text(target)));
                  }});
    registry.add({QStringLiteral("store_rate"),
                  {base, target, QStringLiteral("rate")},
                  Kind::Write,
                  [](Connection& c, const Arguments& a) {
                      // rate is read as a number and stored for the base and target pair; nothing
                      // is returned.
                      store_rate(c, a.text(base), a.text(target), a.number(QStringLiteral("rate")));
                      return nothing();
                  }});
    // The network operations: slow outside work, not wrapped in a transaction.
    registry.add(
        {QStringLiteral("fetch_exchange_rate"), {base, target}, Kind::Other, [](Connection&, const Arguments& a) {
             // Takes no connection, so the fetched rate is only returned, not stored here.
             return QJsonValue(fetch_exchange_rate(a.text(base), a.text(target)));
         }});
    registry.add({QStringLiteral("get_rate"), {base, target}, Kind::Other, [](Connection& c, const Arguments& a) {
                      // get_rate gets both the connection and serviceRateFetcher(), and is
                      // registered as Kind::Other like the plain fetch.
                      return QJsonValue(get_rate(c, a.text(base), a.text(target), serviceRateFetcher()));
                  }});
    registry.add(
        {QStringLiteral("get_rate_set"),
         {target, QStringLiteral("sources")},
         Kind::Other,
         [](Connection& c, const Arguments& a) {
             const RateSet set =
                 get_rate_set(c, a.text(target), a.textList(QStringLiteral("sources")), serviceRateFetcher());
             // The rate set's map is written back with rateMapJson next to its ready flag.
             return QJsonValue(QJsonObject{{rates, rateMapJson(set.rates)}, {QStringLiteral("ready"), set.ready}});
         }});
}

void addReportOperations(OperationRegistry& registry)
{
    registry.add(
        {QStringLiteral("type_totals"), {companyId, start, end}, Kind::Read, [](Connection& c, const Arguments& a) {
             const auto [from, to] = periodOf(a);
             return QJsonValue(toJson(type_totals(c, a.text(companyId), from, to)));
         }});
    registry.add({QStringLiteral("category_totals"),
                  {companyId, start, end, QStringLiteral("type")},
                  Kind::Read,
                  [](Connection& c, const Arguments& a) {
                      const auto [from, to] = periodOf(a);
                      // Without type the totals are for expense categories.
                      const QString type =
                          a.has(QStringLiteral("type")) ? a.text(QStringLiteral("type")) : QStringLiteral("expense");
                      return QJsonValue(toJson(category_totals(c, a.text(companyId), from, to, type)));
                  }});
    registry.add({QStringLiteral("income_statement"),
                  {companyId, start, end},
                  Kind::Read,
                  [](Connection& c, const Arguments& a) {
                      const auto [from, to] = periodOf(a);
                      const QString company = a.text(companyId);
                      // The statement is built from three queries over the same period: income and
                      // expense category totals plus the type totals.
                      const IncomeStatement statement =
                          incomeStatement(category_totals(c, company, from, to, QStringLiteral("income")),
                                          category_totals(c, company, from, to, QStringLiteral("expense")),
                                          type_totals(c, company, from, to));
                      return QJsonValue(QJsonObject{{QStringLiteral("income"), toJson(statement.incomeLines)},
                                                    {QStringLiteral("totalIncome"), statement.totalIncome},
                                                    {QStringLiteral("expenses"), toJson(statement.expenseLines)},
                                                    {QStringLiteral("totalExpenses"), statement.totalExpenses},
                                                    {QStringLiteral("netIncome"), statement.netIncome}});
                  }});
    registry.add({QStringLiteral("balance_sheet"),
                  {companyId, currency, rates},
                  Kind::Read,
                  [](Connection& c, const Arguments& a) {
                      const QString company = a.text(companyId);
                      // The response echoes the currency actually used, so a caller that left it
                      // out learns the company's reporting currency.
                      const QString into = a.has(currency) ? a.text(currency) : companyCurrency(c, company);
                      const BalanceSheet sheet = balanceSheet(list_accounts(c, company), into, rateMap(a));
                      return QJsonValue(QJsonObject{{currency, into},
                                                    {QStringLiteral("assets"), toJson(sheet.assets)},
                                                    {QStringLiteral("totalAssets"), sheet.totalAssets},
                                                    {QStringLiteral("liabilities"), toJson(sheet.liabilities)},
                                                    {QStringLiteral("totalLiabilities"), sheet.totalLiabilities},
                                                    {QStringLiteral("netWorth"), sheet.netWorth}});
                  }});
    registry.add({QStringLiteral("spending_by_category"),
                  {companyId, start, end},
                  Kind::Read,
                  [](Connection& c, const Arguments& a) {
                      const auto [from, to] = periodOf(a);
                      // The slices are derived from the category totals of the period, called here
                      // without a type argument.
                      return QJsonValue(toJson(spendingSlices(category_totals(c, a.text(companyId), from, to))));
                  }});
    registry.add({QStringLiteral("consolidated_finances"),
                  {currency, range},
                  Kind::Other,
                  [](Connection& c, const Arguments& a) {
                      // A missing currency is passed on as an empty string; the call takes
                      // serviceRateFetcher() and is Kind::Other, as the network operations are.
                      const ConsolidatedReport report = consolidated_finances(
                          c, a.has(currency) ? a.text(currency) : QString(), rangeOf(a), serviceRateFetcher());
                      QJsonObject json = consolidationJson(report.consolidation);
                      // The rates used and whether the rate set was ready are added beside the
                      // consolidation fields.
                      json.insert(rates, rateMapJson(report.rateSet.rates));
                      json.insert(QStringLiteral("ratesReady"), report.rateSet.ready);
                      return QJsonValue(json);
                  }});
}

} // namespace

void addFinanceOperations(OperationRegistry& registry)
{
    // Each group adds its operations to the same registry, one call after another.
    addAccountOperations(registry);
    addTransactionOperations(registry);
    addBudgetAndRecurringOperations(registry);
    addRateAndMoneyOperations(registry);
    addReportOperations(registry);
}

} // namespace zelvo::cli
