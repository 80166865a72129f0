// zelvo-startup-bench: launches, as fresh processes and in turns, a bare Qt Widgets window (the baseline) and zelvo
// on an empty data directory and on the bench dataset, offscreen, and reports medians: the time from launch to the
// window's first paint, the time until the dashboard's cards show their data, and the resident memory (VmRSS) then
// and after every screen was visited once. The moments come from a probe plugin loaded into each process.

#include "Dataset.h"

#include "storage/Connection.h"
#include "storage/Database.h"
#include "storage/Migrations.h"
#include "storage/SqlBridge.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <optional>

using namespace zelvo;

namespace {

const char* const usage = R"(Usage: zelvo-startup-bench [--runs N] [--keep DIR] [--markdown FILE]

  --runs N         measured launches of each program (default 7), after one unmeasured launch of each
  --keep DIR       the bench dataset's data directory: generated there when it holds no database yet, and kept
  --markdown FILE  also write the table to FILE
)";

// The probe's reported moments are subtracted from this value, so both must come from the same
// monotonic clock; steady_clock never jumps with wall-clock changes.
qint64 nowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// A field stays empty when the probe did not report its moment; median() skips empty fields, so a
// failed launch does not pull a median down.
struct Launch {
    std::optional<double> firstPaintMs; // after launch
    std::optional<double> filledMs;     // after the first paint
    std::optional<double> startMb;      // at the dashboard filled (the bare window: at its first paint)
    std::optional<double> screensMb;    // after every screen
};

// bare selects the probe's bare mode, and launch() then records only the first paint and the
// memory at that moment.
struct Program {
    QString name;
    QString executable;
    bool bare;
    QString dataDir; // empty: a new empty data directory for each launch
    QList<Launch> launches;
};

// Runs one fresh process to its exit and turns the probe's stdout lines into a Launch. Each line
// reads "name nanoseconds KiB"; for example "first-paint 5250000000 40960" with started at
// 5000000000 gives firstPaintMs 250 and, for the bare window, startMb 40.0.
Launch launch(const Program& program, const QString& probeDir)
{
    // A new home for each launch means no preferences or data carry over from an earlier launch;
    // the directory is removed when this function returns.
    QTemporaryDir home;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("QT_QPA_GENERIC_PLUGINS"), QStringLiteral("zelvostartupprobe"));
    env.insert(QStringLiteral("QT_PLUGIN_PATH"), probeDir);
    env.insert(QStringLiteral("ZELVO_PROBE_MODE"), program.bare ? QStringLiteral("bare") : QStringLiteral("app"));
    // The program's data directory is $XDG_DATA_HOME/com.zelvo.marketing; its preferences live there too.
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    // A symlink lets every dataset launch open the one prepared database without copying it.
    if (!program.dataDir.isEmpty())
        QFile::link(program.dataDir, home.filePath(QStringLiteral("com.zelvo.marketing")));

    QProcess process;
    process.setProcessEnvironment(env);
    // stderr is kept out of the parsed stdout and is read only to explain a missing paint.
    process.setProcessChannelMode(QProcess::SeparateChannels);
    const qint64 started = nowNs();
    process.start(program.executable, {});
    Launch result;
    // The program must exit on its own. A launch still running after two minutes is killed and
    // returns a Launch with every field empty.
    if (!process.waitForFinished(120000)) {
        process.kill();
        process.waitForFinished();
        std::fprintf(stderr, "%s did not finish\n", qPrintable(program.name));
        return result;
    }
    // Keyed by the first word; a repeated name keeps its last line. Lines without exactly three
    // space-separated parts are ignored, and a non-numeric part reads as 0.
    std::map<QByteArray, std::pair<qint64, qint64>> moments;
    for (const QByteArray& line : process.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> parts = line.split(' ');
        if (parts.size() == 3)
            moments[parts[0]] = {parts[1].toLongLong(), parts[2].toLongLong()};
    }
    const auto at = [&](const char* name) -> std::optional<std::pair<qint64, qint64>> {
        const auto it = moments.find(name);
        return it == moments.end() ? std::nullopt : std::optional(it->second);
    };
    const auto paint = at("first-paint");
    // Without a first paint no later figure is meaningful, so nothing at all is recorded for this
    // launch.
    if (!paint) {
        std::fprintf(stderr, "%s reported no paint: %s\n", qPrintable(program.name),
                     process.readAllStandardError().constData());
        return result;
    }
    result.firstPaintMs = (paint->first - started) / 1e6;
    if (program.bare) {
        result.startMb = paint->second / 1024.0;
        return result;
    }
    // A missing dashboard moment leaves filledMs and startMb empty, but the all-screens memory is
    // still taken when reported.
    if (const auto filled = at("dashboard")) {
        result.filledMs = (filled->first - paint->first) / 1e6;
        result.startMb = filled->second / 1024.0;
    }
    if (const auto screens = at("all-screens"))
        result.screensMb = screens->second / 1024.0;
    return result;
}

