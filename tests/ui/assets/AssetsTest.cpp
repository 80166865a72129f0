/*
 * Tests the assets screen at two levels: pure helpers that turn an asset row into card text,
 * preview kind and grid column count, and whole-screen flows that run against a real migrated test
 * database. The Fixture pins the clock, seeds two companies with one product each, and writes
 * source files into a temporary folder. The tests drive widgets with QTest clicks, key presses and
 * drag events, call env.settle() before reading the model, and then check the results through the
 * fake opener, the fake file dialogs, the MessageBoxes seam and the rows read back with
 * list_all_assets.
 */
#include "records/Assets.h"
#include "host/AppPaths.h"
#include "records/Companies.h"
#include "records/Products.h"
#include "records/Tasks.h"
#include "storage/Clock.h"
#include "support/ForcedFailure.h"
#include "support/RecordInputs.h"
#include "support/UiTestContext.h"
#include "support/UiTestMain.h"
#include "ui/assets/AddAssetDialog.h"
#include "ui/assets/AssetCardValues.h"
#include "ui/assets/AssetGridModel.h"
#include "ui/assets/AssetGridView.h"
#include "ui/assets/AssetThumbnails.h"
#include "ui/assets/AssetsScreen.h"
#include "ui/prefs/UiPreferences.h"
#include "ui/widgets/Card.h"
#include "ui/widgets/MessageBoxes.h"
#include "ui/widgets/RecordSelect.h"
#include "ui/widgets/SegmentedControl.h"

#include <QAbstractItemModelTester>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QtTest>

using namespace zelvo;

// Registers AssetRow with the meta-type system so that cardValues_data can use it as a QTest data
// column through addColumn<AssetRow>.
Q_DECLARE_METATYPE(zelvo::AssetRow)

namespace {

// A fixed UTC instant that every Fixture installs as the clock; tests move it forward 60 seconds
// to create a later asset, and the expected orders in searchRunsOnLoadedRows and cardActions put
// that later asset first.
const QDateTime fixedNow = QDateTime(QDate(2025, 1, 5), QTime(12, 0), QTimeZone::utc());

using test::company;

// A product with every required field set; companyId links it to its company, which is what lets
// choosing a company narrow the product filter to that company's products.
Product product(const char* name, const QString& companyId)
{
    Product p;
    p.name = QString::fromLatin1(name);
    p.type = QStringLiteral("book");
    p.status = QStringLiteral("active");
    p.color = QStringLiteral("#059669");
    p.companyId = companyId;
    return p;
}

// Builds an AssetRow in memory without touching the database; only "file" rows get a filePath, so
// that isStoredFile holds for them, e.g. row("file", "logo.png") gets "/data/assets/x-logo.png",
// while links keep an empty path.
AssetRow row(const char* type, const char* file, const char* url = "")
{
    AssetRow r;
    r.type = QString::fromLatin1(type);
    r.originalFilename = QString::fromLatin1(file);
    r.url = QString::fromLatin1(url);
    if (r.type == u"file")
        r.filePath = QStringLiteral("/data/assets/x-") + r.originalFilename;
    return r;
}

// Two companies with a product each, and a folder of source files to add.
struct Fixture {
    // Members initialise in declaration order, so clock exists before installed takes it, and the
    // fixed time is installed before env and the seeded records are built.
    Fixture()
        : installed(clock)
    {
        // Companies are created first because the product lambdas capture this and read acme.id
        // and beta.id; each call goes through env.db, which hands the lambda a Connection and
        // returns its result.
        acme = env.db([](Connection& c) { return create_company(c, company("Acme")); });
        beta = env.db([](Connection& c) { return create_company(c, company("Beta")); });
        atlas = env.db([this](Connection& c) { return create_product(c, product("Atlas", acme.id)); });
        nova = env.db([this](Connection& c) { return create_product(c, product("Nova", beta.id)); });
        // The PNG is a real 40x20 dark green image so that the thumbnail test can decode it and
        // check its centre pixel; the other sources only need to exist, so they hold five plain
        // bytes.
        for (const char* name : {"logo.png", "brief.pdf", "clip.MP4"}) {
            const QString path = source(name);
            if (QString::fromLatin1(name).endsWith(u".png")) {
                QImage image(40, 20, QImage::Format_RGB32);
                image.fill(Qt::darkGreen);
                image.save(path);
            } else {
                QFile file(path);
                (void)file.open(QIODevice::WriteOnly);
                file.write("bytes");
            }
        }
    }

