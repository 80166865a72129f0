/*
 * Qt UI tests for companies and products: forms, logo files, list screens, detail screens and
 * deletion. Each test gets a fresh UiTestContext database and the fixed clock. Each test also gets
 * three small red PNGs in a temporary folder, which the logo uploads pick by letter through
 * env.dialogs().setNextFileName. Confirmation boxes are answered ahead of time with
 * MessageBoxes::setNextAnswer. Imported images land in the assets folder, so tests check both the
 * stored rows and which files remain on disk. Screens load through asynchronous queries, hence
 * QTRY waits and query invalidation after direct database writes.
 */
#include "records/Companies.h"
#include "finance/Accounts.h"
#include "host/AppPaths.h"
#include "host/commands/FileCommands.h"
#include "records/Assets.h"
#include "records/Campaigns.h"
#include "records/Metrics.h"
#include "records/Products.h"
#include "records/Tasks.h"
#include "storage/Clock.h"
#include "support/Accessibility.h"
#include "support/InstalledClock.h"
#include "support/RecordInputs.h"
#include "support/UiTestContext.h"
#include "support/UiTestMain.h"
#include "ui/campaigns/CampaignFormDialog.h"
#include "ui/companies/CompaniesScreen.h"
#include "ui/companies/CompanyDetailScreen.h"
#include "ui/companies/CompanyForm.h"
#include "ui/companies/LogoField.h"
#include "ui/companies/ProductDetailScreen.h"
#include "ui/companies/ProductForm.h"
#include "ui/companies/ProductMetricsTab.h"
#include "ui/companies/ProductsScreen.h"
#include "ui/companies/RecordCard.h"
#include "ui/navigation/Router.h"
#include "ui/panels/MetricTrendChart.h"
#include "ui/query/QueryClient.h"
#include "ui/shell/Screens.h"
#include "ui/widgets/Card.h"
#include "ui/widgets/CardGrid.h"
#include "ui/widgets/ColorSwatches.h"
#include "ui/widgets/CurrencySelect.h"
#include "ui/widgets/MessageBoxes.h"
#include "ui/widgets/RecordAvatar.h"
#include "ui/widgets/RecordSelect.h"
#include "ui/widgets/TaskListView.h"

#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

using namespace zelvo;

namespace {

// The same fixed instant is installed as the clock before every test.
const QDateTime fixedNow = QDateTime(QDate(2025, 6, 10), QTime(15, 0), QTimeZone::utc());

using test::company;

// Products default to type book, so their cards and subtitles read "Book". An empty company id
// leaves the product unassigned.
Product product(const char* name, const QString& companyId = {}, const char* status = "active")
{
    Product p;
    p.name = QString::fromLatin1(name);
    p.type = QStringLiteral("book");
    p.status = QString::fromLatin1(status);
    p.color = QStringLiteral("#059669");
    p.companyId = companyId;
    return p;
}

// Passing an empty company id or an empty product id ties the task to only one owner, which the
// deletion test relies on.
Task task(const char* title, const QString& companyId, const QString& productId, const char* status = "todo")
{
    Task t;
    t.title = QString::fromLatin1(title);
    t.companyId = companyId;
    t.productId = productId;
    t.status = QString::fromLatin1(status);
    t.priority = QStringLiteral("medium");
    return t;
}

// The files in the assets folder, by name.
QStringList assetFiles()
{
    // Returns only files, sorted by name. When no assets folder is known, the result is an empty
    // list.
    const std::optional<QString> dir = AppPaths::assetsDir();
    return dir ? QDir(*dir).entryList(QDir::Files, QDir::Name) : QStringList();
}

// Reduces stored paths to bare file names so they compare with assetFiles(). Empty paths are
// dropped, and a letter with no recorded path maps to an empty one. The result is sorted to match
// the folder listing's order.
QStringList fileNames(const QStringList& paths)
{
    QStringList names;
    for (const QString& path : paths) {
        if (!path.isEmpty())
            names.append(QFileInfo(path).fileName());
    }
    names.sort();
    return names;
}

// Finds the first visible top-level dialog of type T, or returns nullptr. Used for forms that
// screens open on their own.
template <class T> T* visibleDialog()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* dialog = qobject_cast<T*>(widget); dialog && dialog->isVisible())
            return dialog;
    }
    return nullptr;
}

} // namespace

class CompaniesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A new temporary folder per test function. Resetting the pointer destroys the previous
    // QTemporaryDir, which removes its files. The three images are the sources named by the
    // letters a, b and c in the logo steps.
    void init()
    {
        m_clock.install(fixedNow);
        m_images.reset(new QTemporaryDir);
        for (const char* name : {"a.png", "b.png", "c.png"}) {
            QImage image(8, 8, QImage::Format_RGB32);
            image.fill(Qt::red);
            image.save(m_images->filePath(QString::fromLatin1(name)));
        }
    }
    void cleanup() { m_clock.remove(); }

    void companyFormRulesAndDefaults();
    void productFormRulesAndLinks();
    void failedWriteKeepsTheDialogAndSaysWhy();
    void logoFilesFollowTheDeletionRules_data();
    void logoFilesFollowTheDeletionRules();
    void detailAvatarSavesAtOnceAndDeletesThePreviousFile();
    void companiesListCountsProductsAndOpensTheCompany();
    void deletingACompanyKeepsItsProductsAndTakesItsOwnRecords();
    void productsFilterAndItsEmptyState();
    void productDetailTabs();
    void productDetailNewCampaignOpensTheFormForTheProduct();

private:
    // Absolute path of one of the source images, which is what the file dialog is told to return.
    QString image(const QString& name) const { return m_images->filePath(name); }

    test::InstalledClock m_clock;
    std::unique_ptr<QTemporaryDir> m_images;
};

// Covers the company form's defaults, its rule that a blank name cannot be submitted, trimming,
// null optional fields, editing, and a conflicting edit.
void CompaniesTest::companyFormRulesAndDefaults()
{
    test::UiTestContext env;
    CompanyForm form(env.context());
    form.show();
    QCOMPARE(form.windowTitle(), QStringLiteral("New company"));
    QCOMPARE(form.submitButton()->text(), QStringLiteral("Create company"));
    QCOMPARE(form.colorSwatches()->color(), QStringLiteral("#7c3aed"));
    QCOMPARE(form.currencySelect()->currency(), QStringLiteral("USD"));
    QCOMPARE(form.logo()->avatar()->letter(), QStringLiteral("?"));
    // Focus is given after the form shows, so this waits.
    QTRY_VERIFY(form.focusWidget() == form.nameInput());

    // A name of spaces is no name.
    QVERIFY(!form.submitButton()->isEnabled());
    QTest::keyClicks(form.nameInput(), QStringLiteral("   "));
    QVERIFY(!form.submitButton()->isEnabled());
    // Enter on a blank name submits nothing, and settle makes sure no write is still pending.
    QTest::keyClick(form.nameInput(), Qt::Key_Return);
    env.settle();
    QCOMPARE(env.db([](Connection& c) { return list_companies(c); }).size(), 0);

    // Leading and trailing spaces are trimmed on save, and the avatar letter comes from the first
    // letter, upper-cased.
    form.nameInput()->setText(QStringLiteral("  zelvo Apps  "));
    QCOMPARE(form.logo()->avatar()->letter(), QStringLiteral("Z"));
    form.colorSwatches()->setColor(QStringLiteral("#dc2626"));
    form.currencySelect()->setCurrency(QStringLiteral("EUR"));
    // The spy is attached before submitting, so the single saved signal is caught.
    QSignalSpy saved(&form, &CompanyForm::saved);
    QTest::keyClick(form.nameInput(), Qt::Key_Return); // Enter submits
    QTRY_COMPARE(saved.size(), 1);
    QVERIFY(!form.isVisible());
    const QList<Company> companies = env.db([](Connection& c) { return list_companies(c); });
    QCOMPARE(companies.size(), 1);
    QCOMPARE(companies[0].name, QStringLiteral("zelvo Apps"));
    QCOMPARE(companies[0].color, QStringLiteral("#dc2626"));
    QCOMPARE(companies[0].reportingCurrency, QStringLiteral("EUR"));
    QVERIFY(companies[0].description.isNull());
    // Untouched optional fields are stored as null, not as empty strings.
    QVERIFY(companies[0].logoPath.isNull());

    // Editing shows what is stored and saves every field.
    CompanyForm edit(env.context());
    edit.startEdit(companies[0]);
    QCOMPARE(edit.windowTitle(), QStringLiteral("Edit company"));
    QCOMPARE(edit.submitButton()->text(), QStringLiteral("Save changes"));
    QCOMPARE(edit.currencySelect()->currency(), QStringLiteral("EUR"));
    edit.descriptionInput()->setPlainText(QStringLiteral("Apps for habits"));
    edit.show();
    QTest::mouseClick(edit.submitButton(), Qt::LeftButton);
    QTRY_VERIFY(!edit.isVisible());
    QCOMPARE(env.db([&](Connection& c) { return get_company(c, companies[0].id); })->description,
             QStringLiteral("Apps for habits"));

    // Renamed elsewhere while the form is open: another name is refused, the form stays open with the message and
    // "Reload", which shows the stored row.
    const QString id = companies[0].id;
    CompanyForm stale(env.context());
    // The edit form is loaded from the stored row before the rename below, so what it holds is out
    // of date.
    stale.startEdit(*env.db([id](Connection& c) { return get_company(c, id); }));
    stale.show();
    env.db([id](Connection& c) {
        update_company(c, id, ChangeSet<Company>().set(&Company::name, QStringLiteral("Acme Labs")));
        return true;
    });
    stale.nameInput()->setText(QStringLiteral("Acme Inc."));
    QTest::mouseClick(stale.submitButton(), Qt::LeftButton);
    // The save is refused with this message, and the stored name stays "Acme Labs".
    QTRY_COMPARE(stale.errorText(), QStringLiteral("This company was changed elsewhere"));
    QVERIFY(stale.isVisible());
    QVERIFY(stale.reloadButton()->isVisible());
    QCOMPARE(env.db([id](Connection& c) { return get_company(c, id); })->name, QStringLiteral("Acme Labs"));
    // Reload puts the stored name in the input, clears the error and hides the button again.
    QTest::mouseClick(stale.reloadButton(), Qt::LeftButton);
    QTRY_COMPARE(stale.nameInput()->text(), QStringLiteral("Acme Labs"));
    QVERIFY(!stale.reloadButton()->isVisible());
    QCOMPARE(stale.errorText(), QString());
}

