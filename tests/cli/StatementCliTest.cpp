/*
 * Tests the statement import of the command-line tool in two ways. run() hands the arguments and
 * the temporary data directory to test::runCli, and importFile() calls cli::import_statement_file
 * on an already built BankStatementFile. The fixture first creates the company and account through
 * the CLI's own "call" operation, so every later import and listing works on that data. The
 * prepared file holds two OFX statements, and tests edit its fields between imports to see what a
 * repeated or grown statement reports. Expected output is compared as exact text, so wording,
 * number formatting and line order all matter.
 */
#include "CliRunner.h"
#include "StatementCommands.h"
#include "finance/statements/BankStatementReader.h"
#include "host/AppPaths.h"
#include "storage/Error.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace zelvo;

namespace {

// Builds one statement line. The date and bank id are read as Latin-1 and the payee as UTF-8, so a
// payee may hold any characters.
BankStatementEntry entry(const char* date, double amount, const char* payee, const char* bankId)
{
    BankStatementEntry e;
    e.date = QString::fromLatin1(date);
    e.amount = amount;
    e.payee = QString::fromUtf8(payee);
    e.bankId = QString::fromLatin1(bankId);
    return e;
}

// Wraps the entries into one euro statement for the named account. The closing balance and closing
// date stay unset unless a test sets them.
BankStatement statement(const char* account, QList<BankStatementEntry> entries)
{
    BankStatement s;
    s.account = QString::fromLatin1(account);
    s.currency = QStringLiteral("EUR");
    s.entries = std::move(entries);
    return s;
}

// zelvo-cli import, run in process on a temporary data directory holding one company with a euro account whose
// opening balance is 100.
class StatementCli : public ::testing::Test {
protected:
    // The company and account are made through "call" so they exist in the same data directory
    // that the CLI reads. Their ids are taken from the "id" field of the returned JSON.
    StatementCli()
    {
        companyId = callJson("create_company", R"({"name": "Acme", "color": "#7c3aed", "reporting_currency": "EUR"})")
                        .toObject()
                        .value(QStringLiteral("id"))
                        .toString();
        accountId = callJson("create_account", QStringLiteral(R"({"company_id": "%1", "name": "Girokonto",
                                                                 "type": "checking", "currency": "EUR",
                                                                 "opening_balance": 100, "color": "#2563eb"})")
                                                   .arg(companyId))
                        .toObject()
                        .value(QStringLiteral("id"))
                        .toString();
        // Two accounts' statements in one file, as a bank's OFX download of all accounts holds them.
        file.format = StatementFormat::Ofx;
        // The first statement has three entries, one of them for zero. The second has one entry
        // and never gets a closing balance, which the dry-run test relies on.
        file.statements = {
            statement("DE89 3704 0044 0532 0130 00",
                      {entry("2024-06-03", -12.5, "Shop", "F1"), entry("2024-06-04", 2500, "Client", "F2"),
                       entry("2024-06-04", 0, "Zero", "F3")}),
            statement("DE02 1203 0000 0000 2020 51", {entry("2024-06-05", -7, "Other", "G1")}),
        };
        // Only the first statement carries a closing balance. The zero entry adds nothing, so
        // 2,587.50 is the opening 100 plus the two usable entries.
        file.statements[0].closingBalance = 2587.5;
        file.statements[0].closingDate = QStringLiteral("2024-06-30");
    }
    // Clears the override whatever the test did, so a later test never inherits this test's
    // temporary directory.
    ~StatementCli() override { AppPaths::setDataDirOverride({}); }

    test::CliRun run(QStringList arguments) { return test::runCli(dir.path(), arguments); }

    // The status check is non-fatal. On failure the test goes on with whatever result.json()
    // yields, and the operation name and stderr appear in the failure message.
    QJsonValue callJson(const char* operation, const QString& json)
    {
        const test::CliRun result = run({QStringLiteral("call"), QString::fromLatin1(operation), json});
        EXPECT_EQ(result.status, 0) << operation << ": " << result.err.toStdString();
        return result.json();
    }

    // Writes the bytes into the temporary directory and returns the path even when opening failed,
    // so only a recorded failure marks that case.
    QString writeFile(const char* name, const QByteArray& bytes)
    {
        const QString path = dir.filePath(QString::fromLatin1(name));
        QFile out(path);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
        return path;
    }

    // Lists every transaction of the fixture's company through the CLI, so the results reflect
    // what the imports actually stored.
    QJsonArray transactions()
    {
        return callJson("list_transactions", QStringLiteral(R"({"companyId": "%1"})").arg(companyId)).toArray();
    }