    // Only builds a path inside the sources folder; the file need not exist, which is how
    // failedAddKeepsTheDialogAndSaysWhy gets a missing file.
    QString source(const char* name) const { return sources.filePath(QString::fromLatin1(name)); }
    // Empty ids leave the asset without a company or product scope; create_file_asset stores a
    // copy, and the tests later read its location from filePath, not from the source path.
    Asset file(const char* name, const QString& companyId = {}, const QString& productId = {})
    {
        const QString path = source(name);
        return env.db([&](Connection& c) { return create_file_asset(c, path, {companyId, productId}); });
    }
    Asset link(const char* url, const QString& companyId = {}, const QString& productId = {})
    {
        return env.db([&](Connection& c) {
            return create_link_asset(c, QString::fromLatin1(url), {companyId, productId});
        });
    }
    // Reads every stored asset straight from the database, ignoring the screen's filters and
    // search, so a test can see what was actually written.
    QList<AssetRow> stored()
    {
        return env.db([](Connection& c) { return list_all_assets(c); });
    }
    // Each call builds a new screen, so assigning the result over an earlier one destroys that
    // screen; settle lets the first load finish before the caller inspects it.
    std::unique_ptr<AssetsScreen> screen(QSize size = {1100, 800})
    {
        auto made = std::make_unique<AssetsScreen>(env.context());
        made->resize(size);
        made->show();
        env.settle();
        return made;
    }
    // Returns an empty list whenever the stack shows something other than the grid, such as the
    // empty state, so an empty result covers both "no rows" and "grid hidden"; names come from
    // AssetCardValues::name, so a link shows its URL.
    static QStringList shownNames(const AssetsScreen& screen)
    {
        QStringList names;
        if (screen.stack()->currentWidget() != screen.grid())
            return names;
        for (int i = 0; i < screen.model()->rowCount(); ++i)
            names.append(AssetCardValues::name(screen.model()->asset(i)));
        return names;
    }
    // An empty id picks index 0, the "All …" or "None" entry; activated is emitted by hand after
    // setCurrentIndex so that whatever handles a user's choice runs as if the user had picked the
    // entry.
    static void choose(RecordSelect* select, const QString& id)
    {
        const int index = id.isEmpty() ? 0 : select->findData(id);
        QVERIFY(index >= 0);
        select->setCurrentIndex(index);
        Q_EMIT select->activated(index);
    }
    // partCenter gives a point in viewport coordinates; the pointer is moved there before the
    // click, as a real pointer would be, and the event loop is settled so the action's effects are
    // visible on return.
    void click(AssetsScreen& screen, int row, AssetCardDelegate::Part part)
    {
        QWidget* viewport = screen.grid()->viewport();
        const QPoint at = screen.grid()->partCenter(row, part);
        QTest::mouseMove(viewport, at);
        QTest::mouseClick(viewport, Qt::LeftButton, {}, at);
        env.settle();
    }

    FixedClock clock{fixedNow};
    ScopedClock installed;
    test::UiTestContext env;
    QTemporaryDir sources;
    Company acme, beta;
    Product atlas, nova;
};

} // namespace

class AssetsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs before every test function so that a queued answer or the last message text left by an
    // earlier test cannot leak into the next one.
    void init() { MessageBoxes::resetSeam(); }

    void cardValues_data();
    void cardValues();
    void gridColumnsFollowTheWidth_data();
    void gridColumnsFollowTheWidth();
    void filtersStartAtTheActiveProductAndCompanyResetsProduct();
    void searchRunsOnLoadedRows_data();
    void searchRunsOnLoadedRows();
    void cardActions();
    void addAssetDialogModesScopeAndReset();
    void failedAddKeepsTheDialogAndSaysWhy();
    void emptyStateAndDroppedFiles();
    void imagePreviewsLoadOffTheWindowThreadOnce();
};