// Covers the product form: preselecting a company, the type list, trimming, blank fields stored as
// null, keeping the links field, clearing the company, and status.
void CompaniesTest::productFormRulesAndLinks()
{
    test::UiTestContext env;
    const Company acme = env.db([](Connection& c) { return create_company(c, company("Acme")); });
    ProductForm form(env.context());
    form.startNew(acme.id);
    form.show();
    QCOMPARE(form.typeSelect()->currentText(), QStringLiteral("Software"));
    QCOMPARE(form.statusSelect()->currentText(), QStringLiteral("Active"));
    QCOMPARE(form.companySelect()->value(), acme.id);
    // The company select fills its labels asynchronously, although its value is set at once.
    QTRY_COMPARE(form.companySelect()->currentText(), QStringLiteral("Acme"));
    QStringList types;
    for (int i = 0; i < form.typeSelect()->count(); ++i)
        types.append(form.typeSelect()->itemText(i));
    QCOMPARE(types, (QStringList{"Software", "Book", "Course", "Service", "Other"}));

    // The name is trimmed to "Atlas", and the blank audience is stored as null. The combos show
    // labels but store lowercase keys such as "software" and "active".
    QTest::keyClicks(form.nameInput(), QStringLiteral(" Atlas "));
    form.audienceInput()->setText(QStringLiteral("  "));
    QTest::mouseClick(form.submitButton(), Qt::LeftButton);
    QTRY_VERIFY(!form.isVisible());
    const QList<Product> products = env.db([](Connection& c) { return list_products(c); });
    QCOMPARE(products.size(), 1);
    const Product atlas = products[0];
    QCOMPARE(atlas.name, QStringLiteral("Atlas"));
    QCOMPARE(atlas.type, QStringLiteral("software"));
    QCOMPARE(atlas.status, QStringLiteral("active"));
    QCOMPARE(atlas.companyId, acme.id);
    QVERIFY(atlas.targetAudience.isNull());
    QVERIFY(atlas.description.isNull());
    QVERIFY(atlas.linksJson.isNull());

    // The links field is written back as it was read; "No company" stores none.
    env.db([&](Connection& c) {
        update_product(c, atlas.id, ChangeSet<Product>().set(&Product::linksJson, QStringLiteral("[\"kept\"]")));
        return 0;
    });
    ProductForm edit(env.context());
    edit.startEdit(*env.db([&](Connection& c) { return get_product(c, atlas.id); }));
    edit.show();
    // An empty value is "No company" and is stored as a null company id.
    edit.companySelect()->setValue(QString());
    // The third status entry is stored as "archived".
    edit.statusSelect()->setCurrentIndex(2);
    QTest::mouseClick(edit.submitButton(), Qt::LeftButton);
    QTRY_VERIFY(!edit.isVisible());
    const Product saved = *env.db([&](Connection& c) { return get_product(c, atlas.id); });
    QCOMPARE(saved.linksJson, QStringLiteral("[\"kept\"]"));
    QVERIFY(saved.companyId.isNull());
    QCOMPARE(saved.status, QStringLiteral("archived"));
}

