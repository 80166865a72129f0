/*
 * Exercises campaign records and campaign templates on a fresh database under a fixed clock set to
 * 2025-06-01 09:00 UTC. The campaign tests cover newest-first listing with the joined product,
 * creation, and partial updates. The template tests apply built-in and new templates to campaigns
 * and check each task's due date, counted in calendar days from an anchor. They also cover bad
 * anchors, rollback on failure, and template listing and deletion. tasksOfCampaign reads back a
 * campaign's tasks, and ScopedTimeZone switches the process time zone for one test.
 */
#include "RecordFactories.h"
#include "records/Templates.h"
#include "storage/Error.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <ctime>

using namespace zelvo;
using namespace zelvo::test;

namespace {

class CampaignsTemplates : public ::testing::Test {
protected:
    TestDatabase db;
    FixedClock clock{instant("2025-06-01T09:00:00.000Z")};
    ScopedClock installed{clock};
    Connection& c = db.connection();

    // Equal due dates fall back to rowid, the insertion order, which keeps same-day lines such as
    // the two 2025-06-10 ones in template order.
    QList<Task> tasksOfCampaign(const QString& campaignId)
    {
        // Ordered as the template was, so the dates read in template order.
        return c.selectAs<Task>("SELECT * FROM tasks WHERE campaign_id = ? ORDER BY due_date, rowid", {campaignId});
    }
};

// Sets the process time zone for the guard's lifetime (local dates are computed in it).
class ScopedTimeZone {
public:
    // Reads the old value and whether TZ was set at all before overwriting it, since an unset
    // variable and an empty one read back alike through qgetenv.
    explicit ScopedTimeZone(const char* zone)
        : m_previous(qgetenv("TZ"))
        , m_hadPrevious(qEnvironmentVariableIsSet("TZ"))
    {
        qputenv("TZ", zone);
        // tzset makes the C library reread TZ; without it, local-time conversions would keep using
        // the zone in effect before.
        tzset();
    }
    ~ScopedTimeZone()
    {
        // Restores an unset TZ by unsetting it rather than writing an empty value, then calls
        // tzset again so later tests see the original zone.
        if (m_hadPrevious)
            qputenv("TZ", m_previous);
        else
            qunsetenv("TZ");
        tzset();
    }

private:
    QByteArray m_previous;
    bool m_hadPrevious;
};

} // namespace

TEST_F(CampaignsTemplates, CampaignsListNewestFirstWithTheirProduct)
{
    const Product atlas = makeProduct(c, QStringLiteral("Atlas"), {}, QStringLiteral("#dc2626"));
    const Campaign first = makeCampaign(c, QStringLiteral("First"), atlas.id);
    clock.advanceMs(1000);
    // The clock moves one second between creations, so the three campaigns have distinct creation
    // times and a fixed newest-first order: third, loose, first.
    const Campaign loose = makeCampaign(c, QStringLiteral("No product"));
    clock.advanceMs(1000);
    const Campaign third = makeCampaign(c, QStringLiteral("Third"), atlas.id);

    const QList<CampaignRow> all = list_campaigns(c);
    ASSERT_EQ(all.size(), 3);
    EXPECT_EQ(all[0].id, third.id);
    EXPECT_EQ(all[1].id, loose.id);
    EXPECT_EQ(all[2].id, first.id);
    EXPECT_EQ(all[0].productName, QStringLiteral("Atlas"));
    EXPECT_EQ(all[0].productColor, QStringLiteral("#dc2626"));
    // A campaign without a product gets null joined product fields, not empty ones.
    EXPECT_TRUE(all[1].productName.isNull());
    EXPECT_TRUE(all[1].productColor.isNull());

    const QList<CampaignRow> ofAtlas = list_campaigns(c, atlas.id);
    ASSERT_EQ(ofAtlas.size(), 2);
    EXPECT_EQ(ofAtlas[0].id, third.id);
    // An empty product id counts as no filter and returns all three.
    EXPECT_EQ(list_campaigns(c, QStringLiteral("")).size(), 3);

    const auto read = get_campaign(c, first.id);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->productName, QStringLiteral("Atlas"));
    EXPECT_FALSE(get_campaign(c, QStringLiteral("no-such-id")));
}

