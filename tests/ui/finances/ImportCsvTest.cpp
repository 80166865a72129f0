/*
 * Drives the CSV import dialog through its pick, map and done steps, against a fake file dialog
 * and a test database set up by UiTestContext and FinanceFixture. Each test writes a CSV into a
 * fresh temporary directory and picks it with pick(). It then sets choices on the mapping step and
 * checks the preview, the count lines, the buttons and finally the stored transactions. The clock
 * is installed before each test and removed after it. Whole-file counting and duplicate lookups
 * finish later than the click that starts them, so those checks wait with QTRY_* on
 * preview().counted, alreadyImported or the dialog's step.
 */
#include "FinanceFixture.h"
#include "finance/Money.h"
#include "storage/Clock.h"
#include "support/InstalledClock.h"
#include "support/UiTestMain.h"
#include "ui/finances/ImportCsvDialog.h"
#include "ui/finances/ImportLeftOutRows.h"
#include "ui/finances/ImportMappingStep.h"
#include "ui/widgets/RecordSelect.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

using namespace zelvo;

namespace {

// Installed as the clock before every test, so anything that reads the current time sees the same
// instant in each run.
const QDateTime fixedNow = QDateTime(QDate(2025, 6, 10), QTime(15, 0), QTimeZone::utc());

// A German bank export: a preamble, semicolons, day-first dates and decimal commas.
const char* germanStatement = "\"Kontonummer:\";\"DE12 3456\"\n"
                              "\n"
                              "Buchungstag;Wertstellung;Buchungstext;Betrag\n"
                              "03.04.2025;03.04.2025;Kaffee Rösterei;-10,70\n"
                              "02.04.2025;02.04.2025;Gehalt;1.234,56\n"
                              "01.04.2025;01.04.2025;Unlesbar;abc\n";

// Reads back every transaction stored for the company, with no other filter, through the test
// database connection.
QList<TransactionRow> stored(test::UiTestContext& env, const QString& companyId)
{
    TransactionFilter filter;
    filter.companyId = companyId;
    return env.db([filter](Connection& c) { return list_transactions(c, filter); });
}

// setCurrentIndex alone does not emit activated, which Qt sends only for user choices, so it is
// emitted here to reach code that listens to it. A text that is not in the list fails the check,
// which returns from this helper rather than from the calling test.
void choose(QComboBox* select, const QString& text)
{
    const int index = select->findText(text);
    QVERIFY2(index >= 0, qPrintable(text));
    select->setCurrentIndex(index);
    Q_EMIT select->activated(index);
}

// Every row must have an item in this column, because each cell is dereferenced without a check.
QStringList previewColumn(const QTableWidget* table, int column)
{
    QStringList cells;
    for (int row = 0; row < table->rowCount(); ++row)
        cells.append(table->item(row, column)->text());
    return cells;
}

} // namespace

class ImportCsvTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A new temporary directory per test keeps files from earlier tests out of the way; the old
    // one is removed when the pointer is replaced.
    void init()
    {
        m_clock.install(fixedNow);
        m_files = std::make_unique<QTemporaryDir>();
    }
    // Removes the installed clock so later tests do not inherit the fixed time.
    void cleanup() { m_clock.remove(); }

    // Supplies the rows for the test below: the file bytes, whether the file is written at all,
    // and text the error must contain.
    void pickStepReportsFilesItCannotUse_data();
    void pickStepReportsFilesItCannotUse();
    void mapStepPresetsDetectionAndPreviewFollowsEveryChange();
    void importStoresTheRowsRemembersTheMappingAndSkipsDuplicates();
    void unclosedQuoteImportsNothing();
    void failedRowsAreCountedAndClosingResets();
    void rowsLeftOutAreListedWithTheirLinesAndReasons();
    void aLargeFileIsCountedOffTheWindowsThread();

private:
    // Writes bytes under name in this test's temporary directory and returns the full path for the
    // fake file dialog to hand back.
    QString file(const char* name, const QByteArray& bytes) const
    {
        const QString path = m_files->filePath(QString::fromLatin1(name));
        QFile out(path);
        out.open(QIODevice::WriteOnly);
        out.write(bytes);
        return path;
    }
    // Opens the dialog on a file and waits for it to leave the pick step (or to show its error).
    static void pick(test::UiTestContext& env, ImportCsvDialog& dialog, const QString& path)
    {
        // The fake file dialog answers the next request with this path instead of asking anyone.
        env.dialogs().setNextFileName(path);
        QTest::mouseClick(dialog.chooseButton(), Qt::LeftButton);
        // Reading the file finishes after the click returns, so this waits until the dialog is no
        // longer busy before the caller inspects the step.
        QTRY_VERIFY(!dialog.isBusy());
        env.settle();
    }

    test::InstalledClock m_clock;
    std::unique_ptr<QTemporaryDir> m_files;
};

