// zelvo-bench: generates a large dataset with a fixed seed in a temporary data directory and times the repository
// operations against hand-written SQL through the SQLite C API, as medians of several runs.

#include "Benchmarks.h"
#include "Machine.h"

#include "host/AppPaths.h"
#include "storage/Database.h"
#include "storage/Migrations.h"
#include "storage/SqlBridge.h"

#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

using namespace zelvo;
using namespace zelvo::bench;

namespace {

const char* const usage = R"(Usage: zelvo-bench [--runs N] [--only TEXT] [--markdown FILE] [--dir DIR | --keep DIR]

Generates the benchmark dataset (fixed seed) in a temporary data directory and prints, for each operation, the
median time of ours and of a hand-written baseline, their ratio and the goal.

  --runs N         timed runs of each fast benchmark (default 7; slow ones run 5 times)
  --only TEXT      run only the benchmarks whose name contains TEXT
  --markdown FILE  also write the machine and the results table as Markdown to FILE
  --dir DIR        create the temporary data directory inside DIR (default: the system's temporary folder)
  --keep DIR       use DIR as the data directory and keep it: the dataset is generated only when DIR holds no
                   database yet, so later runs start at once (for investigating; generated the same day)

Exit status 0 when every goal is met, 1 when one is missed or a baseline disagrees with ours.
)";

struct Options {
    int runs = 7;
    QString only;
    QString markdown;
    QString baseDir;
    QString keepDir;
};

// Every option except --help and -h takes a value. A missing value or an unknown option gives
// nullopt, and main then prints the usage to stderr and returns 2.
std::optional<Options> parseOptions(QStringList arguments)
{
    Options options;
    while (!arguments.isEmpty()) {
        const QString option = arguments.takeFirst();
        if (option == u"--help" || option == u"-h") {
            std::fputs(usage, stdout);
            // Help exits with status 0 before any directory or database is touched.
            std::exit(0);
        }
        if (arguments.isEmpty())
            return std::nullopt;
        const QString value = arguments.takeFirst();
        if (option == u"--runs")
            options.runs = std::max(1, value.toInt());
        else if (option == u"--only")
            options.only = value;
        else if (option == u"--markdown")
            options.markdown = value;
        else if (option == u"--dir")
            options.baseDir = value;
        else if (option == u"--keep")
            options.keepDir = value;
        else
            return std::nullopt;
    }
    return options;
}

QString markdown(const QStringList& machine, const QString& datasetLine, const Report& report)
{
    // The measurement time heads the Markdown, followed by the machine lines, the dataset line and
    // the report's table.
    QString text = QStringLiteral("Measured %1.\n\n").arg(QDateTime::currentDateTime().toString(Qt::ISODate));
    for (const QString& line : machine)
        text += QStringLiteral("- %1\n").arg(line);
    text += QStringLiteral("- Dataset: %1\n\n").arg(datasetLine);
    return text + report.markdownTable();
}

} // namespace

