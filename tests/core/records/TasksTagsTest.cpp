/*
 * Exercises how tasks are listed, filtered, windowed and counted, the rule that sets status and
 * done date, and tags, seeded channels and the fixed value sets. The fixture installs a fixed
 * clock, and later() advances it by one second before each task, so creation times differ and
 * newest-first ties come out in a known order. The window test advances the clock itself so that
 * groups of tasks share one instant. Most tests build rows with the factory helpers, read them
 * back through list_tasks, list_tasks_first, count_tasks or get_listed_task, and compare titles,
 * ids or counts. The rule tests call completionWrite, isOverdue and isDueToday directly with a
 * fixed time or day.
 */
#include "RecordFactories.h"
#include "records/Channels.h"
#include "records/Tags.h"
#include "records/ValueSets.h"
#include "storage/Error.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace zelvo;
using namespace zelvo::test;
using namespace Qt::StringLiterals;

namespace {

// A fresh database per test, plus a fixed clock that the record writes take their timestamps from,
// as the done-date checks below show.
class TasksTags : public ::testing::Test {
protected:
    TestDatabase db;
    // The start instant equals the constant now below.
    FixedClock clock{instant("2025-05-10T08:00:00.000Z")};
    // Declared after clock, so clock is already constructed when this member receives it.
    ScopedClock installed{clock};
    // c binds to db.connection(), so db must stay declared before it.
    Connection& c = db.connection();

    // Advances the clock by one second first, so each task made through here is strictly newer
    // than the one before.
    Task later(const TaskSpec& spec)
    {
        clock.advanceMs(1000);
        return makeTask(c, spec);
    }
};

// The same instant the fixture clock starts at; it is passed to completionWrite as the current
// time.
const QString now = QStringLiteral("2025-05-10T08:00:00.000Z");
// An earlier completion time that an edit of an already done task must keep.
const QString lastWeek = QStringLiteral("2025-05-03T17:45:12.250Z");

} // namespace

// Tasks are made one second apart in this order. The expected list puts April 1 first by due date,
// then the two May 1 tasks with the later-made one first, then the undated ones, newest first.
TEST_F(TasksTags, DatedFirstByDueDateThenUndatedNewestFirst)
{
    later({QStringLiteral("May 1"), QStringLiteral("2025-05-01")});
    later({QStringLiteral("undated, earlier")});
    later({QStringLiteral("April 1"), QStringLiteral("2025-04-01")});
    later({QStringLiteral("undated, later")});
    later({QStringLiteral("May 1, created later"), QStringLiteral("2025-05-01")});
    EXPECT_EQ(titles(list_tasks(c)),
              (QStringList{"April 1", "May 1, created later", "May 1", "undated, later", "undated, earlier"}));
}