void ImportCsvTest::pickStepReportsFilesItCannotUse_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("exists");
    QTest::addColumn<QString>("error");
    // A header with no rows after it is reported the same way as an empty file.
    QTest::newRow("header only") << QByteArray("Date,Payee,Amount\n") << true
                                 << QStringLiteral("That file has no data rows.");
    QTest::newRow("empty") << QByteArray() << true << QStringLiteral("That file has no data rows.");
    // No file is written, so the error is expected to name the missing file.
    QTest::newRow("missing") << QByteArray() << false << QStringLiteral("gone.csv");
}

void ImportCsvTest::pickStepReportsFilesItCannotUse()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, exists);
    QFETCH(QString, error);
    test::UiTestContext env;
    test::FinanceFixture fixture(env);
    ImportCsvDialog dialog(env.context(), fixture.companyId);
    dialog.show();
    // In the missing case the path points into the temporary directory, but nothing was ever
    // written there.
    const QString path = exists ? file("statement.csv", bytes) : m_files->filePath(QStringLiteral("gone.csv"));
    pick(env, dialog, path);
    // A file that cannot be used keeps the dialog on the pick step.
    QCOMPARE(dialog.step(), ImportCsvDialog::Step::Pick);
    QVERIFY(dialog.pickError()->isVisible());
    QVERIFY2(dialog.pickError()->text().contains(error), qPrintable(dialog.pickError()->text()));

    // A cancelled dialog clears the error and changes nothing.
    env.dialogs().setNextCancel();
    QTest::mouseClick(dialog.chooseButton(), Qt::LeftButton);
    QVERIFY(!dialog.pickError()->isVisible());
    QCOMPARE(dialog.step(), ImportCsvDialog::Step::Pick);
}

