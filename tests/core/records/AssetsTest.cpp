/*
 * Tests asset records: a file asset owns its own copy of the user's file in the assets folder,
 * while a link asset stores only a URL, and both carry optional company, product, campaign, task
 * and transaction scope. Creation, scoped listing, deletion and cascades go through the storage
 * connection, and opening or revealing goes through a FakeOpener that records what would reach the
 * system. The path checks, isInsideAssetsFolder and isPathInside, decide which stored paths may be
 * deleted, opened or shown, and the URL allow-list decides which links may be opened. A fixed
 * clock makes creation times predictable, and listings come back newest first.
 */
#include "records/Assets.h"
#include "RecordFactories.h"
#include "host/AppPaths.h"
#include "host/commands/FileCommands.h"
#include "storage/Error.h"
#include "support/FakeOpener.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace zelvo;
using namespace zelvo::test;

namespace {

// Members are built in declaration order: db comes before c, which refers to its connection, and
// clock comes before installed, which takes it.
class Assets : public ::testing::Test {
protected:
    TestDatabase db;
    // Every record is stamped with this instant until link() moves it on, which is why the first
    // file asset's createdAt equals it exactly.
    FixedClock clock{instant("2025-05-10T08:00:00.000Z")};
    ScopedClock installed{clock};
    Connection& c = db.connection();
    // Source files live here, outside the data directory, so a copy in the assets folder can be
    // told apart from the original.
    QTemporaryDir outside; // the user's own files, outside the data directory

    // The QFile closes when it goes out of scope at the return, so the bytes are on disk before
    // the caller imports the path. A failed open is reported but the path is still returned.
    QString userFile(const QString& name, const QByteArray& contents = "bytes")
    {
        const QString path = outside.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(contents);
        return path;
    }

    QString assetsDir() const { return QDir(db.dataDir()).filePath(AppPaths::assetsFolderName); }
    QStringList storedFiles() const { return QDir(assetsDir()).entryList(QDir::Files); }