// Each row pins one rule of the card helpers: a task title beats product and company as context, a
// campaign name beats the company, image and video detection ignores the case of the extension, a
// link is named by its URL, a PNG without a stored path previews as a plain file, and a row with
// nothing to name shows "Untitled".
void AssetsTest::cardValues_data()
{
    QTest::addColumn<AssetRow>("asset");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("context");
    QTest::addColumn<int>("preview");
    QTest::addColumn<bool>("storedFile");

    AssetRow task = row("file", "plan.pdf");
    task.taskTitle = QStringLiteral("Write copy");
    task.productName = QStringLiteral("Atlas");
    task.companyName = QStringLiteral("Acme");
    QTest::newRow("task title wins over product") << task << "plan.pdf"
                                                  << "Write copy" << int(AssetCardValues::Preview::File) << true;
    AssetRow campaign = row("file", "photo.JPG");
    campaign.campaignName = QStringLiteral("Launch");
    campaign.companyName = QStringLiteral("Acme");
    QTest::newRow("upper-case image") << campaign << "photo.JPG"
                                      << "Launch" << int(AssetCardValues::Preview::Image) << true;
    QTest::newRow("upper-case video") << row("file", "clip.MP4") << "clip.MP4"
                                      << "" << int(AssetCardValues::Preview::Video) << true;
    AssetRow link = row("link", "", "https://example.org/brief");
    link.companyName = QStringLiteral("Acme");
    QTest::newRow("link shows its URL") << link << "https://example.org/brief"
                                        << "Acme" << int(AssetCardValues::Preview::Link) << false;
    AssetRow missingCopy = row("file", "logo.png");
    missingCopy.filePath.clear();
    QTest::newRow("image without a stored copy") << missingCopy << "logo.png"
                                                 << "" << int(AssetCardValues::Preview::File) << false;
    QTest::newRow("nothing to name") << row("link", "") << "Untitled"
                                     << "" << int(AssetCardValues::Preview::Link) << false;
}

void AssetsTest::cardValues()
{
    QFETCH(AssetRow, asset);
    QFETCH(QString, name);
    QFETCH(QString, context);
    QFETCH(int, preview);
    QFETCH(bool, storedFile);
    QCOMPARE(AssetCardValues::name(asset), name);
    QCOMPARE(AssetCardValues::context(asset), context);
    QCOMPARE(int(AssetCardValues::preview(asset)), preview);
    QCOMPARE(AssetCardValues::isStoredFile(asset), storedFile);
}

// Only sampled widths are asserted: the column count grows with width from 2 at 300 to 5 at 1040,
// and 2400 still gives 5, so the count stops at five.
void AssetsTest::gridColumnsFollowTheWidth_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("columns");
    QTest::newRow("narrow") << 300 << 2;
    QTest::newRow("960 window") << 620 << 3;
    QTest::newRow("medium") << 800 << 4;
    QTest::newRow("wide") << 1040 << 5;
    QTest::newRow("very wide") << 2400 << 5;
}

void AssetsTest::gridColumnsFollowTheWidth()
{
    QFETCH(int, width);
    QFETCH(int, columns);
    QCOMPARE(AssetGridView::columnsFor(width), columns);
}

// The active product preference preselects the product filter, so only the Atlas asset shows at
// first; the product list counts 3 entries, the "All products" entry plus Atlas and Nova.
void AssetsTest::filtersStartAtTheActiveProductAndCompanyResetsProduct()
{
    Fixture f;
    f.file("logo.png", f.acme.id, f.atlas.id);
    f.link("https://acme.example.com", f.acme.id);
    f.link("https://nova.example.com", f.beta.id, f.nova.id);
    // An asset of a campaign of Atlas is not one of Atlas's own.
    f.link("https://general.example.com");
    f.env.context().preferences().setActiveProductId(f.atlas.id);

    auto screen = f.screen();
    QCOMPARE(screen->productFilter()->value(), f.atlas.id);
    QCOMPARE(Fixture::shownNames(*screen), QStringList{QStringLiteral("logo.png")});
    QCOMPARE(screen->productFilter()->count(), 3); // "All products" and every product

    // Choosing Beta clears the product filter and narrows its list to two entries, the "All" entry
    // and Nova, because only Nova belongs to Beta.
    Fixture::choose(screen->companyFilter(), f.beta.id);
    f.env.settle();
    QVERIFY(screen->productFilter()->value().isEmpty());
    QCOMPARE(screen->productFilter()->count(), 2);
    QCOMPARE(screen->productFilter()->itemText(1), QStringLiteral("Nova"));
    QCOMPARE(Fixture::shownNames(*screen), QStringList{QStringLiteral("https://nova.example.com")});

    Fixture::choose(screen->productFilter(), f.nova.id);
    f.env.settle();
    QCOMPARE(Fixture::shownNames(*screen), QStringList{QStringLiteral("https://nova.example.com")});
    // "All companies" resets the product filter too.
    Fixture::choose(screen->companyFilter(), QString());
    f.env.settle();
    QVERIFY(screen->productFilter()->value().isEmpty());
    // With both filters back at "All", every asset shows, including the unscoped general link,
    // which gives four.
    QCOMPARE(Fixture::shownNames(*screen).size(), 4);

    // Filters live only while the screen is shown.
    screen = f.screen();
    // The replacement screen starts again from the active product preference, with an empty
    // company filter and an empty search, whatever the previous screen had chosen.
    QCOMPARE(screen->productFilter()->value(), f.atlas.id);
    QVERIFY(screen->companyFilter()->value().isEmpty());
    QVERIFY(screen->searchInput()->text().isEmpty());
}