// Specs and filters are filled by position. The case names give the filter order: company,
// product, campaign, channel, tag, status. The specs use the same order from the second field on:
// due, product, campaign, channel, company, status.
TEST_F(TasksTags, EachFilterMemberSelectsAloneAndTogether)
{
    const Company acme = makeCompany(c, QStringLiteral("Acme"));
    const Product atlas = makeProduct(c, QStringLiteral("Atlas"), acme.id);
    const Product beacon = makeProduct(c, QStringLiteral("Beacon"));
    const Campaign launch = makeCampaign(c, QStringLiteral("Launch"), atlas.id);
    const Tag ads = create_tag(c, QStringLiteral("Ads"));
    const Tag promo = create_tag(c, QStringLiteral("Launch"));

    const Task direct = later({QStringLiteral("company task"), {}, {}, {}, {}, acme.id});
    // Atlas belongs to Acme, yet the company filter leaves this task out.
    const Task ofProduct = later({QStringLiteral("product of the company"), {}, atlas.id});
    // Has a product, campaign and channel together, and gets both tags below.
    const Task inCampaign = later({QStringLiteral("campaign"), {}, atlas.id, launch.id, QStringLiteral("ch-x")});
    const Task blog =
        later({QStringLiteral("blog"), {}, beacon.id, {}, QStringLiteral("ch-blog"), {}, QStringLiteral("doing")});
    // inCampaign carries both tags and blog carries only promo, which gives the "tag" and "other
    // tag" cases.
    set_task_tags(c, inCampaign.id, {ads.id, promo.id});
    set_task_tags(c, blog.id, {promo.id});

    const struct {
        const char* what;
        TaskFilter filter;
        QStringList expected;
    } cases[] = {
        {"none", {}, {"blog", "campaign", "product of the company", "company task"}},
        {"empty members select everything",
         {"", "", "", "", "", ""},
         {"blog", "campaign", "product of the company", "company task"}},
        // A company lists only the tasks assigned to it directly.
        {"company", {acme.id}, {"company task"}},
        {"product", {{}, atlas.id}, {"campaign", "product of the company"}},
        {"campaign", {{}, {}, launch.id}, {"campaign"}},
        {"channel", {{}, {}, {}, QStringLiteral("ch-blog")}, {"blog"}},
        // A task with two tags is listed once under each of them.
        {"tag", {{}, {}, {}, {}, ads.id}, {"campaign"}},
        {"other tag", {{}, {}, {}, {}, promo.id}, {"blog", "campaign"}},
        {"status", {{}, {}, {}, {}, {}, QStringLiteral("doing")}, {"blog"}},
        {"product and tag", {{}, atlas.id, {}, {}, promo.id}, {"campaign"}},
        {"no match", {{}, beacon.id, {}, {}, ads.id}, {}},
        {"unknown id", {QStringLiteral("nope")}, {}},
    };
    // All four tasks are undated, so each expected list is newest first: blog was made last and
    // "company task" first.
    for (const auto& test : cases)
        EXPECT_EQ(titles(list_tasks(c, test.filter)), test.expected) << test.what;
    (void)direct;
    (void)ofProduct;
}

