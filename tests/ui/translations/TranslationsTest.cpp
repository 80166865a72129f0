#include "ui/prefs/Translations.h"
#include "support/UiTestContext.h"
#include "ui/companies/CompaniesScreen.h"
#include "ui/forms/TaskForm.h"
#include "ui/templates/ApplyTemplateDialog.h"
#include "ui/widgets/DateFormat.h"

#include <QComboBox>
#include <QLabel>
#include <QTranslator>
#include <QtTest>

#include "support/UiTestMain.h"

using namespace zelvo;

namespace {

// The catalogues compiled from this folder's .ts files (CMakeLists.txt).
const QString testCatalogues = QStringLiteral(":/test-catalogues");

bool showsLabel(const QWidget& widget, const QString& text)
{
    const QList<QLabel*> labels = widget.findChildren<QLabel*>();
    return std::any_of(labels.begin(), labels.end(), [&](const QLabel* label) { return label->text() == text; });
}

} // namespace

class TranslationsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void englishPluralsAgreeWithTheirCount();
    void aLocaleCatalogueChangesTheShownTexts();
    void aLanguageWithoutCatalogueKeepsTheEnglishTexts();
};

// The program installs the English catalogue at start (as the test main does); it alone turns "%n task(s)" into
// "1 task" and "2 tasks".
void TranslationsTest::englishPluralsAgreeWithTheirCount()
{
    const QDateTime now(QDate(2025, 6, 10), QTime(12, 0));
    const struct {
        QString shown;
        const char* expected;
    } cases[] = {
        {productCountText(0), "0 products"},
        {productCountText(1), "1 product"},
        {productCountText(2), "2 products"},
        {taskCountText(0), "0 tasks"},
        {taskCountText(1), "1 task"},
        {taskCountText(2), "2 tasks"},
        {addedTasksText(1), "Added 1 task to this campaign."},
        {addedTasksText(2), "Added 2 tasks to this campaign."},
        {relativeTime(now.addSecs(-2 * 60), now), "2 minutes ago"},
        {relativeTime(now.addSecs(-2 * 3600), now), "about 2 hours ago"},
        {relativeTime(now.addDays(-2), now), "2 days ago"},
        {relativeTime(now.addMonths(-2).addDays(-5), now), "2 months ago"},
        {relativeTime(now.addMonths(-13), now), "about 1 year ago"},
        {relativeTime(now.addMonths(-25), now), "about 2 years ago"},
        {relativeTime(now.addMonths(-18), now), "over 1 year ago"},
        {relativeTime(now, now.addDays(-3)), "in 3 days"},
    };
    for (const auto& c : cases)
        QCOMPARE(c.shown, QString::fromUtf8(c.expected));
}

void TranslationsTest::aLocaleCatalogueChangesTheShownTexts()
{
    test::UiTestContext ui;
    QTranslator* german = installLocaleCatalogue(QLocale(QLocale::German, QLocale::Germany), testCatalogues);
    QVERIFY(german);
    const auto uninstall = qScopeGuard([german] {
        QCoreApplication::removeTranslator(german);
        delete german;
    });
    QCOMPARE(german->language(), QStringLiteral("de_DE"));

    TaskForm form(ui.context(), TaskForm::Layout::Dialog);
    ui.settle();
    QVERIFY(showsLabel(form, QStringLiteral("Titel")));
    QVERIFY(!showsLabel(form, QStringLiteral("Title")));
    // A core value-set label, translated where the form shows it.
    const auto* status = form.findChild<QComboBox*>(QStringLiteral("taskStatus"));
    QVERIFY(status);
    QCOMPARE(status->itemText(status->findData(QStringLiteral("todo"))), QStringLiteral("Zu erledigen"));
    // Its own plural forms, and the English texts it does not translate.
    QCOMPARE(productCountText(1), QStringLiteral("1 Produkt"));
    QCOMPARE(productCountText(3), QStringLiteral("3 Produkte"));
    QCOMPARE(taskCountText(1), QStringLiteral("1 task"));
}

void TranslationsTest::aLanguageWithoutCatalogueKeepsTheEnglishTexts()
{
    QCOMPARE(installLocaleCatalogue(QLocale(QLocale::French, QLocale::France), testCatalogues), nullptr);
    QCOMPARE(installLocaleCatalogue(QLocale(QLocale::French, QLocale::France)), nullptr);
    // English is installed first by installTranslations, never again over another language.
    QCOMPARE(installLocaleCatalogue(QLocale(QLocale::English, QLocale::UnitedKingdom)), nullptr);
    QCOMPARE(productCountText(1), QStringLiteral("1 product"));
    QCOMPARE(productCountText(2), QStringLiteral("2 products"));
}

ZELVO_UI_TEST(TranslationsTest)

#include "TranslationsTest.moc"