    // The import of an already read file, as `import` runs it once the reader is done; the error's text when it
    // fails.
    QString importFile(const std::optional<QString>& statementAccount)
    {
        // The direct call does not go through runCli, so the data directory is pointed at the
        // temporary one here and reset afterwards. This keeps it on the same data that run() uses.
        AppPaths::setDataDirOverride(dir.path());
        QString out;
        try {
            out = cli::import_statement_file(file, accountId, statementAccount);
        } catch (const Error& error) {
            out = QStringLiteral("error: ") + error.message();
        }
        AppPaths::setDataDirOverride({});
        return out;
    }

    QTemporaryDir dir;
    QString companyId;
    QString accountId;
    BankStatementFile file;
};

} // namespace

// Covers choosing a statement by its account number without the spaces and by its last four
// digits, and repeated imports that skip what the account already holds.
TEST_F(StatementCli, ChoosesAStatementByItsAccountAndImportsOnlyWhatIsNew)
{
    // Opening balance 100, then -12.50 and +2,500: the statement's 2,587.50 agrees, so no difference line.
    EXPECT_EQ(importFile(QStringLiteral("DE89370400440532013000")).toStdString(),
              "Imported 2 transactions.\nLeft out 1 entry without a usable date or amount.\n");
    // The stored rows come back with the later-dated F2 first. The zero entry F3 was never stored.
    const QJsonArray stored = transactions();
    ASSERT_EQ(stored.size(), 2);
    EXPECT_EQ(stored.at(0).toObject().value("bank_id").toString(), "F2");
    EXPECT_EQ(stored.at(1).toObject().value("bank_id").toString(), "F1");
    // The -12.50 entry is kept as an expense of 12.5: the sign becomes the type and the amount is
    // stored as a positive value.
    EXPECT_EQ(stored.at(1).toObject().value("type").toString(), "expense");
    EXPECT_EQ(stored.at(1).toObject().value("amount").toDouble(), 12.5);

    // The same file again: nothing new, and it says so; the balance now differs from a later statement's.
    file.statements[0].entries.append(entry("2024-07-01", -40, "New", "F4"));
    // After -40 is appended, the account holds 100 - 12.50 + 2,500 - 40 = 2,547.50 on 1 Jul 2024.
    // The statement now claims 2,500, so the import prints the difference.
    file.statements[0].closingBalance = 2500;
    file.statements[0].closingDate = QStringLiteral("2024-07-01");
    // "3000" matches the first statement by its last four digits. F1 and F2 are skipped as already
    // stored, F4 is new, and F3 is still left out.
    EXPECT_EQ(importFile(QStringLiteral("3000")).toStdString(),
              "Imported 1 transaction.\nSkipped 2 rows already in the account.\n"
              "Left out 1 entry without a usable date or amount.\n"
              "The statement's closing balance is 2,500.00 EUR; this account shows 2,547.50 EUR on 1 Jul 2024\n");
    // A third run finds all three usable entries stored, so nothing is imported and the balance
    // line repeats unchanged.
    EXPECT_EQ(importFile(QStringLiteral("3000")).toStdString(),
              "Nothing imported: every entry is already in the account.\nSkipped 3 rows already in the account.\n"
              "Left out 1 entry without a usable date or amount.\n"
              "The statement's closing balance is 2,500.00 EUR; this account shows 2,547.50 EUR on 1 Jul 2024\n");
    EXPECT_EQ(transactions().size(), 3);
}

TEST_F(StatementCli, AFileOfSeveralStatementsNeedsOneNamed)
{
    // The listing counts every entry, the zero one included, so the first statement shows 3
    // entries and a range of 3 to 4 Jun.
    const QString listed = QStringLiteral("DE89 3704 0044 0532 0130 00 (EUR, 3 entries, 3 Jun 2024 – 4 Jun 2024); "
                                          "DE02 1203 0000 0000 2020 51 (EUR, 1 entry, 5 Jun 2024 – 5 Jun 2024)");
    EXPECT_EQ(importFile(std::nullopt),
              "error: the file holds 2 statements; choose one with --statement-account (the account number or its "
              "last four digits): " +
                  listed);
    // A name that matches neither account is also an error and repeats the same listing.
    EXPECT_EQ(importFile(QStringLiteral("9999")),
              "error: no statement of the file is for account 9999; it holds: " + listed);
    // Both refusals stored nothing.
    EXPECT_TRUE(transactions().isEmpty());

    // Only one statement with entries: that one, without naming it.
    file.statements[1].entries.clear();
    // Once the second statement has no entries, the first is taken without being named. Only the
    // first line of the output is checked here.
    EXPECT_EQ(importFile(std::nullopt).section(u'\n', 0, 0), "Imported 2 transactions.");
}

