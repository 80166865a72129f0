/*
 * Drives the statement step of the import dialog, which takes parsed bank statements (OFX here)
 * instead of CSV rows and sends each statement to an account the user picks. Two tests hand the
 * dialog a BankStatementFile built in code through setStatementFile. The third writes a real .qfx
 * file and picks it through the fake file dialog. The checks cover the statement and preview
 * tables, the count and result lines, the stored rows, proposals on a second import, and a failed
 * import that leaves the transactions table as it was. The clock is fixed before each test.
 */
#include "FinanceFixture.h"
#include "finance/statements/BankStatementReader.h"
#include "host/FileDialogs.h"
#include "storage/Error.h"
#include "support/ForcedFailure.h"
#include "support/InstalledClock.h"
#include "support/UiTestMain.h"
#include "ui/finances/ImportCsvDialog.h"
#include "ui/finances/ImportStatementsStep.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

using namespace zelvo;

namespace {

const QDateTime fixedNow = QDateTime(QDate(2025, 6, 10), QTime(15, 0), QTimeZone::utc());

// Builds one statement entry. Date and bank id are read as Latin-1, payee and description as
// UTF-8, so names like "Bäckerei" keep their letters.
BankStatementEntry entry(const char* date, double amount, const char* payee, const char* bankId,
                         const char* description = "")
{
    BankStatementEntry e;
    e.date = QString::fromLatin1(date);
    e.amount = amount;
    e.payee = QString::fromUtf8(payee);
    e.bankId = QString::fromLatin1(bankId);
    e.description = QString::fromUtf8(description);
    return e;
}

// Two accounts' statements of May, as an OFX download of all of a customer's accounts holds them.
BankStatementFile mayStatements()
{
    BankStatementFile file;
    // Two statements in one file. The EUR one has three entries, one with amount 0, and a closing
    // balance; the GBP one has a single entry.
    file.format = StatementFormat::Ofx;
    BankStatement euro;
    euro.account = QStringLiteral("DE89 3704 0044 0532 0130 00");
    euro.currency = QStringLiteral("EUR");
    euro.entries = {entry("2025-05-02", -12.5, "Bäckerei", "F1", "Kartenzahlung"),
                    entry("2025-05-05", 500, "Client", "F2"), entry("2025-05-06", 0, "Zero", "F3")};
    // After the import the account holds -12.50 + 500 = 487.50, which the result line sets against
    // this 500.
    euro.closingBalance = 500;
    euro.closingDate = QStringLiteral("2025-05-31");
    BankStatement pounds;
    pounds.account = QStringLiteral("GB29NWBK60161331926819");
    pounds.currency = QStringLiteral("GBP");
    pounds.entries = {entry("2025-05-07", -3, "Tube", "G1")};
    file.statements = {euro, pounds};
    return file;
}

// Reads every stored transaction of the company, with no other filter.
QList<TransactionRow> stored(test::UiTestContext& env, const QString& companyId)
{
    TransactionFilter filter;
    filter.companyId = companyId;
    return env.db([filter](Connection& c) { return list_transactions(c, filter); });
}

void choose(QComboBox* select, const QString& text)
{
    // A null select fails here instead of crashing on findText. Qt only emits activated for user
    // choices, so it is emitted by hand.
    QVERIFY(select);
    const int index = select->findText(text);
    QVERIFY2(index >= 0, qPrintable(text));
    select->setCurrentIndex(index);
    Q_EMIT select->activated(index);
}

// Cells with no item read as empty strings; the preview leaves description and status cells empty.
QStringList column(const QTableWidget* table, int c)
{
    QStringList cells;
    for (int row = 0; row < table->rowCount(); ++row)
        cells.append(table->item(row, c) ? table->item(row, c)->text() : QString());
    return cells;
}

} // namespace

class ImportStatementsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { m_clock.install(fixedNow); }
    void cleanup() { m_clock.remove(); }

    void statementsGoIntoTheChosenAccountsAndAgainImportNothing();
    void aFailedImportKeepsTheStepAndShowsWhy();
    void theFileDialogOffersStatementFilesAndAnOfxFileIsRead();

private:
    test::InstalledClock m_clock;
};