void ImportCsvTest::mapStepPresetsDetectionAndPreviewFollowsEveryChange()
{
    test::UiTestContext env;
    test::FinanceFixture fixture(env);
    ImportCsvDialog dialog(env.context(), fixture.companyId);
    dialog.show();
    // Every check below depends on what the dialog detects in germanStatement on its own, before
    // any choice is made.
    pick(env, dialog, file("de.csv", germanStatement));
    QCOMPARE(dialog.step(), ImportCsvDialog::Step::Map);
    ImportMappingStep* map = dialog.mappingStep();

    // Detection: the preamble skipped, the header found, German names mapped, day first and decimal comma.
    QCOMPARE(map->skipLinesInput()->value(), 2);
    QVERIFY(map->headerCheck()->isChecked());
    QCOMPARE(map->fieldSelect(QStringLiteral("date"))->currentText(), QStringLiteral("Buchungstag"));
    QCOMPARE(map->fieldSelect(QStringLiteral("amount"))->currentText(), QStringLiteral("Betrag"));
    QCOMPARE(map->fieldSelect(QStringLiteral("payee"))->currentText(), QStringLiteral("Buchungstext"));
    QCOMPARE(map->fieldSelect(QStringLiteral("debit"))->currentText(), QStringLiteral("Not mapped"));
    QVERIFY(map->dateOrderSelect()->currentText().contains(QStringLiteral("day first")));
    QVERIFY(map->decimalSelect()->currentText().contains(QStringLiteral("comma")));

    // The preview marks the unreadable row with its reason; the count line says what remains.
    const QTableWidget* table = map->previewTable();
    // Day-first dates come out as ISO dates, for example 03.04.2025 becomes 2025-04-03. The
    // unreadable row keeps its date.
    QCOMPARE(previewColumn(table, 0), (QStringList{"2025-04-03", "2025-04-02", "2025-04-01"}));
    // With a decimal comma, 1.234,56 is read as 1234.56. Until an account is chosen, the preview
    // formats amounts in USD.
    QCOMPARE(previewColumn(table, 2).mid(0, 2),
             (QStringList{format_money(-10.70, QStringLiteral("USD")), format_money(1234.56, QStringLiteral("USD"))}));
    // Column 3 holds the reason the third row (amount "abc") is left out. The test checks only
    // that it is not empty.
    QVERIFY(!previewColumn(table, 3).at(2).isEmpty());
    QCOMPARE(map->countLine()->text(),
             QStringLiteral("2 of 3 rows will import (others are missing a date or amount)."));
    // No account yet: nothing to import into.
    QVERIFY(!map->importButton()->isEnabled());
    choose(map->accountSelect(), QStringLiteral("Savings (EUR)"));
    // The button text carries the count of rows that will import.
    QCOMPARE(map->importButton()->text(), QStringLiteral("Import 2 transactions"));
    QVERIFY(map->importButton()->isEnabled());
    // After the account is chosen, amounts are shown in that account's currency.
    QCOMPARE(previewColumn(table, 2).first(), format_money(-10.70, QStringLiteral("EUR")));

    // Corrections re-read the preview at once.
    map->reverseSignCheck()->setChecked(true);
    QCOMPARE(previewColumn(table, 2).first(), format_money(10.70, QStringLiteral("EUR")));
    map->reverseSignCheck()->setChecked(false);
    // With a full stop as decimal mark, "-10,70" is no longer read as -10.70.
    choose(map->decimalSelect(), QStringLiteral("Full stop"));
    QVERIFY(previewColumn(table, 2).first() != format_money(-10.70, QStringLiteral("EUR")));
    choose(map->decimalSelect(), QStringLiteral("Comma"));
    // Date and Amount must both be mapped before a preview can be shown. Unmapping Amount hides
    // the rows and disables the import.
    choose(map->fieldSelect(QStringLiteral("amount")), QStringLiteral("Not mapped"));
    QVERIFY(map->emptyPreviewLine()->isVisible());
    QCOMPARE(map->emptyPreviewLine()->text(), QStringLiteral("Map at least Date and Amount to see a preview."));
    QVERIFY(!map->importButton()->isEnabled());
    choose(map->fieldSelect(QStringLiteral("amount")), QStringLiteral("Betrag"));
    QCOMPARE(map->preview().kept, 2);

    // The header check re-reads the layout: the header row becomes a data row that cannot be read.
    map->headerCheck()->setChecked(false);
    QCOMPARE(map->preview().dataRows, 4);
    map->headerCheck()->setChecked(true);
    QCOMPARE(map->preview().dataRows, 3);

    // Back returns to the pick step.
    QTest::mouseClick(map->backButton(), Qt::LeftButton);
    QCOMPARE(dialog.step(), ImportCsvDialog::Step::Pick);
}