TEST_F(CampaignsTemplates, CreateEchoesAndUpdateIsPartial)
{
    Campaign input;
    input.name = QStringLiteral("Spring push");
    input.status = QStringLiteral("planned");
    input.budget = 1250.5;
    input.startDate = QStringLiteral("2025-06-10");
    const Campaign created = create_campaign(c, input);
    // The generated id is 36 characters long, and both timestamps come from the fixed clock.
    EXPECT_EQ(created.id.size(), 36);
    EXPECT_EQ(created.createdAt, QStringLiteral("2025-06-01T09:00:00.000Z"));
    EXPECT_EQ(created.updatedAt, created.createdAt);
    EXPECT_EQ(created.budget, 1250.5);

    clock.advanceMs(60000);
    // An empty change set writes nothing, so updatedAt stays at the creation instant even though
    // the clock moved a minute.
    update_campaign(c, created.id, ChangeSet<Campaign>());
    EXPECT_EQ(get_campaign(c, created.id)->updatedAt, created.createdAt);

    update_campaign(c, created.id, ChangeSet<Campaign>().set(&Campaign::status, QStringLiteral("in_progress")));
    const auto read = get_campaign(c, created.id);
    EXPECT_EQ(read->status, QStringLiteral("in_progress"));
    EXPECT_EQ(read->startDate, QStringLiteral("2025-06-10")); // a status change touches no dates
    EXPECT_EQ(read->budget, 1250.5);
    // A real change stamps updatedAt with the advanced clock: 09:00 plus 60000 ms gives 09:01.
    EXPECT_EQ(read->updatedAt, QStringLiteral("2025-06-01T09:01:00.000Z"));

    Campaign nameless = input;
    nameless.name = QString();
    // A null name makes the insert fail with DatabaseError.
    EXPECT_THROW(create_campaign(c, nameless), DatabaseError);

    // Unknown ids are no error and change nothing.
    update_campaign(c, QStringLiteral("nope"), ChangeSet<Campaign>().set(&Campaign::name, QStringLiteral("x")));
    delete_campaign(c, QStringLiteral("nope"));
    // Only the campaign created above remains.
    EXPECT_EQ(list_campaigns(c).size(), 1);
}

TEST_F(CampaignsTemplates, BookLaunchTemplateDatesCountFromTheCampaignStart)
{
    const Product atlas = makeProduct(c, QStringLiteral("Atlas"));
    const Campaign launch = makeCampaign(c, QStringLiteral("Launch"), atlas.id, QStringLiteral("2025-06-10"));
    // The clock moves after the campaign exists, so the tasks' timestamps below show the apply
    // time, not the campaign's.
    clock.set(instant("2025-06-02T10:30:00.000Z"));

    EXPECT_EQ(apply_template(c, {QStringLiteral("tpl-book-launch"), launch.id, atlas.id, launch.startDate}), 8);

    const QList<Task> tasks = tasksOfCampaign(launch.id);
    ASSERT_EQ(tasks.size(), 8);
    // Counted from the 2025-06-10 anchor, the first line lands 21 days before it on 2025-05-20,
    // and the last lands 7 days after it on 2025-06-17.
    const char* dates[] = {"2025-05-20", "2025-05-27", "2025-05-27", "2025-06-07",
                           "2025-06-10", "2025-06-10", "2025-06-17", "2025-06-17"};
    const char* priorities[] = {"high", "high", "medium", "medium", "high", "high", "medium", "medium"};
    for (int i = 0; i < 8; ++i) {
        const Task& task = tasks[i];
        EXPECT_EQ(task.dueDate, QLatin1String(dates[i])) << i;
        EXPECT_EQ(task.priority, QLatin1String(priorities[i])) << i;
        EXPECT_EQ(task.status, QStringLiteral("todo"));
        EXPECT_TRUE(task.doneDate.isNull());
        EXPECT_EQ(task.productId, atlas.id);
        EXPECT_EQ(task.campaignId, launch.id);
        EXPECT_TRUE(task.companyId.isNull());
        EXPECT_TRUE(task.channelId.isNull());
        EXPECT_TRUE(task.link.isNull());
        EXPECT_TRUE(task.recurrence.isNull());
        EXPECT_EQ(task.createdAt, QStringLiteral("2025-06-02T10:30:00.000Z"));
        EXPECT_EQ(task.updatedAt, task.createdAt);
    }
    EXPECT_EQ(tasks[0].title, QStringLiteral("Finalize cover and blurb"));
    // Applying a template adds no tags.
    EXPECT_EQ(c.selectValue<qint64>("SELECT count(*) FROM task_tags").value_or(-1), 0);
}

