/*
 * Checks what deleting a campaign, product, company, channel, tag or metric type does to the rows
 * that refer to it. The Cascades fixture builds one company, product and campaign, plus an
 * unrelated campaign, three tagged tasks, metric entries, notes, link assets, an account and a
 * transaction. Each test deletes one record and counts what is left, removed or unlinked.
 */
#include "RecordFactories.h"
#include "records/Assets.h"
#include "records/Metrics.h"
#include "records/Notes.h"
#include "records/Tags.h"
#include "records/Templates.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace zelvo;
using namespace zelvo::test;

namespace {

// The fixture's tasks are created within the same instant, so their list order is a tie: compare them as a set.
QStringList sortedTitles(const QList<TaskRow>& rows)
{
    QStringList list = titles(rows);
    list.sort();
    return list;
}

// One of everything under a company, a product and a campaign.
class Cascades : public ::testing::Test {
protected:
    Cascades()
    {
        acme = makeCompany(c, QStringLiteral("Acme"));
        atlas = makeProduct(c, QStringLiteral("Atlas"), acme.id);
        launch = makeCampaign(c, QStringLiteral("Launch"), atlas.id);
        other = makeCampaign(c, QStringLiteral("Other product's campaign"));
        productTask = makeTask(c, {QStringLiteral("product task"), {}, atlas.id, {}, QStringLiteral("ch-x")});
        campaignTask = makeTask(c, {QStringLiteral("campaign task"), {}, {}, launch.id});
        companyTask = makeTask(c, {QStringLiteral("company task"), {}, atlas.id, {}, {}, acme.id});
        tag = create_tag(c, QStringLiteral("Ads"));
        // Each of the three tasks gets the one tag, so task_tags starts with three rows.
        for (const Task& task : {productTask, campaignTask, companyTask})
            set_task_tags(c, task.id, {tag.id});
        // Metric entries: one on the product, one on launch and one on the unrelated campaign.
        metric(atlas.id, {});
        metric({}, launch.id);
        metric({}, other.id);
        note(atlas.id, {});
        note({}, launch.id);
        // One asset each on the product, the launch campaign and the campaign task.
        create_link_asset(c, QStringLiteral("https://p.test"), {{}, atlas.id});
        create_link_asset(c, QStringLiteral("https://c.test"), {{}, {}, launch.id});
        create_link_asset(c, QStringLiteral("https://t.test"), {{}, {}, {}, campaignTask.id});
        // The transaction needs the account 'acc'; it refers to the company, product and campaign
        // at once, so each deletion's effect on it can be checked.
        c.execute("INSERT INTO accounts (id, company_id, name) VALUES ('acc', ?, 'Main')", {acme.id});
        c.execute("INSERT INTO transactions (id, company_id, account_id, amount, date, product_id, campaign_id) "
                  "VALUES ('tx', ?, 'acc', 5, '2025-05-01', ?, ?)",
                  {acme.id, atlas.id, launch.id});
    }

    // Every entry uses the clicks type and channel ch-x, which the channel and metric type
    // deletions rely on.
    void metric(const QString& productId, const QString& campaignId)
    {
        Metric input;
        input.metricTypeId = QStringLiteral("mt-clicks");
        input.date = QStringLiteral("2025-05-01");
        input.value = 1;
        input.productId = productId;
        input.campaignId = campaignId;
        input.channelId = QStringLiteral("ch-x");
        create_metric(c, input);
    }

    void note(const QString& productId, const QString& campaignId)
    {
        Note input;
        input.body = QStringLiteral("n");
        input.productId = productId;
        input.campaignId = campaignId;
        create_note(c, input);
    }

    qint64 count(const char* table) { return countRows(c, table); }

    TestDatabase db;
    Connection& c = db.connection();
    Company acme;
    Product atlas;
    Campaign launch, other;
    Task productTask, campaignTask, companyTask;
    Tag tag;
};

} // namespace

TEST_F(Cascades, DeletingACampaignTakesItsTasksNotesAndAssets)
{
    delete_campaign(c, launch.id);
    EXPECT_EQ(sortedTitles(list_tasks(c)), (QStringList{"company task", "product task"}));
    // Three tag links, less the campaign task's.
    EXPECT_EQ(count("task_tags"), 2);
    EXPECT_TRUE(list_notes(c, {{}, launch.id}).isEmpty());
    EXPECT_EQ(count("notes"), 1);
    // The campaign's asset and the asset of its deleted task are gone.
    EXPECT_EQ(count("assets"), 1); // the product's own
    // Metric entries and transactions stay, unlinked.
    EXPECT_EQ(count("metrics"), 3);
    EXPECT_EQ(c.selectValue<qint64>("SELECT count(*) FROM metrics WHERE campaign_id IS NULL"), 2);
    EXPECT_EQ(c.selectValue<QString>("SELECT campaign_id FROM transactions"), QString());
}

TEST_F(Cascades, DeletingAProductTakesEverythingUnderIt)
{
    delete_product(c, atlas.id);
    // The campaign task goes too, through launch, which belonged to the product.
    EXPECT_TRUE(list_tasks(c).isEmpty());
    EXPECT_EQ(count("task_tags"), 0);
    EXPECT_EQ(count("notes"), 0);
    EXPECT_EQ(count("assets"), 0);
    // Only the unrelated campaign is left.
    EXPECT_EQ(list_campaigns(c).size(), 1);
    // Its own entry goes; the other product's campaign keeps its entry; the launch entry goes with the campaign's
    // deletion only as far as its campaign reference.
    EXPECT_EQ(count("metrics"), 2);
    EXPECT_EQ(c.selectValue<qint64>("SELECT count(*) FROM metrics WHERE campaign_id IS NULL"), 1);
    EXPECT_EQ(c.selectValue<QString>("SELECT product_id FROM transactions"), QString());
    // The tag itself survives; only its links went.
    EXPECT_EQ(list_tags(c).size(), 1);
}

TEST_F(Cascades, DeletingACompanyTakesOnlyItsDirectTasks)
{
    delete_company(c, acme.id);
    EXPECT_EQ(sortedTitles(list_tasks(c)), (QStringList{"campaign task", "product task"}));
    // The product is kept with its company unset, and its campaign stays.
    EXPECT_TRUE(get_product(c, atlas.id)->companyId.isNull());
    EXPECT_EQ(list_campaigns(c, atlas.id).size(), 1);
    // The transaction belonged to the company and is removed with it.
    EXPECT_EQ(count("transactions"), 0);
}

TEST_F(Cascades, DeletingAChannelTypeOrTagUnlinksOrRemoves)
{
    // Points one built-in template line at ch-x so the channel deletion can be seen on template
    // lines too.
    c.execute("UPDATE campaign_template_tasks SET channel_id = 'ch-x' WHERE id = 'tplt-1'");
    c.execute("DELETE FROM channels WHERE id = 'ch-x'");
    EXPECT_TRUE(get_task(c, productTask.id)->channelId.isNull());
    EXPECT_EQ(c.selectValue<qint64>("SELECT count(*) FROM metrics WHERE channel_id IS NOT NULL"), 0);
    EXPECT_TRUE(list_template_tasks(c, QStringLiteral("tpl-book-launch"))[0].channelId.isNull());

    c.execute("DELETE FROM tags");
    EXPECT_TRUE(get_task_tags(c, productTask.id).isEmpty());
    // Deleting a metric type removes its entries rather than unlinking them.
    c.execute("DELETE FROM metric_types WHERE id = 'mt-clicks'");
    EXPECT_TRUE(list_metrics(c).isEmpty());
    EXPECT_TRUE(get_metric_snapshot(c).isEmpty());
}