void ImportCsvTest::importStoresTheRowsRemembersTheMappingAndSkipsDuplicates()
{
    test::UiTestContext env;
    test::FinanceFixture fixture(env);
    // The two Coffee rows are identical, so both must import, and both must count as already
    // imported on the second pass.
    const QString path = file("card.csv", "Date,Description,Amount\n"
                                          "2025-05-02,Coffee,4.50\n"
                                          "2025-05-02,Coffee,4.50\n"
                                          "2025-05-03,Refund,-20.00\n");
    {
        ImportCsvDialog dialog(env.context(), fixture.companyId);
        dialog.show();
        pick(env, dialog, path);
        ImportMappingStep* map = dialog.mappingStep();
        // The fixture provides this account and a "Travel" category whose stored id is cat-travel.
        choose(map->accountSelect(), QStringLiteral("Business checking (USD)"));
        choose(map->categorySelect(), QStringLiteral("Travel"));
        // A card statement lists charges as positive amounts.
        map->reverseSignCheck()->setChecked(true);
        // The import finishes after the click returns, so the test waits for the Done step.
        QTest::mouseClick(map->importButton(), Qt::LeftButton);
        QTRY_COMPARE(dialog.step(), ImportCsvDialog::Step::Done);
        QCOMPARE(dialog.resultLine()->text(), QStringLiteral("Imported 3 transactions."));
        // Done closes the dialog. The inner scope then destroys it before the stored rows are
        // read.
        QTest::mouseClick(dialog.doneButton(), Qt::LeftButton);
        QVERIFY(!dialog.isVisible());
    }
    const QList<TransactionRow> rows = stored(env, fixture.companyId);
    QCOMPARE(rows.size(), 3);
    // The refund, dated May 3, is expected first. -20.00 reversed becomes +20, stored as type
    // income with a positive amount.
    QCOMPARE(rows.first().type, QStringLiteral("income"));
    QCOMPARE(rows.first().amount, 20.0);
    // Coffee at 4.50 reversed becomes -4.50, stored as an expense in the chosen category.
    QCOMPARE(rows.last().type, QStringLiteral("expense"));
    QCOMPARE(rows.last().categoryId, QStringLiteral("cat-travel"));
    // The import leaves notes null rather than storing an empty string.
    QVERIFY(rows.last().notes.isNull());

    // The same file into the same account: the confirmed mapping comes back, and with "Skip rows already
    // imported" every row is found in the account, each stored row matching one row of the file.
    ImportCsvDialog again(env.context(), fixture.companyId);
    again.show();
    pick(env, again, path);
    ImportMappingStep* map = again.mappingStep();
    // A new dialog starts with both checks clear. The remembered mapping only comes back once the
    // same account is chosen.
    QVERIFY(!map->skipDuplicatesCheck()->isChecked());
    QVERIFY(!map->reverseSignCheck()->isChecked());
    choose(map->accountSelect(), QStringLiteral("Business checking (USD)"));
    // Choosing the account restores the mapping confirmed last time, including reverse sign.
    QVERIFY(map->reverseSignCheck()->isChecked());
    // Without duplicate skipping, all three rows count as importable again.
    QCOMPARE(map->preview().kept, 3);
    map->skipDuplicatesCheck()->setChecked(true);
    // The lookup against stored rows finishes later, so the test waits for it. Each of the three
    // stored rows matches one file row, so the two identical Coffee rows both count.
    QTRY_COMPARE(map->preview().alreadyImported, 3);
    // All rows are already imported, so none is kept and the import is disabled.
    QCOMPARE(map->preview().kept, 0);
    QVERIFY(map->alreadyImportedLine()->isVisible());
    QVERIFY(!map->importButton()->isEnabled());
}

void ImportCsvTest::unclosedQuoteImportsNothing()
{
    test::UiTestContext env;
    test::FinanceFixture fixture(env);
    ImportCsvDialog dialog(env.context(), fixture.companyId);
    dialog.show();
    pick(env, dialog,
         file("broken.csv", "Date,Payee,Amount\n"
                            "2025-05-01,Shop,-3.00\n"
                            "2025-05-02,\"Broken,-4.00\n"
                            "2025-05-03,Shop,-5.00\n"));
    QCOMPARE(dialog.step(), ImportCsvDialog::Step::Map);
    ImportMappingStep* map = dialog.mappingStep();
    choose(map->accountSelect(), QStringLiteral("Business checking (USD)"));
    QVERIFY(map->problemLine()->isVisible());
    // The problem text is expected to mention 3, the line where the unclosed quote starts.
    QVERIFY2(map->problemLine()->text().contains(u'3'), qPrintable(map->problemLine()->text()));
    QVERIFY(!map->importButton()->isEnabled());
    // Clicking the disabled button must not store anything, as the count below confirms.
    QTest::mouseClick(map->importButton(), Qt::LeftButton);
    env.settle();
    QCOMPARE(stored(env, fixture.companyId).size(), 0);

    // The user decides: the quote read as text, every row can be imported.
    QVERIFY(map->quotesAsTextCheck()->isVisible());
    map->quotesAsTextCheck()->setChecked(true);
    QVERIFY(!map->problemLine()->isVisible());
    // With quotes read as text, each line is its own row again and all three can import.
    QCOMPARE(map->preview().kept, 3);
    QVERIFY(map->importButton()->isEnabled());
}

