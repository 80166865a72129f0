#include "Benchmarks.h"
#include "Machine.h"
#include "RawStatement.h"

#include "finance/Transactions.h"
#include "finance/csv/ImportRows.h"
#include "finance/csv/StatementFile.h"
#include "finance/csv/StatementImport.h"
#include "finance/csv/TransactionExport.h"
#include "finance/csv/TransactionImport.h"
#include "finance/csv/TransactionListExport.h"
#include "storage/RecordValues.h"
#include "storage/ScopedPageCache.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QUuid>

#include <charconv>
#include <cmath>
#include <random>

namespace zelvo::bench {

namespace {

constexpr int importRows = 100'000;
// The naive form takes seconds per thousand rows: it is timed on fewer rows and scaled up.
constexpr int naiveRows = 2'000;

// A bank statement: a header the import recognises, US and ISO dates, amounts with thousands separators and
// signs, some memos with quotes and commas, and a few rows the import drops.
QString statementText(int rows, int memoLength = 0)
{
    std::mt19937_64 random(20250615);
    const QDate last = QDate::currentDate();
    const char* const payees[] = {"Adobe Inc",           "Google Ads", "Stripe payout",   "AWS",
                                  "Client \"Blue\" Ltd", "Figma",      "Delta Air Lines", "Hilton, Berlin",
                                  "Office Depot",        "Upwork"};
    QString text = QStringLiteral("Posting Date,Reference,Description,Amount,Memo\r\n");
    text.reserve(rows * (80 + memoLength));
    const QString filler(memoLength, u'm');
    for (int i = 0; i < rows; ++i) {
        const QDate date = last.addDays(-static_cast<int>(random() % 1800));
        const bool us = random() % 2;
        const double cents = static_cast<double>(random() % 500'000) - 300'000;
        const bool dropped = i % 97 == 0; // no date
        const QString amount = QString::number(cents / 100, 'f', 2);
        const QString grouped =
            std::abs(cents) >= 100'000 ? u'"' + QLocale(QLocale::English).toString(cents / 100, 'f', 2) + u'"' : amount;
        text += dropped ? QStringLiteral("pending")
                : us    ? date.toString(QStringLiteral("MM/dd/yyyy"))
                        : date.toString(Qt::ISODate);
        text += QStringLiteral(",R%1,").arg(i);
        QString payee = QString::fromLatin1(payees[random() % std::size(payees)]);
        if (payee.contains(u',') || payee.contains(u'"'))
            payee = u'"' + payee.replace(u'"', QStringLiteral("\"\"")) + u'"';
        text += payee;
        text += u',' + grouped + u',';
        if (random() % 5 == 0)
            text += QStringLiteral("\"Invoice %1, \"\"paid\"\" %2\"").arg(i).arg(filler);
        else
            text += filler;
        text += QStringLiteral("\r\n");
    }
    return text;
}

// What the rows of the import account add up to, to compare two ways of storing them.
QString importedSignature(Connection& connection, const QString& accountId)
{
    const SqlRow row = connection
                           .select("SELECT count(*), total(amount), count(payee), count(notes), min(date), max(date),"
                                   " sum(type = 'expense') FROM transactions WHERE account_id = ?",
                                   {accountId})
                           .first();
    QStringList parts;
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

// The plain form: one prepared insert per row, bound through the C API. `transaction` wraps all rows in one
// transaction; without it every insert commits on its own.
void plainInserts(sqlite3* db, const TransactionImportTarget& target, const QList<ImportRow>& rows, bool transaction)
{
    RawStatement insert(db,
                        "INSERT INTO transactions (id, company_id, account_id, type, category_id, amount,"
                        " to_amount, transfer_account_id, currency, date, payee, notes, product_id, campaign_id,"
                        " recurring_template_id, created_at, updated_at)"
                        " VALUES (?1, ?2, ?3, ?4, NULL, ?5, NULL, NULL, ?6, ?7, ?8, ?9, NULL, NULL, NULL, ?10, ?10)");
    const QByteArray company = target.companyId.toUtf8();
    const QByteArray account = target.accountId.toUtf8();
    const QByteArray currency = target.currency.toUtf8();
    const QByteArray expense = "expense";
    const QByteArray income = "income";
    if (transaction)
        rawExec(db, "BEGIN IMMEDIATE");
    for (const ImportRow& row : rows) {
        insert.bindText(1, QUuid::createUuid().toByteArray(QUuid::WithoutBraces));
        insert.bindText(2, company);
        insert.bindText(3, account);
        insert.bindText(4, *row.amount < 0 ? expense : income);
        insert.bindDouble(5, std::abs(*row.amount));
        insert.bindText(6, currency);
        insert.bindText(7, *row.date);
        if (row.payee.isEmpty())
            insert.bindNull(8);
        else
            insert.bindText(8, row.payee);
        if (row.notes.isEmpty())
            insert.bindNull(9);
        else
            insert.bindText(9, row.notes);
        insert.bindText(10, nowTimestamp());
        insert.run();
    }
    if (transaction)
        rawExec(db, "COMMIT");
}

// The rows an import keeps, as a list, for the comparison with plain inserts.
QList<ImportRow> keptRows(const StatementImport& statement)
{
    QList<ImportRow> kept;
    const ImportRowReader reader(statement.mapping(), statement.analysis(), statement.context().referenceYear);
    StatementTable::Rows rows = statement.table().rows();
    QStringList cells;
    while (rows.next(cells)) {
        ImportRow row = reader.read(cells, rows.line());
        if (row.isKept())
            kept.append(std::move(row));
    }
    return kept;
}

// The mapping detection finds for the benchmark's statement, given outright: the import without any detection.
ImportMapping knownMapping()
{
    ImportMapping mapping;
    mapping.date = 0;
    mapping.payee = 2;
    mapping.amount = 3;
    mapping.notes = 4;
    mapping.dateOrder = DateOrder::MonthFirst;
    mapping.decimalSeparator = DecimalSeparator::FullStop;
    return mapping;
}

void benchImport(BenchContext& context)
{
    if (!context.wanted(QStringLiteral("CSV import")))
        return;
    Connection& c = context.connection;
    const Dataset& data = context.data;
    const TransactionImportTarget target{data.importCompanyId, data.importAccountId, QStringLiteral("USD"), QString(),
                                         false};
    const ImportContext importContext{QStringLiteral("USD"), false, QDate::currentDate().year()};
    // The imported rows have no tags or attachments, so the reset may skip the foreign-key checks, which look
    // for attachments row by row (see the deletion benchmark).
    const auto emptyAccount = [&] {
        c.executeScript("PRAGMA foreign_keys = OFF");
        c.execute("DELETE FROM transactions WHERE account_id = ?", {data.importAccountId});
        c.executeScript("PRAGMA foreign_keys = ON; PRAGMA wal_checkpoint(TRUNCATE)");
    };
    const QString text = statementText(importRows);

    std::optional<StatementImport> statement;
    ImportPreview preview;
    const auto readAndMap = [&] {
        statement.emplace(StatementText{text, QStringLiteral("UTF-8")}, importContext);
        preview = statement->preview(nullptr, 10);
    };
    const double parseMs = medianMs(context.slowRuns, readAndMap);
    const bool mapped = statement->mapping().date == 0 && statement->mapping().amount == 3 &&
                        statement->dateOrder() == DateOrder::MonthFirst;
    context.add({QStringLiteral("CSV import: detect, map and count %L1 rows (%L2 kept, %3 MB of text)")
                     .arg(preview.dataRows)
                     .arg(preview.kept)
                     .arg(text.toUtf8().size() / 1e6, 0, 'f', 1),
                 parseMs, std::nullopt, Goal::none(), mapped});

    // The import as the program runs it, the same rows through plain prepared inserts in one transaction, and the
    // whole import from the file's text; each run in turn with the plain loop.
    const QList<ImportRow> kept = keptRows(*statement);
    TransactionImportResult result;
    const auto importOurs = [&] { result = import_transactions(c, target, kept); };
    // The plain loop gets the page cache the import raises for itself, so the two differ only in their inserts.
    const auto importPlain = [&] {
        const ScopedPageCache roomy(c, bulkWritePageCacheKiB);
        plainInserts(context.db, target, kept, true);
    };
    const PairMs inserts = medianPair(context.slowRuns, importOurs, importPlain, emptyAccount);
    // Once more each, untimed, to compare what they store.
    emptyAccount();
    importOurs();
    const QString oursSignature = importedSignature(c, data.importAccountId);
    emptyAccount();
    importPlain();
    const QString plainSignature = importedSignature(c, data.importAccountId);
    const bool same = result.imported == kept.size() && result.failed == 0 && oursSignature == plainSignature;
    context.add({QStringLiteral("CSV import: insert %L1 kept rows (import_transactions)").arg(kept.size()),
                 inserts.ours, inserts.baseline, Goal::atMostRatio(1.3), same});

    // From the text to the stored rows: with everything detected, against the same import told the layout and the
    // mapping (so the difference is what detection costs).
    StatementLayout layout;
    layout.format.lineEnding = QStringLiteral("\r\n");
    const ImportMapping known = knownMapping();
    const PairMs endToEnd = medianPair(
        context.slowRuns,
        [&] {
            const StatementImport detected(StatementText{text, QStringLiteral("UTF-8")}, importContext);
            result = import_statement(c, target, detected.table(), detected.mapping(), detected.analysis(),
                                      importContext, false);
        },
        [&] {
            const StatementTable table(text, layout);
            result = import_statement(c, target, table, known, StatementAnalysis(), importContext, false);
        },
        emptyAccount);
    emptyAccount();
    const StatementImport detected(StatementText{text, QStringLiteral("UTF-8")}, importContext);
    import_statement(c, target, detected.table(), detected.mapping(), detected.analysis(), importContext, false);
    const bool sameEndToEnd = importedSignature(c, data.importAccountId) == plainSignature;
    context.add({QStringLiteral("CSV import end to end from the text, detecting vs told the layout (%L1 rows)")
                     .arg(kept.size()),
                 endToEnd.ours, endToEnd.baseline, Goal::atMostRatio(1.2), sameEndToEnd});

    // The naive form: every insert its own transaction, so every row waits for its own commit.
    const QList<ImportRow> naiveSample = kept.first(naiveRows);
    const double naiveMs = medianMs(
        {0, 3}, [&] { plainInserts(context.db, target, naiveSample, false); }, emptyAccount);
    const double naiveScaled = naiveMs * kept.size() / naiveRows;
    context.add({QStringLiteral("CSV import vs one autocommit insert per row (%L1 rows timed, scaled ×%2)")
                     .arg(naiveRows)
                     .arg(kept.size() / double(naiveRows), 0, 'f', 1),
                 inserts.ours, naiveScaled, Goal::fasterByMoreThan(15), true});
    emptyAccount();
}

// What the window's thread does for a change in the import's map step on a 100,000-row statement: the first rows of
// the preview, read at once; the counts of the whole file come from a pool thread and are timed beside it.
void benchMapStepChange(BenchContext& context)
{
    const QString name = QStringLiteral("CSV import: the map step's preview after a change, 100,000 rows");
    if (!context.wanted(name))
        return;
    const StatementImport statement(StatementText{statementText(100'000), QStringLiteral("UTF-8")},
                                    {QStringLiteral("USD"), false, QDate::currentDate().year()});
    ImportPreview first;
    const double firstMs = medianMs(context.slowRuns, [&] { first = statement.firstRows(10); });
    ImportPreview whole;
    const double wholeMs = medianMs(context.slowRuns, [&] { whole = statement.preview(nullptr, 10, 500); });
    context.add({name + QStringLiteral(" (the first rows, on the window's thread)"), firstMs, std::nullopt,
                 Goal::atMostMs(250), first.rows.size() == 10 && whole.counted});
    context.note(
        QStringLiteral("the counts of the whole file follow %L1 ms later, from a pool thread").arg(wholeMs, 0, 'f', 0));
}

void benchMillionRows(BenchContext& context)
{
    const QString name = QStringLiteral("CSV import of a 1,000,000-row statement in one transaction");
    if (!context.wanted(name))
        return;
    Connection& c = context.connection;
    const Dataset& data = context.data;
    const TransactionImportTarget target{data.importCompanyId, data.importAccountId, QStringLiteral("USD"), QString(),
                                         false};
    const ImportContext importContext{QStringLiteral("USD"), false, QDate::currentDate().year()};
    const QString text = statementText(1'000'000);
    TransactionImportResult result;
    const double ms = medianMs({0, 1}, [&] {
        const StatementImport statement(StatementText{text, QStringLiteral("UTF-8")}, importContext);
        result = import_statement(c, target, statement.table(), statement.mapping(), statement.analysis(),
                                  importContext, false);
    });
    const qint64 stored =
        *c.selectValue<qint64>("SELECT count(*) FROM transactions WHERE account_id = ?", {data.importAccountId});
    c.executeScript("PRAGMA foreign_keys = OFF");
    c.execute("DELETE FROM transactions WHERE account_id = ?", {data.importAccountId});
    c.executeScript("PRAGMA foreign_keys = ON; PRAGMA wal_checkpoint(TRUNCATE)");
    context.add({name + QStringLiteral(" (%L1 imported, %L2 left out)").arg(result.imported).arg(result.leftOut), ms,
                 std::nullopt, Goal::none(), stored == result.imported && result.failed == 0});
}

// The export text written by hand: the eight columns from one statement, quoted straight into UTF-8.
void appendQuoted(QByteArray& out, QByteArrayView field, bool oneLine = false, bool text = false)
{
    out += '"';
    if (text && !field.isEmpty() && QByteArrayView("=+-@\t\r").contains(field[0]))
        out += '\'';
    for (qsizetype i = 0; i < field.size(); ++i) {
        const char ch = field[i];
        if (ch == '"') {
            out += "\"\"";
        } else if (oneLine && (ch == '\n' || ch == '\r')) {
            out += ' ';
            if (ch == '\r' && i + 1 < field.size() && field[i + 1] == '\n')
                ++i;
        } else {
            out += ch;
        }
    }
    out += '"';
}

QByteArray handWrittenExport(RawStatement& statement, const QString& companyId)
{
    QByteArray out = R"("Date","Type","Account","Category","Payee","Amount","Currency","Notes")";
    statement.bindText(1, companyId);
    while (statement.step()) {
        out += '\n';
        for (int column : {0, 1, 2, 3, 4}) {
            appendQuoted(out, statement.bytes(column), false, column >= 2);
            out += ',';
        }
        const double amount = statement.real(5);
        char buffer[400];
        const auto written = amount == 0
                                 ? std::to_chars(buffer, buffer + sizeof buffer, 0)
                                 : std::to_chars(buffer, buffer + sizeof buffer, amount, std::chars_format::fixed);
        appendQuoted(out, QByteArrayView(buffer, written.ptr - buffer));
        out += ',';
        appendQuoted(out, statement.bytes(6), false, true);
        out += ',';
        appendQuoted(out, statement.bytes(7), true, true);
    }
    statement.reset();
    return out;
}

void benchExport(BenchContext& context)
{
    const QString name = QStringLiteral("CSV export of the busy company (rows streamed into the text)");
    if (!context.wanted(name))
        return;
    const QString company = context.data.busyCompanyId;
    RawStatement statement(context.db, R"sql(
        SELECT t.date, t.type, a.name, c.name, t.payee, t.amount, t.currency, t.notes
        FROM transactions t
        JOIN accounts a ON a.id = t.account_id
        LEFT JOIN transaction_categories c ON c.id = t.category_id
        WHERE t.company_id = ?1
        ORDER BY t.date DESC, t.created_at DESC)sql");
    QByteArray ours;
    QByteArray baseline;
    const PairMs ms = medianPair(
        context.slowRuns, [&] { ours = transaction_list_csv_utf8(context.connection, {.companyId = company}); },
        [&] { baseline = handWrittenExport(statement, company); });
    // The text the transactions tab builds from its loaded list is the same.
    const bool same =
        ours == baseline &&
        transaction_list_csv_text(list_transactions(context.connection, {.companyId = company})).toUtf8() == ours;
    context.add(
        {name + QStringLiteral(" (%L1 rows, %2 MB)").arg(ours.count('\n')).arg(baseline.size() / 1e6, 0, 'f', 1),
         ms.ours, ms.baseline, Goal::atMostRatio(1.5), same});
}

void benchLargeFile(BenchContext& context)
{
    const QString name = QStringLiteral("CSV import: read and map a 50 MB file");
    if (!context.wanted(name))
        return;
    // Rows with long memos, so the file is large without millions of rows.
    const QByteArray bytes = statementText(320'000, 110).toUtf8();
    const QString path = QDir(context.dataDir).filePath(QStringLiteral("large-statement.csv"));
    {
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
    }
    resetPeakResident();
    const qint64 before = residentKiB("VmRSS");
    qsizetype keptRows = 0;
    const double ms = medianMs({0, 1}, [&] {
        const StatementImport statement(read_statement_file(path), {QStringLiteral("USD"), false, 2025});
        keptRows = statement.preview(nullptr, 10).kept;
    });
    const qint64 peak = residentKiB("VmHWM");
    QFile::remove(path);
    context.add({name + QStringLiteral(" (%1 MB, %L2 kept rows)").arg(bytes.size() / 1e6, 0, 'f', 1).arg(keptRows), ms,
                 std::nullopt, Goal::none(), true});
    context.note(QStringLiteral("the process used up to %L1 MB more memory while reading it (%L2 MB before), "
                                "%3× the file's size")
                     .arg((peak - before) / 1024)
                     .arg(before / 1024)
                     .arg((peak - before) * 1024.0 / bytes.size(), 0, 'f', 1));
}

} // namespace

void runCsvBenchmarks(BenchContext& context)
{
    context.section(QStringLiteral("CSV import and export"));
    benchExport(context);
    benchImport(context);
    benchLargeFile(context);
    benchMapStepChange(context);
    benchMillionRows(context);
}

} // namespace zelvo::bench