// A temporary trigger aborts every insert into companies with "forced failure". The message must
// reach the form, and the form must keep its input and stay submittable.
void CompaniesTest::failedWriteKeepsTheDialogAndSaysWhy()
{
    test::UiTestContext env;
    env.db([](Connection& c) {
        c.executeScript("CREATE TEMP TRIGGER f BEFORE INSERT ON companies BEGIN SELECT RAISE(ABORT, 'forced failure'); "
                        "END");
        return 0;
    });
    CompanyForm form(env.context());
    form.show();
    QTest::keyClicks(form.nameInput(), QStringLiteral("Acme"));
    env.dialogs().setNextFileName(image(QStringLiteral("a.png")));
    // Imports the logo into the assets folder before the failed submit. That is why exactly one
    // file exists afterwards.
    form.logo()->upload();
    QTest::mouseClick(form.submitButton(), Qt::LeftButton);
    QTRY_VERIFY(form.errorText().contains(QStringLiteral("forced failure")));
    QVERIFY(form.isVisible());
    QCOMPARE(form.nameInput()->text(), QStringLiteral("Acme"));
    QVERIFY(form.submitButton()->isEnabled());
    QCOMPARE(assetFiles().size(), 1); // the image is still the form's
    // Giving up removes the image the form imported.
    form.reject();
    QCOMPARE(assetFiles(), QStringList());
}

void CompaniesTest::logoFilesFollowTheDeletionRules_data()
{
    // Steps: u<x> uploads image x, r removes, s saves, c cancels. The record starts with a stored logo when
    // `stored` is set. Expected: which images the record holds and which files are left in the assets folder.
    QTest::addColumn<bool>("stored");
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QString>("recordLogo"); // "S" stored, "a"/"b"/"c" an uploaded one, "" none
    QTest::addColumn<QString>("files");      // the files left, by the same letters

    // Walk-through: a is imported, b replaces it and a is deleted, r deletes b, c is imported, and
    // cancel deletes c. Nothing is stored and no file is left.
    QTest::newRow("new: replaced and removed images go at once, cancel takes the last") << false << "ua ub r uc c"
                                                                                        << ""
                                                                                        << "";
    QTest::newRow("new: the saved image stays") << false << "ua ub s"
                                                << "b"
                                                << "b";
    QTest::newRow("edit: remove then cancel keeps the stored image") << true << "r c"
                                                                     << "S"
                                                                     << "S";
    QTest::newRow("edit: upload then cancel keeps the stored image") << true << "ua c"
                                                                     << "S"
                                                                     << "S";
    QTest::newRow("edit: remove then save deletes the stored image") << true << "r s"
                                                                     << ""
                                                                     << "";
    // a is deleted when b replaces it, because a was never stored. Saving b then deletes the
    // stored image S, leaving only b.
    QTest::newRow("edit: replace then save deletes the stored image") << true << "ua ub s"
                                                                      << "b"
                                                                      << "b";
    QTest::newRow("edit: upload, remove, save") << true << "ua r s"
                                                << ""
                                                << "";
}

