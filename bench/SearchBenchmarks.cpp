// The global search and the command palette's filtering. The search reads trigram full-text indexes for terms with
// a literal run of three characters or more and scans the tables otherwise; every run checks that its results are
// exactly those of the scan (the LIKE statements): rows, order, titles, subtitles and paths.

#include "Benchmarks.h"
#include "RawStatement.h"

#include "records/Search.h"
#include "ui/palette/PaletteEntries.h"
#include "ui/palette/PaletteFilter.h"

#include <QElapsedTimer>

#include <memory>
#include <vector>

namespace zelvo::bench {

namespace {

// The seven reads of the search as one would write them by hand: each scans its table and stops at 8 matches.
const char* const scanStatements[] = {
    "SELECT 'task', id FROM tasks WHERE title LIKE ?1 OR notes LIKE ?1 LIMIT ?2",
    "SELECT 'campaign', id FROM campaigns WHERE name LIKE ?1 OR goal LIKE ?1 OR notes LIKE ?1 LIMIT ?2",
    "SELECT 'product', id FROM products WHERE name LIKE ?1 OR description LIKE ?1 LIMIT ?2",
    "SELECT 'company', id FROM companies WHERE name LIKE ?1 OR description LIKE ?1 LIMIT ?2",
    "SELECT 'transaction', id FROM transactions WHERE payee LIKE ?1 OR notes LIKE ?1 LIMIT ?2",
    "SELECT 'asset', id FROM assets WHERE original_filename LIKE ?1 OR notes LIKE ?1 LIMIT ?2",
    "SELECT 'note', id FROM notes WHERE body LIKE ?1 LIMIT ?2",
};

struct SearchCase {
    const char* label;
    QString term;
    Goal goal;
};

// Times search_records against the hand-written scan; the result counts as the same only when it equals both the
// scan's kinds and ids and search_records_by_scan's whole results.
void benchSearchTerms(BenchContext& context, const QString& prefix, const QList<SearchCase>& cases)
{
    for (const SearchCase& testCase : cases) {
        const QString name = prefix + QLatin1String(testCase.label);
        if (!context.wanted(name))
            continue;
        std::vector<std::unique_ptr<RawStatement>> prepared;
        for (const char* sql : scanStatements)
            prepared.push_back(std::make_unique<RawStatement>(context.db, sql));
        const QByteArray pattern = '%' + testCase.term.trimmed().toUtf8() + '%';
        QList<SearchResult> ours;
        QList<std::pair<QString, QString>> baseline;
        const PairMs ms = medianPair(
            context.runs, [&] { ours = search_records(context.connection, testCase.term); },
            [&] {
                baseline = decltype(baseline)();
                for (const auto& statement : prepared) {
                    statement->bindText(1, pattern);
                    statement->bindInt(2, searchLimitPerKind);
                    while (statement->step())
                        baseline.append({statement->text(0), statement->text(1)});
                    statement->reset();
                }
            });
        bool same = ours == search_records_by_scan(context.connection, testCase.term) && ours.size() == baseline.size();
        for (qsizetype i = 0; same && i < ours.size(); ++i)
            same = ours[i].type == baseline[i].first && ours[i].id == baseline[i].second;
        context.add(
            {name + QStringLiteral(" (%L1 results)").arg(ours.size()), ms.ours, ms.baseline, testCase.goal, same});
    }
}

// The goal of the terms of three characters or more: 10 ms on the dataset, 20 ms on ten times its tasks and
// transactions.
QList<SearchCase> searchCases(double goalMs)
{
    return {
        {"a term that matches nothing", QStringLiteral("zqxjv"), Goal::atMostMs(goalMs)},
        {"a common term", QStringLiteral("launch"), Goal::atMostMs(goalMs)},
        {"a payee", QStringLiteral("stripe pay"), Goal::atMostMs(goalMs)},
        {"three letters", QStringLiteral("xqz"), Goal::atMostMs(goalMs)},
        {"two common words never side by side", QStringLiteral("adobe figma"), Goal::atMostMs(goalMs)},
        // The literal run after the wildcard is too short for the index: every row holding the common word is read.
        {"a common word, a wildcard and two letters", QStringLiteral("figma%zq"), Goal::none()},
        {"two letters (a scan)", QStringLiteral("zq"), Goal::none()},
    };
}

// The palette's own filtering of its fixed entries, the 200 companies and the 200 products, for each keystroke of a
// typed text: the time of the worst keystroke.
void benchPaletteFilter(BenchContext& context)
{
    const QString name = QStringLiteral("palette filtering per keystroke, 200 companies and 200 products");
    if (!context.wanted(name))
        return;
    QList<Company> companies;
    QList<Product> products;
    const QStringList productNames = [&] {
        QStringList names;
        for (const SqlRow& row : context.connection.select("SELECT name FROM products ORDER BY name LIMIT 200"))
            names.append(std::get<QString>(row.values[0]));
        return names;
    }();
    for (int i = 0; i < 200; ++i) {
        const QString base = productNames.value(i % std::max<qsizetype>(1, productNames.size()));
        Company& company = companies.emplace_back();
        company.id = QString::number(i);
        company.name = base + QStringLiteral(" Holdings %1").arg(i);
        company.color = QStringLiteral("#2563eb");
        Product& product = products.emplace_back();
        product.id = QString::number(i);
        product.name = base + QStringLiteral(" %1").arg(i);
        product.color = QStringLiteral("#059669");
    }
    const QList<PaletteEntry> entries = paletteEntries::quickAdd() + paletteEntries::navigate() +
                                        paletteEntries::companies(companies) + paletteEntries::products(products);
    const QString typed = QStringLiteral("product holdings 12");
    double worst = 0;
    qsizetype shown = 0;
    for (qsizetype length = 1; length <= typed.size(); ++length) {
        const QString text = typed.left(length);
        const double ms = medianMs(context.runs, [&] { shown = filterPalette(entries, text).size(); });
        worst = std::max(worst, ms);
    }
    context.add({name + QStringLiteral(" (%L1 entries, %2 keystrokes)").arg(entries.size()).arg(typed.size()), worst,
                 std::nullopt, Goal::atMostMs(2), true});
    context.note(QStringLiteral("typed \"%1\"; %2 rows left after the last keystroke").arg(typed).arg(shown));
}

// Ten times the tasks and transactions: nine copies of each row with new ids, inside a transaction that is rolled
// back afterwards, so the dataset (and a kept data directory) stays as generated.
void benchScaledSearch(BenchContext& context)
{
    const QString prefix = QStringLiteral("search_records on 10× tasks and transactions, ");
    bool any = false;
    for (const SearchCase& testCase : searchCases(20))
        any = any || context.wanted(prefix + QLatin1String(testCase.label));
    if (!any)
        return;
    QElapsedTimer timer;
    timer.start();
    context.connection.executeScript("BEGIN");
    for (const char* table : {"tasks", "transactions"}) {
        QStringList columns;
        for (const SqlRow& row : context.connection.select(QByteArray("SELECT name FROM pragma_table_info('") + table +
                                                           "') WHERE name <> 'id' ORDER BY cid"))
            columns.append(std::get<QString>(row.values[0]));
        const QByteArray list = columns.join(QStringLiteral(", ")).toUtf8();
        const QByteArray copy = QByteArray("INSERT INTO ") + table + " (id, " + list +
                                ") SELECT lower(hex(randomblob(16))), " + list + " FROM " + table + " WHERE rowid <= ?";
        const qint64 rows =
            context.connection.selectValue<qint64>(QByteArray("SELECT max(rowid) FROM ") + table).value_or(0);
        for (int i = 0; i < 9; ++i)
            context.connection.execute(copy, {rows});
    }
    context.note(QStringLiteral("copied the tasks and transactions nine times in %1 s (rolled back afterwards)")
                     .arg(timer.elapsed() / 1000.0, 0, 'f', 1));
    benchSearchTerms(context, prefix, searchCases(20));
    context.connection.executeScript("ROLLBACK");
}

} // namespace

void runSearchBenchmarks(BenchContext& context)
{
    context.section(QStringLiteral("Global search and command palette"));
    benchSearchTerms(context, QStringLiteral("search_records, "), searchCases(10));
    benchPaletteFilter(context);
    benchScaledSearch(context);
}

} // namespace zelvo::bench