int main(int argc, char* argv[])
{
    // The screen benchmarks draw real widgets; they need no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QStringList arguments = QCoreApplication::arguments();
    // Drops the program's own path so only options remain.
    arguments.removeFirst();
    const std::optional<Options> options = parseOptions(arguments);
    if (!options) {
        std::fputs(usage, stderr);
        return 2;
    }

    // The XXXXXX suffix is replaced to form a unique name. With --keep, a failure to create it is
    // ignored, since the data directory is then keepDir.
    QTemporaryDir temporary(options->baseDir.isEmpty() ? QDir::tempPath() + QStringLiteral("/zelvo-bench-XXXXXX")
                                                       : options->baseDir + QStringLiteral("/zelvo-bench-XXXXXX"));
    if (options->keepDir.isEmpty() && !temporary.isValid()) {
        std::fprintf(stderr, "zelvo-bench: cannot create a temporary directory: %s\n",
                     qPrintable(temporary.errorString()));
        return 2;
    }
    const QDir dir(options->keepDir.isEmpty() ? temporary.path() : options->keepDir);
    if (!dir.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "zelvo-bench: cannot create %s\n", qPrintable(dir.path()));
        return 2;
    }
    // Checked before the connection is opened below. A kept directory that already holds zelvo.db
    // is reused without regenerating.
    const bool generate = !QFile::exists(dir.filePath(QStringLiteral("zelvo.db")));
    // Points the program's data path at the benchmark directory. The override is cleared before
    // main returns.
    AppPaths::setDataDirOverride(dir.path());
    QTextStream out(stdout);

    const QStringList machine = machineDescription(dir.path());
    for (const QString& line : machine)
        out << line << '\n';

    SqlBridge bridge([&] { return std::optional<QString>(dir.path()); });
    const QString handle = QString::fromLatin1(Database::defaultConnectionString);
    // The migrations are registered before load, so the connection it opens is built from
    // builtinMigrations.
    bridge.registerMigrations(handle, builtinMigrations());
    Connection& connection = bridge.connection(bridge.load(handle));

    // The timer is read only in the generated case, so it measures dataset generation and the
    // checkpoint after it.
    QElapsedTimer timer;
    timer.start();
    if (generate) {
        // The fixed seed repeats the same dataset, dated relative to today.
        generateDataset(connection.handle(), DatasetShape{}, QDate::currentDate(), 0x5eed2025);
        connection.executeScript("PRAGMA wal_checkpoint(TRUNCATE)");
    }
    const Dataset data = readDataset(connection.handle());
    // Apart from the transaction count, the counts are fixed text. The generation time prints in
    // seconds with one decimal and the file size in whole MB.
    const QString datasetLine =
        QStringLiteral("20 companies, 200 products, 2,000 campaigns, 100,000 tasks (a third tagged), 100,000 metric "
                       "entries, %L1 transactions (one company with 50 accounts and 100,000, nineteen with 2 accounts "
                       "and 5,000 each), 500 recurring templates, 160 budgets, 5,000 notes, 5,000 link assets; "
                       "%2, file %3 MB")
            .arg(data.transactionCount)
            .arg(generate
                     ? QStringLiteral("generated with a fixed seed in %1 s").arg(timer.elapsed() / 1000.0, 0, 'f', 1)
                     : QStringLiteral("kept from an earlier run"))
            .arg(QFile(dir.filePath(QStringLiteral("zelvo.db"))).size() / 1e6, 0, 'f', 0);
    out << "Dataset: " << datasetLine << '\n';

    Report report;
    // Fast benchmarks get Runs {1, --runs} and slow ones Runs {1, 5}, matching the defaults of 7
    // and 5 in the usage.
    BenchContext context{connection, connection.handle(), data, dir.path(), Runs{1, options->runs}, Runs{1, 5}, report,
                         out,        options->only};
    out << '\n';
    report.printHeader(out);
    // Each group filters its own benchmarks through --only, so all groups are called whatever the
    // filter.
    runMarketingBenchmarks(context);
    runCampaignBenchmarks(context);
    runScreenBenchmarks(context);
    runFinanceBenchmarks(context);
    runCsvBenchmarks(context);
    runStatementBenchmarks(context);
    runStatementImportBenchmarks(context);
    runCategorizationBenchmarks(context);
    runCompanyScreenBenchmarks(context);
    runFinanceScreenBenchmarks(context);
    runAssetScreenBenchmarks(context);
    runSearchBenchmarks(context);
    runUndoBenchmarks(context);

    out << '\n';
    // A failed Markdown write is reported but does not change the exit status.
    if (!options->markdown.isEmpty()) {
        QFile file(options->markdown);
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            file.write(markdown(machine, datasetLine, report).toUtf8());
            out << "Markdown written to " << options->markdown << '\n';
        } else {
            out << "Cannot write " << options->markdown << ": " << file.errorString() << '\n';
        }
    }
    // Exit status 0 needs every goal met and every check agreeing; otherwise it is 1.
    const bool met = report.allGoalsMet();
    out << (met ? "Every goal is met.\n" : "Some goal is missed or some baseline disagrees (see FAIL and MISMATCH).\n")
        << Qt::flush;
    AppPaths::setDataDirOverride({});
    return met ? 0 : 1;
}