// Replays one row's steps on a new or an edit form. It then checks the company's logo and the
// files left in the assets folder.
void CompaniesTest::logoFilesFollowTheDeletionRules()
{
    QFETCH(bool, stored);
    QFETCH(QString, steps);
    QFETCH(QString, recordLogo);
    QFETCH(QString, files);

    test::UiTestContext env;
    // Maps each letter to the full path of its copy in the assets folder. Comparing file names
    // only works against these copies, not the source images.
    QMap<QString, QString> paths; // letter -> stored path
    Company input = company("Acme");
    if (stored) {
        // The stored logo is imported from c.png before the company exists, so S is its own file
        // in the assets folder.
        paths[QStringLiteral("S")] = import_asset(image(QStringLiteral("c.png"))).filePath;
        input.logoPath = paths[QStringLiteral("S")];
    }
    // A new form starts from an empty table; an edit form from the stored company.
    const Company acme = stored ? env.db([&](Connection& c) { return create_company(c, input); }) : Company();

    // Owned through a pointer so the form can be destroyed before the checks. This shows that
    // destruction deletes no further files.
    auto owned = std::make_unique<CompanyForm>(env.context());
    CompanyForm* form = owned.get();
    if (stored)
        form->startEdit(acme);
    form->show();
    if (!stored)
        form->nameInput()->setText(QStringLiteral("Acme"));
    for (const QString& step : steps.split(u' ')) {
        if (step.startsWith(u'u')) {
            // The import picks the file's name itself, so the listing is compared before and after
            // the upload to record the new name under the step's letter.
            const QStringList known = assetFiles();
            env.dialogs().setNextFileName(image(step.mid(1) + QStringLiteral(".png")));
            // The avatar's request is invoked directly, and the file dialog answers with the image
            // set just above.
            form->logo()->avatar()->uploadRequested();
            const QStringList now = assetFiles();
            for (const QString& name : now) {
                if (!known.contains(name))
                    paths[step.mid(1)] = QDir(*AppPaths::assetsDir()).filePath(name);
            }
            QVERIFY(form->logo()->avatar()->showsLogo());
        } else if (step == u"r") {
            form->logo()->avatar()->removeRequested();
            QVERIFY(!form->logo()->avatar()->showsLogo());
        } else if (step == u"s") {
            QTest::mouseClick(form->submitButton(), Qt::LeftButton);
            QTRY_VERIFY(!form->isVisible());
        } else if (step == u"c") {
            // Cancel is found by its object name, since the form gives it no accessor here.
            QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("cancelButton")), Qt::LeftButton);
            QVERIFY(!form->isVisible());
        }
    }
    owned.reset(); // closing the form for good changes nothing more
    const QList<Company> companies = env.db([](Connection& c) { return list_companies(c); });
    // At most one company is ever created in this test, so the last row is the only one.
    const Company result = companies.isEmpty() ? Company() : companies.last();
    QCOMPARE(companies.isEmpty(), !stored && steps.endsWith(u'c')); // a cancelled new form creates nothing
    // Only file names are compared, since both paths point into the same assets folder.
    QCOMPARE(QFileInfo(result.logoPath).fileName(),
             recordLogo.isEmpty() ? QString() : QFileInfo(paths.value(recordLogo)).fileName());
    // No logo must be stored as null, not as an empty path.
    QCOMPARE(result.logoPath.isNull(), recordLogo.isEmpty());
    QStringList expected;
    // Letters become recorded paths. An unrecorded letter gives an empty path, which fileNames
    // drops.
    for (const QString& letter : files.split(u' ', Qt::SkipEmptyParts))
        expected.append(paths.value(letter));
    QCOMPARE(assetFiles(), fileNames(expected));
    // The stored image still shows on reopening after a cancelled removal.
    if (stored && recordLogo == u"S") {
        CompanyForm again(env.context());
        again.startEdit(result);
        QVERIFY(again.logo()->avatar()->showsLogo());
    }
}

// On the detail screen the avatar writes to the company at once, without a form. Each new upload
// deletes the previous file, so one file remains, and removal clears the path and deletes the last
// file.
void CompaniesTest::detailAvatarSavesAtOnceAndDeletesThePreviousFile()
{
    test::UiTestContext env;
    const Company acme = env.db([](Connection& c) { return create_company(c, company("Acme")); });
    Router router;
    CompanyDetailScreen screen(env.context(), router, acme.id);
    screen.show();
    QTRY_VERIFY(screen.page()->isVisible());
    env.dialogs().setNextFileName(image(QStringLiteral("a.png")));
    screen.avatar()->uploadRequested();
    QTRY_VERIFY(!env.db([&](Connection& c) { return get_company(c, acme.id); })->logoPath.isNull());
    const QString first = env.db([&](Connection& c) { return get_company(c, acme.id); })->logoPath;
    QTRY_VERIFY(screen.avatar()->showsLogo());
    env.dialogs().setNextFileName(image(QStringLiteral("b.png")));
    screen.avatar()->uploadRequested();
    // Waits for the second write before checking the files, since the write and the deletion run
    // asynchronously.
    QTRY_VERIFY(env.db([&](Connection& c) { return get_company(c, acme.id); })->logoPath != first);
    QTRY_COMPARE(assetFiles().size(), 1);
    QVERIFY(!QFile::exists(first));
    screen.avatar()->removeRequested();
    QTRY_VERIFY(env.db([&](Connection& c) { return get_company(c, acme.id); })->logoPath.isNull());
    QTRY_COMPARE(assetFiles(), QStringList());
}