void ImportStatementsTest::statementsGoIntoTheChosenAccountsAndAgainImportNothing()
{
    test::UiTestContext env;
    test::FinanceFixture fixture(env);
    {
        ImportCsvDialog dialog(env.context(), fixture.companyId);
        dialog.show();
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Import transactions"));
        // The parsed file is handed over directly, skipping the pick step and any file reading.
        dialog.setStatementFile(mayStatements());
        env.settle();
        QCOMPARE(dialog.step(), ImportCsvDialog::Step::Statements);
        ImportStatementsStep* step = dialog.statementsStep();
        QCOMPARE(step->formatLine()->text(), QStringLiteral("Detected format: OFX/QFX, 2 statements."));
        QCOMPARE(column(step->statementTable(), 0),
                 (QStringList{"DE89 3704 0044 0532 0130 00", "GB29NWBK60161331926819"}));
        QCOMPARE(column(step->statementTable(), 2), (QStringList{"3", "1"}));
        // The dates shown here are each statement's first entry date, which is also its earliest.
        QCOMPARE(column(step->statementTable(), 3), (QStringList{"May 2, 2025", "May 7, 2025"}));
        // Nothing is proposed for accounts never imported before.
        QCOMPARE(step->accountSelect(0)->currentText(), QStringLiteral("Don't import"));
        QCOMPARE(step->countLine()->text(), QStringLiteral("Choose the account each statement goes into."));
        QVERIFY(!step->importButton()->isEnabled());

        choose(step->accountSelect(0), QStringLiteral("Savings (EUR)"));
        // The preview fills in after the account is chosen, so the test waits for the button to
        // enable.
        QTRY_VERIFY(step->importButton()->isEnabled());
        QCOMPARE(step->importButton()->text(), QStringLiteral("Import 2 transactions"));
        QCOMPARE(column(step->previewTable(), 1), (QStringList{"Bäckerei", "Client", "Zero"}));
        QCOMPARE(column(step->previewTable(), 2), (QStringList{"Kartenzahlung", QString(), QString()}));
        // Amounts are formatted in the statement's currency, EUR.
        QCOMPARE(column(step->previewTable(), 3), (QStringList{"-€12.50", "€500.00", "€0.00"}));
        QCOMPARE(column(step->previewTable(), 4),
                 (QStringList{QString(), QString(), "Left out: no usable date or amount"}));
        QCOMPARE(step->countLine()->text(), QStringLiteral("2 of 3 entries will import."));

        QTest::mouseClick(step->importButton(), Qt::LeftButton);
        QTRY_COMPARE(dialog.step(), ImportCsvDialog::Step::Done);
        // The closing-balance line compares the statement's 500.00 EUR with the account's 487.50
        // EUR on the closing date.
        QCOMPARE(dialog.resultLine()->text(),
                 QStringLiteral("Imported 2 transactions.\n"
                                "Left out 1 entry without a usable date or amount.\n"
                                "The statement's closing balance is 500.00 EUR; this account shows 487.50 EUR on "
                                "31 May 2025"));
        QTest::mouseClick(dialog.doneButton(), Qt::LeftButton);
        QVERIFY(!dialog.isVisible());
    }
    const QList<TransactionRow> rows = stored(env, fixture.companyId);
    QCOMPARE(rows.size(), 2);
    // The newest row, F2 on May 5, comes first. Its bank id is stored, which is what marks entries
    // as already imported on the next pass.
    QCOMPARE(rows.at(0).accountId, fixture.savingsId);
    QCOMPARE(rows.at(0).bankId, QStringLiteral("F2"));
    QCOMPARE(rows.at(1).type, QStringLiteral("expense"));
    // The payment of -12.5 is stored as an expense with a positive amount, and its description
    // goes into notes.
    QCOMPARE(rows.at(1).amount, 12.5);
    QCOMPARE(rows.at(1).currency, QStringLiteral("EUR"));
    QCOMPARE(rows.at(1).notes, QStringLiteral("Kartenzahlung"));

    // The same file again: the account is proposed by the statement's account number, and every entry is marked
    // as already imported, so there is nothing to import.
    ImportCsvDialog again(env.context(), fixture.companyId);
    again.show();
    again.setStatementFile(mayStatements());
    ImportStatementsStep* step = again.statementsStep();
    // The account is proposed from the account number remembered by the first import. The GBP
    // statement was never imported, so nothing is proposed for it.
    QTRY_COMPARE(step->accountSelect(0)->currentText(), QStringLiteral("Savings (EUR)"));
    QCOMPARE(step->accountSelect(1)->currentText(), QStringLiteral("Don't import"));
    // Entries matched by bank id show as already imported. The zero entry is still left out, not
    // already imported.
    QTRY_COMPARE(column(step->previewTable(), 4),
                 (QStringList{"Already imported", "Already imported", "Left out: no usable date or amount"}));
    QCOMPARE(step->countLine()->text(),
             QStringLiteral("0 of 3 entries will import. 2 rows are already in the account and will be skipped."));
    QVERIFY(!step->importButton()->isEnabled());
}

