#pragma once

#include "Dataset.h"
#include "Harness.h"

#include "storage/Connection.h"

#include <QTextStream>

#include <sqlite3.h>

namespace zelvo::bench {

// What every benchmark works with: the program's connection to the generated database and the same SQLite handle
// for the hand-written baselines, so both read through the same page cache.
struct BenchContext {
    Connection& connection;
    sqlite3* db;
    const Dataset& data;
    QString dataDir;
    Runs runs;     // most benchmarks
    Runs slowRuns; // benchmarks that take seconds or write a lot
    Report& report;
    QTextStream& out;
    QString only; // run only the benchmarks whose name contains this text (empty: all)

    // Whether to run a benchmark, or a group of them that share their setup (the group's name then names them all:
    // "CSV import" runs for --only "CSV import: insert").
    bool wanted(const QString& name) const
    {
        return only.isEmpty() || name.contains(only, Qt::CaseInsensitive) || only.contains(name, Qt::CaseInsensitive);
    }

    void section(const QString& title)
    {
        report.section(title);
        out << '\n' << title << '\n' << Qt::flush;
    }

    void add(const Result& result)
    {
        report.add(result);
        report.printLine(out, result);
    }

    // A line of detail under the table (what a baseline was, a count, a plan).
    void note(const QString& text) { out << "    " << text << '\n' << Qt::flush; }
};

} // namespace zelvo::bench