TEST_F(CampaignsTemplates, CalendarDaysHoldAcrossDaylightSavingAndTodayIsLocal)
{
    // Held for the whole test and restored when it ends, so other tests keep the original zone.
    const ScopedTimeZone zone("America/New_York");
    const TemplateRow fortnight = create_template(c, {QStringLiteral("Fortnight"),
                                                      {},
                                                      {{QStringLiteral("Two weeks on"), 14, QStringLiteral("low")},
                                                       {QStringLiteral("Day before"), -1, QStringLiteral("low")}}});
    const Campaign spring = makeCampaign(c, QStringLiteral("Spring"));

    // 2024-03-10 is the day New York moves its clocks forward.
    apply_template(c, {fortnight.id, spring.id, {}, QStringLiteral("2024-03-01")});
    QList<Task> tasks = tasksOfCampaign(spring.id);
    ASSERT_EQ(tasks.size(), 2);
    // Day offsets are counted as calendar days from 2024-03-01: minus one lands on the leap day,
    // and plus fourteen lands on the 15th even though the 10th is only 23 hours long in this zone.
    EXPECT_EQ(tasks[0].dueDate, QStringLiteral("2024-02-29")); // a leap day
    EXPECT_EQ(tasks[1].dueDate, QStringLiteral("2024-03-15"));

    // Without an anchor the local day of the clock counts: 03:30 UTC on the 10th is still the 9th in New York.
    const Campaign undated = makeCampaign(c, QStringLiteral("Undated"));
    // 03:30 UTC is 22:30 on 2024-03-09 in New York at UTC-5, so the anchor is the 9th: minus one
    // gives the 8th and plus fourteen gives the 23rd.
    clock.set(instant("2024-03-10T03:30:00.000Z"));
    apply_template(c, {fortnight.id, undated.id, {}, {}});
    tasks = tasksOfCampaign(undated.id);
    ASSERT_EQ(tasks.size(), 2);
    EXPECT_EQ(tasks[0].dueDate, QStringLiteral("2024-03-08"));
    EXPECT_EQ(tasks[1].dueDate, QStringLiteral("2024-03-23"));
}

TEST_F(CampaignsTemplates, CampaignWithoutProductAndApplyingTwice)
{
    const Campaign loose = makeCampaign(c, QStringLiteral("Loose"));
    // An empty product id and a default one both store a null product_id, as the loop below
    // checks.
    EXPECT_EQ(apply_template(c, {QStringLiteral("tpl-software-release"), loose.id, QStringLiteral(""),
                                 QStringLiteral("2025-01-01")}),
              8);
    EXPECT_EQ(apply_template(c, {QStringLiteral("tpl-software-release"), loose.id, {}, QStringLiteral("2025-01-01")}),
              8);
    const QList<Task> tasks = tasksOfCampaign(loose.id);
    ASSERT_EQ(tasks.size(), 16); // nothing looks at the existing tasks
    for (const Task& task : tasks) {
        EXPECT_TRUE(task.productId.isNull());
        EXPECT_TRUE(task.companyId.isNull());
        EXPECT_EQ(task.campaignId, loose.id);
    }
    // Against the 2025-01-01 anchor, the release lines run from seven days before to two days
    // after.
    EXPECT_EQ(tasks.first().dueDate, QStringLiteral("2024-12-25"));
    EXPECT_EQ(tasks.last().dueDate, QStringLiteral("2025-01-03"));
}