// A window of the list is exactly its prefix, and the count its size, under every filter; ties in due date and
// creation time included, which only a total order keeps in the same places from one read to the next.
TEST_F(TasksTags, WindowIsThePrefixOfTheListAndCountItsSize)
{
    // Each round of seven below shares one creation instant and, mostly, one due date, so only a
    // total order keeps the windows stable.
    const Company acme = makeCompany(c, QStringLiteral("Acme"));
    const Product atlas = makeProduct(c, QStringLiteral("Atlas"), acme.id);
    const Product beacon = makeProduct(c, QStringLiteral("Beacon"));
    const Campaign launch = makeCampaign(c, QStringLiteral("Launch"), atlas.id);
    const Tag ads = create_tag(c, QStringLiteral("Ads"));
    const Tag promo = create_tag(c, QStringLiteral("Launch"));
    const QString blog = QStringLiteral("ch-blog");

    // Created at the same instant in groups: equal due dates and equal creation times.
    const QString may1 = QStringLiteral("2025-05-01");
    QList<Task> tasks;
    for (int round = 0; round < 3; ++round) {
        // One advance per round, not per task, so the seven tasks of a round share a creation
        // time.
        clock.advanceMs(1000);
        const QString n = QString::number(round);
        tasks += makeTask(c, {u"dated todo "_s + n, may1, atlas.id});
        tasks += makeTask(c, {u"dated doing "_s + n, may1, atlas.id, {}, blog, {}, QStringLiteral("doing")});
        tasks += makeTask(c, {u"company done "_s + n, may1, {}, {}, {}, acme.id, QStringLiteral("done")});
        tasks += makeTask(c, {u"campaign blocked "_s + n,
                              QStringLiteral("2025-04-01"),
                              atlas.id,
                              launch.id,
                              {},
                              {},
                              QStringLiteral("blocked")});
        tasks += makeTask(c, {u"undated beacon "_s + n, {}, beacon.id, {}, blog});
        tasks += makeTask(c, {u"undated company "_s + n, {}, {}, {}, {}, acme.id, QStringLiteral("doing")});
        // Due on the same date as may1 but with a time of day.
        tasks += makeTask(c, {u"timed "_s + n, QStringLiteral("2025-05-01T09:30"), {}, {}, blog});
    }
    // Two tags on some tasks: each still counts once under either tag.
    for (int round = 0; round < 3; ++round) {
        // In each round, ads goes on tasks 0 and 5 and promo on tasks 0 and 4, so each tag ends up
        // on six tasks and task 0 is counted under both.
        set_task_tags(c, tasks[round * 7].id, {ads.id, promo.id});
        set_task_tags(c, tasks[round * 7 + 4].id, {promo.id});
        set_task_tags(c, tasks[round * 7 + 5].id, {ads.id});
    }

    // The counts follow from the layout. Atlas is on tasks 0, 1 and 3 of each round, so 9. Acme is
    // set only on 2 and 5, so 6. Blog plus promo leaves task 4, so 3. Ads plus doing leaves task
    // 5, so 3. Beacon plus ads matches nothing, because task 4 carries only promo.
    const struct {
        const char* what;
        TaskFilter filter;
        qint64 expected;
    } cases[] = {
        {"none", {}, 21},
        {"company", {acme.id}, 6},
        {"product", {{}, atlas.id}, 9},
        {"campaign", {{}, {}, launch.id}, 3},
        {"channel", {{}, {}, {}, blog}, 9},
        {"tag on two-tag tasks", {{}, {}, {}, {}, ads.id}, 6},
        {"other tag", {{}, {}, {}, {}, promo.id}, 6},
        {"status", {{}, {}, {}, {}, {}, QStringLiteral("doing")}, 6},
        {"product and status", {{}, atlas.id, {}, {}, {}, QStringLiteral("doing")}, 3},
        {"channel and tag", {{}, {}, {}, blog, promo.id}, 3},
        {"tag and status", {{}, {}, {}, {}, ads.id, QStringLiteral("doing")}, 3},
        {"no match", {{}, beacon.id, {}, {}, ads.id}, 0},
    };
    const auto ids = [](const QList<TaskRow>& rows) {
        QStringList list;
        for (const TaskRow& row : rows)
            list.append(row.id);
        return list;
    };
    for (const auto& test : cases) {
        const QList<TaskRow> all = list_tasks(c, test.filter);
        EXPECT_EQ(count_tasks(c, test.filter), test.expected) << test.what;
        EXPECT_EQ(all.size(), test.expected) << test.what;
        // The limits cover the edges: zero, the whole list, far past its end, and, for an empty
        // list, all.size() - 1 = -1.
        for (const qsizetype limit :
             {qsizetype(0), qsizetype(1), qsizetype(2), qsizetype(4), all.size() - 1, all.size(), all.size() + 10}) {
            const QList<TaskRow> window = list_tasks_first(c, test.filter, limit);
            // QList::mid treats a negative length as "to the end", so the limit is clamped to 0
            // first and a negative limit expects an empty window.
            EXPECT_EQ(ids(window), ids(all.mid(0, std::max<qsizetype>(limit, 0)))) << test.what << ", first " << limit;
            if (!window.isEmpty()) {
                // The last row of a window must carry the same tagsConcat as the same row in the
                // full list.
                EXPECT_EQ(window.last().tagsConcat, all[window.size() - 1].tagsConcat) << test.what;
            }
        }
        // A task is found by id exactly when the filtered list holds it.
        const QStringList listed = ids(all);
        // Every task is tried, listed or not, so get_listed_task must apply exactly the filter the
        // list applies.
        for (const Task& task : std::as_const(tasks)) {
            const std::optional<TaskRow> row = get_listed_task(c, test.filter, task.id);
            EXPECT_EQ(row.has_value(), listed.contains(task.id)) << test.what << ": " << task.title.toStdString();
            if (row) {
                EXPECT_EQ(row->title, task.title);
            }
        }
    }
    // An empty id finds nothing, even under the empty filter.
    EXPECT_FALSE(get_listed_task(c, {}, {}).has_value());
    // A negative limit gives an empty window, not the whole list.
    EXPECT_TRUE(list_tasks_first(c, {}, -1).isEmpty());

    // The order itself: dated first (a time after the date sorts after the bare date), ties newest first.
    const QStringList firstTitles = titles(list_tasks_first(c, {}, 6));
    // The earliest due date, 2025-04-01, belongs only to the "campaign blocked" tasks; round 2 was
    // made last, so it comes first.
    EXPECT_EQ(firstTitles.mid(0, 3), (QStringList{"campaign blocked 2", "campaign blocked 1", "campaign blocked 0"}));
    // The next place goes to one of round 2's three bare 2025-05-01 tasks, which share both due
    // date and creation instant, so only the round is checked.
    EXPECT_TRUE(firstTitles[3].endsWith(u" 2")) << firstTitles[3].toStdString();
}