// A needle made only of spaces counts as no search, but a non-blank needle is not trimmed, so "
// logo" matches nothing; matching ignores case and also looks at the URL, the company name and the
// product name; rows are listed newest first.
void AssetsTest::searchRunsOnLoadedRows_data()
{
    QTest::addColumn<QString>("search");
    QTest::addColumn<QStringList>("shown");
    const QString logo = QStringLiteral("logo.png");
    const QString link = QStringLiteral("https://Example.org/Brief");
    QTest::newRow("blank shows all") << "   " << QStringList{link, logo};
    QTest::newRow("case does not matter") << "LOGO" << QStringList{logo};
    QTest::newRow("leading blank is part of the needle") << " logo" << QStringList{};
    QTest::newRow("URL") << "example.org/b" << QStringList{link};
    QTest::newRow("company name") << "acme" << QStringList{logo};
    QTest::newRow("product name") << "atl" << QStringList{logo};
    QTest::newRow("nothing matches") << "zzz" << QStringList{};
}

void AssetsTest::searchRunsOnLoadedRows()
{
    QFETCH(QString, search);
    QFETCH(QStringList, shown);
    Fixture f;
    f.file("logo.png", f.acme.id, f.atlas.id);
    // Advances the clock by a minute so that the link is newer than the logo and comes first in
    // every expected list.
    f.clock.set(fixedNow.addSecs(60));
    f.link("https://Example.org/Brief");
    auto screen = f.screen();
    QTest::keyClicks(screen->searchInput(), search);
    QCOMPARE(Fixture::shownNames(*screen), shown);
    // An empty result must switch the stack to the empty state, and a non-empty one must not.
    QCOMPARE(screen->stack()->currentWidget() == screen->emptyState(), shown.isEmpty());
}