TEST_F(CampaignsTemplates, BadAnchorsAndEmptyTemplatesCreateNothing)
{
    const Campaign launch = makeCampaign(c, QStringLiteral("Launch"));
    // An impossible day, free text, a month without its leading zero and SQL text are all rejected
    // with ArgumentError.
    for (const char* anchor : {"2025-02-30", "June 10", "2025-6-10", "' OR 1=1 --"})
        EXPECT_THROW(apply_template(c, {QStringLiteral("tpl-book-launch"), launch.id, {}, QLatin1String(anchor)}),
                     ArgumentError)
            << anchor;
    // An unknown template id is no error; it creates zero tasks.
    EXPECT_EQ(apply_template(c, {QStringLiteral("no-such-template"), launch.id, {}, QStringLiteral("2025-06-10")}), 0);
    const TemplateRow empty = create_template(c, {QStringLiteral("Empty"), {}, {}});
    EXPECT_EQ(empty.taskCount, 0);
    // With no template lines, even a null anchor creates nothing.
    EXPECT_EQ(apply_template(c, {empty.id, launch.id, {}, {}}), 0);
    // A campaign that no longer exists fails on its reference, and no task of the template stays behind.
    EXPECT_THROW(apply_template(c, {QStringLiteral("tpl-book-launch"), QStringLiteral("gone"), {}, {}}), DatabaseError);
    EXPECT_EQ(countRows(c, "tasks"), 0);
}

TEST_F(CampaignsTemplates, TemplatesAreCreatedWholeListedByNameAndDeletedAlone)
{
    // Offsets may be negative, zero or positive, and the lines are stored with orderIndex 0, 1 and
    // 2 in the order given.
    const TemplateRow created = create_template(c, {QStringLiteral("alpha list"),
                                                    QStringLiteral("Three steps"),
                                                    {{QStringLiteral("One"), -3, QStringLiteral("high")},
                                                     {QStringLiteral("Two"), 0, QStringLiteral("medium")},
                                                     {QStringLiteral("Three"), 5, QStringLiteral("low")}}});
    EXPECT_EQ(created.taskCount, 3);
    EXPECT_EQ(created.description, QStringLiteral("Three steps"));
    EXPECT_EQ(created.createdAt, QStringLiteral("2025-06-01T09:00:00.000Z"));

    const QList<TemplateTask> lines = list_template_tasks(c, created.id);
    ASSERT_EQ(lines.size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(lines[i].orderIndex, i);
        EXPECT_TRUE(lines[i].channelId.isNull());
        EXPECT_TRUE(lines[i].notes.isNull());
    }
    EXPECT_EQ(lines[2].title, QStringLiteral("Three"));
    EXPECT_EQ(lines[0].offsetDays, -3);

    create_template(c, {QStringLiteral("Zero"), {}, {}});
    const QList<TemplateRow> templates = list_templates(c);
    QStringList names;
    QList<qint64> counts;
    for (const TemplateRow& row : templates) {
        names.append(row.name);
        counts.append(row.taskCount);
    }
    // Names sort by code point, so the capitalised built-ins and "Zero" come before "alpha list".
    EXPECT_EQ(names, (QStringList{"Book launch checklist", "Software release checklist", "Zero", "alpha list"}));
    // The counts are the lines each template holds; the built-ins hold eight each.
    EXPECT_EQ(counts, (QList<qint64>{8, 8, 0, 3}));

    // A line that cannot be stored undoes the whole template.
    EXPECT_THROW(create_template(
                     c, {QStringLiteral("Broken"),
                         {},
                         {{QStringLiteral("ok"), 0, QStringLiteral("low")}, {QStringLiteral("no priority"), 0, {}}}}),
                 DatabaseError);
    EXPECT_EQ(list_templates(c).size(), 4);
    // 8 + 8 + 0 + 3 = 19 lines: the first line of "Broken" was rolled back along with the rest of
    // it.
    EXPECT_EQ(countRows(c, "campaign_template_tasks"), 19);

    // Deleting a template leaves the tasks made from it.
    const Campaign launch = makeCampaign(c, QStringLiteral("Launch"));
    apply_template(c, {created.id, launch.id, {}, {}});
    delete_template(c, created.id);
    EXPECT_TRUE(list_template_tasks(c, created.id).isEmpty());
    // The three tasks applied from the template survive its deletion.
    EXPECT_EQ(countRows(c, "tasks"), 3);
    delete_template(c, QStringLiteral("tpl-book-launch"));
    // A built-in template can be deleted as well, leaving "Software release checklist" and "Zero".
    EXPECT_EQ(list_templates(c).size(), 2);
}