// One fully linked task and one bare task; the joined fields of the bare row must come back null,
// not empty.
TEST_F(TasksTags, RowsCarryJoinedNamesColoursAndTags)
{
    const Company acme = makeCompany(c, QStringLiteral("Acme"), QStringLiteral("#d97706"));
    const Product atlas = makeProduct(c, QStringLiteral("Atlas"), acme.id, QStringLiteral("#db2777"));
    const Campaign launch = makeCampaign(c, QStringLiteral("Launch week"), atlas.id);
    const Task task = later({QStringLiteral("Post"), {}, atlas.id, launch.id, QStringLiteral("ch-linkedin"), acme.id});
    later({QStringLiteral("Bare")});
    const Tag ads = create_tag(c, QStringLiteral("Ads"));
    const Tag launchTag = create_tag(c, QStringLiteral("Launch"));
    set_task_tags(c, task.id, {launchTag.id, ads.id});

    const QList<TaskRow> rows = list_tasks(c);
    ASSERT_EQ(rows.size(), 2);
    // The row is picked by title, not by position, so these checks do not depend on the list
    // order.
    const TaskRow& row = rows[1].title == u"Post" ? rows[1] : rows[0];
    EXPECT_EQ(row.companyName, QStringLiteral("Acme"));
    EXPECT_EQ(row.companyColor, QStringLiteral("#d97706"));
    EXPECT_EQ(row.productName, QStringLiteral("Atlas"));
    EXPECT_EQ(row.productColor, QStringLiteral("#db2777"));
    EXPECT_EQ(row.campaignName, QStringLiteral("Launch week"));
    // The row holds the name of the seeded channel, not the id ch-linkedin given when the task was
    // made.
    EXPECT_EQ(row.channelName, QStringLiteral("LinkedIn"));
    QStringList names = tagNames(row);
    names.sort();
    EXPECT_EQ(names, (QStringList{"Ads", "Launch"}));
    // Tags are joined with "||" in no fixed order, so both orders are accepted.
    EXPECT_TRUE(row.tagsConcat == u"Ads||Launch" || row.tagsConcat == u"Launch||Ads") << row.tagsConcat.toStdString();

    const TaskRow& bare = rows[1].title == u"Bare" ? rows[1] : rows[0];
    EXPECT_TRUE(bare.tagsConcat.isNull());
    EXPECT_TRUE(tagNames(bare).isEmpty());
    EXPECT_TRUE(bare.companyName.isNull());
    EXPECT_TRUE(bare.channelName.isNull());
}