void AssetsTest::cardActions()
{
    Fixture f;
    const Asset logo = f.file("logo.png");
    f.clock.set(fixedNow.addSecs(60));
    const Asset link = f.link("https://example.org/brief");
    auto screen = f.screen();
    // The tester watches the screen's model for the rest of the test and reports any inconsistent
    // change, such as the row removed by a delete, as a QTest failure.
    QAbstractItemModelTester tester(screen->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(Fixture::shownNames(*screen),
             (QStringList{QStringLiteral("https://example.org/brief"), QStringLiteral("logo.png")}));

    // The preview opens: a link in the browser, a file with its application.
    f.click(*screen, 0, AssetCardDelegate::Part::Preview);
    // Row 0 is the newer link and row 1 the logo file; the link goes to openedUrls and the file's
    // stored copy, not its source, goes to openedPaths.
    f.click(*screen, 1, AssetCardDelegate::Part::Preview);
    QCOMPARE(f.env.opener().openedUrls, QStringList{link.url});
    QCOMPARE(f.env.opener().openedPaths, QStringList{logo.filePath});

    // A link has no reveal or save-a-copy: a click where they would be does nothing.
    f.click(*screen, 0, AssetCardDelegate::Part::Reveal);
    f.click(*screen, 0, AssetCardDelegate::Part::SaveCopy);
    QVERIFY(f.env.opener().revealed.isEmpty());
    // No dialog call is recorded, which shows that the save-a-copy click on a link never asks for
    // a file name.
    QVERIFY(f.env.dialogs().calls().isEmpty());

    f.click(*screen, 1, AssetCardDelegate::Part::Reveal);
    QCOMPARE(f.env.opener().revealed, QList<QStringList>{QStringList{logo.filePath}});
    QTemporaryDir out;
    const QString copy = out.filePath(QStringLiteral("copy.png"));
    f.env.dialogs().setNextFileName(copy);
    f.click(*screen, 1, AssetCardDelegate::Part::SaveCopy);
    // The save dialog proposes the original file name, not the stored copy's name with its prefix.
    QCOMPARE(f.env.dialogs().calls().last().proposedName, QStringLiteral("logo.png"));
    // QTRY_VERIFY keeps polling until its timeout, so the check passes even if the copy appears
    // only after the click has returned.
    QTRY_VERIFY(QFile::exists(copy));

    // Delete acts at once, without a question; the stored copy goes with the row.
    f.click(*screen, 1, AssetCardDelegate::Part::Delete);
    QCOMPARE(Fixture::shownNames(*screen), QStringList{QStringLiteral("https://example.org/brief")});
    // Deleting the row also removes the stored copy at logo.filePath from disk.
    QVERIFY(!QFile::exists(logo.filePath));

    // A failed delete keeps the card and says why.
    {
        // The failure is scoped to this block so that only the delete fails; the message text,
        // read after the scope ends, must carry the forced error, and the remaining link card
        // stays.
        test::ForcedWriteFailure failure(f.env, "assets", "DELETE");
        MessageBoxes::setNextAnswer(true);
        f.click(*screen, 0, AssetCardDelegate::Part::Delete);
    }
    QVERIFY(MessageBoxes::lastText().contains(QStringLiteral("forced failure")));
    QCOMPARE(Fixture::shownNames(*screen).size(), 1);
}

// The dialog takes its defaults from the screen: file mode, the product from the product filter,
// no company, and submit disabled until a file is chosen.
void AssetsTest::addAssetDialogModesScopeAndReset()
{
    Fixture f;
    f.env.context().preferences().setActiveProductId(f.atlas.id);
    auto screen = f.screen();
    QTest::mouseClick(screen->addButton(), Qt::LeftButton);
    AddAssetDialog* dialog = screen->addDialog();
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->modeSwitch()->value(), QStringLiteral("file"));
    QCOMPARE(dialog->productSelect()->value(), f.atlas.id); // the screen's filters are the defaults
    QVERIFY(dialog->companySelect()->value().isEmpty());
    QCOMPARE(dialog->fileButton()->text(), QStringLiteral("Choose file…"));
    QVERIFY(!dialog->submitButton()->isEnabled());

    // A cancelled file dialog keeps the earlier choice.
    f.env.dialogs().setNextFileName(f.source("brief.pdf"));
    QTest::mouseClick(dialog->fileButton(), Qt::LeftButton);
    QCOMPARE(dialog->fileButton()->text(), QStringLiteral("brief.pdf"));
    f.env.dialogs().setNextCancel();
    QTest::mouseClick(dialog->fileButton(), Qt::LeftButton);
    QCOMPARE(dialog->fileButton()->text(), QStringLiteral("brief.pdf"));
    // Submit is enabled because the earlier file choice survived the cancelled dialog.
    QVERIFY(dialog->submitButton()->isEnabled());

    // "Cancel" keeps everything for the next opening.
    QTest::mouseClick(dialog->modeSwitch()->segment(QStringLiteral("link")), Qt::LeftButton);
    QTest::keyClicks(dialog->urlInput(), QStringLiteral("   "));
    // A URL made only of spaces keeps submit disabled.
    QVERIFY(!dialog->submitButton()->isEnabled());
    Fixture::choose(dialog->companySelect(), f.beta.id);
    QVERIFY(dialog->productSelect()->value().isEmpty()); // a company choice sets the product back to None
    f.env.settle();
    // After the company change settles, the product list holds two entries, "None" and Beta's only
    // product.
    QCOMPARE(dialog->productSelect()->count(), 2);
    QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
    QVERIFY(!dialog->isVisible());
    QTest::mouseClick(screen->addButton(), Qt::LeftButton);
    // Cancel only hides the dialog: the mode, the typed URL, the company and the chosen files are
    // all still there when it is reopened.
    QVERIFY(dialog->isLinkMode());
    QCOMPARE(dialog->urlInput()->text(), QStringLiteral("   "));
    QCOMPARE(dialog->companySelect()->value(), f.beta.id);
    QCOMPARE(dialog->files(), QStringList{f.source("brief.pdf")});

    // Escape resets it to the defaults.
    QTest::keyClick(dialog, Qt::Key_Escape);
    QVERIFY(!dialog->isVisible());
    QTest::mouseClick(screen->addButton(), Qt::LeftButton);
    // Escape, unlike the Cancel button, resets every field; the product falls back to the screen's
    // filter again.
    QVERIFY(!dialog->isLinkMode());
    QVERIFY(dialog->files().isEmpty());
    QVERIFY(dialog->urlInput()->text().isEmpty());
    QVERIFY(dialog->companySelect()->value().isEmpty());
    QCOMPARE(dialog->productSelect()->value(), f.atlas.id);

    // A link: the trimmed URL with the chosen scope; on success the dialog resets and closes.
    QTest::mouseClick(dialog->modeSwitch()->segment(QStringLiteral("link")), Qt::LeftButton);
    QTest::keyClicks(dialog->urlInput(), QStringLiteral("  https://example.org/deck  "));
    QTest::mouseClick(dialog->submitButton(), Qt::LeftButton);
    f.env.settle();
    QTRY_VERIFY(!dialog->isVisible());
    QList<AssetRow> stored = f.stored();
    QCOMPARE(stored.size(), 1);
    QCOMPARE(stored[0].url, QStringLiteral("https://example.org/deck"));
    // The stored link carries the trimmed URL and the default product scope, with no company,
    // because Escape cleared the company.
    QCOMPARE(stored[0].productId, f.atlas.id);
    QVERIFY(stored[0].companyId.isEmpty());
    QCOMPARE(Fixture::shownNames(*screen), QStringList{QStringLiteral("https://example.org/deck")});

    // Files: each chosen file becomes its own asset with a private copy.
    QTest::mouseClick(screen->addButton(), Qt::LeftButton);
    QVERIFY(!dialog->isLinkMode());
    dialog->setFiles({f.source("brief.pdf"), f.source("clip.MP4")});
    // Two chosen files are summarised as the first name and a count of the others.
    QCOMPARE(dialog->fileButton()->text(), QStringLiteral("brief.pdf and 1 more"));
    QTest::mouseClick(dialog->submitButton(), Qt::LeftButton);
    f.env.settle();
    QTRY_VERIFY(!dialog->isVisible());
    stored = f.stored();
    QCOMPARE(stored.size(), 3);
    for (const AssetRow& asset : std::as_const(stored)) {
        if (asset.type == u"file") {
            QVERIFY(QFile::exists(asset.filePath));
            // Each stored copy lives at its own path ending with "-" and the original file name,
            // mirroring the shape used by row().
            QVERIFY(asset.filePath.endsWith(u'-' + asset.originalFilename));
        }
    }
}

