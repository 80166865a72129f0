/*
 * Tests drive the command-line application in process through its "call" subcommand, covering
 * campaigns, templates, tasks, tags, metrics, notes, search, assets and tool tabs. The fixture
 * constructor installs a recording opener, and the destructor removes it and clears the
 * data-directory override. Each run builds a fresh CliApplication on string streams with the
 * arguments "--data-dir <temp dir> call <operation> <json>". The database therefore persists
 * across the calls of one test but not between tests. The helpers ok and error wrap run: they
 * check exit status and stream contents, then return the parsed JSON result or the bare error
 * message.
 */
#include "CliApplication.h"
#include "CliHost.h"
#include "host/AppPaths.h"
#include "storage/Connection.h"
#include "support/FakeOpener.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace zelvo;

namespace {

// One zelvo-cli run per call, in process, on a temporary data directory; the opener only records.
class MarketingCli : public ::testing::Test {
protected:
    // Registering the opener sends open_asset and reveal_asset to FakeOpener, whose openedUrls and
    // openedPaths the asset test inspects.
    MarketingCli() { cli::setCliOpener(&opener); }
    ~MarketingCli() override
    {
        // Members are destroyed after this body runs, so the global must be unset first or it
        // would point at the destroyed opener.
        cli::setCliOpener(nullptr);
        // Clears the data-directory override so it cannot outlive dir, which is removed when the
        // fixture is destroyed.
        AppPaths::setDataDirOverride({});
    }

    // Exit status plus everything the application wrote to its output and error streams.
    struct Run {
        int status;
        QString out;
        QString err;
    };

    // The input stream is bound to an empty string, so the application is given no input.
    Run run(const QString& operation, const QString& json)
    {
        QString out, err, in;
        QTextStream o(&out), e(&err), i(&in);
        cli::CliApplication application(o, e, i);
        const int status =
            application.run({QStringLiteral("--data-dir"), dir.path(), QStringLiteral("call"), operation, json});
        // QTextStream buffers its writes; without these flushes out and err could miss the last
        // text written.
        o.flush();
        e.flush();
        return {status, out, err};
    }

    // A call that must succeed; its JSON result.
    QJsonValue ok(const char* operation, const QString& json = QStringLiteral("{}"))
    {
        const Run result = run(QLatin1String(operation), json);
        EXPECT_EQ(result.status, 0) << operation << ": " << result.err.toStdString();
        EXPECT_TRUE(result.err.isEmpty());
        // Wrapping the output in brackets lets a bare scalar such as "8" or "null" parse as the
        // one element of an array. For example, "8\n" becomes "[8\n]", which yields 8. Empty
        // output gives "[]", whose at(0) is undefined.
        return QJsonDocument::fromJson(("[" + result.out + "]").toUtf8()).array().at(0);
    }

    // A call that must fail: its one line of error, without the program name.
    QString error(const char* operation, const QString& json)
    {
        const Run result = run(QLatin1String(operation), json);
        // A failure must exit with 1, print nothing on the output stream and write exactly one
        // line to the error stream.
        EXPECT_EQ(result.status, 1) << operation;
        EXPECT_TRUE(result.out.isEmpty()) << result.out.toStdString();
        EXPECT_EQ(result.err.count(u'\n'), 1);
        // trimmed drops the trailing newline, and remove strips the program-name prefix.
        return result.err.trimmed().remove(QStringLiteral("zelvo-cli: "));
    }

    // toJson produces indented text; the CLI receives it as one argument.
    static QString json(const QJsonObject& object) { return QString::fromUtf8(QJsonDocument(object).toJson()); }
    // Indexing a missing key gives an undefined value, which toString turns into an empty string.
    static QString text(const QJsonValue& value, const char* key) { return value[QLatin1String(key)].toString(); }

    // Removed with the fixture, so each test starts from a fresh database.
    QTemporaryDir dir;
    test::FakeOpener opener;
};

} // namespace