void ImportCsvTest::failedRowsAreCountedAndClosingResets()
{
    test::UiTestContext env;
    test::FinanceFixture fixture(env);
    // A temporary trigger aborts any insert whose payee is 'Bad', so one row fails while the other
    // is stored.
    env.db([](Connection& c) {
        c.executeScript("CREATE TEMP TRIGGER f BEFORE INSERT ON transactions WHEN NEW.payee = 'Bad' BEGIN SELECT "
                        "RAISE(ABORT, 'forced failure'); END");
        return 0;
    });
    ImportCsvDialog dialog(env.context(), fixture.companyId);
    dialog.show();
    pick(env, dialog, file("rows.csv", "Date,Payee,Amount\n2025-05-01,Good,-3.00\n2025-05-02,Bad,-4.00\n"));
    ImportMappingStep* map = dialog.mappingStep();
    choose(map->accountSelect(), QStringLiteral("Business checking (USD)"));
    QTest::mouseClick(map->importButton(), Qt::LeftButton);
    QTRY_COMPARE(dialog.step(), ImportCsvDialog::Step::Done);
    // Failed rows are counted in the result instead of stopping the import.
    QCOMPARE(dialog.resultLine()->text(), QStringLiteral("Imported 1 transaction, 1 failed."));
    // Only the Good row reaches the table.
    QCOMPARE(stored(env, fixture.companyId).size(), 1);

    // Closing in any step resets the dialog: pick step, no account, no error.
    pick(env, dialog, file("other.csv", "Date,Payee,Amount\n2025-05-01,Good,-3.00\n"));
    // done(0) closes the dialog as a reject would. Showing it again must start from a clean pick
    // step.
    dialog.done(0);
    dialog.show();
    QCOMPARE(dialog.step(), ImportCsvDialog::Step::Pick);
    QVERIFY(dialog.mappingStep()->accountId().isEmpty());
    QVERIFY(!dialog.mappingStep()->statement());
    QVERIFY(dialog.resultLine()->text().isEmpty());
}

void ImportCsvTest::rowsLeftOutAreListedWithTheirLinesAndReasons()
{
    test::UiTestContext env;
    test::FinanceFixture fixture(env);
    ImportCsvDialog dialog(env.context(), fixture.companyId);
    dialog.show();
    // The rows left out lie beyond the ten rows the preview shows.
    QByteArray text = "Date,Payee,Amount\n";
    for (int day = 1; day <= 12; ++day)
        text += QStringLiteral("2025-05-%1,Shop,-%1.00\n").arg(day, 2, 10, QChar(u'0')).toUtf8();
    // The file's last three lines: a zero amount, a date "soon" that cannot be read, and an amount
    // "n/a" that cannot be read.
    text += "2025-05-20,Nothing,0.00\nsoon,Later,-1.00\n2025-05-21,Unreadable,n/a\n";
    pick(env, dialog, file("rows.csv", text));
    ImportMappingStep* map = dialog.mappingStep();
    // 12 of 15 data rows import. The three left out are counted by reason.
    QCOMPARE(map->countLine()->text(), QStringLiteral("12 of 15 rows will import; left out: 1 without a date that can "
                                                      "be read, 1 without an amount that can be read, 1 with an "
                                                      "amount of 0."));

    ImportLeftOutRows* leftOut = map->leftOutRows();
    QVERIFY(leftOut->isVisible());
    // The list of rows left out starts collapsed; only its toggle is visible.
    QVERIFY(!leftOut->table()->isVisible());
    QCOMPARE(leftOut->toggle()->text(), QStringLiteral("Show the rows left out"));
    leftOut->toggle()->setFocus();
    // Space on the focused toggle expands the table, so keyboard users can open it too.
    QTest::keyClick(leftOut->toggle(), Qt::Key_Space);
    QVERIFY(leftOut->table()->isVisible());
    QCOMPARE(leftOut->toggle()->text(), QStringLiteral("Hide the rows left out"));
    QCOMPARE(previewColumn(leftOut->table(), 0), (QStringList{"14", "15", "16"}));
    QCOMPARE(
        previewColumn(leftOut->table(), 1),
        (QStringList{"the amount is 0 (or rounds to 0.00)", "no date that can be read", "no amount that can be read"}));
    // The third column shows the row's raw fields joined with " · ".
    QCOMPARE(leftOut->table()->item(1, 2)->text(), QStringLiteral("soon · Later · -1.00"));
    QVERIFY(!leftOut->moreLine()->isVisible());

    // Mapped another way nothing is left out, and there is nothing to show.
    choose(map->fieldSelect(QStringLiteral("date")), QStringLiteral("Not mapped"));
    QVERIFY(!leftOut->isVisible());
    choose(map->fieldSelect(QStringLiteral("date")), QStringLiteral("Date"));
    QVERIFY(leftOut->isVisible());

    // The result names what was left out, with the counted words agreeing with their number.
    choose(map->accountSelect(), QStringLiteral("Business checking (USD)"));
    // Only the twelve kept rows are offered for import.
    QCOMPARE(map->importButton()->text(), QStringLiteral("Import 12 transactions"));
    QTest::mouseClick(map->importButton(), Qt::LeftButton);
    QTRY_COMPARE(dialog.step(), ImportCsvDialog::Step::Done);
    // Each count's word agrees with its number: "1 without", "3 rows".
    QCOMPARE(dialog.resultLine()->text(),
             QStringLiteral("Imported 12 transactions.\nLeft out 3 rows: 1 without a date that can be read, 1 without "
                            "an amount that can be read, 1 with an amount of 0."));

    // One row: singular words throughout.
    dialog.done(0);
    dialog.show();
    pick(env, dialog, file("one.csv", "Date,Payee,Amount\n2025-05-01,Shop,-3.00\n"));
    choose(map->accountSelect(), QStringLiteral("Business checking (USD)"));
    QCOMPARE(map->importButton()->text(), QStringLiteral("Import 1 transaction"));
    // Singular forms: "1 row", "1 transaction".
    QCOMPARE(map->countLine()->text(), QStringLiteral("1 of 1 row will import."));
    // The label is looked up by its object name, importDetected.
    QVERIFY2(map->findChild<QLabel*>(QStringLiteral("importDetected"))->text().contains(QStringLiteral("1 data row.")),
             qPrintable(map->findChild<QLabel*>(QStringLiteral("importDetected"))->text()));
    QVERIFY(!leftOut->isVisible());
}

