/*
 * Fills an open database with a repeatable demo business: companies, products, campaigns, tags,
 * tasks, metrics and then finances, all inside one transaction committed at the end. Records are
 * created in dependency order because each later kind stores ids returned by the earlier ones.
 * Variety comes from index arithmetic (i modulo array sizes) plus a generator seeded with 7. That
 * generator is handed on to the finance seeding, so the number of draws made here shifts every
 * finance amount. Dates are offsets from the clock's today, so a rerun on another day moves the
 * whole data set along with it.
 */
#include "DemoData.h"

#include "DemoFinances.h"
#include "records/Campaigns.h"
#include "records/Companies.h"
#include "records/Metrics.h"
#include "records/Products.h"
#include "records/Tags.h"
#include "records/Tasks.h"
#include "storage/Clock.h"
#include "storage/RecordValues.h"
#include "storage/Transaction.h"

#include <algorithm>
#include <random>

namespace zelvo::demo {

namespace {

// Formats the date `offset` days from the clock's today; for example, day(-10) is ten days ago.
QString day(int offset) { return dateText(Clock::current().today().addDays(offset)); }

} // namespace

DemoIds seed_demo(Connection& c, int taskCount)
{
    // The fixed seed makes the output identical for the same taskCount and the same today.
    std::mt19937 random(7);
    DemoIds ids;
    Transaction transaction(c);
    const auto company = [&](const char* name, const char* color, const char* description) {
        Company input;
        input.name = QString::fromUtf8(name);
        input.color = QString::fromLatin1(color);
        input.description = QString::fromUtf8(description);
        input.reportingCurrency = QStringLiteral("USD");
        return create_company(c, input);
    };
    const Company apps = company("Northwind Apps", "#2563eb", "Mobile and desktop software.");
    const Company press = company("Harbor Press", "#d97706", "Independent publishing.");
    const Company studio = company("Lumen Studio", "#db2777", "Courses and coaching.");

    const auto product = [&](const Company& owner, const char* name, const char* type, const char* color) {
        Product input;
        input.companyId = owner.id;
        input.name = QString::fromUtf8(name);
        input.type = QString::fromLatin1(type);
        input.status = QStringLiteral("active");
        input.color = QString::fromLatin1(color);
        return create_product(c, input);
    };
    const QList<Product> products{
        product(apps, "Atlas — Habit Tracker", "software", "#7c3aed"),
        product(apps, "Beacon Notes", "software", "#0891b2"),
        product(press, "The Quiet Harbor", "book", "#059669"),
        product(press, "Saltwater Stories", "book", "#d97706"),
        product(studio, "Design Sprint Course", "course", "#db2777"),
    };

    const char* statuses[] = {"idea", "planned", "in_progress", "published", "measuring", "done"};
    const char* campaignNames[] = {"Atlas 2.0 launch", "Spring promo",           "Newsletter relaunch",
                                   "Pre-order push",   "Podcast tour",           "Black Friday",
                                   "Course cohort 3",  "App Store feature pitch"};
    QList<Campaign> campaigns;
    // Campaign i uses product i % 5 and status i % 6, so i = 0..5 covers all six statuses. Each
    // campaign runs ten days starting at -10 + 4i: i = 0 spans days -10 to -1, and i = 7 spans
    // days 18 to 27. Budgets run from 500 to 4000.
    for (int i = 0; i < 8; ++i) {
        Campaign input;
        input.productId = products[i % products.size()].id;
        input.name = QString::fromUtf8(campaignNames[i]);
        input.status = QString::fromLatin1(statuses[i % 6]);
        input.goal = QStringLiteral("Reach 1,000 new customers");
        input.startDate = day(-10 + i * 4);
        input.endDate = day(-10 + i * 4 + 9);
        input.budget = 500.0 * (i + 1);
        campaigns.append(create_campaign(c, input));
    }

    QStringList tags;
    for (const char* name : {"Launch", "Ads", "Social", "Content", "Urgent"})
        tags.append(create_tag(c, QString::fromLatin1(name)).id);

    const char* titles[] = {"Draft launch-week X thread",
                            "Record product demo video",
                            "Update App Store screenshots",
                            "Write release notes",
                            "Schedule newsletter",
                            "Reply to reviewer emails",
                            "Plan Q3 ad budget",
                            "Design pre-order landing page",
                            "Set up affiliate links",
                            "Outline course module 4",
                            "Fix onboarding copy",
                            "Pitch podcast hosts",
                            "Collect testimonials",
                            "A/B test pricing page",
                            "Write blog post on habits",
                            "Refresh brand colours",
                            "Order printed proofs",
                            "Send ARC copies",
                            "Prepare webinar slides",
                            "Clean up CRM list"};
    // The seventh entry is null, so every task with i % 7 == 6 is left without a channel.
    const char* channels[] = {"ch-x", "ch-linkedin", "ch-instagram", "ch-blog", "ch-email", "ch-google-ads", nullptr};
    const char* taskStatuses[] = {"todo", "todo", "doing", "blocked", "done", "todo"};
    const char* priorities[] = {"low", "medium", "high"};
    for (int i = 0; i < taskCount; ++i) {
        Task input;
        // Titles cycle every 20 tasks, and repeats get a suffix; for example, i = 23 becomes
        // "Write release notes (follow-up)".
        input.title = QString::fromUtf8(titles[i % 20]) + (i >= 20 ? QStringLiteral(" (follow-up)") : QString());
        const Product& owner = products[i % products.size()];
        // Tasks with i % 7 == 3 hang directly off the Northwind company instead of a product. Of
        // the product tasks, those with i % 3 == 0 also join campaign i % 8. For example, i = 3
        // goes to the company, while i = 6 goes to product 1 and campaign 6.
        if (i % 7 != 3) {
            input.productId = owner.id;
            if (i % 3 == 0)
                input.campaignId = campaigns[i % campaigns.size()].id;
        } else {
            input.companyId = apps.id;
        }
        if (channels[i % 7])
            input.channelId = QString::fromLatin1(channels[i % 7]);
        input.status = QString::fromLatin1(taskStatuses[i % 6]);
        input.priority = QString::fromLatin1(priorities[i % 3]);
        // Every fifth task (i % 5 == 4) has no due date. The rest draw an offset in -8..15 (0..23
        // minus 8), giving a mix of overdue, due today and upcoming tasks.
        if (i % 5 != 4)
            input.dueDate = day(static_cast<int>(random() % 24) - 8);
        // Status "done" falls on i % 6 == 4. Completion is placed 1 + 5i hours before now, so i =
        // 4 finished 21 hours ago.
        if (input.status == u"done")
            input.doneDate = timestampText(Clock::current().now().addSecs(-3600 * (1 + i * 5)));
        const Task task = create_task(c, input);
        if (ids.taskId.isEmpty())
            ids.taskId = task.id;
        // Tasks with i % 3 == 0 get two tags two positions apart; for example, i = 3 gets Content
        // and Launch.
        if (i % 3 == 0)
            set_task_tags(c, task.id, {tags[i % tags.size()], tags[(i + 2) % tags.size()]});
    }

    const char* types[] = {"mt-followers", "mt-visits", "mt-sales", "mt-revenue", "mt-subscribers"};
    // Each of the five metric types gets 21 entries, one every second day from 40 days ago to
    // today, alternating between the first two products. Each value is a random walk from
    // 200(t+1). The step is -12..27 for most types, so they drift upward. Sales (t == 2) step
    // -22..17 and sag slightly. All values are clamped at 0.
    for (int t = 0; t < 5; ++t) {
        double value = 200.0 * (t + 1);
        for (int d = 20; d >= 0; --d) {
            Metric entry;
            entry.productId = products[t % 2].id;
            entry.metricTypeId = QString::fromLatin1(types[t]);
            entry.date = day(-d * 2);
            value = std::max(0.0, value + double(int(random() % 40) - (t == 2 ? 22 : 12)));
            entry.value = value;
            create_metric(c, entry);
        }
    }
    QList<DemoCompany> finances;
    for (const Company* owner : {&apps, &press, &studio}) {
        // Company scale is 1.6 for Northwind, 1.0 for Harbor and 0.6 for Lumen. Only Harbor gets a
        // euro account.
        DemoCompany company{owner->id, {}, {}, owner == &apps ? 1.6 : owner == &press ? 1.0 : 0.6, owner == &press};
        for (const Product& item : products)
            if (item.companyId == owner->id)
                company.productIds.append(item.id);
        // A company's campaigns are found through its products, since campaigns store only a
        // product id.
        for (const Campaign& campaign : campaigns)
            if (company.productIds.contains(campaign.productId))
                company.campaignIds.append(campaign.id);
        finances.append(company);
    }
    // Finances reuse the same generator and run before the commit, so they land in the same
    // transaction.
    seed_demo_finances(c, finances, random);
    transaction.commit();
    ids.companyId = apps.id;
    ids.productId = products.first().id;
    ids.campaignId = campaigns.first().id;
    return ids;
}

} // namespace zelvo::demo