    // Each link is stamped one second after the one before. With six links, the last one
    // ('general') is the newest and is listed first.
    Asset link(const QString& url, const AssetScope& scope = {})
    {
        clock.advanceMs(1000);
        return create_link_asset(c, url, scope);
    }
};

// Collects the label each test passes as the last scope member, which is read back as notes, so
// listings compare as readable names in their returned order.
QStringList ids(const auto& assets)
{
    QStringList list;
    for (const auto& asset : assets)
        list.append(asset.notes);
    return list;
}

// A file that cannot be opened reads as empty rather than failing, so a missing copy shows up as a
// mismatch in the comparison.
QByteArray contentsOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST_F(Assets, FileAssetsOwnACopyInTheAssetsFolder)
{
    const Product atlas = makeProduct(c, QStringLiteral("Atlas"));
    const QString source = userFile(QStringLiteral("logo.png"), "PNG!");
    const Asset first = create_file_asset(c, source, {{}, atlas.id, {}, {}, {}, QStringLiteral("cover")});
    const Asset second = create_file_asset(c, source, {});

    EXPECT_EQ(first.type, QStringLiteral("file"));
    EXPECT_EQ(first.originalFilename, QStringLiteral("logo.png"));
    EXPECT_TRUE(first.url.isNull());
    EXPECT_EQ(first.productId, atlas.id);
    EXPECT_TRUE(first.transactionId.isNull());
    EXPECT_EQ(first.createdAt, QStringLiteral("2025-05-10T08:00:00.000Z"));
    const QString storedName = QFileInfo(first.filePath).fileName();
    // The stored name is 36 characters, a hyphen, then the 8-character original name "logo.png":
    // 45 in all.
    EXPECT_EQ(storedName.size(), 36 + 1 + 8);
    EXPECT_TRUE(storedName.endsWith(QStringLiteral("-logo.png")));
    // Both sides are made absolute so the check holds however the data directory path was spelt.
    EXPECT_EQ(QFileInfo(first.filePath).absolutePath(), QFileInfo(assetsDir()).absoluteFilePath());
    EXPECT_EQ(contentsOf(first.filePath), QByteArray("PNG!"));
    EXPECT_NE(first.filePath, second.filePath); // the same file twice: two copies, two records
    EXPECT_EQ(storedFiles().size(), 2);
    EXPECT_EQ(get_asset(c, first.id)->filePath, first.filePath);
    EXPECT_TRUE(second.productId.isNull()); // an empty scope is a general-purpose asset
}

// Every refused import must throw, leave the assets table empty and leave no stray copy in the
// assets folder.
TEST_F(Assets, ImportsThatCannotBeMadeWriteNoRowAndLeaveNoFile)
{
    QDir(outside.path()).mkdir(QStringLiteral("folder"));
    const struct {
        const char* what;
        QString source;
        AssetScope scope;
    } cases[] = {
        {"missing file", outside.filePath(QStringLiteral("missing.pdf")), {}},
        {"a folder", outside.filePath(QStringLiteral("folder")), {}},
        {"a folder with a trailing separator", outside.filePath(QStringLiteral("folder/")), {}},
        {"a path ending in ..", outside.filePath(QStringLiteral("folder/..")), {}},
        {"an empty path", QString(), {}},
        {"a root", QStringLiteral("/"), {}},
        // The copy is made, the row is refused (no such product): the copy goes again.
        {"an unknown scope", userFile(QStringLiteral("ok.txt")), {{}, QStringLiteral("no-such-product")}},
    };
    for (const auto& test : cases) {
        EXPECT_THROW(create_file_asset(c, test.source, test.scope), Error) << test.what;
        EXPECT_EQ(countRows(c, "assets"), 0) << test.what;
        EXPECT_TRUE(storedFiles().isEmpty()) << test.what;
    }
    // The "folder/.." case is checked again for the exact wording users see.
    try {
        create_file_asset(c, outside.filePath(QStringLiteral("folder/..")), {});
    } catch (const CommandError& error) {
        EXPECT_EQ(error.message(), QStringLiteral("Invalid source path"));
    }
}

// Filters match each asset's own scope columns only, with no following of a campaign to its
// product or a product to its company.
TEST_F(Assets, ScopeFiltersUseTheAssetsOwnColumns)
{
    const Company acme = makeCompany(c, QStringLiteral("Acme"));
    const Product atlas = makeProduct(c, QStringLiteral("Atlas"), acme.id);
    const Campaign launch = makeCampaign(c, QStringLiteral("Launch"), atlas.id);
    const Task task = makeTask(c, {QStringLiteral("Write copy"), {}, atlas.id, launch.id});
    link(QStringLiteral("https://a.test"), {acme.id, {}, {}, {}, {}, QStringLiteral("company")});
    link(QStringLiteral("https://b.test"), {{}, atlas.id, {}, {}, {}, QStringLiteral("product")});
    link(QStringLiteral("https://c.test"), {{}, {}, launch.id, {}, {}, QStringLiteral("campaign")});
    link(QStringLiteral("https://d.test"), {{}, atlas.id, launch.id, task.id, {}, QStringLiteral("task")});
    link(QStringLiteral("https://e.test"), {acme.id, atlas.id, {}, {}, {}, QStringLiteral("both")});
    link(QStringLiteral("https://f.test"), {{}, {}, {}, {}, {}, QStringLiteral("general")});

    // Newest first: 'general' was created last, at six seconds past the start, and 'company'
    // first.
    EXPECT_EQ(ids(list_all_assets(c)), (QStringList{"general", "both", "task", "campaign", "product", "company"}));
    // An asset of a campaign is not one of its product's.
    EXPECT_EQ(ids(list_all_assets(c, atlas.id)), (QStringList{"both", "task", "product"}));
    EXPECT_EQ(ids(list_all_assets(c, {}, acme.id)), (QStringList{"both", "company"}));
    // The two arguments combine as AND, so only the asset scoped to both Acme and Atlas remains.
    EXPECT_EQ(ids(list_all_assets(c, atlas.id, acme.id)), QStringList{"both"});

    // In the Atlas listing, index 0 is 'both' and index 1 is 'task'. The joined names come from
    // each asset's own scope columns, which is why the task row's companyName is null.
    const QList<AssetRow> rows = list_all_assets(c, atlas.id);
    EXPECT_EQ(rows[1].taskTitle, QStringLiteral("Write copy"));
    EXPECT_EQ(rows[1].campaignName, QStringLiteral("Launch"));
    EXPECT_EQ(rows[1].productName, QStringLiteral("Atlas"));
    EXPECT_TRUE(rows[1].companyName.isNull());
    EXPECT_EQ(rows[0].companyName, QStringLiteral("Acme"));

    // The filter members follow the order company, product, campaign, task, transaction. Empty
    // strings filter nothing, just like absent members.
    const struct {
        const char* what;
        AssetFilter filter;
        QStringList expected;
    } cases[] = {
        {"none", {}, {"general", "both", "task", "campaign", "product", "company"}},
        {"company", {acme.id}, {"both", "company"}},
        {"product", {{}, atlas.id}, {"both", "task", "product"}},
        {"campaign", {{}, {}, launch.id}, {"task", "campaign"}},
        {"task", {{}, {}, {}, task.id}, {"task"}},
        {"product and campaign", {{}, atlas.id, launch.id}, {"task"}},
        {"transaction", {{}, {}, {}, {}, QStringLiteral("tx")}, {}},
        {"empty members", {"", "", "", "", ""}, {"general", "both", "task", "campaign", "product", "company"}},
    };
    for (const auto& test : cases)
        EXPECT_EQ(ids(list_assets_for(c, test.filter)), test.expected) << test.what;
}

TEST_F(Assets, DeletingRemovesTheRowThenItsFile)
{
    const Asset asset = create_file_asset(c, userFile(QStringLiteral("brief.pdf")), {});
    ASSERT_TRUE(QFile::exists(asset.filePath));
    delete_asset(c, asset.id);
    EXPECT_FALSE(get_asset(c, asset.id));
    EXPECT_FALSE(QFile::exists(asset.filePath));
    // Deleting an id that no longer exists must return quietly rather than throw.
    delete_asset(c, asset.id); // gone already: nothing happens

    // A file already missing, or one that cannot be removed (a folder stands at its path), still counts as done.
    const Asset missing = create_file_asset(c, userFile(QStringLiteral("a.txt")), {});
    QFile::remove(missing.filePath);
    delete_asset(c, missing.id);
    EXPECT_FALSE(get_asset(c, missing.id));
    const Asset stuck = create_file_asset(c, userFile(QStringLiteral("b.txt")), {});
    QFile::remove(stuck.filePath);
    // A directory now stands where the file was. The row must still go, and the directory is left
    // as it is.
    QDir().mkpath(stuck.filePath);
    delete_asset(c, stuck.id);
    EXPECT_FALSE(get_asset(c, stuck.id));
    EXPECT_TRUE(QFileInfo(stuck.filePath).isDir());

    // A stored path that points outside the assets folder never costs the user that file.
    const QString precious = userFile(QStringLiteral("precious.doc"));
    // This row is written directly, bypassing create_file_asset, so its path points at a user file
    // outside the assets folder.
    c.execute("INSERT INTO assets (id, type, file_path, original_filename) VALUES ('odd', 'file', ?, 'x')", {precious});
    delete_asset(c, QStringLiteral("odd"));
    EXPECT_FALSE(get_asset(c, QStringLiteral("odd")));
    EXPECT_TRUE(QFile::exists(precious));

    const Asset linkAsset = link(QStringLiteral("https://x.test"));
    delete_asset(c, linkAsset.id);
    EXPECT_EQ(countRows(c, "assets"), 0);
}

// Deleting the owning record removes the asset rows through the cascade, but the copied files stay
// on disk.
TEST_F(Assets, CascadesDropRowsButKeepFiles)
{
    const Company acme = makeCompany(c, QStringLiteral("Acme"));
    const Product atlas = makeProduct(c, QStringLiteral("Atlas"));
    const Campaign launch = makeCampaign(c, QStringLiteral("Launch"));
    const Task task = makeTask(c, {QStringLiteral("t")});
    const Asset ofProduct = create_file_asset(c, userFile(QStringLiteral("p.txt")), {{}, atlas.id});
    const Asset ofCampaign = create_file_asset(c, userFile(QStringLiteral("c.txt")), {{}, {}, launch.id});
    const Asset ofTask = create_file_asset(c, userFile(QStringLiteral("t.txt")), {{}, {}, {}, task.id});
    const Asset ofCompany = create_file_asset(c, userFile(QStringLiteral("o.txt")), {acme.id});
    delete_product(c, atlas.id);
    delete_campaign(c, launch.id);
    delete_task(c, task.id);
    delete_company(c, acme.id);
    EXPECT_EQ(countRows(c, "assets"), 0);
    for (const Asset& asset : {ofProduct, ofCampaign, ofTask, ofCompany})
        EXPECT_TRUE(QFile::exists(asset.filePath)) << asset.originalFilename.toStdString();
}

TEST_F(Assets, OpeningAndRevealing)
{
    FakeOpener opener;
    const Asset file = create_file_asset(c, userFile(QStringLiteral("deck.key"), "slides"), {});
    open_asset(opener, file);
    // The opener receives the canonical form of the stored path.
    EXPECT_EQ(opener.openedPaths, QStringList{QFileInfo(file.filePath).canonicalFilePath()});
    open_asset(opener, link(QStringLiteral("https://example.com/a?b=c")));
    EXPECT_EQ(opener.openedUrls, QStringList{"https://example.com/a?b=c"});
    reveal_asset(opener, file.filePath);
    ASSERT_EQ(opener.revealed.size(), 1);
    // One reveal call was made, carrying exactly one path.
    EXPECT_EQ(opener.revealed[0].size(), 1);

    // Refused links and paths are errors and never reach the system.
    FakeOpener strict;
    // Only the schemes allowed by isAllowedUrl may be opened. Script, local file, ftp and
    // scheme-less text are refused before the opener sees them.
    for (const char* url : {"javascript:alert(1)", "file:///etc/passwd", "ftp://x.test/f", "not a url"}) {
        Asset bad;
        bad.url = QLatin1String(url);
        EXPECT_THROW(open_asset(strict, bad), CommandError) << url;
    }
    Asset outsider;
    outsider.filePath = userFile(QStringLiteral("mine.txt"));
    EXPECT_THROW(open_asset(strict, outsider), CommandError);
    EXPECT_THROW(reveal_asset(strict, outsider.filePath), CommandError);
    // A changed row may name anything in the data directory; only files in the assets folder are opened or shown.
    const QString dataDir = *AppPaths::dataDir();
    Asset database;
    database.filePath = QDir(dataDir).filePath(QStringLiteral("zelvo.db"));
    // The database file is created first, so the refusal comes from its location and not from its
    // absence.
    QFile(database.filePath).open(QIODevice::WriteOnly);
    Asset assetsFolder;
    assetsFolder.filePath = *AppPaths::assetsDir();
    Asset withNul;
    // Text after the embedded NUL would climb out of the assets folder, while the part before it
    // names a real stored file.
    withNul.filePath = file.filePath + QChar(u'\0') + QStringLiteral("/../../zelvo.db");
    for (const Asset& tampered : {database, assetsFolder, withNul}) {
        EXPECT_THROW(open_asset(strict, tampered), CommandError) << tampered.filePath.toStdString();
        EXPECT_THROW(reveal_asset(strict, tampered.filePath), CommandError) << tampered.filePath.toStdString();
    }
    // Revealing the data directory itself would show the folder above it.
    EXPECT_THROW(strict.revealPaths({dataDir}), CommandError);
    // The system would stop reading at the NUL and open zelvo.db.
    EXPECT_FALSE(isPathInside(dataDir + QStringLiteral("/zelvo.db") + QChar(u'\0') + QStringLiteral(".png"), dataDir));
    // None of the refused cases reached the strict opener.
    EXPECT_TRUE(strict.nothingOpened());
}

TEST_F(Assets, LogoFilesAreDiscardedOnlyInsideTheAssetsFolder)
{
    // The import puts exactly one file in the assets folder, and that is the only file that may be
    // discarded.
    const QString stored = import_asset(userFile(QStringLiteral("face.webp"))).filePath;
    ASSERT_EQ(storedFiles().size(), 1);

    const QString precious = userFile(QStringLiteral("precious.png"));
    discard_logo_file(precious); // outside the assets folder: kept
    discard_logo_file(QString());
    // This path resolves to the database beside the assets folder and must survive, as the check
    // after it confirms.
    discard_logo_file(QDir(assetsDir()).filePath(QStringLiteral("../zelvo.db")));
    discard_logo_file(QDir(assetsDir()).filePath(QStringLiteral("missing.png")));
    EXPECT_TRUE(QFile::exists(precious));
    EXPECT_TRUE(QFile::exists(db.databasePath()));
    discard_logo_file(stored);
    EXPECT_FALSE(QFile::exists(stored));
}

TEST_F(Assets, OnlyExistingFilesInsideTheAssetsFolderCountAsStored)
{
    // isInsideAssetsFolder takes no folder argument, so the global assets path must be the test's
    // own folder for these results to mean anything.
    ASSERT_EQ(AppPaths::assetsDir(), assetsDir());
    QDir().mkpath(assetsDir() + QStringLiteral("/folder"));
    const QString stored = QDir(assetsDir()).filePath(QStringLiteral("logo.png"));
    ASSERT_TRUE(QFile(stored).open(QIODevice::WriteOnly));
    const QString precious = userFile(QStringLiteral("precious.png"));
    // A link inside the assets folder that leads to a user file outside it; links are followed
    // before the check.
    ASSERT_TRUE(QFile::link(precious, QDir(assetsDir()).filePath(QStringLiteral("escape.png"))));
    ASSERT_TRUE(QFile::link(stored, QDir(assetsDir()).filePath(QStringLiteral("alias.png"))));
    const struct {
        QString path;
        bool inside;
    } paths[] = {
        {stored, true},
        {assetsDir() + QStringLiteral("/folder/../logo.png"), true},
        {QDir(assetsDir()).filePath(QStringLiteral("alias.png")), true}, // a link to a stored file
        {assetsDir(), false},
        {assetsDir() + QStringLiteral("/folder"), false},
        {QDir(assetsDir()).filePath(QStringLiteral("missing.png")), false},
        {QDir(assetsDir()).filePath(QStringLiteral("../zelvo.db")), false},
        {QDir(assetsDir()).filePath(QStringLiteral("escape.png")), false}, // a link leading out
        {precious, false},
        {QString(), false},
    };
    for (const auto& test : paths)
        EXPECT_EQ(isInsideAssetsFolder(test.path), test.inside) << test.path.toStdString();
}

TEST(AssetKinds, ByTheLastExtensionInLowerCase)
{
    const struct {
        const char* name;
        AssetKind kind;
        const char* extension;
    } cases[] = {
        {"photo.PNG", AssetKind::Image, "png"}, {"a.b.jpeg", AssetKind::Image, "jpeg"},
        {"x.avif", AssetKind::Image, "avif"},   {"icon.svg", AssetKind::Image, "svg"},
        {"clip.MkV", AssetKind::Video, "mkv"},  {"movie.mov", AssetKind::Video, "mov"},
        {"notes.pdf", AssetKind::Other, "pdf"}, {"README", AssetKind::Other, ""},
        {"png", AssetKind::Other, ""},          {"archive.png.zip", AssetKind::Other, "zip"},
        {"trailing.", AssetKind::Other, ""},
    };
    // Only the text after the last dot counts, lower-cased: a bare "png" or "trailing." has no
    // extension, and "archive.png.zip" is a zip.
    for (const auto& test : cases) {
        EXPECT_EQ(assetKind(QLatin1String(test.name)), test.kind) << test.name;
        EXPECT_EQ(assetExtension(QLatin1String(test.name)), QLatin1String(test.extension)) << test.name;
    }
}

TEST(OpenerAllowList, SchemesAndPathScope)
{
    const struct {
        const char* url;
        bool allowed;
    } urls[] = {
        {"https://example.com", true}, {"HTTP://example.com/x", true}, {"mailto:me@example.com", true},
        {"tel:+15551234", true},       {"javascript:alert(1)", false}, {"file:///etc/passwd", false},
        {"ftp://example.com", false},  {"example.com", false},         {"", false},
        {"data:text/html,hi", false},
    };
    for (const auto& test : urls)
        EXPECT_EQ(isAllowedUrl(QLatin1String(test.url)), test.allowed) << test.url;

    // "data-evil" shares its name prefix with "data", and "escape" is a link from inside the
    // assets folder back to the root, so a plain prefix test or an unresolved path would wrongly
    // pass.
    QTemporaryDir root;
    const QString data = root.filePath(QStringLiteral("data"));
    QDir().mkpath(data + QStringLiteral("/assets"));
    QDir().mkpath(root.filePath(QStringLiteral("data-evil")));
    QFile::link(root.path(), data + QStringLiteral("/assets/escape"));
    const struct {
        QString path;
        bool inside;
    } paths[] = {
        {data + QStringLiteral("/assets/x.png"), true},
        {data, true},
        {data + QStringLiteral("/assets/../zelvo.db"), true},
        {data + QStringLiteral("/assets/../../secret"), false},
        {data + QStringLiteral("/../data-evil/x"), false},
        {root.filePath(QStringLiteral("data-evil")), false},        // a sibling that shares the prefix
        {data + QStringLiteral("/assets/escape/data-evil"), false}, // a link inside pointing out
        {QStringLiteral("/etc/passwd"), false},
        {QString(), false},
    };
    // Unlike isInsideAssetsFolder, the folder itself counts as inside here, and so does
    // "assets/../zelvo.db", since it resolves within data.
    for (const auto& test : paths)
        EXPECT_EQ(isPathInside(test.path, data), test.inside) << test.path.toStdString();
}