// completionWrite maps a status change to the status and done date to write, or to nothing when no
// write is due. Any move into done is stamped now, a move out of done clears the date, an edit
// that keeps done keeps lastWeek, and a board drop on the same column writes nothing.
TEST_F(TasksTags, CompletionRuleTable)
{
    using S = StatusChange;
    const struct {
        const char* write;
        StatusChange change;
        std::optional<CompletionWrite> expected;
    } rows[] = {
        {"create, todo", S::createForm(QStringLiteral("todo")), CompletionWrite{QStringLiteral("todo"), {}}},
        {"create, done", S::createForm(QStringLiteral("done")), CompletionWrite{QStringLiteral("done"), now}},
        {"checkbox ticked", S::checkbox(true), CompletionWrite{QStringLiteral("done"), now}},
        {"checkbox cleared", S::checkbox(false), CompletionWrite{QStringLiteral("todo"), {}}},
        {"board to done", S::boardMove(QStringLiteral("doing"), QStringLiteral("done")),
         CompletionWrite{QStringLiteral("done"), now}},
        {"board out of done", S::boardMove(QStringLiteral("done"), QStringLiteral("blocked")),
         CompletionWrite{QStringLiteral("blocked"), {}}},
        {"board, same column", S::boardMove(QStringLiteral("doing"), QStringLiteral("doing")), std::nullopt},
        {"board, same done column", S::boardMove(QStringLiteral("done"), QStringLiteral("done")), std::nullopt},
        {"edit, stays done", S::editForm(QStringLiteral("done"), lastWeek),
         CompletionWrite{QStringLiteral("done"), lastWeek}},
        {"edit, newly done", S::editForm(QStringLiteral("done"), {}), CompletionWrite{QStringLiteral("done"), now}},
        {"edit, reopened", S::editForm(QStringLiteral("doing"), lastWeek),
         CompletionWrite{QStringLiteral("doing"), {}}},
        {"template", S::fromTemplate(), CompletionWrite{QStringLiteral("todo"), {}}},
    };
    for (const auto& row : rows) {
        // The fixed now is passed in, so the stamp in each expected row can be exact.
        const std::optional<CompletionWrite> actual = completionWrite(row.change, now);
        ASSERT_EQ(actual.has_value(), row.expected.has_value()) << row.write;
        if (actual) {
            EXPECT_EQ(actual->status, row.expected->status) << row.write;
            EXPECT_EQ(actual->doneDate, row.expected->doneDate) << row.write;
            // QString equality treats a null and an empty string as equal, so nullness is checked
            // on its own.
            EXPECT_EQ(actual->doneDate.isNull(), row.expected->doneDate.isNull()) << row.write;
        }
    }
}

TEST_F(TasksTags, CheckboxAndBoardWritesFollowTheRule)
{
    // Starts blocked; checking the box later must not bring blocked back.
    const Task task = makeTask(c, {QStringLiteral("Ship"), {}, {}, {}, {}, {}, QStringLiteral("blocked")});
    // A new instant, so the done date can be told apart from the creation time.
    clock.set(instant("2025-05-12T10:00:00.000Z"));
    set_task_done(c, task.id, true);
    EXPECT_EQ(get_task(c, task.id)->status, QStringLiteral("done"));
    EXPECT_EQ(get_task(c, task.id)->doneDate, QStringLiteral("2025-05-12T10:00:00.000Z"));

    // Clearing the box goes back to "todo", not to the status before completion.
    set_task_done(c, task.id, false);
    EXPECT_EQ(get_task(c, task.id)->status, QStringLiteral("todo"));
    EXPECT_TRUE(get_task(c, task.id)->doneDate.isNull());

    move_task(c, task.id, QStringLiteral("done"));
    // Kept so that the next check can show a second drop into done wrote nothing, even though the
    // clock moved on by 5 s.
    const QString completedAt = get_task(c, task.id)->updatedAt;
    clock.advanceMs(5000);
    move_task(c, task.id, QStringLiteral("done")); // dropped on its own column: nothing is written
    EXPECT_EQ(get_task(c, task.id)->updatedAt, completedAt);
    // Leaving done through the board clears the done date.
    move_task(c, task.id, QStringLiteral("doing"));
    EXPECT_EQ(get_task(c, task.id)->status, QStringLiteral("doing"));
    EXPECT_TRUE(get_task(c, task.id)->doneDate.isNull());

    // Unknown ids change nothing and are no error.
    set_task_done(c, QStringLiteral("nope"), true);
    move_task(c, QStringLiteral("nope"), QStringLiteral("done"));
    update_task(c, QStringLiteral("nope"), ChangeSet<Task>().set(&Task::title, QStringLiteral("x")));
    delete_task(c, QStringLiteral("nope"));
    EXPECT_FALSE(get_task(c, QStringLiteral("nope")));
    // Only the task made at the start remains.
    EXPECT_EQ(list_tasks(c).size(), 1);
}