TEST_F(StatementCli, DryRunDescribesEveryStatementAsJson)
{
    // The dry run goes straight from the format and statements to JSON text, which is parsed back
    // here so the fields can be compared.
    const QJsonObject report =
        QJsonDocument::fromJson(cli::statements_dry_run_json(file.format, file.statements).toUtf8()).object();
    EXPECT_EQ(report.value("format").toString(), "ofx");
    const QJsonArray statements = report.value("statements").toArray();
    ASSERT_EQ(statements.size(), 2);
    // The count and sum include the zero entry: -12.50 + 2,500 + 0 = 2,487.50. Amounts appear as
    // strings with two decimals.
    EXPECT_EQ(statements.at(0).toObject(), (QJsonObject{{"account", "DE89 3704 0044 0532 0130 00"},
                                                        {"currency", "EUR"},
                                                        {"count", 3},
                                                        {"sum", "2487.50"},
                                                        {"first", "2024-06-03"},
                                                        {"last", "2024-06-04"},
                                                        {"closingBalance", "2587.50"},
                                                        {"closingDate", "2024-06-30"}}));
    // The second statement never had a closing balance or date, so both fields are present as JSON
    // null rather than missing.
    EXPECT_EQ(statements.at(1).toObject().value("closingBalance"), QJsonValue(QJsonValue::Null));
    EXPECT_EQ(statements.at(1).toObject().value("closingDate"), QJsonValue(QJsonValue::Null));
}

TEST_F(StatementCli, ACsvFileTakesTheCsvPathAndItsDryRunNeedsNoAccount)
{
    // Three data rows: two usable, and one whose date cannot be read. "1,500.00" is quoted so its
    // comma stays inside the amount.
    const QString path = writeFile("statement.csv", "Posting Date,Description,Amount\n"
                                                    "2025-01-02,Adobe,-49.99\n"
                                                    "2025-01-05,Client,\"1,500.00\"\n"
                                                    "bad date,X,5\n");
    const test::CliRun dryRun = run({QStringLiteral("import"), QStringLiteral("--dry-run"), path});
    ASSERT_EQ(dryRun.status, 0) << dryRun.err.toStdString();
    // A CSV gives no account or currency, so both are null. The sum is -49.99 + 1,500.00 =
    // 1,450.01 over the two rows that have a date.
    EXPECT_EQ(dryRun.json().toObject(),
              (QJsonObject{{"format", "csv"},
                           {"statements", QJsonArray{QJsonObject{{"account", QJsonValue::Null},
                                                                 {"currency", QJsonValue::Null},
                                                                 {"count", 2},
                                                                 {"sum", "1450.01"},
                                                                 {"first", "2025-01-02"},
                                                                 {"last", "2025-01-05"},
                                                                 {"closingBalance", QJsonValue::Null},
                                                                 {"closingDate", QJsonValue::Null}}}}}));
    // The dry run stored nothing, and it needed no --account.
    EXPECT_TRUE(transactions().isEmpty());

    const QStringList importArguments{QStringLiteral("import"), QStringLiteral("--account"), accountId, path};
    const test::CliRun first = run(importArguments);
    EXPECT_EQ(first.status, 0) << first.err.toStdString();
    EXPECT_EQ(first.out, "Imported 2 transactions.\nLeft out 1 row: 1 without a date that can be read.\n");
    // On this CSV path a repeat import still prints "Imported 0 transactions." and puts the
    // skipped line after the left-out line.
    const test::CliRun again = run(importArguments);
    EXPECT_EQ(again.out, "Imported 0 transactions.\nLeft out 1 row: 1 without a date that can be read.\n"
                         "Skipped 2 rows already in the account.\n");
    EXPECT_EQ(transactions().size(), 2);
}

