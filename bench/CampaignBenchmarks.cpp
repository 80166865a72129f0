/*
 * Compares the campaign reads the program makes against the same queries written by hand with
 * RawStatement on the shared SQLite handle. Both sides are timed with medianPair over context.runs
 * and checked to return the same rows. The list benchmark reads every campaign. The detail
 * benchmark first creates a campaign with 500 tasks inside a savepoint, times its three reads, and
 * rolls the savepoint back before reporting. Each benchmark is skipped unless its name is wanted.
 */
#include "Benchmarks.h"
#include "RawStatement.h"

#include "records/Campaigns.h"
#include "records/Metrics.h"
#include "records/Tasks.h"
#include "storage/RecordValues.h"

#include <QUuid>

namespace zelvo::bench {

namespace {

constexpr int detailTasks = 500;

// Column indices 0–12 follow the select list in campaignColumns, so a change to one must be
// mirrored in the other; budget is left untouched when column 7 is NULL.
void fillCampaign(CampaignRow& row, const RawStatement& s)
{
    row.id = s.text(0);
    row.productId = s.text(1);
    row.name = s.text(2);
    row.goal = s.text(3);
    row.status = s.text(4);
    row.startDate = s.text(5);
    row.endDate = s.text(6);
    if (!s.isNull(7))
        row.budget = s.real(7);
    row.notes = s.text(8);
    row.createdAt = s.text(9);
    row.updatedAt = s.text(10);
    row.productName = s.text(11);
    row.productColor = s.text(12);
}

// The raw string ends in a newline, so the ORDER BY or WHERE appended to it starts on a fresh line
// of SQL.
const QByteArray campaignColumns = R"sql(
    SELECT c.id, c.product_id, c.name, c.goal, c.status, c.start_date, c.end_date, c.budget, c.notes, c.created_at,
           c.updated_at, p.name, p.color
    FROM campaigns c LEFT JOIN products p ON p.id = c.product_id
)sql";

// The campaigns screen's read: every campaign, newest first.
void benchCampaignList(BenchContext& context)
{
    const QString name = QStringLiteral("list_campaigns all");
    if (!context.wanted(name))
        return;
    // Prepared once, outside the timing; the baseline lambda steps it and resets it for the next
    // run.
    RawStatement statement(context.db, campaignColumns + "ORDER BY c.created_at DESC");
    QList<CampaignRow> ours;
    QList<CampaignRow> baseline;
    // ours is assigned inside the timed lambda, so after medianPair it holds the program's last
    // result.
    const PairMs ms = medianPair(
        context.runs, [&] { ours = list_campaigns(context.connection); },
        [&] {
            // Cleared each run so the list holds only the last run's rows when compared.
            baseline = decltype(baseline)();
            while (statement.step())
                fillCampaign(baseline.emplace_back(), statement);
            statement.reset();
        });
    // Rows are compared by position on id and budget, so both reads must return them in the same
    // order.
    bool same = ours.size() == baseline.size();
    for (qsizetype i = 0; same && i < ours.size(); ++i)
        same = ours[i].id == baseline[i].id && ours[i].budget == baseline[i].budget;
    context.add(
        {name + QStringLiteral(" (%L1 rows)").arg(ours.size()), ms.ours, ms.baseline, Goal::atMostRatio(1.2), same});
}

// The campaign detail's three reads (the campaign, its tasks, its metric entries) for a campaign with 500 tasks.
// The campaign and its tasks are written inside a transaction that is rolled back afterwards, so the dataset the
// other benchmarks see does not change.
void benchCampaignDetail(BenchContext& context)
{
    const QString name = QStringLiteral("campaign detail read");
    if (!context.wanted(name))
        return;
    // The connection works on the same SQLite handle, so create_campaign below also writes inside
    // this savepoint.
    rawExec(context.db, "SAVEPOINT campaign_detail");
    Campaign input;
    // QList::value returns an empty id if the dataset has fewer than four products.
    input.productId = context.data.productIds.value(3);
    input.name = QStringLiteral("Benchmark campaign");
    input.status = QStringLiteral("in_progress");
    input.startDate = QStringLiteral("2025-06-10");
    const Campaign campaign = create_campaign(context.connection, input);
    {
        RawStatement insert(context.db, "INSERT INTO tasks (id, product_id, campaign_id, title, status, priority, "
                                        "due_date, created_at, updated_at) VALUES (?, ?, ?, ?, 'todo', 'medium', ?, "
                                        "?, ?)");
        // One timestamp for all 500 rows, taken before the loop.
        const QString now = nowTimestamp();
        for (int i = 0; i < detailTasks; ++i) {
            insert.bindText(1, QUuid::createUuid().toString(QUuid::WithoutBraces));
            insert.bindText(2, campaign.productId);
            insert.bindText(3, campaign.id);
            insert.bindText(4, QStringLiteral("Task %1").arg(i));
            // Due dates cycle over 90 consecutive days from the fixed start: task 95 gets an
            // offset of 95 % 90 = 5 days.
            insert.bindText(5, QDate(2025, 6, 1).addDays(i % 90).toString(Qt::ISODate));
            insert.bindText(6, now);
            insert.bindText(7, now);
            insert.run();
        }
    }

    RawStatement one(context.db, campaignColumns + "WHERE c.id = ?1");
    // The select list order fixes the indices 0–21 read into TaskRow below.
    RawStatement tasks(context.db, R"sql(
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
        WHERE t.campaign_id = ?1
        ORDER BY t.due_date IS NULL, t.due_date, t.created_at DESC)sql");
    // Only m.id is read back, and only the count of entries is compared.
    RawStatement metrics(context.db, R"sql(
        SELECT m.id, mt.name, m.value FROM metrics m JOIN metric_types mt ON mt.id = m.metric_type_id
        WHERE m.campaign_id = ?1 ORDER BY m.date DESC, m.created_at DESC)sql");

    TaskFilter taskFilter;
    taskFilter.campaignId = campaign.id;
    MetricFilter metricFilter;
    metricFilter.campaignId = campaign.id;
    std::optional<CampaignRow> ourCampaign;
    QList<TaskRow> ourTasks;
    QList<MetricRow> ourMetrics;
    std::optional<CampaignRow> baseCampaign;
    QList<TaskRow> baseTasks;
    QList<QString> baseMetrics;
    const PairMs ms = medianPair(
        context.runs,
        [&] {
            ourCampaign = get_campaign(context.connection, campaign.id);
            ourTasks = list_tasks(context.connection, taskFilter);
            ourMetrics = list_metrics(context.connection, metricFilter);
        },
        [&] {
            baseCampaign.reset();
            one.bindText(1, campaign.id);
            // If the campaign is missing, step() returns false, the optional stays empty and same
            // below becomes false.
            if (one.step())
                fillCampaign(baseCampaign.emplace(), one);
            one.reset();
            baseTasks = decltype(baseTasks)();
            tasks.bindText(1, campaign.id);
            while (tasks.step()) {
                TaskRow& row = baseTasks.emplace_back();
                row.id = tasks.text(0);
                row.productId = tasks.text(1);
                row.campaignId = tasks.text(2);
                row.channelId = tasks.text(3);
                row.title = tasks.text(4);
                row.notes = tasks.text(5);
                row.status = tasks.text(6);
                row.priority = tasks.text(7);
                row.dueDate = tasks.text(8);
                row.doneDate = tasks.text(9);
                row.link = tasks.text(10);
                row.recurrence = tasks.text(11);
                row.createdAt = tasks.text(12);
                row.updatedAt = tasks.text(13);
                row.companyId = tasks.text(14);
                row.companyName = tasks.text(15);
                row.companyColor = tasks.text(16);
                row.productName = tasks.text(17);
                row.productColor = tasks.text(18);
                row.campaignName = tasks.text(19);
                row.channelName = tasks.text(20);
                row.tagsConcat = tasks.text(21);
            }
            tasks.reset();
            baseMetrics = decltype(baseMetrics)();
            metrics.bindText(1, campaign.id);
            while (metrics.step())
                baseMetrics.append(metrics.text(0));
            metrics.reset();
        });
    // Both campaigns must be found with equal ids and the task and metric counts must match; task
    // ids are then compared by position.
    bool same = ourCampaign && baseCampaign && ourCampaign->id == baseCampaign->id &&
                ourTasks.size() == baseTasks.size() && ourMetrics.size() == baseMetrics.size();
    for (qsizetype i = 0; same && i < ourTasks.size(); ++i)
        same = ourTasks[i].id == baseTasks[i].id;
    // ROLLBACK TO undoes the campaign and its tasks but leaves the savepoint open; RELEASE then
    // closes it.
    rawExec(context.db, "ROLLBACK TO campaign_detail");
    rawExec(context.db, "RELEASE campaign_detail");
    context.add({name + QStringLiteral(" (%L1 tasks)").arg(ourTasks.size()), ms.ours, ms.baseline,
                 Goal::atMostRatio(1.2), same});
}

} // namespace

void runCampaignBenchmarks(BenchContext& context)
{
    // The section header is printed even when neither benchmark is wanted.
    context.section(QStringLiteral("Campaign screens"));
    benchCampaignList(context);
    benchCampaignDetail(context);
}

} // namespace zelvo::bench