// A failed insert leaves the dialog open with its input intact, shows the error text, and enables
// submit again so the user can retry.
void AssetsTest::failedAddKeepsTheDialogAndSaysWhy()
{
    Fixture f;
    auto screen = f.screen();
    QTest::mouseClick(screen->addButton(), Qt::LeftButton);
    AddAssetDialog* dialog = screen->addDialog();
    QTest::mouseClick(dialog->modeSwitch()->segment(QStringLiteral("link")), Qt::LeftButton);
    QTest::keyClicks(dialog->urlInput(), QStringLiteral("https://example.org"));
    {
        test::ForcedWriteFailure failure(f.env, "assets", "INSERT");
        QTest::mouseClick(dialog->submitButton(), Qt::LeftButton);
        f.env.settle();
    }
    QVERIFY(dialog->isVisible());
    QVERIFY(dialog->errorText().contains(QStringLiteral("forced failure")));
    QCOMPARE(dialog->urlInput()->text(), QStringLiteral("https://example.org"));
    QVERIFY(dialog->submitButton()->isEnabled());

    // A file that has gone away names itself; nothing is stored.
    QTest::mouseClick(dialog->modeSwitch()->segment(QStringLiteral("file")), Qt::LeftButton);
    dialog->setFiles({f.source("missing.png")});
    QTest::mouseClick(dialog->submitButton(), Qt::LeftButton);
    f.env.settle();
    QVERIFY(dialog->isVisible());
    // A file that cannot be read puts its own name and a colon before the error, and no asset row
    // is written.
    QVERIFY(dialog->errorText().startsWith(QStringLiteral("missing.png: ")));
    QVERIFY(f.stored().isEmpty());
    // Closes the dialog that was left open so the test ends without a visible modal.
    dialog->reject();
}