// Checks that the preview's first rows appear at once while the counts for all 6001 data rows
// arrive later, and that only the counts for the latest settings are shown.
void ImportCsvTest::aLargeFileIsCountedOffTheWindowsThread()
{
    test::UiTestContext env;
    test::FinanceFixture fixture(env);
    ImportCsvDialog dialog(env.context(), fixture.companyId);
    dialog.show();
    QByteArray text = "Date,Payee,Amount\n";
    constexpr int rows = 6000;
    for (int row = 0; row < rows; ++row)
        text += QStringLiteral("2025-05-%1,Shop %2,-%2.25\n").arg(row % 28 + 1, 2, 10, QChar(u'0')).arg(row).toUtf8();
    text += "2025-05-30,Unreadable,n/a\n";
    pick(env, dialog, file("large.csv", text));
    ImportMappingStep* map = dialog.mappingStep();
    choose(map->accountSelect(), QStringLiteral("Business checking (USD)"));
    // The first rows are there at once; the counts of the whole file follow.
    QCOMPARE(map->previewTable()->rowCount(), 10);
    // Whole-file counts are ready only once counted is set, so the test waits for it.
    QTRY_VERIFY(map->preview().counted);
    QCOMPARE(map->preview().kept, rows);
    QCOMPARE(map->importButton()->text(), QStringLiteral("Import 6000 transactions"));
    QVERIFY(map->importButton()->isEnabled());
    QCOMPARE(map->leftOutRows()->table()->rowCount(), 1);
    QCOMPARE(map->leftOutRows()->table()->item(0, 0)->text(), QString::number(rows + 2));

    // Changes in quick succession: only the last one's counts are shown.
    map->reverseSignCheck()->setChecked(true);
    choose(map->fieldSelect(QStringLiteral("amount")), QStringLiteral("Not mapped"));
    choose(map->fieldSelect(QStringLiteral("amount")), QStringLiteral("Amount"));
    map->reverseSignCheck()->setChecked(false);
    // While a recount is pending, the import is disabled so stale counts cannot be imported.
    QVERIFY(!map->importButton()->isEnabled());
    QTRY_VERIFY(map->preview().counted);
    QCOMPARE(map->preview().kept, rows);
    // The first preview row is row 0, at -0.25, which shows reverse sign is off again.
    QCOMPARE(map->preview().rows.first().amount, -0.25);
    QVERIFY(map->importButton()->isEnabled());

    // A change of layout reads the file again off the window's thread, the choices waiting for it.
    map->headerCheck()->setChecked(false);
    QVERIFY(!map->importButton()->isEnabled());
    QTRY_COMPARE(map->preview().dataRows, rows + 2);
    QTRY_VERIFY(map->preview().counted);
    // The header check is enabled again once the new reading is done, and it keeps the unchecked
    // state.
    QVERIFY(map->headerCheck()->isEnabled());
    QVERIFY(!map->headerCheck()->isChecked());
    QCOMPARE(map->preview().kept, rows);
}

ZELVO_UI_TEST(ImportCsvTest)

#include "ImportCsvTest.moc"