TEST_F(MarketingCli, CampaignsAndTemplates)
{
    // The product's id links the campaign below, which lets get_campaign report product_name.
    const QString product = text(
        ok("create_product", R"({"name": "Atlas", "type": "book", "status": "active", "color": "#2563eb"})"), "id");
    const QJsonValue campaign = ok("create_campaign", json({{"name", "Launch"},
                                                            {"status", "planned"},
                                                            {"product_id", product},
                                                            {"start_date", "2025-06-10"},
                                                            {"budget", 1500}}));
    const QString id = text(campaign, "id");
    // A budget sent as a JSON number comes back as a number.
    EXPECT_EQ(campaign["budget"].toDouble(), 1500);
    // An update succeeds with a null result rather than echoing the record.
    EXPECT_EQ(ok("update_campaign", json({{"id", id}, {"changes", QJsonObject{{"status", "in_progress"}}}})),
              QJsonValue());
    const QJsonValue read = ok("get_campaign", json({{"id", id}}));
    EXPECT_EQ(text(read, "status"), QStringLiteral("in_progress"));
    EXPECT_EQ(text(read, "product_name"), QStringLiteral("Atlas"));
    // List filters take camelCase keys such as productId, while record fields are snake_case.
    EXPECT_EQ(ok("list_campaigns", json({{"productId", product}})).toArray().size(), 1);

    // Offsets are days relative to the anchor date given when the template is applied.
    const QJsonValue created = ok(
        "create_template",
        R"({"name": "Mini", "tasks": [{"title": "Tease", "offset_days": -2, "priority": "low"}, {"title": "Go", "offset_days": 0, "priority": "high"}]})");
    EXPECT_EQ(created["task_count"].toInt(), 2);
    EXPECT_EQ(ok("list_template_tasks", json({{"templateId", text(created, "id")}})).toArray().size(), 2);
    // The count is the template just created plus two present in a fresh database; one of those is
    // tpl-book-launch, applied below.
    EXPECT_EQ(ok("list_templates").toArray().size(), 3);
    // The result is the number of tasks created from the template.
    EXPECT_EQ(ok("apply_template", json({{"templateId", "tpl-book-launch"},
                                         {"campaignId", id},
                                         {"productId", product},
                                         {"anchorDate", "2025-06-10"}})),
              QJsonValue(8));
    const QJsonArray tasks = ok("list_tasks", json({{"campaignId", id}})).toArray();
    ASSERT_EQ(tasks.size(), 8);
    // With anchor 2025-06-10, the first and last due dates sit 21 days before and 7 days after it.
    EXPECT_EQ(text(tasks.first(), "due_date"), QStringLiteral("2025-05-20"));
    EXPECT_EQ(text(tasks.last(), "due_date"), QStringLiteral("2025-06-17"));
    // The date must be ISO formatted, and the message echoes the rejected text.
    EXPECT_EQ(error("apply_template", R"({"templateId": "tpl-book-launch", "anchorDate": "June 10"})"),
              QStringLiteral("invalid anchor date: June 10 (expected YYYY-MM-DD)"));
    // Every template task needs offset_days; a task with only a title fails the whole call.
    EXPECT_EQ(error("create_template", R"({"name": "Bad", "tasks": [{"title": "x"}]})"),
              QStringLiteral("missing field: offset_days"));
    EXPECT_EQ(ok("list_templates").toArray().size(), 3); // nothing of the failed template stayed

    ok("delete_template", json({{"id", text(created, "id")}}));
    ok("delete_campaign", json({{"id", id}}));
    // Unfiltered, the list is empty: the eight tasks applied to the campaign went away with it.
    EXPECT_TRUE(ok("list_tasks").toArray().isEmpty());
    // Reading a missing id succeeds with null instead of failing.
    EXPECT_EQ(ok("get_campaign", json({{"id", id}})), QJsonValue());
}

TEST_F(MarketingCli, TasksTagsAndTheCompletionRule)
{
    const QJsonValue done = ok("create_task", R"({"title": "Ship", "status": "done", "priority": "high"})");
    EXPECT_FALSE(done["done_date"].isNull()); // the form's rule fills it
    // A status other than done leaves done_date null.
    const QJsonValue open =
        ok("create_task", R"({"title": "Write", "status": "todo", "priority": "low", "due_date": "2025-01-01"})");
    EXPECT_TRUE(open["done_date"].isNull());
    const QString id = text(done, "id");
    // Kept so the re-save below can be compared against the original completion time.
    const QString doneDate = text(done, "done_date");

    // Saving with the status left at done keeps the completion time; another status clears it.
    ok("update_task", json({{"id", id}, {"changes", QJsonObject{{"status", "done"}, {"title", "Ship it"}}}}));
    EXPECT_EQ(text(ok("get_task", json({{"id", id}})), "done_date"), doneDate);
    ok("update_task", json({{"id", id}, {"changes", QJsonObject{{"status", "doing"}}}}));
    EXPECT_TRUE(ok("get_task", json({{"id", id}}))["done_date"].isNull());
    // set_task_done with true puts the status back to done.
    ok("set_task_done", json({{"id", id}, {"done", true}}));
    EXPECT_EQ(text(ok("get_task", json({{"id", id}})), "status"), QStringLiteral("done"));
    // move_task sets any status directly, here blocked.
    ok("move_task", json({{"id", id}, {"status", "blocked"}}));
    EXPECT_EQ(text(ok("get_task", json({{"id", id}})), "status"), QStringLiteral("blocked"));
    // The done flag has no default; leaving it out is an error naming the argument.
    EXPECT_EQ(error("set_task_done", json({{"id", id}})), QStringLiteral("missing argument: done"));

    const QString ads = text(ok("create_tag", R"({"name": "Ads"})"), "id");
    const QString launch = text(ok("create_tag", R"({"name": "Launch"})"), "id");
    // The duplicate name fails on the database's unique constraint, and that message reaches the
    // caller unchanged.
    EXPECT_EQ(error("create_tag", R"({"name": "Ads"})"), QStringLiteral("UNIQUE constraint failed: tags.name"));
    // Gives the task exactly these two tags.
    ok("set_task_tags", json({{"taskId", id}, {"tagIds", QJsonArray{ads, launch}}}));
    EXPECT_EQ(ok("get_task_tags", json({{"taskId", id}})).toArray().size(), 2);
    const QJsonArray tagged = ok("list_tasks", json({{"tagId", ads}})).toArray();
    ASSERT_EQ(tagged.size(), 1);
    // With two tags on the task, the concatenated field contains the "||" separator.
    EXPECT_TRUE(text(tagged.first(), "tags_concat").contains(QStringLiteral("||")));
    EXPECT_EQ(error("set_task_tags", json({{"taskId", id}, {"tagIds", QJsonArray{"nope"}}})),
              QStringLiteral("FOREIGN KEY constraint failed"));
    // The failed call left both earlier tags in place, so a tag set is never half replaced.
    EXPECT_EQ(ok("get_task_tags", json({{"taskId", id}})).toArray().size(), 2);

    // Dated first, undated last.
    const QJsonArray all = ok("list_tasks").toArray();
    // "Write" has due date 2025-01-01 and "Ship it" has none, so "Write" comes first.
    EXPECT_EQ(text(all.first(), "title"), QStringLiteral("Write"));
    EXPECT_EQ(ok("list_tasks", R"({"status": "blocked"})").toArray().size(), 1);
    // Unknown filter keys are rejected by name rather than ignored.
    EXPECT_EQ(error("list_tasks", R"({"product_id": "x"})"),
              QStringLiteral("unknown argument for list_tasks: product_id"));
    // A fresh database holds 12 seeded channels.
    EXPECT_EQ(ok("list_channels").toArray().size(), 12);
    ok("delete_task", json({{"id", id}}));
    EXPECT_EQ(ok("list_tasks").toArray().size(), 1);
}

TEST_F(MarketingCli, MetricsNotesAndSearch)
{
    const QString type = text(ok("create_metric_type", R"({"name": "Podcast plays"})"), "id");
    // Values 100, 100 and 120 on three dates, oldest first.
    for (const auto& [date, value] : {std::pair{"2025-04-20", 100}, {"2025-05-01", 100}, {"2025-05-03", 120}})
        ok("create_metric", json({{"metric_type_id", type}, {"date", date}, {"value", value}}));
    const QJsonArray entries = ok("list_metrics", json({{"metricTypeId", type}})).toArray();
    ASSERT_EQ(entries.size(), 3);
    // Entries come newest first. The 2025-05-03 entry changed by 120 - 100 = 20, the 2025-05-01
    // entry by 100 - 100 = 0, and the oldest has no earlier value, so its change is null.
    EXPECT_EQ(entries[0]["change"].toDouble(), 20);
    EXPECT_EQ(entries[1]["change"].toDouble(), 0);
    EXPECT_TRUE(entries[2]["change"].isNull());
    // One row per metric type, holding its latest value and a trend; the last change of +20 gives
    // "up".
    const QJsonArray snapshot = ok("get_metric_snapshot").toArray();
    ASSERT_EQ(snapshot.size(), 1);
    EXPECT_EQ(snapshot[0]["latest_value"].toDouble(), 120);
    EXPECT_EQ(text(snapshot[0], "trend"), QStringLiteral("up"));
    EXPECT_EQ(ok("get_metric_history", json({{"metricTypeId", type}})).toArray().size(), 3);
    // A metric entry without a value is rejected.
    EXPECT_EQ(error("create_metric", json({{"metric_type_id", type}, {"date", "2025-05-04"}})),
              QStringLiteral("missing field: value"));

    const QString product = text(
        ok("create_product", R"({"name": "Atlas", "type": "book", "status": "active", "color": "#2563eb"})"), "id");
    const QJsonValue note =
        ok("create_note", json({{"product_id", product}, {"body", "  Launch plan\nsecond line  "}}));
    // The body is trimmed at both ends, while the inner newline stays.
    EXPECT_EQ(text(note, "body"), QStringLiteral("Launch plan\nsecond line"));
    // A body of only whitespace trims to nothing and is refused.
    EXPECT_EQ(error("create_note", json({{"product_id", product}, {"body", " \n "}})),
              QStringLiteral("a note needs some text"));
    EXPECT_EQ(ok("list_notes", json({{"productId", product}})).toArray().size(), 1);

    // The term is trimmed and matched without regard to case, so " launch " finds "Launch plan".
    const QJsonArray found = ok("search_records", R"({"term": " launch "})").toArray();
    ASSERT_EQ(found.size(), 1);
    EXPECT_EQ(text(found[0], "type"), QStringLiteral("note"));
    // A note's path points at its product's page.
    EXPECT_EQ(text(found[0], "path"), QStringLiteral("/products/") + product);
    // A single letter finds nothing, even though the note contains it.
    EXPECT_TRUE(ok("search_records", R"({"term": "l"})").toArray().isEmpty());
    // The quoted text is searched for as an ordinary term: no match and no error, and list_notes
    // works below.
    EXPECT_TRUE(ok("search_records", R"({"term": "'; DROP TABLE notes; --"})").toArray().isEmpty());
    ok("delete_note", json({{"id", text(note, "id")}}));
    EXPECT_TRUE(ok("list_notes").toArray().isEmpty());
}

TEST_F(MarketingCli, AssetsWithDialogAnswersAndTheOpener)
{
    QTemporaryDir outside;
    // The source lies outside the data directory and has an upper-case extension.
    const QString source = outside.filePath(QStringLiteral("brief.PDF"));
    QFile file(source);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("contents");
    file.close();

    // The file is copied into the assets folder, and the copy's path is returned.
    const QJsonValue asset = ok("create_file_asset", json({{"sourcePath", source}, {"notes", "the brief"}}));
    const QString stored = text(asset, "file_path");
    EXPECT_TRUE(QFile::exists(stored));
    EXPECT_TRUE(stored.startsWith(QDir(dir.path()).filePath(QStringLiteral("assets"))));
    // A directory as source fails with a non-empty message.
    EXPECT_TRUE(error("create_file_asset", json({{"sourcePath", outside.path()}})).size() > 0);
    // A path holding a ".." component is refused, even though it resolves to the existing folder
    // outside.
    EXPECT_EQ(error("create_file_asset", json({{"sourcePath", outside.filePath(QStringLiteral("x/.."))}})),
              QStringLiteral("Invalid source path"));

    const QJsonValue link = ok("create_link_asset", R"({"url": "https://example.com/deck"})");
    const QJsonArray all = ok("list_all_assets").toArray();
    ASSERT_EQ(all.size(), 2);
    // The link asset gets kind "other", and the file asset's kind is null.
    EXPECT_EQ(text(all[1], "kind"), QStringLiteral("other"));
    EXPECT_TRUE(all[0]["kind"].isNull());

    // A dialog without an answer is a cancelled one.
    const QString copy = outside.filePath(QStringLiteral("copy.pdf"));
    // Without a "path" argument the save dialog has no answer, so the result is false.
    EXPECT_EQ(ok("save_asset_copy", json({{"sourcePath", stored}, {"proposedName", "brief.PDF"}})), QJsonValue(false));
    EXPECT_FALSE(QFile::exists(copy));
    // Giving "path" answers the dialog, and the copy is written there.
    EXPECT_EQ(ok("save_asset_copy", json({{"sourcePath", stored}, {"proposedName", "brief.PDF"}, {"path", copy}})),
              QJsonValue(true));
    EXPECT_TRUE(QFile::exists(copy));
    // The logo picker without an answer returns null.
    EXPECT_EQ(ok("pick_logo_image"), QJsonValue());

    ok("open_asset", json({{"id", text(link, "id")}}));
    ok("open_asset", json({{"id", text(asset, "id")}}));
    // The link goes to the opener as a URL and the stored file as a path.
    EXPECT_EQ(opener.openedUrls, QStringList{"https://example.com/deck"});
    EXPECT_EQ(opener.openedPaths.size(), 1);
    // A link the opener would refuse is not stored in the first place; one written by another program is refused
    // when opened.
    EXPECT_EQ(error("create_link_asset", json({{"url", "javascript:alert(1)"}})),
              QStringLiteral("url must be an http, https, mailto or tel address"));
    // A valid link is stored first, then rewritten straight in the database, skipping the checks
    // of create_link_asset.
    const QString refusedLink = text(ok("create_link_asset", json({{"url", "https://example.com/x"}})), "id");
    {
        // The inner scope closes this connection before the CLI runs again.
        auto c = Connection::open(QDir(dir.path()).filePath(AppPaths::databaseFileName));
        c->execute("UPDATE assets SET url = 'javascript:alert(1)' WHERE id = ?", {refusedLink});
    }
    EXPECT_TRUE(error("open_asset", json({{"id", refusedLink}})).startsWith(QStringLiteral("refusing to open")));
    // Revealing a path outside the assets folder is refused as well.
    EXPECT_TRUE(error("reveal_asset", json({{"filePath", source}})).startsWith(QStringLiteral("refusing to open")));
    // Neither refusal reached the opener; only the first link is recorded.
    EXPECT_EQ(opener.openedUrls.size(), 1);
    EXPECT_EQ(error("open_asset", R"({"id": "nope"})"), QStringLiteral("no asset with id nope"));

    ok("delete_asset", json({{"id", text(asset, "id")}}));
    // Deleting the asset removes its stored copy but not the file it was copied from.
    EXPECT_FALSE(QFile::exists(stored));
    EXPECT_TRUE(QFile::exists(source));
    ok("discard_logo_file", json({{"filePath", copy}})); // outside the assets folder: kept
    EXPECT_TRUE(QFile::exists(copy));
}

TEST_F(MarketingCli, ToolCategoriesAndTabs)
{
    const QString mail = text(ok("create_tool_category", R"({"name": "Mail"})"), "id");
    // Categories are numbered from 0 in creation order, so the second one gets 1.
    EXPECT_EQ(ok("create_tool_category", R"({"name": "Ads"})")["order_index"].toInt(), 1);
    ok("create_tool_tab", json({{"category_id", mail}, {"label", "Inbox"}, {"url", "https://mail.test"}}));
    const QJsonValue second =
        ok("create_tool_tab", json({{"category_id", mail}, {"label", "Calendar"}, {"url", "https://cal.test"}}));
    // Tabs are numbered within their category; the second tab in Mail gets 1.
    EXPECT_EQ(second["order_index"].toInt(), 1);
    EXPECT_EQ(ok("list_tool_tabs").toArray().size(), 2);
    ok("delete_tool_category", json({{"id", mail}}));
    // Deleting a category also removes its tabs, and the other category remains.
    EXPECT_TRUE(ok("list_tool_tabs").toArray().isEmpty());
    EXPECT_EQ(ok("list_tool_categories").toArray().size(), 1);
}