void CompaniesTest::companiesListCountsProductsAndOpensTheCompany()
{
    test::UiTestContext env;
    Router router;
    {
        CompaniesScreen empty(env.context(), router);
        empty.show();
        QTRY_VERIFY(empty.emptyState()->isVisible());
        // The empty state's action opens a new-company form as a top-level dialog.
        QTest::mouseClick(empty.emptyState()->findChild<QPushButton*>(QStringLiteral("emptyStateAction")),
                          Qt::LeftButton);
        auto* form = visibleDialog<CompanyForm>();
        QVERIFY(form);
        QCOMPARE(form->windowTitle(), QStringLiteral("New company"));
        QTest::keyClicks(form->nameInput(), QStringLiteral("Beta"));
        QTest::mouseClick(form->submitButton(), Qt::LeftButton);
        QTRY_VERIFY(!visibleDialog<CompanyForm>());
        QTRY_COMPARE(empty.grid()->cards().size(), 1);
        QVERIFY(!empty.emptyState()->isVisible());
    }
    // Alpha is added beside Beta. The product goes to companies[0], which is also the company of
    // the first card and the target of the route check below.
    const QList<Company> companies = env.db([](Connection& c) {
        create_company(c, company("Alpha"));
        return list_companies(c);
    });
    env.db([&](Connection& c) { return create_product(c, product("Atlas", companies[0].id)); });
    // These writes go around the screens' queries, so both keys are invalidated and nothing stale
    // stays cached.
    env.context().queries().invalidate(QueryKey{QStringLiteral("products")});
    env.context().queries().invalidate(QueryKey{QStringLiteral("companies")});

    CompaniesScreen screen(env.context(), router);
    screen.resize(1200, 700);
    screen.show();
    QTRY_COMPARE(screen.grid()->cards().size(), 2);
    // The cards are drawn again when either list arrives; look them up each time.
    QTRY_COMPARE(static_cast<RecordCard*>(screen.grid()->cards()[0])->subtitle(), QStringLiteral("1 product"));
    auto* alpha = static_cast<RecordCard*>(screen.grid()->cards()[0]);
    auto* beta = static_cast<RecordCard*>(screen.grid()->cards()[1]);
    QCOMPARE(alpha->name(), QStringLiteral("Alpha"));
    QCOMPARE(beta->subtitle(), QStringLiteral("0 products"));
    // The count text uses the singular only for 1, as "1 product". Both 0 and 3 take the plural.
    QCOMPARE(productCountText(3), QStringLiteral("3 products"));
    // Clicking a card navigates the router to that company's path.
    QTest::mouseClick(alpha, Qt::LeftButton);
    QCOMPARE(router.path(), QStringLiteral("/companies/") + companies[0].id);
}