TEST_F(TasksTags, OverdueAndDueToday)
{
    // A fixed day, so the results do not depend on when the test runs.
    const QDate today(2025, 5, 10);
    // Overdue needs a due day before today and a status other than done. Due today ignores the
    // status, as the 2025-05-10 "done" row shows. Empty and unparseable dates are neither.
    const struct {
        const char* due;
        const char* status;
        bool overdue;
        bool dueToday;
    } cases[] = {
        {"2025-05-09", "todo", true, false},
        {"2025-05-09", "done", false, false},
        {"2025-05-10", "todo", false, true},
        {"2025-05-10", "done", false, true},
        {"2025-05-11", "blocked", false, false},
        {"", "todo", false, false},
        {"not a date", "todo", false, false},
        {"2024-12-31", "doing", true, false},
        // A due date written with a time of day (by a script or an import) is read by its day.
        {"2025-05-09T09:00", "todo", true, false},
        {"2025-05-10T23:59:00.000Z", "todo", false, true},
    };
    for (const auto& test : cases) {
        EXPECT_EQ(isOverdue(QLatin1String(test.due), QLatin1String(test.status), today), test.overdue) << test.due;
        EXPECT_EQ(isDueToday(QLatin1String(test.due), today), test.dueToday) << test.due;
    }
    // A null due string counts as no due date.
    EXPECT_FALSE(isOverdue(QString(), QStringLiteral("todo"), today));
}

// Title and priority are each required by the database: leaving out either one makes create_task
// throw DatabaseError.
TEST_F(TasksTags, RequiredColumnsAndDeletion)
{
    Task untitled;
    untitled.status = QStringLiteral("todo");
    untitled.priority = QStringLiteral("low");
    EXPECT_THROW(create_task(c, untitled), DatabaseError);
    Task noPriority = untitled;
    noPriority.title = QStringLiteral("x");
    noPriority.priority = QString();
    EXPECT_THROW(create_task(c, noPriority), DatabaseError);

    const Task task = makeTask(c, {QStringLiteral("Tagged")});
    const Tag tag = create_tag(c, QStringLiteral("t"));
    set_task_tags(c, task.id, {tag.id});
    // Deleting the task also removes its task_tags rows.
    delete_task(c, task.id);
    EXPECT_EQ(countRows(c, "task_tags"), 0);
    EXPECT_EQ(list_tags(c).size(), 1); // the tag itself stays
}

// Tags are listed by code point, so every capitalised name comes before every lower-case one
// ("Zebra" before "ads"). Uniqueness is case-sensitive: "ads" can sit beside "Ads", but a second
// "Ads" throws.
TEST_F(TasksTags, TagsByCodePointUniqueNamesAndReplacedSets)
{
    for (const char* name : {"launch", "Ads", "Launch", "ads", "Zebra"})
        create_tag(c, QLatin1String(name));
    QStringList names;
    for (const Tag& tag : list_tags(c))
        names.append(tag.name);
    EXPECT_EQ(names, (QStringList{"Ads", "Launch", "Zebra", "ads", "launch"}));
    EXPECT_THROW(create_tag(c, QStringLiteral("Ads")), DatabaseError);
    EXPECT_EQ(list_tags(c).size(), 5);

    // In list order: tags[0] is Ads, tags[1] is Launch and tags[2] is Zebra.
    const QList<Tag> tags = list_tags(c);
    const Task task = makeTask(c, {QStringLiteral("t")});
    set_task_tags(c, task.id, {tags[0].id, tags[1].id});
    // The second call replaces the set instead of adding to it: Ads goes, and Launch and Zebra
    // stay.
    set_task_tags(c, task.id, {tags[2].id, tags[1].id});
    QStringList current = get_task_tags(c, task.id);
    current.sort();
    QStringList expected{tags[2].id, tags[1].id};
    expected.sort();
    EXPECT_EQ(current, expected);

    // A set that cannot be stored whole leaves the previous one.
    EXPECT_THROW(set_task_tags(c, task.id, {tags[0].id, QStringLiteral("no-such-tag")}), DatabaseError);
    current = get_task_tags(c, task.id);
    current.sort();
    EXPECT_EQ(current, expected);

    // An empty set clears every tag on the task.
    set_task_tags(c, task.id, {});
    EXPECT_TRUE(get_task_tags(c, task.id).isEmpty());
    // An unknown task id gives an empty list, not an error.
    EXPECT_TRUE(get_task_tags(c, QStringLiteral("unknown")).isEmpty());
}

