/*
 * Times the finance repository functions against hand-written SQLite statements over the same
 * generated database, and checks that both sides give the same answer. Each benchmark returns
 * early unless `context.wanted` accepts its name, prepares its raw statements once, then hands
 * `medianPair` one lambda that calls the repository and one that steps the raw statement into the
 * same row structs. Results are compared row by row, by position, on ids and amounts, with amounts
 * allowed a small relative difference. The two benchmarks that write also pass `medianPair` a
 * preparation lambda that puts the data back, then run each side once more untimed and compare
 * what the database holds afterwards.
 */
#include "Benchmarks.h"
#include "RawStatement.h"

#include "finance/Accounts.h"
#include "finance/Budgets.h"
#include "finance/Recurring.h"
#include "finance/Reports.h"
#include "finance/Transactions.h"
#include "storage/Clock.h"
#include "storage/RecordValues.h"
#include "values/Currencies.h"

#include <QHash>
#include <QUuid>

#include <cmath>
#include <functional>

namespace zelvo::bench {

// Each baseline fills a new list on every run, as the repositories return a new one, so both pay for growing it.

namespace {

// The tolerance is 1e-6 of the larger magnitude, but never less than 1e-6 in absolute terms, so
// values near zero are compared absolutely. For example, 1,000,000 and 1,000,000.5 match
// (tolerance about 1.0), and 0 and 1e-7 match (tolerance 1e-6).
bool near(double a, double b) { return std::abs(a - b) <= 1e-6 * std::max({1.0, std::abs(a), std::abs(b)}); }

// --- Accounts with balances --------------------------------------------------------------------------------------

constexpr const char* accountColumns =
    "a.id, a.company_id, a.name, a.type, a.currency, a.opening_balance, a.color, a.is_archived, a.created_at, "
    "a.updated_at";

// Columns 0 to 9 follow `accountColumns`, and column 10 is the computed balance, so every
// candidate statement must put the balance eleventh.
void fillAccount(AccountRow& row, const RawStatement& s)
{
    row.id = s.text(0);
    row.companyId = s.text(1);
    row.name = s.text(2);
    row.type = s.text(3);
    row.currency = s.text(4);
    row.openingBalance = s.real(5);
    row.color = s.text(6);
    row.isArchived = s.integer(7);
    row.createdAt = s.text(8);
    row.updatedAt = s.text(9);
    row.balance = s.real(10);
}

// Only the order, the ids and the balances are checked; names, colours and the other fields are
// not compared.
bool sameAccounts(const QList<AccountRow>& ours, const QList<AccountRow>& baseline)
{
    if (ours.size() != baseline.size())
        return false;
    for (qsizetype i = 0; i < ours.size(); ++i) {
        if (ours[i].id != baseline[i].id || !near(ours[i].balance, baseline[i].balance))
            return false;
    }
    return true;
}

void benchAccounts(BenchContext& context)
{
    const QString name = QStringLiteral("list_accounts with balances (50 accounts, 100,000 transactions)");
    if (!context.wanted(name))
        return;
    // Every candidate uses the busy company, whose transactions dominate the data, so the balance
    // sums are as large as the dataset allows.
    const QString company = context.data.busyCompanyId;
    QList<AccountRow> ours;

    // From the source account's side, income adds to the balance, while expense and transfer
    // subtract; any other type counts as 0. Transfers are credited to the destination separately,
    // with `coalesce(to_amount, amount)`. For example, a transfer of 100 with to_amount 92 takes
    // 100 from the source and gives 92 to the destination.
    const QByteArray flow = "CASE t.type WHEN 'income' THEN t.amount WHEN 'expense' THEN -t.amount "
                            "WHEN 'transfer' THEN -t.amount ELSE 0 END";
    // All candidates share this order, because `sameAccounts` compares position by position.
    const QByteArray order = " ORDER BY a.is_archived, a.name";
    // Each candidate computes the same list; the fastest is the baseline.
    const struct {
        // Printed in the note line and in the closing baseline note.
        const char* label;
        // Every candidate binds only ?1, which SQLite fills at each place it occurs in the
        // statement.
        QByteArray sql;
    } statements[] = {
        {"two correlated sums per account over the covering indexes",
         QByteArray("SELECT ") + accountColumns +
             ", a.opening_balance"
             " + (SELECT total(" +
             flow +
             ") FROM transactions t WHERE t.account_id = a.id)"
             " + (SELECT total(coalesce(t.to_amount, t.amount)) FROM transactions t"
             "    WHERE t.transfer_account_id = a.id AND t.type = 'transfer')"
             " FROM accounts a WHERE a.company_id = ?1" +
             order},
        {"grouped sums of the company's accounts joined back",
         QByteArray("SELECT ") + accountColumns +
             ", a.opening_balance + coalesce(o.flow, 0) + coalesce(i.flow, 0)"
             " FROM accounts a"
             " LEFT JOIN (SELECT t.account_id AS id, total(" +
             flow +
             ") AS flow FROM accounts x"
             "            JOIN transactions t ON t.account_id = x.id WHERE x.company_id = ?1 GROUP BY t.account_id) o"
             "        ON o.id = a.id"
             " LEFT JOIN (SELECT t.transfer_account_id AS id, total(coalesce(t.to_amount, t.amount)) AS flow"
             "            FROM accounts x JOIN transactions t ON t.transfer_account_id = x.id AND t.type = 'transfer'"
             "            WHERE x.company_id = ?1 GROUP BY t.transfer_account_id) i ON i.id = a.id"
             " WHERE a.company_id = ?1" +
             order},
        {"one grouped pass over the company's transactions",
         QByteArray("WITH flows AS (SELECT t.account_id AS id, ") + flow +
             " AS delta FROM transactions t"
             "               WHERE t.company_id = ?1"
             "               UNION ALL SELECT t.transfer_account_id, coalesce(t.to_amount, t.amount)"
             "               FROM transactions t WHERE t.company_id = ?1 AND t.type = 'transfer'"
             "                 AND t.transfer_account_id IS NOT NULL),"
             " sums AS (SELECT id, total(delta) AS flow FROM flows GROUP BY id)"
             " SELECT " +
             accountColumns +
             ", a.opening_balance + coalesce(s.flow, 0)"
             " FROM accounts a LEFT JOIN sums s ON s.id = a.id WHERE a.company_id = ?1" +
             order},
    };
    // Ours runs in turn with each candidate; the line reports the pair whose candidate was fastest.
    PairMs fastest;
    // An empty label means no candidate has been timed yet, so the first candidate always becomes
    // the fastest.
    QString fastestLabel;
    // Stays true only if every candidate's list agreed with ours, not just the fastest
    // candidate's.
    bool same = true;
    for (const auto& candidate : statements) {
        // The statement is prepared here, outside the timed lambdas, so the timing covers only
        // binding, stepping and copying.
        RawStatement statement(context.db, candidate.sql);
        QList<AccountRow> baseline;
        const PairMs ms = medianPair(
            context.runs, [&] { ours = list_accounts(context.connection, company, true); },
            [&] {
                baseline = decltype(baseline)();
                statement.bindText(1, company);
                while (statement.step())
                    fillAccount(baseline.emplace_back(), statement);
                // Resetting lets the next run bind and step from the first row again.
                statement.reset();
            });
        // `ours` holds the list from this pair's last run, so each candidate is checked against a
        // fresh result from ours.
        same = same && sameAccounts(ours, baseline);
        context.note(QStringLiteral("%1 ms (ours %2 ms): %3")
                         .arg(formatMs(ms.baseline), formatMs(ms.ours), QLatin1String(candidate.label)));
        // The fastest candidate is chosen by its baseline time alone; the `ours` time reported
        // with it is the one measured in the same pair.
        if (fastestLabel.isEmpty() || ms.baseline < fastest.baseline) {
            fastest = ms;
            fastestLabel = QLatin1String(candidate.label);
        }
    }
    // The goal is judged against the fastest hand-written form, with a ratio limit of 1.2.
    context.add({name, fastest.ours, fastest.baseline, Goal::atMostRatio(1.2), same});
    context.note(QStringLiteral("baseline: the fastest form, %1").arg(fastestLabel));
}

// --- Transaction lists -------------------------------------------------------------------------------------------

void fillTransaction(TransactionRow& row, const RawStatement& s)
{
    // The indexes follow the SELECT list in `benchTransactionLists`: the table's columns in 0 to
    // 16, then the joined names in 17 to 23, then the concatenated tag names in 24.
    row.id = s.text(0);
    row.companyId = s.text(1);
    row.accountId = s.text(2);
    row.type = s.text(3);
    row.categoryId = s.text(4);
    row.amount = s.real(5);
    // A NULL to_amount leaves `toAmount` at the row's default value.
    if (!s.isNull(6))
        row.toAmount = s.real(6);
    row.transferAccountId = s.text(7);
    row.currency = s.text(8);
    row.date = s.text(9);
    row.payee = s.text(10);
    row.notes = s.text(11);
    row.productId = s.text(12);
    row.campaignId = s.text(13);
    row.recurringTemplateId = s.text(14);
    row.createdAt = s.text(15);
    row.updatedAt = s.text(16);
    row.accountName = s.text(17);
    row.accountCurrency = s.text(18);
    row.categoryName = s.text(19);
    row.categoryColor = s.text(20);
    row.transferAccountName = s.text(21);
    row.productName = s.text(22);
    row.campaignName = s.text(23);
    row.tagsConcat = s.text(24);
}

void benchTransactionLists(BenchContext& context)
{
    const QString company = context.data.busyCompanyId;
    // Only the unsearched list carries a goal; the search case is reported without one.
    const struct {
        const char* label;
        QString search;
        Goal goal;
    } cases[] = {
        {"list_transactions of the busy company", QString(), Goal::atMostRatio(1.5)},
        {"list_transactions of the busy company, search \"adobe\"", QStringLiteral("adobe"), Goal::none()},
    };
    for (const auto& testCase : cases) {
        QString name = QLatin1String(testCase.label);
        // `wanted` sees the bare label, before the row count is appended to it.
        if (!context.wanted(name))
            continue;
        // With an empty search the filter asks for the whole company, matching the statement that
        // has no LIKE clause.
        const TransactionFilter filter{.companyId = company, .search = testCase.search};

        // The same statement, stepped and copied into the same structs.
        RawStatement statement(context.db,
                               QByteArray(R"sql(
            SELECT t.id, t.company_id, t.account_id, t.type, t.category_id, t.amount, t.to_amount,
                   t.transfer_account_id, t.currency, t.date, t.payee, t.notes, t.product_id, t.campaign_id,
                   t.recurring_template_id, t.created_at, t.updated_at,
                   a.name, a.currency, c.name, c.color, ta.name, p.name, cp.name,
                   (SELECT group_concat(g.name, '||') FROM transaction_tags tt JOIN tags g ON g.id = tt.tag_id
                    WHERE tt.transaction_id = t.id)
            FROM transactions t
            JOIN accounts a ON a.id = t.account_id
            LEFT JOIN transaction_categories c ON c.id = t.category_id
            LEFT JOIN accounts ta ON ta.id = t.transfer_account_id
            LEFT JOIN products p ON p.id = t.product_id
            LEFT JOIN campaigns cp ON cp.id = t.campaign_id
            WHERE t.company_id = ?1)sql") +
                                   (testCase.search.isEmpty() ? "" : " AND (t.payee LIKE ?2 OR t.notes LIKE ?2)") +
                                   " ORDER BY t.date DESC, t.created_at DESC");
        // Both lists are declared outside the lambdas so their last results can be compared after
        // timing.
        QList<TransactionRow> ours;
        QList<TransactionRow> baseline;
        // `slowRuns` is used because each run copies every transaction of the busy company.
        const PairMs ms = medianPair(
            context.slowRuns, [&] { ours = list_transactions(context.connection, filter); },
            [&] {
                baseline = decltype(baseline)();
                statement.bindText(1, company);
                if (!testCase.search.isEmpty())
                    statement.bindText(2, u'%' + testCase.search + u'%');
                while (statement.step())
                    fillTransaction(baseline.emplace_back(), statement);
                statement.reset();
            });
        // Beyond matching counts, only ids in order and tag strings are checked, and the loop
        // stops at the first difference.
        bool same = ours.size() == baseline.size();
        for (qsizetype i = 0; same && i < ours.size(); ++i)
            same = ours[i].id == baseline[i].id && ours[i].tagsConcat == baseline[i].tagsConcat;
        // `%L1` formats the row count with the locale's digit grouping.
        name += QStringLiteral(" (%L1 rows)").arg(ours.size());
        context.add({name, ms.ours, ms.baseline, testCase.goal, same});
        if (testCase.search.isEmpty()) {
            // This run steps the same statement without reading any column, giving the share of
            // the time spent inside SQLite itself.
            const double stepMs = medianMs(context.slowRuns, [&] {
                statement.bindText(1, company);
                while (statement.step()) {
                }
                statement.reset();
            });
            context.note(
                QStringLiteral("%1 ms of it is SQLite stepping through the rows (no copies)").arg(formatMs(stepMs)));
        }
    }
}

// --- Net-worth series --------------------------------------------------------------------------------------------

void benchNetWorth(BenchContext& context)
{
    const QString company = context.data.busyCompanyId;
    // Both sides get the same fixed rate map and the same target currency, so their converted sums
    // can be compared.
    const RateMap rates{{QStringLiteral("EUR"), 1.08}, {QStringLiteral("GBP"), 1.27}};
    const QString usd = QStringLiteral("USD");
    // Every account's running balance over its flows and the points together, read at the points: one window
    // function over the company's flows, each read from the covering indexes.
    RawStatement statement(context.db, R"sql(
        WITH points AS (SELECT value AS d FROM json_each(?1)),
        accts AS (SELECT id, currency, opening_balance, created_at FROM accounts WHERE company_id = ?2),
        events AS (
            SELECT t.account_id AS account_id, t.date AS date, 0 AS is_point,
                   CASE t.type WHEN 'income' THEN t.amount WHEN 'expense' THEN -t.amount
                               WHEN 'transfer' THEN -t.amount ELSE 0 END AS delta
            FROM accts a JOIN transactions t ON t.account_id = a.id
            UNION ALL
            SELECT t.transfer_account_id, t.date, 0, coalesce(t.to_amount, t.amount)
            FROM accts a JOIN transactions t ON t.transfer_account_id = a.id AND t.type = 'transfer'
            UNION ALL
            SELECT a.id, p.d, 1, 0 FROM accts a CROSS JOIN points p
        ),
        running AS (
            SELECT account_id, date, is_point,
                   sum(delta) OVER (PARTITION BY account_id ORDER BY date, is_point ROWS UNBOUNDED PRECEDING) AS total
            FROM events
        )
        SELECT r.date, a.currency,
               total(CASE WHEN a.created_at <= r.date || 'T23:59:59.999Z' THEN a.opening_balance + r.total ELSE 0 END)
        FROM running r JOIN accts a ON a.id = r.account_id
        WHERE r.is_point
        GROUP BY r.date, a.currency
        ORDER BY r.date)sql");

    // One month is reported without a goal; only the five-year range is held to a ratio.
    for (const NetWorthRange range : {NetWorthRange::OneMonth, NetWorthRange::FiveYears}) {
        const QString key = netWorthRangeKey(range);
        const QString name = QStringLiteral("net_worth_series %1").arg(key);
        if (!context.wanted(name))
            continue;
        QList<NetWorthPoint> ours;
        QList<NetWorthPoint> baseline;
        const PairMs ms = medianPair(
            context.runs, [&] { ours = net_worth_series(context.connection, company, range, usd, rates); },
            [&] {
                // The dates are computed inside the timed lambda, as ours must compute them too.
                // The flows and the points are ordered by date and then by `is_point`, so a point
                // on the same date as a flow reads the balance after that day's flows.
                const QStringList dates = netWorthPointDates(range, Clock::current().today());
                baseline = decltype(baseline)();
                // Each point starts at 0, so a date with no result row stays in the series at zero
                // and the order follows `dates`.
                for (const QString& date : dates)
                    baseline.append({date, 0.0});
                // The dates are bound as a JSON array for `json_each`, for example A and B become
                // ["A","B"]. An account created after a point's day contributes 0 at that point.
                statement.bindText(1, QStringLiteral("[\"%1\"]").arg(dates.join(QStringLiteral("\",\""))));
                statement.bindText(2, company);
                // The rows arrive sorted by date, with one row per currency. `index` only moves
                // forward, so every currency row of the same date lands on the same point.
                qsizetype index = 0;
                while (statement.step()) {
                    const QString date = statement.text(0);
                    while (index < baseline.size() && baseline[index].date != date)
                        ++index;
                    if (index < baseline.size())
                        baseline[index].netWorth += convertAmount(statement.real(2), statement.text(1), usd, rates);
                }
                statement.reset();
            });
        bool same = ours.size() == baseline.size();
        for (qsizetype i = 0; same && i < ours.size(); ++i)
            same = ours[i].date == baseline[i].date && near(ours[i].netWorth, baseline[i].netWorth);
        const Goal goal = range == NetWorthRange::FiveYears ? Goal::atMostRatio(1.2) : Goal::none();
        context.add({name + QStringLiteral(" (%1 points)").arg(ours.size()), ms.ours, ms.baseline, goal, same});
    }
}

// --- Totals and budgets ------------------------------------------------------------------------------------------

void benchTotals(BenchContext& context)
{
    const QString company = context.data.busyCompanyId;
    const QDate today = Clock::current().today();
    // The window covers twelve months, ending today and starting the day after the same day a year
    // earlier. For example, if today is the 15th, the window starts on the 16th.
    const QString start = dateText(today.addYears(-1).addDays(1));
    const QString end = dateText(today);

    // `wanted` is checked against the short key here, not the longer reported name.
    if (context.wanted(QStringLiteral("type_totals"))) {
        // By hand: the company's accounts, then each account's range of the covering index.
        RawStatement statement(context.db, R"sql(
            SELECT total(CASE WHEN t.type = 'income' THEN t.amount END),
                   total(CASE WHEN t.type = 'expense' THEN t.amount END)
            FROM accounts a JOIN transactions t ON t.account_id = a.id AND t.date >= ?2 AND t.date <= ?3
            WHERE a.company_id = ?1)sql");
        TypeTotals ours;
        TypeTotals baseline;
        const PairMs ms = medianPair(
            context.runs, [&] { ours = type_totals(context.connection, company, start, end); },
            [&] {
                statement.bindText(1, company);
                statement.bindText(2, start);
                statement.bindText(3, end);
                // An aggregate with no GROUP BY always yields one row, and `total()` gives 0.0
                // rather than NULL when no transaction matches, so both reads below are defined.
                statement.step();
                // The two values are assigned in the same order as the SELECT list.
                baseline = {statement.real(0), statement.real(1)};
                statement.reset();
            });
        context.add({QStringLiteral("type_totals of the busy company, last 12 months"), ms.ours, ms.baseline,
                     Goal::none(), near(ours.income, baseline.income) && near(ours.expense, baseline.expense)});
    }

    if (context.wanted(QStringLiteral("category_totals"))) {
        // Bound as ?4, so the same statement could total any type.
        const QString expense = QStringLiteral("expense");
        RawStatement statement(context.db, R"sql(
            SELECT c.id, c.name, c.color, total(t.amount) AS total
            FROM accounts a
            JOIN transactions t ON t.account_id = a.id AND t.date >= ?2 AND t.date <= ?3 AND t.type = ?4
            JOIN transaction_categories c ON c.id = t.category_id
            WHERE a.company_id = ?1
            GROUP BY c.id
            ORDER BY total DESC)sql");
        QList<CategoryTotal> ours;
        QList<CategoryTotal> baseline;
        const PairMs ms = medianPair(
            context.runs, [&] { ours = category_totals(context.connection, company, start, end, expense); },
            [&] {
                baseline = decltype(baseline)();
                statement.bindText(1, company);
                statement.bindText(2, start);
                statement.bindText(3, end);
                statement.bindText(4, expense);
                while (statement.step())
                    baseline.append({statement.text(0), statement.text(1), statement.text(2), statement.real(3)});
                statement.reset();
            });
        // Categories are compared by position, so both sides must sort their totals in the same
        // order.
        bool same = ours.size() == baseline.size();
        for (qsizetype i = 0; same && i < ours.size(); ++i)
            same = ours[i].categoryId == baseline[i].categoryId && near(ours[i].total, baseline[i].total);
        context.add({QStringLiteral("category_totals of the busy company, last 12 months"), ms.ours, ms.baseline,
                     Goal::none(), same});
    }

    if (context.wanted(QStringLiteral("list_budgets"))) {
        // One month window feeds both sides; its start and end are reused for every run.
        const MonthWindow month = month_window();
        // By hand: the month's expenses of the company grouped by category once, joined to the budgets.
        RawStatement statement(context.db, R"sql(
            SELECT b.id, b.company_id, b.category_id, b.monthly_amount, b.created_at, c.name, c.color,
                   coalesce(s.spent, 0)
            FROM budgets b
            JOIN transaction_categories c ON c.id = b.category_id
            LEFT JOIN (SELECT t.category_id, total(t.amount) AS spent
                       FROM accounts a JOIN transactions t ON t.account_id = a.id AND t.date >= ?1 AND t.date <= ?2
                       WHERE a.company_id = ?3 AND t.type = 'expense'
                       GROUP BY t.category_id) s ON s.category_id = b.category_id
            WHERE b.company_id = ?3
            ORDER BY c.name)sql");
        QList<BudgetRow> ours;
        QList<BudgetRow> baseline;
        const PairMs ms = medianPair(
            context.runs, [&] { ours = list_budgets(context.connection, company, month.start, month.end); },
            [&] {
                baseline = decltype(baseline)();
                // The parameters here are numbered differently from the other statements: ?1 and
                // ?2 are the month's dates, and ?3 is the company, which the statement uses twice.
                statement.bindText(1, month.start);
                statement.bindText(2, month.end);
                statement.bindText(3, company);
                while (statement.step()) {
                    BudgetRow& row = baseline.emplace_back();
                    row.id = statement.text(0);
                    row.companyId = statement.text(1);
                    row.categoryId = statement.text(2);
                    row.monthlyAmount = statement.real(3);
                    row.createdAt = statement.text(4);
                    row.categoryName = statement.text(5);
                    row.categoryColor = statement.text(6);
                    // A budget with no spending this month reads 0 through the `coalesce`.
                    row.spent = statement.real(7);
                }
                statement.reset();
            });
        // Checks ids in order and the spent amounts, not the budget amounts.
        bool same = ours.size() == baseline.size();
        for (qsizetype i = 0; same && i < ours.size(); ++i)
            same = ours[i].id == baseline[i].id && near(ours[i].spent, baseline[i].spent);
        context.add({QStringLiteral("list_budgets of the busy company, this month (%1 budgets)").arg(ours.size()),
                     ms.ours, ms.baseline, Goal::none(), same});
    }
}

// --- Recurring catch-up ------------------------------------------------------------------------------------------

// The state the catch-up leaves: how many transactions it made and where every template stands.
QString recurringState(Connection& connection, qint64 firstNewRowid)
{
    // Counts the rows whose rowid is at least `firstNewRowid`, then appends every template's next
    // due date in id order, separated by commas. The result looks like "12 d1,d2,…". The count
    // query always returns a row; the due dates fall back to an empty string if `group_concat`
    // yields NULL.
    return QString::number(*connection.selectValue<qint64>("SELECT count(*) FROM transactions WHERE rowid > ?",
                                                           {firstNewRowid - 1})) +
           u' ' +
           connection
               .selectValue<QString>("SELECT group_concat(next_due_date, ',') FROM "
                                     "(SELECT next_due_date FROM recurring_templates ORDER BY id)")
               .value_or(QString());
}

// The catch-up written by hand: the due templates, a prepared insert per occurrence and one update per template,
// all in one transaction.
int handWrittenCatchUp(sqlite3* db)
{
    // `today` is read once, so every template is judged against the same day.
    const QString today = todayText();
    // One timestamp is shared by created_at and updated_at of every row this catch-up inserts.
    const QByteArray timestamp = nowTimestamp().toUtf8();
    // Only active templates due on or before today are read. Their order is fully fixed by
    // next_due_date, created_at and id.
    RawStatement due(db, R"sql(
        SELECT r.id, r.company_id, r.account_id, r.type, r.category_id, r.amount, r.to_amount,
               r.transfer_account_id, a.currency, r.next_due_date, r.payee, r.product_id, r.campaign_id, r.frequency
        FROM recurring_templates r JOIN accounts a ON a.id = r.account_id
        WHERE r.is_active = 1 AND r.next_due_date <= ?1
        ORDER BY r.next_due_date, r.created_at, r.id)sql");
    // The insert names 17 columns but has 16 placeholders, because notes is written as a NULL
    // literal.
    RawStatement insert(db,
                        "INSERT INTO transactions (id, company_id, account_id, type, category_id, amount, to_amount,"
                        " transfer_account_id, currency, date, payee, notes, product_id, campaign_id,"
                        " recurring_template_id, created_at, updated_at)"
                        " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, NULL, ?, ?, ?, ?, ?)");
    RawStatement update(db, "UPDATE recurring_templates SET next_due_date = ?1 WHERE id = ?2");
    // Copies a column of the current template row straight into an insert parameter, keeping its
    // SQLite type, NULLs included.
    const auto copyColumn = [&](int to, int from) {
        sqlite3_bind_value(insert.handle(), to, sqlite3_column_value(due.handle(), from));
    };
    // IMMEDIATE takes the write lock at the start, so the whole catch-up commits as one
    // transaction.
    rawExec(db, "BEGIN IMMEDIATE");
    int inserted = 0;
    due.bindText(1, today);
    while (due.step()) {
        const QString frequency = due.text(13);
        // Only the first ten characters are parsed, so a due date stored with a time part still
        // yields a day.
        QDate date = parseDateText(due.text(9).left(10));
        int occurrences = 0;
        // A template stops producing rows at the first invalid date, at the first date after
        // today, or after `maxOccurrencesPerRun` rows.
        while (date.isValid() && dateText(date) <= today && occurrences < maxOccurrencesPerRun) {
            insert.bindText(1, QUuid::createUuid().toString(QUuid::WithoutBraces).toLatin1());
            // Parameters 2 to 9 take template columns 1 to 8: company, account, type, category,
            // amount, to_amount, transfer account, and the account's currency.
            for (int column = 2; column <= 9; ++column)
                copyColumn(column, column - 1);
            insert.bindText(10, dateText(date));
            copyColumn(11, 10);
            copyColumn(12, 11);
            copyColumn(13, 12);
            // Parameter 14, the recurring template id, comes from template column 0.
            copyColumn(14, 0);
            insert.bindText(15, timestamp);
            insert.bindText(16, timestamp);
            insert.run();
            ++occurrences;
            // Any frequency other than the three named ones steps by a year. `addMonths` clamps to
            // the end of a shorter month, so the 31st lands on that month's last day.
            date = frequency == u"weekly"     ? date.addDays(7)
                   : frequency == u"biweekly" ? date.addDays(14)
                   : frequency == u"monthly"  ? date.addMonths(1)
                                              : date.addYears(1);
        }
        // The template moves to the first date not generated. If the cap stopped the loop, that
        // date can still be on or before today, and the template stays due.
        update.bindText(1, dateText(date));
        update.bindText(2, due.text(0));
        update.run();
        inserted += occurrences;
    }
    // The read statement is finished before the commit.
    due.reset();
    rawExec(db, "COMMIT");
    return inserted;
}

void benchRecurring(BenchContext& context)
{
    const QString name = QStringLiteral("generate_due_transactions (500 templates)");
    if (!context.wanted(name))
        return;
    Connection& c = context.connection;
    // A temporary snapshot of each template's due date, which `restore` copies back before every
    // run.
    c.executeScript("CREATE TEMP TABLE bench_recurring AS SELECT id, next_due_date FROM recurring_templates");
    // Every row a catch-up inserts gets a rowid at or above this one, which is how `restore` and
    // `recurringState` find them.
    const qint64 firstNewRowid = *c.selectValue<qint64>("SELECT max(rowid) + 1 FROM transactions");
    // The generated rows have no tags or attachments: the reset may skip the foreign-key checks.
    const auto restore = [&] {
        c.executeScript("PRAGMA foreign_keys = OFF");
        c.execute("DELETE FROM transactions WHERE rowid >= ?", {firstNewRowid});
        c.executeScript("PRAGMA foreign_keys = ON");
        // Truncating the write-ahead log after each reset keeps log growth from one run out of the
        // next run's timing.
        c.executeScript("UPDATE recurring_templates SET next_due_date = (SELECT b.next_due_date FROM "
                        "temp.bench_recurring b WHERE b.id = recurring_templates.id);"
                        "PRAGMA wal_checkpoint(TRUNCATE)");
    };
    int ours = 0;
    int baseline = 0;
    const auto runOurs = [&] { ours = generate_due_transactions(c); };
    const auto runBaseline = [&] { baseline = handWrittenCatchUp(context.db); };
    // `restore` is passed as the preparation, so every timed run starts from the same due dates
    // and the same transactions.
    const PairMs ms = medianPair(context.slowRuns, runOurs, runBaseline, restore);
    // Once more each, untimed, to compare what they leave behind.
    restore();
    runOurs();
    const QString oursState = recurringState(c, firstNewRowid);
    restore();
    runBaseline();
    const QString baselineState = recurringState(c, firstNewRowid);
    restore();
    // The snapshot is dropped only after the last restore has read it.
    c.executeScript("DROP TABLE temp.bench_recurring");
    // The match requires equal inserted counts and equal final states; `ours` here is the count
    // from the untimed run.
    context.add({name + QStringLiteral(" (%L1 transactions)").arg(ours), ms.ours, ms.baseline, Goal::none(),
                 ours == baseline && oursState == baselineState});
}

// --- Deleting an account ----------------------------------------------------------------------------------------

// What deleting the account takes with it, to compare two ways of deleting.
QString afterDeleteState(Connection& connection)
{
    // Five space-separated counts: accounts, transactions, tag links, templates, and transactions
    // that still name a transfer account, for example "3 10 4 2 1".
    return connection
        .selectValue<QString>("SELECT (SELECT count(*) FROM accounts) || ' ' || (SELECT count(*) FROM transactions)"
                              " || ' ' || (SELECT count(*) FROM transaction_tags) || ' ' ||"
                              " (SELECT count(*) FROM recurring_templates) || ' ' ||"
                              " (SELECT count(*) FROM transactions WHERE transfer_account_id IS NOT NULL)")
        .value_or(QString());
}

void benchDeleteAccount(BenchContext& context)
{
    // The first busy account is used, so the delete removes a large share of the busy company's
    // transactions.
    const QString account = context.data.busyAccountIds.first();
    Connection& c = context.connection;
    // The count is taken before `wanted`, because the name being filtered includes it.
    const qint64 transactions =
        *c.selectValue<qint64>("SELECT count(*) FROM transactions WHERE account_id = ?", {account});
    const QString name = QStringLiteral("delete_account with %L1 transactions").arg(transactions);
    if (!context.wanted(name))
        return;
    // Each run deletes inside a transaction that the next run's preparation rolls back, so the data stays.
    const auto rollBack = [&] {
        // Any transaction left open by the last run is rolled back, which restores every deleted
        // row.
        if (c.inTransaction())
            c.executeScript("ROLLBACK");
        c.executeScript("PRAGMA foreign_keys = ON");
    };
    // Ours lets the schema's foreign keys cascade. By hand, the rows that go are deleted table by table, children
    // first, without the foreign keys' checks.
    const auto ours = [&] {
        // The transaction is opened here so that the preparation before the next run can roll
        // `delete_account`'s work back.
        c.executeScript("BEGIN");
        delete_account(c, account);
    };
    const auto byHand = [&] {
        rawExec(context.db, "PRAGMA foreign_keys = OFF; BEGIN");
        // The statements are prepared inside the timed lambda, so preparing them counts towards
        // the hand-written time.
        RawStatement tags(context.db, "DELETE FROM transaction_tags WHERE transaction_id IN"
                                      " (SELECT id FROM transactions WHERE account_id = ?1)");
        RawStatement rows(context.db, "DELETE FROM transactions WHERE account_id = ?1");
        RawStatement transfers(context.db,
                               "UPDATE transactions SET transfer_account_id = NULL WHERE transfer_account_id = ?1");
        RawStatement templateTransfers(
            context.db, "UPDATE recurring_templates SET transfer_account_id = NULL WHERE transfer_account_id = ?1");
        RawStatement templates(context.db, "DELETE FROM recurring_templates WHERE account_id = ?1");
        RawStatement accountRow(context.db, "DELETE FROM accounts WHERE id = ?1");
        // The tag links go first, because their subquery still needs the account's transactions.
        // Then come the transactions, the cleared transfer references, the templates, and finally
        // the account.
        for (RawStatement* statement : {&tags, &rows, &transfers, &templateTransfers, &templates, &accountRow}) {
            statement->bindText(1, account);
            statement->run();
        }
    };
    // `rollBack` is the preparation, so each timed run starts with the account and its rows
    // present.
    const PairMs ms = medianPair(context.slowRuns, ours, byHand, rollBack);
    rollBack();
    ours();
    const QString oursState = afterDeleteState(c);
    rollBack();
    byHand();
    const QString byHandState = afterDeleteState(c);
    rollBack();
    // The two ways match when all five counts from `afterDeleteState` agree.
    context.add({name, ms.ours, ms.baseline, Goal::none(), oursState == byHandState});
}

} // namespace

// Opens the Finance section and runs each benchmark in a fixed order. Each benchmark skips itself
// when its name is not wanted.
void runFinanceBenchmarks(BenchContext& context)
{
    context.section(QStringLiteral("Finance"));
    benchAccounts(context);
    benchTransactionLists(context);
    benchNetWorth(context);
    benchTotals(context);
    benchRecurring(context);
    benchDeleteAccount(context);
}

} // namespace zelvo::bench