// Sets up a task owned by the company, a task owned only by its product, a link asset and an
// account of the company. After deletion the product and its task must remain, and the company's
// task, asset and account must not.
void CompaniesTest::deletingACompanyKeepsItsProductsAndTakesItsOwnRecords()
{
    test::UiTestContext env;
    const Company acme = env.db([](Connection& c) { return create_company(c, company("Acme")); });
    const Product atlas = env.db([&](Connection& c) { return create_product(c, product("Atlas", acme.id)); });
    env.db([&](Connection& c) {
        create_task(c, task("Set up website", acme.id, {}));
        create_task(c, task("Launch post", {}, atlas.id));
        AssetScope scope;
        scope.companyId = acme.id;
        create_link_asset(c, QStringLiteral("https://brand.example.com"), scope);
        Account account;
        account.companyId = acme.id;
        account.name = QStringLiteral("Checking");
        account.type = QStringLiteral("checking");
        account.currency = QStringLiteral("USD");
        account.color = QStringLiteral("#2563eb");
        create_account(c, account);
        return 0;
    });

    Router router;
    router.navigate(QStringLiteral("/companies/") + acme.id);
    // Built on the heap and deleted by hand once deletion has navigated away. This keeps it from
    // outliving the company it shows.
    auto* screen = new CompanyDetailScreen(env.context(), router, acme.id);
    screen->show();
    QTRY_VERIFY(screen->page()->isVisible());
    QCOMPARE(screen->titleLabel()->text(), QStringLiteral("Acme"));
    QTRY_COMPARE(screen->productGrid()->cards().size(), 1);
    screen->tabs()->setCurrentIndex(1);
    QTRY_COMPARE(screen->taskList()->tasks().size(), 1); // the company's own task, not its product's
    QCOMPARE(screen->taskList()->tasks()[0].title, QStringLiteral("Set up website"));

    // A declined confirmation leaves the company and the route as they were.
    MessageBoxes::setNextAnswer(false);
    QTest::mouseClick(screen->deleteButton(), Qt::LeftButton);
    QCOMPARE(MessageBoxes::lastText(),
             QStringLiteral("Delete \"Acme\"? Products under it will be kept, just unassigned."));
    env.settle();
    QCOMPARE(router.path(), QStringLiteral("/companies/") + acme.id);
    MessageBoxes::setNextAnswer(true);
    QTest::mouseClick(screen->deleteButton(), Qt::LeftButton);
    QTRY_COMPARE(router.path(), QStringLiteral("/companies"));
    delete screen;

    // The product stays, without a company, and its card says so.
    ProductsScreen products(env.context(), router);
    products.show();
    QTRY_COMPARE(products.grid()->cards().size(), 1);
    // The subtitle shows only the type once the product has no company.
    QCOMPARE(static_cast<RecordCard*>(products.grid()->cards()[0])->subtitle(), QStringLiteral("Book"));
    QVERIFY(!products.companyFilter()->isVisible()); // no company left to filter by
    const auto counts = env.db([&](Connection& c) {
        return QList<qint64>{*c.selectValue<qint64>("SELECT count(*) FROM tasks"),
                             *c.selectValue<qint64>("SELECT count(*) FROM assets"),
                             *c.selectValue<qint64>("SELECT count(*) FROM accounts")};
    });
    // Expected counts: one task left (the product's), no assets and no accounts.
    QCOMPARE(counts, (QList<qint64>{1, 0, 0}));
}

// Atlas is paused and under Acme, Zephyr has no company, and Empty Co owns nothing. Filtering by
// Empty Co must show the empty state.
void CompaniesTest::productsFilterAndItsEmptyState()
{
    test::UiTestContext env;
    const Company acme = env.db([](Connection& c) { return create_company(c, company("Acme")); });
    const Company empty = env.db([](Connection& c) { return create_company(c, company("Empty Co")); });
    env.db([&](Connection& c) {
        create_product(c, product("Atlas", acme.id, "paused"));
        create_product(c, product("Zephyr"));
        return 0;
    });
    Router router;
    ProductsScreen screen(env.context(), router);
    screen.show();
    QTRY_COMPARE(screen.grid()->cards().size(), 2);
    QTRY_VERIFY(screen.companyFilter()->isVisible());
    QCOMPARE(screen.companyFilter()->currentText(), QStringLiteral("All companies"));
    // A card for a product with a company shows its type and company name.
    QTRY_COMPARE(static_cast<RecordCard*>(screen.grid()->cards()[0])->subtitle(), QStringLiteral("Book · Acme"));

    const int emptyIndex = screen.companyFilter()->findData(empty.id);
    screen.companyFilter()->setCurrentIndex(emptyIndex);
    // setCurrentIndex does not emit activated, which Qt only sends for user choices. The screen
    // reacts to activated, so the signal is emitted by hand.
    Q_EMIT screen.companyFilter()->activated(emptyIndex);
    QTRY_VERIFY(screen.emptyState()->isVisible());
    QTest::mouseClick(screen.emptyState()->findChild<QPushButton*>(QStringLiteral("emptyStateAction")), Qt::LeftButton);
    auto* form = visibleDialog<ProductForm>();
    QVERIFY(form);
    QCOMPARE(form->companySelect()->value(), empty.id); // proposes the filtered company
    form->reject();
}

