/*
 * Compares import_bank_statement with a hand-written loop of prepared SQLite inserts on one
 * generated 100,000-entry statement. It then times importing the same statement again, when every
 * entry is already stored. emptyAccount clears the import account between runs. After timing, each
 * path runs once more on an empty account so storedSignature can compare what the two left in the
 * table. The first result carries a 1.3 ratio goal plus the completeness and matching checks. The
 * second has no goal and checks only that nothing was written twice.
 */
#include "Benchmarks.h"
#include "RawStatement.h"

#include "finance/statements/StatementImportWrite.h"
#include "storage/RecordValues.h"
#include "storage/ScopedPageCache.h"

#include <QDate>
#include <QUuid>

#include <cmath>
#include <random>

namespace zelvo::bench {

namespace {

constexpr int statementEntries = 100'000;

// A long account history as a reader hands it over: each entry with the bank's id, a payee and, for some, a memo.
BankStatement generatedStatement(int entries)
{
    // The fixed seed repeats the same amounts, payees and memos on every run. The dates count back
    // from today, so they move with the day of the run.
    std::mt19937_64 random(20240630);
    const QDate last = QDate::currentDate();
    const char* const payees[] = {"Adobe Systems Software Ireland",
                                  "Google Ireland",
                                  "Stripe Payments Europe",
                                  "Amazon Web Services EMEA",
                                  "Figma Inc",
                                  "Deutsche Bahn",
                                  "Hilton Berlin",
                                  "Office Depot",
                                  "Upwork Global"};
    BankStatement statement;
    statement.account = QStringLiteral("DE89370400440532013000");
    statement.currency = QStringLiteral("EUR");
    statement.entries.reserve(entries);
    for (int i = 0; i < entries; ++i) {
        BankStatementEntry entry;
        // Dates fall up to 1,799 days before today.
        entry.date = last.addDays(-static_cast<int>(random() % 1800)).toString(Qt::ISODate);
        // Draws 0 to 499,999 cents and shifts them down by 300,000, so amounts run from −3,000.00
        // to 1,999.99. For example, 123,456 gives −1,765.44.
        entry.amount = (static_cast<double>(random() % 500'000) - 300'000) / 100;
        // A zero draw becomes 1.00, so every entry falls on one side of the expense/income split
        // used by the baseline.
        if (entry.amount == 0)
            entry.amount = 1;
        entry.payee = QString::fromLatin1(payees[random() % std::size(payees)]);
        if (random() % 3 == 0)
            entry.description = QStringLiteral("SEPA-Lastschrift Ref. %1").arg(i);
        // "2024" followed by i zero-padded to ten digits (i = 42 gives 20240000000042), so every
        // bank id is distinct. The second import relies on this to find each entry by its id.
        entry.bankId = QStringLiteral("2024%1").arg(i, 10, 10, QChar(u'0'));
        statement.entries.append(entry);
    }
    return statement;
}

// The plain form: one prepared insert per entry through the C API, in one transaction, the bank id included.
void plainInserts(sqlite3* db, const TransactionImportTarget& target, const BankStatement& statement)
{
    // Prepared once and rebound for each entry. ?10 appears twice, so created_at and updated_at
    // receive the same timestamp.
    RawStatement insert(db, "INSERT INTO transactions (id, company_id, account_id, type, category_id, amount,"
                            " to_amount, transfer_account_id, currency, date, payee, notes, product_id, campaign_id,"
                            " recurring_template_id, created_at, updated_at, bank_id)"
                            " VALUES (?1, ?2, ?3, ?4, NULL, ?5, NULL, NULL, ?6, ?7, ?8, ?9, NULL, NULL, NULL, ?10, ?10,"
                            " ?11)");
    // Converted to UTF-8 once, outside the loop, since they are the same for every entry.
    const QByteArray company = target.companyId.toUtf8();
    const QByteArray account = target.accountId.toUtf8();
    const QByteArray currency = target.currency.toUtf8();
    // IMMEDIATE takes the write lock before the first insert, and all entries commit together at
    // the end.
    rawExec(db, "BEGIN IMMEDIATE");
    for (const BankStatementEntry& entry : statement.entries) {
        insert.bindText(1, QUuid::createUuid().toByteArray(QUuid::WithoutBraces));
        insert.bindText(2, company);
        insert.bindText(3, account);
        // The sign picks the type and the magnitude is stored: −12.50 is written as an expense of
        // 12.5.
        insert.bindText(4, entry.amount < 0 ? QByteArray("expense") : QByteArray("income"));
        insert.bindDouble(5, std::abs(entry.amount));
        insert.bindText(6, currency);
        insert.bindText(7, entry.date);
        insert.bindText(8, entry.payee);
        // An empty description is stored as NULL, so count(notes) in the signature counts only
        // entries that had a memo.
        if (entry.description.isEmpty())
            insert.bindNull(9);
        else
            insert.bindText(9, entry.description);
        insert.bindText(10, nowTimestamp());
        insert.bindText(11, entry.bankId);
        insert.run();
    }
    rawExec(db, "COMMIT");
}

QString storedSignature(Connection& connection, const QString& accountId)
{
    // The two imports count as equal only when row count, amount total, memo count, distinct bank
    // ids, date range and expense count all agree.
    const SqlRow row = connection
                           .select("SELECT count(*), total(amount), count(notes), count(DISTINCT bank_id), min(date),"
                                   " max(date), sum(type = 'expense') FROM transactions WHERE account_id = ?",
                                   {accountId})
                           .first();
    QStringList parts;
    // Doubles print with two decimals and integers and text as they are. Any other value, such as
    // the NULLs min(date) returns on an empty account, adds no part.
    for (const SqlValue& value : row.values) {
        if (const auto* number = std::get_if<double>(&value))
            parts.append(QString::number(*number, 'f', 2));
        else if (const auto* integer = std::get_if<qint64>(&value))
            parts.append(QString::number(*integer));
        else if (const auto* text = std::get_if<QString>(&value))
            parts.append(*text);
    }
    return parts.join(u' ');
}

void benchStatementImport(BenchContext& context)
{
    const QString name = QStringLiteral("Statement import");
    if (!context.wanted(name))
        return;
    Connection& c = context.connection;
    const Dataset& data = context.data;
    const TransactionImportTarget target{data.importCompanyId, data.importAccountId, QStringLiteral("EUR"), QString()};
    // Foreign keys are off only for the delete and back on afterwards. The TRUNCATE checkpoint
    // gives each run an emptied write-ahead log.
    const auto emptyAccount = [&] {
        c.executeScript("PRAGMA foreign_keys = OFF");
        c.execute("DELETE FROM transactions WHERE account_id = ?", {data.importAccountId});
        c.executeScript("PRAGMA foreign_keys = ON; PRAGMA wal_checkpoint(TRUNCATE)");
    };
    const BankStatement statement = generatedStatement(statementEntries);

    TransactionImportResult result;
    const auto importOurs = [&] { result = import_bank_statement(c, target, statement); };
    const auto importPlain = [&] {
        // Gives the baseline the page cache of bulkWritePageCacheKiB for its inserts. The size is
        // set back when roomy leaves scope.
        const ScopedPageCache roomy(c, bulkWritePageCacheKiB);
        plainInserts(context.db, target, statement);
    };
    // emptyAccount is handed over as the fourth argument, so the timed runs see a freshly emptied
    // account.
    const PairMs inserts = medianPair(context.slowRuns, importOurs, importPlain, emptyAccount);
    // One more import outside the timing records the result and the stored signature of our path.
    emptyAccount();
    importOurs();
    const QString ours = storedSignature(c, data.importAccountId);
    const bool complete = result.imported == statement.entries.size() && result.failed == 0;
    // The same statement again: every entry is found by its id and nothing is written.
    TransactionImportResult again;
    // Runs on top of the imported rows without emptying the account, so every run sees all entries
    // already present.
    const double againMs = medianMs({0, 3}, [&] { again = import_bank_statement(c, target, statement); });
    const bool nothingTwice = again.imported == 0 && again.alreadyImported == statement.entries.size();
    emptyAccount();
    // The baseline's rows replace ours before their signatures are compared.
    importPlain();
    const bool same = ours == storedSignature(c, data.importAccountId);
    context.add({QStringLiteral("Statement import: %L1 entries with bank ids in one transaction "
                                "(import_bank_statement vs plain prepared inserts)")
                     .arg(statement.entries.size()),
                 inserts.ours, inserts.baseline, Goal::atMostRatio(1.3), complete && same});
    context.add({QStringLiteral("Statement import: the same %L1 entries again, all already imported")
                     .arg(statement.entries.size()),
                 againMs, std::nullopt, Goal::none(), nothingTwice});
    // Leaves the import account empty for the benchmarks that run after this one.
    emptyAccount();
}

} // namespace

void runStatementImportBenchmarks(BenchContext& context)
{
    context.section(QStringLiteral("Bank statement import"));
    benchStatementImport(context);
}

} // namespace zelvo::bench