TEST_F(TasksTags, ChannelsAreTheTwelveSeededByName)
{
    // Exactly these twelve, in name order, with no channel made by the test itself.
    QStringList names;
    for (const Channel& channel : list_channels(c))
        names.append(channel.name);
    EXPECT_EQ(names, (QStringList{"Affiliate", "Amazon Ads", "Blog", "Email", "Google Ads", "Instagram", "LinkedIn",
                                  "Press / PR", "Reddit", "TikTok", "X (Twitter)", "YouTube"}));
}

TEST_F(TasksTags, TextOfAnyScriptUpToTheLimitsComesBackUnchanged)
{
    const QString texts[] = {
        QStringLiteral("Ünïcödé — 日本語のタスク — עברית — emoji 🚀👩‍💻"),
        QStringLiteral("'; DROP TABLE tasks; -- \"quoted\" %_\\"),
        QStringLiteral("line one\nline two\r\n\ttabbed  "),
        QString(97, u'x') + QStringLiteral("end"), // the longest tag name (the text is a tag's name too)
        QChar(0xfeff) + QStringLiteral("leading zero-width no-break space"), // kept, not read as a byte-order mark
    };
    for (const QString& text : texts) {
        Task input;
        input.title = text;
        input.notes = text;
        input.status = QStringLiteral("todo");
        input.priority = QStringLiteral("low");
        const Task created = create_task(c, input);
        const auto read = get_task(c, created.id);
        ASSERT_TRUE(read);
        EXPECT_EQ(read->title, text);
        EXPECT_EQ(read->notes, text);
        const Tag tag = create_tag(c, text);
        set_task_tags(c, created.id, {tag.id});
        // Filtering by the new tag's id picks out only this task, whose joined tag names must hold
        // the text in one piece.
        const QList<TaskRow> rows = list_tasks(c, {{}, {}, {}, {}, tag.id});
        ASSERT_EQ(rows.size(), 1);
        EXPECT_EQ(tagNames(rows[0]), QStringList{text});
    }
    // One task per text, with none lost or doubled.
    EXPECT_EQ(list_tasks(c).size(), int(std::size(texts)));
}

// Each option set lists its keys and labels in a fixed order.
TEST(ValueSets, KeysLabelsAndOrder)
{
    const auto keysAndLabels = [](ValueSet set) {
        QStringList list;
        for (const ValueOption& option : set)
            list.append(QLatin1String(option.key) + u'=' + QLatin1String(option.label));
        return list;
    };
    EXPECT_EQ(keysAndLabels(taskStatusOptions),
              (QStringList{"todo=To do", "doing=Doing", "blocked=Blocked", "done=Done"}));
    EXPECT_EQ(keysAndLabels(taskPriorityOptions), (QStringList{"low=Low", "medium=Medium", "high=High"}));
    EXPECT_EQ(keysAndLabels(campaignStatusOptions),
              (QStringList{"idea=Idea", "planned=Planned", "in_progress=In progress", "published=Published",
                           "measuring=Measuring", "done=Done"}));
    EXPECT_EQ(keysAndLabels(productTypeOptions),
              (QStringList{"software=Software", "book=Book", "course=Course", "service=Service", "other=Other"}));
    EXPECT_EQ(keysAndLabels(productStatusOptions),
              (QStringList{"active=Active", "paused=Paused", "archived=Archived"}));
    EXPECT_EQ(valueLabel(productTypeOptions, u"podcast"), QStringLiteral("podcast")); // shown as stored
    EXPECT_EQ(valueLabel(campaignStatusOptions, u"in_progress"), QStringLiteral("In progress"));
    // Keys are matched exactly, so the label-like "Done" is not the key "done".
    EXPECT_FALSE(isKnownValue(taskStatusOptions, u"Done"));
}