// A done campaign, one open and one done task, and two follower values, 100 then 120, are seeded
// to check every tab of the product detail screen.
void CompaniesTest::productDetailTabs()
{
    test::UiTestContext env;
    const Product atlas = env.db([](Connection& c) { return create_product(c, product("Atlas")); });
    env.db([&](Connection& c) {
        Campaign done;
        done.productId = atlas.id;
        done.name = QStringLiteral("Spring launch");
        done.status = QStringLiteral("done");
        create_campaign(c, done);
        create_task(c, task("Open one", {}, atlas.id));
        create_task(c, task("Closed one", {}, atlas.id, "done"));
        for (const auto& [date, value] : {std::pair{"2025-06-01", 100.0}, std::pair{"2025-06-03", 120.0}}) {
            Metric entry;
            entry.productId = atlas.id;
            entry.metricTypeId = QStringLiteral("mt-followers");
            entry.date = QString::fromLatin1(date);
            entry.value = value;
            create_metric(c, entry);
        }
        return 0;
    });
    Router router;
    ProductDetailScreen screen(env.context(), router, atlas.id);
    screen.resize(1200, 800);
    screen.show();
    QTRY_VERIFY(screen.page()->isVisible());
    QCOMPARE(screen.titleLabel()->text(), QStringLiteral("Atlas"));
    QCOMPARE(screen.subtitleLabel()->text(), QStringLiteral("Book"));
    // The overview's active-campaign box shows its empty text, because the only campaign is done.
    QTRY_VERIFY(screen.activeCampaignsBox()->findChild<QLabel*>(QStringLiteral("emptyText"))->isVisible());
    QCOMPARE(screen.overviewCampaignRows().size(), 0);
    QTRY_COMPARE(screen.campaignRows().size(), 1); // done campaigns are listed under "Campaigns"
    // Only the open task is on the overview, while the tasks list holds both.
    QTRY_COMPARE(screen.openTaskList()->tasks().size(), 1);
    QCOMPARE(screen.taskList()->tasks().size(), 2);
    QTRY_VERIFY(screen.snapshotBox()->isVisible());

    screen.tabs()->setCurrentWidget(screen.metricsTab());
    QTRY_COMPARE(screen.metricsTab()->tiles().size(), 1);
    QCOMPARE(screen.metricsTab()->selectedTypeId(), QStringLiteral("mt-followers"));
    QVERIFY(screen.metricsTab()->tiles()[0]->isChecked());
    // The tile compares the latest value, 120, with the one before it, 100.
    QCOMPARE(screen.metricsTab()->tiles()[0]->previousText(), QStringLiteral("prev: 100"));
    QTRY_COMPARE(screen.metricsTab()->chart()->points().size(), 2);

    ZELVO_VERIFY_ACCESSIBLE_NAMES(&screen);

    MessageBoxes::setNextAnswer(true);
    QTest::mouseClick(screen.deleteButton(), Qt::LeftButton);
    QCOMPARE(MessageBoxes::lastText(), QStringLiteral("Delete \"Atlas\" and everything under it?"));
    // Confirming the delete returns the router to the products list.
    QTRY_COMPARE(router.path(), QStringLiteral("/products"));
}

void CompaniesTest::productDetailNewCampaignOpensTheFormForTheProduct()
{
    test::UiTestContext env;
    const Product atlas = env.db([](Connection& c) { return create_product(c, product("Atlas")); });
    Router router;
    // The screen as the window makes it for /products/:id.
    std::unique_ptr<QWidget> made(
        applicationScreens()(Route{ScreenId::ProductDetail, atlas.id, {}}, env.context(), router));
    auto* screen = qobject_cast<ProductDetailScreen*>(made.get());
    QVERIFY(screen);
    screen->resize(1200, 800);
    screen->show();
    QTRY_VERIFY(screen->page()->isVisible());
    // The second tab is where the new-campaign button shows.
    screen->tabs()->setCurrentIndex(1);
    QTRY_VERIFY(screen->newCampaignButton()->isVisible());
    QTest::mouseClick(screen->newCampaignButton(), Qt::LeftButton);

    // The form is created as a child of the screen, so it is found there and not among the
    // top-level widgets.
    auto* dialog = screen->findChild<CampaignFormDialog*>();
    QVERIFY(dialog);
    QTRY_VERIFY(dialog->isVisible());
    QCOMPARE(dialog->windowTitle(), QStringLiteral("New campaign"));
    // The product is preselected, but the select fills asynchronously.
    QTRY_COMPARE(dialog->productSelect()->value(), atlas.id);
    ZELVO_VERIFY_ACCESSIBLE_NAMES(dialog);
    QTest::keyClicks(dialog->nameInput(), QStringLiteral("Atlas launch"));
    QTest::mouseClick(dialog->submitButton(), Qt::LeftButton);
    // Saving refreshes the screen's campaign list, and the stored campaign is linked to this
    // product.
    QTRY_COMPARE(screen->campaignRows().size(), 1);
    const auto stored = env.db([](Connection& c) { return list_campaigns(c); });
    QCOMPARE(stored.size(), 1);
    QCOMPARE(stored.first().productId, atlas.id);
}

ZELVO_UI_TEST(CompaniesTest)
#include "CompaniesTest.moc"