TEST_F(StatementCli, FailuresPrintTheErrorAndExitNonZero)
{
    // A minimal valid CSV, so each case below fails only for the reason it names.
    const QString csv = writeFile("statement.csv", "Date,Amount\n2025-01-02,-1\n");
    const struct {
        const char* name;
        QStringList arguments;
        const char* error;
    } cases[] = {
        {"no account", {QStringLiteral("import"), csv}, "zelvo-cli: import needs --account ID (or --dry-run)\n"},
        {"an unknown format",
         {QStringLiteral("import"), QStringLiteral("--format"), QStringLiteral("pdf"), QStringLiteral("--dry-run"),
          csv},
         "zelvo-cli: --format must be csv, ofx, qif, camt053 or mt940\n"},
        {"no file",
         {QStringLiteral("import"), QStringLiteral("--dry-run"), QStringLiteral("/no/such/file.ofx")},
         "zelvo-cli: /no/such/file.ofx: No such file or directory\n"},
        {"an unknown account",
         {QStringLiteral("import"), QStringLiteral("--account"), QStringLiteral("nope"), csv},
         "zelvo-cli: unknown account: nope\n"},
        {"a CSV file read as a structured format",
         {QStringLiteral("import"), QStringLiteral("--format"), QStringLiteral("ofx"), QStringLiteral("--dry-run"),
          writeFile("empty.ofx", "")},
         nullptr},
    };
    // Every case must exit with status 1 and print nothing on stdout. Stderr must equal the
    // expected text or, when that is null, just start with the tool's prefix.
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        const test::CliRun result = run(testCase.arguments);
        EXPECT_EQ(result.status, 1);
        EXPECT_TRUE(result.out.isEmpty());
        if (testCase.error)
            EXPECT_EQ(result.err.toStdString(), testCase.error);
        else
            EXPECT_TRUE(result.err.startsWith(u"zelvo-cli: ")) << result.err.toStdString();
    }
    // None of the failed commands left a transaction behind.
    EXPECT_TRUE(transactions().isEmpty());
}

// Once the OFX reader exists: a small OFX file of one statement goes all the way through the command.
TEST_F(StatementCli, ATinyOfxFileImportsThroughTheCommand)
{
    const QByteArray ofx = "OFXHEADER:100\r\nDATA:OFXSGML\r\nVERSION:102\r\nSECURITY:NONE\r\nENCODING:USASCII\r\n"
                           "CHARSET:1252\r\nCOMPRESSION:NONE\r\nOLDFILEUID:NONE\r\nNEWFILEUID:NONE\r\n\r\n"
                           "<OFX><BANKMSGSRSV1><STMTTRNRS><TRNUID>1<STATUS><CODE>0<SEVERITY>INFO</STATUS>"
                           "<STMTRS><CURDEF>EUR<BANKACCTFROM><BANKID>37040044<ACCTID>0532013000<ACCTTYPE>CHECKING"
                           "</BANKACCTFROM><BANKTRANLIST><DTSTART>20240601<DTEND>20240630"
                           "<STMTTRN><TRNTYPE>DEBIT<DTPOSTED>20240603<TRNAMT>-12.50<FITID>F1<NAME>Shop</STMTTRN>"
                           "<STMTTRN><TRNTYPE>CREDIT<DTPOSTED>20240604<TRNAMT>2500.00<FITID>F2<NAME>Client</STMTTRN>"
                           "</BANKTRANLIST><LEDGERBAL><BALAMT>2587.50<DTASOF>20240630</LEDGERBAL>"
                           "</STMTRS></STMTTRNRS></BANKMSGSRSV1></OFX>\r\n";
    // The bytes are read once directly. If the reader reports "cannot be read yet" the test is
    // skipped; any other Error is swallowed and the command still runs.
    try {
        read_bank_statements(ofx, StatementFormat::Ofx);
    } catch (const Error& error) {
        if (error.message().contains(u"cannot be read yet"))
            GTEST_SKIP() << "the OFX reader is not there yet";
    }
    const QString path = writeFile("june.qfx", ofx);
    // No --format is given here, yet the report must still name ofx.
    const test::CliRun dryRun = run({QStringLiteral("import"), QStringLiteral("--dry-run"), path});
    ASSERT_EQ(dryRun.status, 0) << dryRun.err.toStdString();
    const QJsonObject report = dryRun.json().toObject();
    EXPECT_EQ(report.value("format").toString(), "ofx");
    const QJsonObject first = report.value("statements").toArray().at(0).toObject();
    EXPECT_EQ(first.value("count").toInt(), 2);
    // Two entries: -12.50 + 2,500.00 = 2,487.50.
    EXPECT_EQ(first.value("sum").toString(), "2487.50");
    EXPECT_EQ(first.value("first").toString(), "2024-06-03");

    const QStringList importArguments{QStringLiteral("import"), QStringLiteral("--account"), accountId, path};
    const test::CliRun imported = run(importArguments);
    EXPECT_EQ(imported.status, 0) << imported.err.toStdString();
    EXPECT_TRUE(imported.out.startsWith(u"Imported 2 transactions.\n")) << imported.out.toStdString();
    // The second import finds both entries already stored and reports that nothing was imported.
    const test::CliRun again = run(importArguments);
    EXPECT_TRUE(again.out.startsWith(u"Nothing imported: every entry is already in the account.\n"))
        << again.out.toStdString();
    EXPECT_EQ(transactions().size(), 2);
}