// Median of the chosen field over the launches that have it; for example 4, 1, 3, 2 sorts to 1, 2,
// 3, 4 and gives (2 + 3) / 2 = 2.5, and three values give the middle one. No values give an empty
// result.
std::optional<double> median(const QList<Launch>& launches, std::optional<double> Launch::*field)
{
    std::vector<double> values;
    for (const Launch& l : launches)
        if (l.*field)
            values.push_back(*(l.*field));
    if (values.empty())
        return std::nullopt;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

QString cell(std::optional<double> value, int decimals = 0)
{
    return value ? QString::number(*value, 'f', decimals) : QStringLiteral("—");
}

// The limit is inclusive: exactly 150 against 150 passes.
QString verdict(std::optional<double> value, double limit)
{
    if (!value)
        return QStringLiteral("no figure");
    return *value <= limit ? QStringLiteral("pass") : QStringLiteral("MISSED");
}

// The bench dataset, as zelvo-bench makes it (same shape and seed).
QString prepareDataset(const QString& dir)
{
    QDir().mkpath(dir);
    // The dataset is generated only when no database exists yet, so a --keep directory is reused
    // as is on later runs.
    const bool generate = !QFile::exists(QDir(dir).filePath(QStringLiteral("zelvo.db")));
    SqlBridge bridge([dir] { return std::optional<QString>(dir); });
    const QString handle = QString::fromLatin1(Database::defaultConnectionString);
    bridge.registerMigrations(handle, builtinMigrations());
    Connection& connection = bridge.connection(bridge.load(handle));
    if (generate) {
        std::fprintf(stderr, "generating the bench dataset in %s\n", qPrintable(dir));
        // Default shape, today's date and a fixed seed, so repeated generations give the same data
        // relative to the day.
        bench::generateDataset(connection.handle(), bench::DatasetShape{}, QDate::currentDate(), 0x5eed2025);
    }
    // Folds the write-ahead log into the database file and truncates it, so the launches start
    // from one complete file.
    connection.executeScript("PRAGMA wal_checkpoint(TRUNCATE)");
    return dir;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    int runs = 7;
    QString keep;
    QString markdown;
    const QStringList args = application.arguments().mid(1);
    // Every option takes a value: an option without one, or an unknown option, prints the usage
    // and exits with 2.
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString option = args[i];
        if (i + 1 >= args.size()) {
            std::fputs(usage, stderr);
            return 2;
        }
        const QString value = args[++i];
        if (option == u"--runs")
            runs = std::max(1, value.toInt());
        else if (option == u"--keep")
            keep = value;
        else if (option == u"--markdown")
            markdown = value;
        else {
            std::fputs(usage, stderr);
            return 2;
        }
    }

    const QString binDir = QCoreApplication::applicationDirPath();
    // The probe plugin is looked up here through QT_PLUGIN_PATH; zelvo itself is expected one
    // directory above this program.
    const QString probeDir = QDir(binDir).filePath(QStringLiteral("plugins"));
    const QString zelvo = QDir(binDir).filePath(QStringLiteral("../zelvo"));
    // Holds the generated dataset when no --keep is given; it lives until main returns, past every
    // launch.
    QTemporaryDir temporary;
    const QString datasetDir = prepareDataset(keep.isEmpty() ? temporary.filePath(QStringLiteral("data")) : keep);

    QList<Program> programs{
        {QStringLiteral("bare Qt window"), QDir(binDir).filePath(QStringLiteral("zelvo-bare-window")), true, {}, {}},
        {QStringLiteral("zelvo, empty data directory"), zelvo, false, {}, {}},
        {QStringLiteral("zelvo, bench dataset"), zelvo, false, datasetDir, {}},
    };
    // One unmeasured round (caches, the catch-up's first generation on the dataset), then the measured ones in turn.
    for (int round = 0; round <= runs; ++round) {
        // Programs alternate within each round, so a slow stretch of the machine spreads over all
        // three instead of one. Round 0 adds nothing, making runs + 1 launches of each program.
        for (Program& program : programs) {
            const Launch result = launch(program, probeDir);
            if (round > 0)
                program.launches.append(result);
        }
        std::fprintf(stderr, "round %d of %d\n", round, runs);
    }

    const Program& bare = programs[0];
    const Program& empty = programs[1];
    const Program& full = programs[2];
    const auto barePaint = median(bare.launches, &Launch::firstPaintMs);
    // For example a bare median of 250 ms gives a limit of 300 ms. With no bare figure the limit
    // is 0, and zelvo's paint then misses.
    const double paintLimit = barePaint.value_or(0) * 1.2;

    QString text;
    QTextStream out(&text);
    out << "Launches: " << runs << " of each program in turn, after one unmeasured round; offscreen platform; "
        << "medians.\n\n";
    out << "| measure | bare window | zelvo, empty | zelvo, bench dataset | goal | result |\n";
    out << "|---|--:|--:|--:|---|---|\n";
    const auto row = [&](const char* name, std::optional<double> Launch::*field, int decimals, const QString& goal,
                         const QString& result) {
        out << "| " << name << " | " << cell(median(bare.launches, field), decimals) << " | "
            << cell(median(empty.launches, field), decimals) << " | " << cell(median(full.launches, field), decimals)
            << " | " << goal << " | " << result << " |\n";
    };
    const auto emptyPaint = median(empty.launches, &Launch::firstPaintMs);
    const auto fullPaint = median(full.launches, &Launch::firstPaintMs);
    // Both zelvo programs must paint within the limit; a missing median on either counts as
    // missed.
    const bool paintOk = emptyPaint && fullPaint && *emptyPaint <= paintLimit && *fullPaint <= paintLimit;
    row("first paint (ms after launch)", &Launch::firstPaintMs, 0,
        QStringLiteral("≤ 1.2 × bare (%1 ms)").arg(paintLimit, 0, 'f', 0),
        paintOk ? QStringLiteral("pass") : QStringLiteral("MISSED"));
    const auto filled = median(full.launches, &Launch::filledMs);
    // The dashboard and memory goals are judged on the bench dataset only; the other columns are
    // shown for comparison.
    row("dashboard filled (ms after first paint)", &Launch::filledMs, 0, QStringLiteral("≤ 150 ms (dataset)"),
        verdict(filled, 150));
    const auto startMb = median(full.launches, &Launch::startMb);
    row("resident memory at start (MB)", &Launch::startMb, 1, QStringLiteral("≤ 100 MB (dataset)"),
        verdict(startMb, 100));
    const auto screensMb = median(full.launches, &Launch::screensMb);
    row("resident memory after every screen (MB)", &Launch::screensMb, 1, QStringLiteral("≤ 150 MB (dataset)"),
        verdict(screensMb, 150));
    out.flush();
    std::fputs(qPrintable(text), stdout);
    if (!markdown.isEmpty()) {
        QFile file(markdown);
        // A file that cannot be opened is skipped silently; the table still went to stdout.
        if (file.open(QIODevice::WriteOnly))
            file.write(text.toUtf8());
    }
    // The same four conditions as the table's verdicts: exit 0 only when every goal holds.
    const bool met =
        paintOk && filled && *filled <= 150 && startMb && *startMb <= 100 && screensMb && *screensMb <= 150;
    return met ? 0 : 1;
}
