/*
 * Times undoing a 100,000-row CSV import through UndoHistory against one DELETE of the same rows
 * by id. importOnce empties the account, imports the rows while a ChangeCapture is open, records
 * the changeset in the history, and collects the imported ids for the baseline. It is handed to
 * medianPair as the step before runs. It is then called once more so the changeset's size can be
 * noted and one final undo can be checked to leave the account empty.
 */
#include "Benchmarks.h"

#include "finance/csv/ImportRows.h"
#include "finance/csv/TransactionImport.h"
#include "storage/ChangeCapture.h"
#include "storage/UndoHistory.h"

#include <QDate>

#include <random>

namespace zelvo::bench {

namespace {

constexpr int importRows = 100'000;

QList<ImportRow> generatedRows()
{
    // A fixed seed, so every run imports the same payees, notes and amounts. The dates count back
    // from today.
    std::mt19937 random(20251218);
    const QDate today = QDate::currentDate();
    QList<ImportRow> rows;
    rows.reserve(importRows);
    for (int i = 0; i < importRows; ++i) {
        ImportRow row;
        row.date = today.addDays(-static_cast<int>(random() % 1500)).toString(Qt::ISODate);
        row.payee = QStringLiteral("Payee %1").arg(random() % 5000);
        row.notes = i % 4 == 0 ? QStringLiteral("Invoice %1").arg(i) : QString();
        // Same range as the statement generator: cents from 0 to 499,999 shifted down by 300,000,
        // so −3,000.00 to 1,999.99.
        row.amount = (static_cast<double>(random() % 500'000) - 300'000) / 100;
        row.line = i + 2;
        rows.append(std::move(row));
    }
    return rows;
}

} // namespace

void runUndoBenchmarks(BenchContext& context)
{
    const QString name = QStringLiteral("Undo: take back a %L1-row import").arg(importRows);
    if (!context.wanted(name))
        return;
    context.section(QStringLiteral("Undo history"));
    Connection& c = context.connection;
    const Dataset& data = context.data;
    const TransactionImportTarget target{data.importCompanyId, data.importAccountId, QStringLiteral("USD"), QString()};
    const QList<ImportRow> rows = generatedRows();

    // Before every run: the account holds exactly one import, recorded as the window records it.
    UndoHistory history;
    QString ids; // the imported rows' ids as a JSON array, for the baseline
    const auto importOnce = [&] {
        history.clear();
        c.executeScript("PRAGMA foreign_keys = OFF");
        c.execute("DELETE FROM transactions WHERE account_id = ?", {data.importAccountId});
        c.executeScript("PRAGMA foreign_keys = ON; PRAGMA wal_checkpoint(TRUNCATE)");
        // The capture is created before the import so the changeset holds every row it inserts.
        ChangeCapture capture(c);
        import_transactions(c, target, rows);
        history.record(c, QStringLiteral("Import"), capture.changeset());
        QStringList list;
        for (const SqlRow& row : c.select("SELECT id FROM transactions WHERE account_id = ?", {data.importAccountId}))
            list.append(std::get<QString>(row.values.at(0)));
        // Builds a JSON array such as ["a","b"] that json_each in the baseline expands back into
        // ids.
        ids = QStringLiteral("[\"") + list.join(QStringLiteral("\",\"")) + QStringLiteral("\"]");
    };
    qint64 left = -1;
    const auto undo = [&] {
        history.undo(c);
        // left holds the rows still in the account after the undo; the result passes only when it
        // is 0.
        left = *c.selectValue<qint64>("SELECT count(*) FROM transactions WHERE account_id = ?", {data.importAccountId});
    };
    // The baseline: one DELETE of the same rows by id, with the foreign keys on as the program runs.
    const auto deleteById = [&] {
        c.execute("DELETE FROM transactions WHERE id IN (SELECT value FROM json_each(?))", {ids});
    };
    const PairMs times = medianPair(context.slowRuns, undo, deleteById, importOnce);
    importOnce();
    // The changeset belongs to the import made just above, so its size matches the one each timed
    // undo reverted.
    context.note(QStringLiteral("the import's changeset: %1 MB").arg(history.byteCount() / 1e6, 0, 'f', 1));
    undo();
    context.add({name, times.ours, times.baseline, Goal::atMostRatio(1.5), left == 0});
    history.clear();
}

} // namespace zelvo::bench
