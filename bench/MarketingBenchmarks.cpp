/*
 * Compares the repository functions for marketing records with hand-written SQLite statements
 * doing the same work, timed in alternation by medianPair. A timing counts only when both sides
 * give the same rows. Each bench skips its work when its name is not wanted and prepares its
 * statements outside the timing. In the baseline it steps and resets them, so every run starts
 * from the first row. The channel matrix is timed against several SQL forms and keeps the fastest,
 * and the write bench switches the tasks indexes and then restores the current one.
 * runMarketingBenchmarks opens one section and runs the benches in a fixed order.
 */
#include "Benchmarks.h"
#include "RawStatement.h"

#include "records/Metrics.h"
#include "records/Products.h"
#include "records/Tasks.h"
#include "storage/Database.h"
#include "storage/Migrations.h"
#include "storage/SqlBridge.h"
#include "storage/Transaction.h"

#include <QElapsedTimer>

#include <QDir>

#include <memory>
#include <optional>

namespace zelvo::bench {

// Each baseline fills a new list on every run, as the repositories return a new one, so both pay for growing it.

namespace {

// Compares sizes and then ids position by position, so the two lists must also agree on order.
// Other fields are not compared.
template <class A, class B> bool sameIds(const QList<A>& ours, const QList<B>& baseline)
{
    if (ours.size() != baseline.size())
        return false;
    for (qsizetype i = 0; i < ours.size(); ++i) {
        if (ours[i].id != baseline[i].id)
            return false;
    }
    return true;
}

// --- Opening -----------------------------------------------------------------------------------------------------

void benchOpen(BenchContext& context)
{
    const QString name = QStringLiteral("open an up-to-date database");
    if (!context.wanted(name))
        return;
    const QString dir = context.dataDir;
    const QString handle = QString::fromLatin1(Database::defaultConnectionString);
    const QByteArray path = QDir(dir).filePath(QStringLiteral("zelvo.db")).toUtf8();

    // The program's way: the bridge opens the file and checks every migration's digest against the bookkeeping
    // table (nothing is pending), as at every start. By hand: open, set the connection up the same way and read the
    // bookkeeping table (which loads the schema).
    std::unique_ptr<SqlBridge> bridge;
    // raw and bridge persist across runs. close releases whichever is open and is passed as
    // prepare, so each run, ours or baseline, starts with nothing open and the closing is not
    // timed.
    sqlite3* raw = nullptr;
    qint64 rows = 0;
    const auto close = [&] {
        bridge.reset();
        if (raw)
            sqlite3_close_v2(raw);
        raw = nullptr;
    };
    const auto openOurs = [&] {
        // A new bridge for each run, reading its directory from a lambda that always returns dir.
        bridge = std::make_unique<SqlBridge>([dir] { return std::optional<QString>(dir); });
        bridge->registerMigrations(handle, builtinMigrations());
        bridge->load(handle);
    };
    const PairMs ms = medianPair(
        context.runs, openOurs,
        [&] {
            // NOMUTEX opens the connection without SQLite's per-connection mutex.
            sqlite3_open_v2(path.constData(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
            sqlite3_extended_result_codes(raw, 1);
            sqlite3_busy_timeout(raw, 5000);
            rawExec(raw, "PRAGMA foreign_keys = ON");
            RawStatement read(raw, "SELECT version, checksum FROM _zelvo_migrations ORDER BY version");
            // Counts the bookkeeping rows read by the last baseline run; the check after timing
            // compares this count with ours.
            rows = 0;
            while (read.step())
                ++rows;
        },
        close);
    // After timing, one more untimed open the program's way counts the bookkeeping rows so the
    // baseline's count can be checked against it. Everything is then closed.
    close();
    openOurs();
    const qint64 applied = *bridge->connection(handle).selectValue<qint64>("SELECT count(*) FROM _zelvo_migrations");
    close();
    // An absolute goal of 20 ms for ours; the baseline is shown for comparison only.
    context.add({name, ms.ours, ms.baseline, Goal::atMostMs(20), applied == rows});
}

// --- Task lists --------------------------------------------------------------------------------------------------

void fillTask(TaskRow& row, const RawStatement& s)
{
    // Reads the columns by position, in the order of the SELECT in benchTaskLists. Column 21 holds
    // the tag names joined with "||".
    row.id = s.text(0);
    row.productId = s.text(1);
    row.campaignId = s.text(2);
    row.channelId = s.text(3);
    row.title = s.text(4);
    row.notes = s.text(5);
    row.status = s.text(6);
    row.priority = s.text(7);
    row.dueDate = s.text(8);
    row.doneDate = s.text(9);
    row.link = s.text(10);
    row.recurrence = s.text(11);
    row.createdAt = s.text(12);
    row.updatedAt = s.text(13);
    row.companyId = s.text(14);
    row.companyName = s.text(15);
    row.companyColor = s.text(16);
    row.productName = s.text(17);
    row.productColor = s.text(18);
    row.campaignName = s.text(19);
    row.channelName = s.text(20);
    row.tagsConcat = s.text(21);
}

void benchTaskLists(BenchContext& context)
{
    const Dataset& data = context.data;
    // Each case pairs a repository filter with the WHERE clause the baseline appends. value is
    // bound to ?1 and is empty only in the unfiltered case, which binds nothing.
    const struct {
        const char* label;
        TaskFilter filter;
        const char* where;
        QString value;
    } cases[] = {
        {"no filter", {}, "", {}},
        {"companyId", {.companyId = data.busyCompanyId}, "WHERE t.company_id = ?1", data.busyCompanyId},
        {"productId", {.productId = data.productIds[7]}, "WHERE t.product_id = ?1", data.productIds[7]},
        {"campaignId", {.campaignId = data.campaignIds[75]}, "WHERE t.campaign_id = ?1", data.campaignIds[75]},
        {"channelId", {.channelId = data.channelIds[3]}, "WHERE t.channel_id = ?1", data.channelIds[3]},
        {"tagId",
         {.tagId = data.tagIds[4]},
         "WHERE t.id IN (SELECT task_id FROM task_tags WHERE tag_id = ?1)",
         data.tagIds[4]},
        {"status", {.status = QStringLiteral("doing")}, "WHERE t.status = ?1", QStringLiteral("doing")},
    };
    for (const auto& testCase : cases) {
        QString name = QStringLiteral("list_tasks %1").arg(QLatin1String(testCase.label));
        if (!context.wanted(name))
            continue;
        // Prepared once per case, outside the timing. The ORDER BY puts tasks with a due date
        // first (due_date IS NULL is 0 for them), earliest due first, and breaks ties by newest
        // creation. So with due dates A < B and one task without a due date, the order is A, B,
        // then the undated task.
        RawStatement statement(context.db, QByteArray(R"sql(
            SELECT t.id, t.product_id, t.campaign_id, t.channel_id, t.title, t.notes, t.status, t.priority,
                   t.due_date, t.done_date, t.link, t.recurrence, t.created_at, t.updated_at, t.company_id,
                   co.name, co.color, p.name, p.color, ca.name, ch.name,
                   (SELECT group_concat(g.name, '||') FROM task_tags tt JOIN tags g ON g.id = tt.tag_id
                    WHERE tt.task_id = t.id)
            FROM tasks t
            LEFT JOIN companies co ON co.id = t.company_id
            LEFT JOIN products p ON p.id = t.product_id
            LEFT JOIN campaigns ca ON ca.id = t.campaign_id
            LEFT JOIN channels ch ON ch.id = t.channel_id
            )sql") + testCase.where + " ORDER BY t.due_date IS NULL, t.due_date, t.created_at DESC");
        QList<TaskRow> ours;
        QList<TaskRow> baseline;
        const PairMs ms = medianPair(
            context.runs, [&] { ours = list_tasks(context.connection, testCase.filter); },
            [&] {
                baseline = decltype(baseline)();
                if (!testCase.value.isEmpty())
                    statement.bindText(1, testCase.value);
                while (statement.step())
                    fillTask(baseline.emplace_back(), statement);
                statement.reset();
            });
        // Taken after timing; %L1 applies the locale's digit grouping.
        name += QStringLiteral(" (%L1 rows)").arg(ours.size());
        context.add({name, ms.ours, ms.baseline, Goal::none(), sameIds(ours, baseline)});
        // For large lists only, the same statement is stepped with no row copied, to show how much
        // of the baseline time is SQLite itself. This timing has no baseline and goes into a note.
        if (ours.size() >= 10'000) {
            const double stepMs = medianMs(context.runs, [&] {
                if (!testCase.value.isEmpty())
                    statement.bindText(1, testCase.value);
                while (statement.step()) {
                }
                statement.reset();
            });
            context.note(
                QStringLiteral("%1 ms of it is SQLite stepping through the rows (no copies)").arg(formatMs(stepMs)));
        }
    }
}

// --- Channel matrix ----------------------------------------------------------------------------------------------

// The forms of the matrix timed against the repository; the fastest of them is its baseline.
struct MatrixForm {
    const char* name;
    const char* sql;
};

// All three forms return the same eight columns in the same order, so readMatrix reads any of
// them. The cross join yields every product and channel pair, so 12 products and 8 channels give
// 96 rows even where a pair has no tasks. In the second form, count(t.product_id) counts only
// matched tasks, so an empty pair gives 0 rather than 1 for its null-extended row. sum(status <>
// 'done') counts the tasks not done, since each comparison is 1 or 0.
const MatrixForm matrixForms[] = {
    {"one grouped pass over the tasks, joined to every pair", R"sql(
        SELECT p.id, p.name, p.color, ch.id, ch.name,
               coalesce(s.n, 0), coalesce(s.open, 0), s.last
        FROM products p
        CROSS JOIN channels ch
        LEFT JOIN (SELECT product_id, channel_id, count(*) AS n, sum(status <> 'done') AS open,
                          max(coalesce(due_date, created_at)) AS last
                   FROM tasks GROUP BY product_id, channel_id) s
               ON s.product_id = p.id AND s.channel_id = ch.id
        ORDER BY p.name, ch.name)sql"},
    {"every pair joined to its tasks, grouped by pair", R"sql(
        SELECT p.id, p.name, p.color, ch.id, ch.name,
               count(t.product_id), coalesce(sum(t.status <> 'done'), 0), max(coalesce(t.due_date, t.created_at))
        FROM products p
        CROSS JOIN channels ch
        LEFT JOIN tasks t ON t.product_id = p.id AND t.channel_id = ch.id
        GROUP BY p.id, ch.id
        ORDER BY p.name, ch.name)sql"},
    {"three lookups per pair", R"sql(
        SELECT p.id, p.name, p.color, ch.id, ch.name,
               (SELECT count(*) FROM tasks t WHERE t.product_id = p.id AND t.channel_id = ch.id),
               (SELECT count(*) FROM tasks t WHERE t.product_id = p.id AND t.channel_id = ch.id
                                               AND t.status <> 'done'),
               (SELECT max(coalesce(t.due_date, t.created_at)) FROM tasks t
                 WHERE t.product_id = p.id AND t.channel_id = ch.id)
        FROM products p
        CROSS JOIN channels ch
        ORDER BY p.name, ch.name)sql"},
};

void readMatrix(RawStatement& statement, QList<ChannelMatrixRow>& rows)
{
    // Starts a new list on each call and resets the statement at the end, so it can be called once
    // per run.
    rows = QList<ChannelMatrixRow>();
    while (statement.step()) {
        ChannelMatrixRow& row = rows.emplace_back();
        row.productId = statement.text(0);
        row.productName = statement.text(1);
        row.productColor = statement.text(2);
        row.channelId = statement.text(3);
        row.channelName = statement.text(4);
        row.taskCount = statement.integer(5);
        row.openCount = statement.integer(6);
        row.lastActivity = statement.text(7);
    }
    statement.reset();
}

bool sameMatrix(const QList<ChannelMatrixRow>& ours, const QList<ChannelMatrixRow>& other)
{
    // Compares ids, counts and last activity in order; names and colors are not compared. The loop
    // stops at the first difference.
    bool same = ours.size() == other.size();
    for (qsizetype i = 0; same && i < ours.size(); ++i) {
        same = ours[i].productId == other[i].productId && ours[i].channelId == other[i].channelId &&
               ours[i].taskCount == other[i].taskCount && ours[i].openCount == other[i].openCount &&
               ours[i].lastActivity == other[i].lastActivity;
    }
    return same;
}

void benchChannelMatrix(BenchContext& context)
{
    const QString name = QStringLiteral("get_channel_matrix");
    if (!context.wanted(name))
        return;
    // Each form is timed in turn with ours; the baseline is the fastest form, and the result must agree with all.
    QList<ChannelMatrixRow> ours;
    double oursMs = 0;
    double fastestMs = 0;
    QString fastest;
    bool same = true;
    // Ours is timed again alongside each form, so each form gets its own alternation.
    for (const MatrixForm& form : matrixForms) {
        RawStatement statement(context.db, form.sql);
        QList<ChannelMatrixRow> rows;
        const PairMs ms = medianPair(
            context.runs, [&] { ours = get_channel_matrix(context.connection); }, [&] { readMatrix(statement, rows); });
        // The result counts as the same only if every form agreed with ours.
        same = same && sameMatrix(ours, rows);
        context.note(QStringLiteral("%1: %2 ms (ours %3 ms)")
                         .arg(QString::fromLatin1(form.name), formatMs(ms.baseline), formatMs(ms.ours)));
        // The first form is always taken, since fastest starts empty. A later form replaces it
        // only when it is strictly faster.
        if (fastest.isEmpty() || ms.baseline < fastestMs) {
            fastestMs = ms.baseline;
            fastest = QString::fromLatin1(form.name);
            oursMs = ms.ours; // ours from the same alternation as the fastest form
        }
    }
    context.note(QStringLiteral("baseline: %1").arg(fastest));
    // With the fastest form at 10 ms, ours passes up to 12 ms.
    context.add(
        {name + QStringLiteral(" (%L1 cells)").arg(ours.size()), oursMs, fastestMs, Goal::atMostRatio(1.2), same});
}

// --- Task writes -------------------------------------------------------------------------------------------------

// Creating tasks with the schema as it is, against the schema before the channel-matrix index (which replaced
// idx_tasks_product): every index of tasks costs each write, so the matrix must not make writes dearer.
void benchTaskWrites(BenchContext& context)
{
    constexpr int count = 2000;
    const QString name = QStringLiteral("create_task ×%L1 in one transaction").arg(count);
    if (!context.wanted(name))
        return;
    QList<Task> inputs;
    // Inputs are built once, outside the timing. Products cycle with i, channels step by 7 so the
    // pairs spread across channels, every fourth task is done, and due dates spread over 300 days.
    for (int i = 0; i < count; ++i) {
        Task task;
        task.title = QStringLiteral("Bench write %1").arg(i);
        task.productId = context.data.productIds[i % context.data.productIds.size()];
        task.channelId = context.data.channelIds[(i * 7) % context.data.channelIds.size()];
        task.status = i % 4 == 0 ? QStringLiteral("done") : QStringLiteral("todo");
        task.priority = QStringLiteral("medium");
        task.dueDate = QDate(2026, 1, 1).addDays(i % 300).toString(Qt::ISODate);
        inputs.append(task);
    }
    QStringList written;
    // All creations run in one transaction. The new ids are kept so removeWritten can delete
    // exactly these tasks.
    const auto write = [&] {
        Transaction transaction(context.connection);
        for (const Task& input : inputs)
            written.append(create_task(context.connection, input).id);
        transaction.commit();
    };
    // An untimed cleanup after each write, so every run inserts into the same table. Clearing
    // written keeps each delete pass to the newest rows.
    const auto removeWritten = [&] {
        Transaction transaction(context.connection);
        for (const QString& id : std::as_const(written))
            delete_task(context.connection, id);
        transaction.commit();
        written.clear();
    };
    // Switches between the current composite index and the single-column one. IF EXISTS and IF NOT
    // EXISTS make each switch harmless when that index is already in place.
    const auto useSchema = [&](bool current) {
        context.connection.executeScript(
            current ? "DROP INDEX IF EXISTS idx_tasks_product; CREATE INDEX IF NOT EXISTS idx_tasks_product_channel "
                      "ON tasks(product_id, channel_id, status, due_date, created_at);"
                    : "DROP INDEX IF EXISTS idx_tasks_product_channel; CREATE INDEX IF NOT EXISTS idx_tasks_product "
                      "ON tasks(product_id);");
    };
    QList<double> ours;
    QList<double> before;
    QElapsedTimer timer;
    for (int run = 0; run < context.slowRuns.warmups + context.slowRuns.timed; ++run) {
        // Within each run the current schema is timed first and then the old one, so a change in
        // load touches both.
        for (const bool current : {true, false}) {
            useSchema(current);
            // The timer restarts for each write and is read before the cleanup.
            timer.start();
            write();
            const double ms = timer.nsecsElapsed() / 1e6;
            removeWritten();
            if (run >= context.slowRuns.warmups)
                (current ? ours : before).append(ms);
        }
    }
    // Puts the current index back, so the later benches run on the schema as it is.
    useSchema(true);
    // Sorts a copy and takes the upper middle value for an even count.
    const auto median = [](QList<double> values) {
        std::sort(values.begin(), values.end());
        return values[values.size() / 2];
    };
    context.note(QStringLiteral("baseline: the same writes with idx_tasks_product in place of the matrix index"));
    // A ratio goal of 1.1: with the old index at 100 ms, ours passes up to 110 ms. sameResult is
    // fixed at true, since only timings are compared.
    context.add({name, median(ours), median(before), Goal::atMostRatio(1.1), true});
}

// --- Metric snapshot and history ---------------------------------------------------------------------------------

bool sameSnapshot(const QList<MetricSnapshotRow>& ours, const QList<MetricSnapshotRow>& baseline)
{
    if (ours.size() != baseline.size())
        return false;
    for (qsizetype i = 0; i < ours.size(); ++i) {
        // Compares the type id, the latest value and date, and the previous value position by
        // position; names and units are not compared.
        if (ours[i].metricTypeId != baseline[i].metricTypeId || ours[i].latestValue != baseline[i].latestValue ||
            ours[i].latestDate != baseline[i].latestDate || ours[i].previousValue != baseline[i].previousValue)
            return false;
    }
    return true;
}

void benchSnapshot(BenchContext& context)
{
    // The same product is used for the one-product case here and in benchHistory.
    const QString product = context.data.productIds[11];
    for (const bool oneProduct : {false, true}) {
        const QString name = oneProduct ? QStringLiteral("get_metric_snapshot of one product")
                                        : QStringLiteral("get_metric_snapshot of all products");
        if (!context.wanted(name))
            continue;
        // The plain form: rank every entry in scope by type with one window function.
        RawStatement statement(context.db, QByteArray(R"sql(
            WITH ranked AS (
                SELECT metric_type_id, date, value,
                       row_number() OVER (PARTITION BY metric_type_id ORDER BY date DESC, created_at DESC) AS rank
                FROM metrics )sql") + (oneProduct ? "WHERE product_id = ?1" : "") +
                                               R"sql()
            SELECT mt.id, mt.name, mt.unit,
                   max(CASE WHEN r.rank = 1 THEN r.value END),
                   max(CASE WHEN r.rank = 1 THEN r.date END),
                   max(CASE WHEN r.rank = 2 THEN r.value END)
            FROM ranked r JOIN metric_types mt ON mt.id = r.metric_type_id
            WHERE r.rank <= 2
            GROUP BY mt.id
            ORDER BY mt.name)sql");
        // row_number numbers each type's entries newest first, so rank 1 is the latest and rank 2
        // the one before. The conditional max folds both into one row per type, and a type with a
        // single entry gets NULL as its previous value. The product filter sits inside the
        // ranking, so only that product's entries are ranked.
        QList<MetricSnapshotRow> ours;
        QList<MetricSnapshotRow> baseline;
        const PairMs ms = medianPair(
            context.runs, [&] { ours = get_metric_snapshot(context.connection, oneProduct ? product : QString()); },
            [&] {
                baseline = decltype(baseline)();
                if (oneProduct)
                    statement.bindText(1, product);
                while (statement.step()) {
                    MetricSnapshotRow& row = baseline.emplace_back();
                    row.metricTypeId = statement.text(0);
                    row.metricTypeName = statement.text(1);
                    row.unit = statement.text(2);
                    row.latestValue = statement.real(3);
                    row.latestDate = statement.text(4);
                    // Set only when the type has a second entry.
                    if (!statement.isNull(5))
                        row.previousValue = statement.real(5);
                }
                statement.reset();
            });
        context.add({name, ms.ours, ms.baseline, Goal::none(), sameSnapshot(ours, baseline)});
    }
}

void benchHistory(BenchContext& context)
{
    // The type with the most metric entries, found once before timing.
    const QString busiestType = *context.connection.selectValue<QString>(
        "SELECT metric_type_id FROM metrics GROUP BY metric_type_id ORDER BY count(*) DESC LIMIT 1");
    const QString product = context.data.productIds[11];
    for (const bool oneProduct : {false, true}) {
        const QString name = oneProduct ? QStringLiteral("get_metric_history of the busiest type, one product")
                                        : QStringLiteral("get_metric_history of the busiest type");
        if (!context.wanted(name))
            continue;
        // Sums the values per date over every matching entry. The product condition and its ?2
        // binding are added only in the one-product case.
        RawStatement statement(context.db,
                               QByteArray("SELECT date, sum(value) FROM metrics WHERE metric_type_id = ?1") +
                                   (oneProduct ? " AND product_id = ?2" : "") + " GROUP BY date ORDER BY date");
        QList<MetricHistoryPoint> ours;
        QList<MetricHistoryPoint> baseline;
        const PairMs ms = medianPair(
            context.runs,
            [&] { ours = get_metric_history(context.connection, busiestType, oneProduct ? product : QString()); },
            [&] {
                baseline = decltype(baseline)();
                statement.bindText(1, busiestType);
                if (oneProduct)
                    statement.bindText(2, product);
                while (statement.step())
                    baseline.append({statement.text(0), statement.real(1)});
                statement.reset();
            });
        // Dates and summed values must match position by position; the loop stops at the first
        // difference.
        bool same = ours.size() == baseline.size();
        for (qsizetype i = 0; same && i < ours.size(); ++i)
            same = ours[i].date == baseline[i].date && ours[i].value == baseline[i].value;
        // The busiest type's trend (all products) is held to its baseline.
        context.add({name + QStringLiteral(" (%L1 dates)").arg(ours.size()), ms.ours, ms.baseline,
                     oneProduct ? Goal::none() : Goal::atMostRatio(1.2), same});
    }
}

} // namespace

void runMarketingBenchmarks(BenchContext& context)
{
    // One section heads every result added below.
    context.section(QStringLiteral("Opening and marketing records"));
    benchOpen(context);
    benchTaskLists(context);
    benchChannelMatrix(context);
    // Deletes its own tasks and restores the current index before the metric benches run.
    benchTaskWrites(context);
    benchSnapshot(context);
    benchHistory(context);
}

} // namespace zelvo::bench