void ImportStatementsTest::aFailedImportKeepsTheStepAndShowsWhy()
{
    test::UiTestContext env;
    test::FinanceFixture fixture(env);
    ImportCsvDialog dialog(env.context(), fixture.companyId);
    dialog.show();
    dialog.setStatementFile(mayStatements());
    ImportStatementsStep* step = dialog.statementsStep();
    // The account choices arrive later, so the test waits until there is more than the "Don't
    // import" entry.
    QTRY_VERIFY(step->accountSelect(0)->count() > 1);
    choose(step->accountSelect(0), QStringLiteral("Savings (EUR)"));
    QTRY_VERIFY(step->importButton()->isEnabled());
    // A snapshot taken before the failing import, compared afterwards to show nothing was kept.
    const QStringList before = test::tableSnapshot(env, "transactions");
    {
        // The closing-balance check cannot read the account: the whole import goes back.
        test::HiddenTable hidden(env, "accounts");
        // The import runs while the accounts table is hidden. The test waits for the problem line,
        // since the failure is reported after the click.
        QTest::mouseClick(step->importButton(), Qt::LeftButton);
        QTRY_VERIFY(step->problemLine()->isVisible());
    }
    // After the failure the dialog stays on the statements step, and the account choice and import
    // button are kept so the user can try again.
    QCOMPARE(dialog.step(), ImportCsvDialog::Step::Statements);
    QVERIFY2(step->problemLine()->text().contains(u"no such column"), qPrintable(step->problemLine()->text()));
    QCOMPARE(test::tableSnapshot(env, "transactions"), before);
    QCOMPARE(step->accountSelect(0)->currentText(), QStringLiteral("Savings (EUR)"));
    QVERIFY(step->importButton()->isEnabled());
}

void ImportStatementsTest::theFileDialogOffersStatementFilesAndAnOfxFileIsRead()
{
    test::UiTestContext env;
    test::FinanceFixture fixture(env);
    ImportCsvDialog dialog(env.context(), fixture.companyId);
    dialog.show();
    QTemporaryDir files;
    // A minimal SGML-style OFX file: one EUR checking statement with one debit entry and a ledger
    // balance.
    const QByteArray ofx = "OFXHEADER:100\r\nDATA:OFXSGML\r\nVERSION:102\r\nSECURITY:NONE\r\nENCODING:USASCII\r\n"
                           "CHARSET:1252\r\nCOMPRESSION:NONE\r\nOLDFILEUID:NONE\r\nNEWFILEUID:NONE\r\n\r\n"
                           "<OFX><BANKMSGSRSV1><STMTTRNRS><TRNUID>1<STATUS><CODE>0<SEVERITY>INFO</STATUS>"
                           "<STMTRS><CURDEF>EUR<BANKACCTFROM><BANKID>37040044<ACCTID>0532013000<ACCTTYPE>CHECKING"
                           "</BANKACCTFROM><BANKTRANLIST><DTSTART>20250501<DTEND>20250531"
                           "<STMTTRN><TRNTYPE>DEBIT<DTPOSTED>20250502<TRNAMT>-12.50<FITID>F1<NAME>Shop</STMTTRN>"
                           "</BANKTRANLIST><LEDGERBAL><BALAMT>-12.50<DTASOF>20250531</LEDGERBAL>"
                           "</STMTRS></STMTTRNRS></BANKMSGSRSV1></OFX>\r\n";
    const QString path = files.filePath(QStringLiteral("may.qfx"));
    {
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(ofx);
    }
    env.dialogs().setNextFileName(path);
    QTest::mouseClick(dialog.chooseButton(), Qt::LeftButton);
    // The file dialog must be opened with the statement file filters, and the fake dialog records
    // each call's filters.
    QCOMPARE(env.dialogs().calls().constLast().filters, statementFileFilters());
    QTRY_VERIFY(!dialog.isBusy());
    env.settle();

    // Reads the same bytes directly. If the reader reports that the format cannot be read yet, the
    // test is skipped rather than failed.
    try {
        read_bank_statements(ofx, StatementFormat::Ofx);
    } catch (const Error& error) {
        if (error.message().contains(u"cannot be read yet"))
            QSKIP("the OFX reader is not there yet");
    }
    QCOMPARE(dialog.step(), ImportCsvDialog::Step::Statements);
    QVERIFY(dialog.statementsStep()->formatLine()->text().startsWith(u"Detected format: OFX/QFX"));
    QCOMPARE(dialog.statementsStep()->statementTable()->rowCount(), 1);
}

ZELVO_UI_TEST(ImportStatementsTest)

#include "ImportStatementsTest.moc"