void AssetsTest::emptyStateAndDroppedFiles()
{
    Fixture f;
    auto screen = f.screen();
    // With no assets, the stack shows the empty state instead of the grid.
    QCOMPARE(screen->stack()->currentWidget(), screen->emptyState());
    // The empty state's button is found by its object name, addFirstAsset; clicking it opens the
    // same add dialog as the toolbar button.
    QPushButton* first = screen->emptyState()->findChild<QPushButton*>(QStringLiteral("addFirstAsset"));
    QCOMPARE(first->text(), QStringLiteral("Add your first asset"));
    QTest::mouseClick(first, Qt::LeftButton);
    QVERIFY(screen->addDialog()->isVisible());
    screen->addDialog()->reject();

    // Files dropped from the desktop are added with the current filters as their scope.
    Fixture::choose(screen->companyFilter(), f.acme.id);
    f.env.settle();
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(f.source("logo.png")), QUrl::fromLocalFile(f.source("brief.pdf"))});
    // The drag-enter event must be accepted, or the drop that follows would not be delivered in a
    // real drag.
    QDragEnterEvent enter(QPoint(20, 20), Qt::CopyAction, &mime, Qt::LeftButton, {});
    QCoreApplication::sendEvent(screen.get(), &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(20, 20), Qt::CopyAction, &mime, Qt::LeftButton, {});
    QCoreApplication::sendEvent(screen.get(), &drop);
    f.env.settle();
    QCOMPARE(Fixture::shownNames(*screen).size(), 2);
    const QList<AssetRow> stored = f.stored();
    QCOMPARE(stored.size(), 2);
    // Dropped files take the current company filter, Acme, as their scope.
    QCOMPARE(stored[0].companyId, f.acme.id);

    // The grid takes drops too.
    mime.setUrls({QUrl::fromLocalFile(f.source("clip.MP4"))});
    QDragEnterEvent enterGrid(QPoint(30, 30), Qt::CopyAction, &mime, Qt::LeftButton, {});
    // The grid's viewport accepts drags itself, so a drop onto the cards also adds the file,
    // bringing the total to three.
    QCoreApplication::sendEvent(screen->grid()->viewport(), &enterGrid);
    QVERIFY(enterGrid.isAccepted());
    QDropEvent onGrid(QPointF(30, 30), Qt::CopyAction, &mime, Qt::LeftButton, {});
    QCoreApplication::sendEvent(screen->grid()->viewport(), &onGrid);
    f.env.settle();
    QCOMPARE(Fixture::shownNames(*screen).size(), 3);
}

void AssetsTest::imagePreviewsLoadOffTheWindowThreadOnce()
{
    Fixture f;
    const Asset logo = f.file("logo.png");
    AssetThumbnails thumbnails;
    // The spy counts loaded emissions to show that the image is decoded once and then served from
    // memory.
    QSignalSpy loaded(&thumbnails, &AssetThumbnails::loaded);
    QVERIFY(thumbnails.thumbnail(logo.filePath).isNull()); // not ready at once: decoding runs elsewhere
    QVERIFY(thumbnails.isPending(logo.filePath));
    QTRY_COMPARE(loaded.size(), 1);
    const QPixmap ready = thumbnails.thumbnail(logo.filePath);
    // The image is 40x20 but the thumbnail comes back square, edge by edge pixels, and its centre
    // stays the fill colour.
    QCOMPARE(ready.size(), QSize(AssetThumbnails::edge, AssetThumbnails::edge));
    QCOMPARE(ready.toImage().pixelColor(AssetThumbnails::edge / 2, AssetThumbnails::edge / 2), QColor(Qt::darkGreen));
    // The second thumbnail call did not decode again: the count is still one.
    QCOMPARE(loaded.size(), 1);

    // Only files of the assets folder load: a path outside it stays blank.
    QVERIFY(AssetThumbnails::loadSquare(f.source("logo.png"), 64).isNull());
}

ZELVO_UI_TEST(AssetsTest)

#include "AssetsTest.moc"
