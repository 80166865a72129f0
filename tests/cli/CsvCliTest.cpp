/*
 * Runs the import-csv and export-csv commands of zelvo-cli in process. The CsvCli fixture's
 * constructor first creates, through "call", one company reporting in EUR and one euro checking
 * account. Helpers write CSV bytes into the temporary directory, run import-csv on one file for
 * the fixture's account or export-csv for its company, and read stored transactions back through
 * list_transactions. The tests compare the exact text the commands print, which is summaries,
 * dry-run previews and one-line errors. They then check what reached the database, including that
 * a dry run or a refused run stores nothing.
 */
#include "CliRunner.h"
#include "host/AppPaths.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace zelvo;

namespace {

// The header row export-csv writes. Every cell is quoted, and no newline follows it when nothing
// else does, since an export with no matching rows prints this text alone.
const char* const kHeader = "\"Date\",\"Type\",\"Account\",\"Category\",\"Payee\",\"Amount\",\"Currency\",\"Notes\"";

// zelvo-cli import-csv and export-csv, run in process on a temporary data directory holding one company with a
// euro account.
class CsvCli : public ::testing::Test {
protected:
    // Both setup steps go through the CLI. If one fails, it shows as a failed expectation in
    // callJson and the id is left empty.
    CsvCli()
    {
        companyId = callJson("create_company", R"({"name": "Acme", "color": "#7c3aed", "reporting_currency": "EUR"})")
                        .toObject()
                        .value(QStringLiteral("id"))
                        .toString();
        accountId = createAccount("Business checking", false);
    }
    ~CsvCli() override { AppPaths::setDataDirOverride({}); }

    using Run = test::CliRun;

    // No standard input is passed; every import here reads from a file path.
    Run run(QStringList arguments) { return test::runCli(dir.path(), arguments); }

    // Expects status 0 but returns the parsed output either way, so a failed call yields an
    // undefined value whose id reads as empty text.
    QJsonValue callJson(const char* operation, const QString& json)
    {
        const Run result = run({QStringLiteral("call"), QString::fromLatin1(operation), json});
        EXPECT_EQ(result.status, 0) << operation << ": " << result.err.toStdString();
        return result.json();
    }

    // The name and the archived flag are pasted into the JSON unescaped, so names must not contain
    // quotes. The flag becomes a bare true or false literal.
    QString createAccount(const char* name, bool archived)
    {
        return callJson("create_account", QStringLiteral(R"({"company_id": "%1", "name": "%2", "type": "checking",
                                                             "currency": "EUR", "opening_balance": 0,
                                                             "color": "#2563eb", "is_archived": %3})")
                                              .arg(companyId, QString::fromUtf8(name))
                                              .arg(archived ? "true" : "false"))
            .toObject()
            .value(QStringLiteral("id"))
            .toString();
    }

    // Writes the bytes as given, with no encoding step, so each test controls the exact file
    // content. The QFile closes on return, before any run reads the file.
    QString writeFile(const char* name, const QByteArray& bytes)
    {
        const QString path = dir.filePath(QString::fromLatin1(name));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    // Lists the company's transactions from every account. The tests below find the latest date at
    // index 0, e.g. 2025-01-03 before 2025-01-02.
    QJsonArray transactions()
    {
        return callJson("list_transactions", QStringLiteral(R"({"companyId": "%1"})").arg(companyId)).toArray();
    }

    // Options go between --account ID and the path, so the file path is always the last argument.
    Run importFile(const QString& path, QStringList options = {})
    {
        return run(QStringList{QStringLiteral("import-csv"), QStringLiteral("--account"), accountId} + options +
                   QStringList{path});
    }

    Run exportCsv(QStringList options = {})
    {
        return run(QStringList{QStringLiteral("export-csv"), QStringLiteral("--company"), companyId} + options);
    }

    QTemporaryDir dir;
    // Filled by the constructor; accountId is the non-archived account that every importFile call
    // targets.
    QString companyId;
    QString accountId;
};

} // namespace

TEST_F(CsvCli, ImportsTheKeptRowsIntoTheAccount)
{
    // Of four data rows, the zero amount and the unreadable date are left out. "1,500.00" is
    // quoted, so its comma stays inside the cell.
    const QString file = writeFile("statement.csv", "Posting Date,Description,Amount,Memo\n"
                                                    "2025-01-02,Adobe,-49.99,Creative Cloud\n"
                                                    "2025-01-03,Client,\"1,500.00\",\n"
                                                    "2025-01-04,Nothing,0,dropped\n"
                                                    "bad date,X,5,dropped\n");
    const Run result = importFile(file, {QStringLiteral("--category"), QStringLiteral("cat-software")});
    EXPECT_EQ(result.status, 0) << result.err.toStdString();
    // Two imported and two left out, one for each reason.
    EXPECT_EQ(result.out,
              "Imported 2 transactions.\nLeft out 2 rows: 1 without a date that can be read, 1 with an amount of 0.\n");
    EXPECT_TRUE(result.err.isEmpty());

    const QJsonArray stored = transactions();
    ASSERT_EQ(stored.size(), 2);
    // Signs become the type: -49.99 is stored as an expense of 49.99 and 1,500.00 as income of
    // 1500. The empty Memo cell becomes null notes.
    const QJsonObject income = stored.at(0).toObject();
    const QJsonObject expense = stored.at(1).toObject();
    EXPECT_EQ(income.value("type").toString(), "income");
    EXPECT_EQ(income.value("amount").toDouble(), 1500);
    EXPECT_EQ(income.value("notes"), QJsonValue(QJsonValue::Null));
    EXPECT_EQ(expense.value("type").toString(), "expense");
    EXPECT_EQ(expense.value("amount").toDouble(), 49.99);
    EXPECT_EQ(expense.value("payee").toString(), "Adobe");
    EXPECT_EQ(expense.value("notes").toString(), "Creative Cloud");
    // Every row takes the company, account and currency of the account, and the category given
    // with --category.
    for (const QJsonValue& row : stored) {
        EXPECT_EQ(row.toObject().value("company_id").toString(), companyId);
        EXPECT_EQ(row.toObject().value("account_id").toString(), accountId);
        EXPECT_EQ(row.toObject().value("currency").toString(), "EUR");
        EXPECT_EQ(row.toObject().value("category_id").toString(), "cat-software");
    }
}

TEST_F(CsvCli, DryRunShowsWhatWasDetectedThePreviewAndCountAndWritesNothing)
{
    QByteArray text = "Date,Name,Amount\n";
    // Days 01 to 12 fit either date order. Each payee holds a tab, e.g. "Shop\t03", with amount
    // -03.5.
    for (int day = 1; day <= 12; ++day)
        text += QStringLiteral("%1/02/2025,Shop\t%1,-%1.5\n").arg(day, 2, 10, QChar(u'0')).toUtf8();
    text += "13/02/2025,No amount,\n";
    const Run result = importFile(writeFile("many.csv", text), {QStringLiteral("--dry-run")});
    EXPECT_EQ(result.status, 0) << result.err.toStdString();
    QStringList expected{
        "File: UTF-8, comma-separated, 0 line(s) skipped at top, first row is a header",
        "Date order: day first (a value proves it)", "Decimal separator of Amount: full stop (from the values)",
        "Columns: date=1 (Date), payee=2 (Name), amount=3 (Amount), notes=none", "Date\tPayee\tAmount"};
    // The preview stops at ten rows. The tab in each payee prints as a space so the tab-separated
    // preview columns stay intact, and -03.5 prints as -€3.50.
    for (int day = 1; day <= 10; ++day)
        expected.append(QStringLiteral("2025-02-%1\tShop %1\t-€%2.50").arg(day, 2, 10, QChar(u'0')).arg(day));
    expected.append("Line 14 left out: no amount that can be read");
    // 12 of the 13 data rows have both a date and an amount.
    expected.append("12 of 13 rows will import (others are missing a date or amount).");
    EXPECT_EQ(result.out.toStdString(), (expected.join(u'\n') + u'\n').toStdString());
    // The dry run stored nothing.
    EXPECT_TRUE(transactions().isEmpty());

    // Without a column for the amount there is nothing to preview.
    const Run unmapped =
        importFile(writeFile("unmapped.csv", "Day,Who,How\n2025-02-01,Shop,x\n"), {QStringLiteral("--dry-run")});
    // No column is taken for the amount, so the mapping shows amount=none and a hint replaces the
    // preview. The count is 0 of 1, and the status is still 0.
    EXPECT_EQ(unmapped.status, 0);
    EXPECT_TRUE(unmapped.out.endsWith("Columns: date=1 (Day), payee=2 (Who), amount=none, notes=none\n"
                                      "Map at least Date and Amount to see a preview.\n"
                                      "0 of 1 row will import.\n"))
        << unmapped.out.toStdString();
}

// A cell of megabytes (a header or a payee) is cut in what the dry run prints, never printed whole.
TEST_F(CsvCli, DryRunCutsLongCells)
{
    const QByteArray longHeader(300000, 'H');
    const QByteArray longPayee(300000, 'p');
    const Run result =
        importFile(writeFile("long.csv", "Date,Payee," + longHeader + "\n2025-02-01," + longPayee + ",-5.00\n"),
                   {QStringLiteral("--dry-run")});
    EXPECT_EQ(result.status, 0) << result.err.toStdString();
    // The output stays under 2000 characters although the file holds 600,000 characters of header
    // and payee.
    EXPECT_LT(result.out.size(), 2000) << result.out.left(300).toStdString();
    // A cut cell keeps 79 characters followed by one ellipsis character, 80 in all. Here the cut
    // payee is followed by its amount column.
    EXPECT_TRUE(result.out.contains(QString(79, u'p') + QChar(0x2026) + QStringLiteral("\t-€5.00")))
        << result.out.left(2000).toStdString();
    // Header names in the column line are cut the same way.
    EXPECT_TRUE(result.out.contains(QStringLiteral("amount=3 (") + QString(79, u'H') + QChar(0x2026) + u')'));
}

TEST_F(CsvCli, OptionsCorrectWhatWasDetected)
{
    // Two lines above a header-less table of ambiguous dates and decimal commas.
    const QString file = writeFile("odd.csv", "Account 1234\nPeriod: March\n"
                                              "01/03/2025;Shop;5,50\n02/03/2025;Bank;7,25\n");
    // Detection skips the two lines above the table and finds no header. It takes day first from
    // the account's euro currency, since 01/03 and 02/03 fit either order, and reads "5,50" with a
    // decimal comma.
    const Run detected = importFile(file, {QStringLiteral("--dry-run")});
    EXPECT_TRUE(detected.out.contains("2 line(s) skipped at top, no header row")) << detected.out.toStdString();
    EXPECT_TRUE(detected.out.contains("Date order: day first (from the account's currency)"));
    EXPECT_TRUE(detected.out.contains("Decimal separator of Column 3: comma (from the values)"));
    EXPECT_TRUE(detected.out.contains("2025-03-01\tShop\t€5.50\n"));

    // Month first turns 01/03/2025 into 2025-01-03, and --reverse-sign turns 5.50 into -5.50.
    const Run corrected = importFile(file, {QStringLiteral("--date-order"), QStringLiteral("month-first"),
                                            QStringLiteral("--reverse-sign"), QStringLiteral("--dry-run")});
    EXPECT_TRUE(corrected.out.contains("Date order: month first (chosen)")) << corrected.out.toStdString();
    EXPECT_TRUE(corrected.out.contains("2025-01-03\tShop\t-€5.50\n"));

    // One line fewer skipped makes the period line the header.
    const Run skipped = importFile(file, {QStringLiteral("--skip-lines"), QStringLiteral("1"),
                                          QStringLiteral("--header"), QStringLiteral("--dry-run")});
    // With one line skipped and --header, "Period: March" becomes the header row.
    EXPECT_TRUE(skipped.out.contains("1 line(s) skipped at top, first row is a header")) << skipped.out.toStdString();

    const Run comma =
        importFile(file, {QStringLiteral("--decimal"), QStringLiteral("full-stop"), QStringLiteral("--dry-run")});
    EXPECT_TRUE(comma.out.contains("0 of 2 rows will import (others are missing a date or amount).\n"))
        << comma.out.toStdString();
    EXPECT_TRUE(comma.out.contains("(line 3 left out: no amount that can be read)"));

    // Without options the detected settings import both rows. The later one, 2025-03-02 for 7.25,
    // lists first.
    ASSERT_EQ(importFile(file).out, "Imported 2 transactions.\n");
    EXPECT_EQ(transactions().at(0).toObject().value("date").toString(), "2025-03-02");
    EXPECT_EQ(transactions().at(0).toObject().value("amount").toDouble(), 7.25);
}

TEST_F(CsvCli, MapNamesColumnsCountingFromOne)
{
    const QString file = writeFile("plain.csv", "Day,Who,How much,Remark\n2025-03-01,Shop,-5,first\n"
                                                "2025-03-02,Bank,7,second\n");
    // Names all four columns explicitly, counting from 1.
    const QString all = QStringLiteral("date=1,payee=2,amount=3,notes=4");
    const Run dryRun = importFile(file, {QStringLiteral("--map"), all, QStringLiteral("--dry-run")});
    EXPECT_TRUE(dryRun.out.contains("\nColumns: date=1 (Day), payee=2 (Who), amount=3 (How much), notes=4 (Remark)\n"))
        << dryRun.out.toStdString();

    // Fields --map leaves out keep what detection gave them; "none" leaves a field out.
    const QString header = QStringLiteral("Date,Payee,Amount,Notes,Other amount\n2025-03-03,Shop,1,a note,-9\n");
    // The --map=VALUE form works too. amount moves to column 5 and notes=none drops Notes, while
    // date and payee keep their detected columns 1 and 2.
    const Run partial = importFile(writeFile("partial.csv", header.toUtf8()),
                                   {QStringLiteral("--map=amount=5,notes=none"), QStringLiteral("--dry-run")});
    EXPECT_TRUE(
        partial.out.contains("\nColumns: date=1 (Date), payee=2 (Payee), amount=5 (Other amount), notes=none\n"))
        << partial.out.toStdString();

    const Run imported = importFile(file, {QStringLiteral("--map"), all});
    EXPECT_EQ(imported.out, "Imported 2 transactions.\n") << imported.err.toStdString();
    const QJsonArray stored = transactions();
    ASSERT_EQ(stored.size(), 2);
    // Index 1 is the earlier row, 2025-03-01 at Shop, whose Remark "first" became its notes.
    EXPECT_EQ(stored.at(1).toObject().value("payee").toString(), "Shop");
    EXPECT_EQ(stored.at(1).toObject().value("notes").toString(), "first");

    // The confirmed mapping is proposed again for the same header in the same account.
    const QString again = writeFile("again.csv", "Day,Who,How much,Remark\n2025-03-05,Cafe,-2,third\n");
    // After the import above confirmed the mapping, a file with the identical header in the same
    // account is offered it again in the dry run.
    const Run remembered = importFile(again, {QStringLiteral("--dry-run")});
    EXPECT_TRUE(remembered.out.contains("Columns (as last confirmed for this account): date=1 (Day), payee=2 (Who), "
                                        "amount=3 (How much), notes=4 (Remark)\n"))
        << remembered.out.toStdString();
}

TEST_F(CsvCli, SkipDuplicatesLeavesOutRowsTheAccountHolds)
{
    // Two identical coffees on one day stay two when the account has none yet.
    const QString file = writeFile("coffee.csv", "Date,Payee,Amount\n2025-04-01,Coffee,-3\n2025-04-01,Coffee,-3\n"
                                                 "2025-04-02,Bakery,-4\n");
    // Both coffees on 2025-04-01 import, because rows are compared with what the account already
    // held, and it held none.
    ASSERT_EQ(importFile(file, {QStringLiteral("--skip-duplicates")}).out, "Imported 3 transactions.\n");

    // The new file repeats the coffee three times on 2025-04-01, where the account now holds two.
    // Its bakery row is on 2025-04-03, a date the account has no row for.
    const QString next = writeFile("next.csv", "Date,Payee,Amount\n2025-04-01,Coffee,-3\n2025-04-01,Coffee,-3\n"
                                               "2025-04-01,Coffee,-3\n2025-04-03,Bakery,-4\n");
    const Run dryRun = importFile(next, {QStringLiteral("--skip-duplicates"), QStringLiteral("--dry-run")});
    // Two coffees match the two stored ones and are skipped; the third coffee and the bakery
    // import, 2 of 4.
    EXPECT_TRUE(dryRun.out.endsWith("2 of 4 rows will import.\n2 rows are already in the account and will be "
                                    "skipped.\n"))
        << dryRun.out.toStdString();
    const Run imported = importFile(next, {QStringLiteral("--skip-duplicates")});
    EXPECT_EQ(imported.out, "Imported 2 transactions.\nSkipped 2 rows already in the account.\n");
    // 3 rows from the first file plus 2 give 5.
    EXPECT_EQ(transactions().size(), 5);
    // Off by default: the same file again stores every row.
    EXPECT_EQ(importFile(next).out, "Imported 4 transactions.\n");
}

TEST_F(CsvCli, AnExportImportsBackAsItWas)
{
    const QString categoryId =
        callJson("create_category", R"({"name": "Coffee & tea", "kind": "expense", "color": "#2563eb"})")
            .toObject()
            .value(QStringLiteral("id"))
            .toString();
    // The payee starts with "=" and the notes with "-", and the expense carries a category. The
    // round trip checks that all three come back unchanged.
    callJson("create_transaction", QStringLiteral(R"({"company_id": "%1", "account_id": "%2", "type": "expense",
        "category_id": "%3", "amount": 3.5, "currency": "EUR", "date": "2025-05-02", "payee": "=cmd|calc",
        "notes": "-minus"})")
                                       .arg(companyId, accountId, categoryId));
    callJson("create_transaction", QStringLiteral(R"({"company_id": "%1", "account_id": "%2", "type": "income",
        "amount": 1234.56, "currency": "EUR", "date": "2025-05-03", "payee": "Client"})")
                                       .arg(companyId, accountId));
    // The export goes to standard output and is then written unchanged as the file to import.
    const Run exported = exportCsv();
    const QString target = createAccount("Second", false);
    // The rows go into a second account of the same company, so only rows with that account id are
    // compared.
    const Run imported = run({QStringLiteral("import-csv"), QStringLiteral("--account"), target,
                              writeFile("export.csv", exported.out.toUtf8())});
    EXPECT_EQ(imported.out, "Imported 2 transactions.\n") << imported.err.toStdString();
    QList<QJsonObject> second;
    // transactions() lists the company's rows from both accounts.
    for (const QJsonValue& row : transactions()) {
        if (row.toObject().value("account_id").toString() == target)
            second.append(row.toObject());
    }
    ASSERT_EQ(second.size(), 2);
    // The income of 2025-05-03 is the later date, so it lists first.
    EXPECT_EQ(second[0].value("type").toString(), "income");
    EXPECT_EQ(second[0].value("amount").toDouble(), 1234.56);
    EXPECT_EQ(second[1].value("type").toString(), "expense");
    EXPECT_EQ(second[1].value("amount").toDouble(), 3.5);
    EXPECT_EQ(second[1].value("payee").toString(), "=cmd|calc");
    EXPECT_EQ(second[1].value("notes").toString(), "-minus");
    // The imported expense carries the same category id as the one created above.
    EXPECT_EQ(second[1].value("category_id").toString(), categoryId);
}

TEST_F(CsvCli, EachImportErrorIsOneLineAndWritesNothing)
{
    const QString good = writeFile("good.csv", "Date,Payee,Amount\n2025-01-02,Adobe,-49.99\n");
    // An archived account, which the import must refuse.
    const QString archived = createAccount("Old savings", true);
    // The files for the cases are written while this array is built, before any run; quote.csv is
    // used again after the loop.
    const struct {
        const char* name;
        QStringList arguments;
        QString error;
    } cases[] = {
        {"no data rows",
         {"--account", accountId, writeFile("header.csv", "Date,Payee,Amount\n")},
         "That file has no data rows."},
        {"an empty file", {"--account", accountId, writeFile("empty.csv", "")}, "That file has no data rows."},
        {"a missing file",
         {"--account", accountId, dir.filePath("missing.csv")},
         dir.filePath("missing.csv") + ": No such file or directory"},
        {"a device", {"--account", accountId, "/dev/zero"}, "/dev/zero: not a regular file"},
        {"a folder", {"--account", accountId, dir.path()}, dir.path() + ": not a regular file"},
        {"a quote never closed",
         {"--account", accountId,
          writeFile("quote.csv", "Date,Payee,Amount\n2025-01-02,\"Adobe,-49.99\n2025-01-03,Bank,5\n2025-01-04,X,6\n")},
         "The quote opened on line 2 is never closed, so the rest of the file would read as one cell. Nothing can be "
         "imported until the file is fixed or its quotes are read as plain text. (see --quotes-as-text)"},
        {"no rows with a date and an amount",
         {"--account", accountId, writeFile("dates.csv", "Date,Payee,Amount\nsoon,A,5\n2025-01-02,B,0\n")},
         "0 of 2 rows will import; left out: 1 without a date that can be read, 1 with an amount of 0."},
        {"no column for the amount",
         {"--account", accountId, writeFile("noamount.csv", "Date,Payee,Total\n2025-01-02,A,n/a\n")},
         "no column of the file was found for the amount; name it with --map amount=N (columns count from 1)"},
        {"no account", {good}, "import-csv needs --account"},
        {"an unknown account", {"--account", "no-such-account", good}, "unknown account: no-such-account"},
        {"an archived account", {"--account", archived, good}, "account Old savings is archived"},
        {"an unknown category", {"--account", accountId, "--category", "cat-nope", good}, "unknown category: cat-nope"},
        {"no file", {"--account", accountId}, "import-csv needs one FILE"},
        {"two files", {"--account", accountId, good, good}, "import-csv needs one FILE"},
        {"column 0",
         {"--account", accountId, "--map", "date=0", good},
         "--map date=0: the file's columns are numbered 1 to 3"},
        {"a column beyond the header",
         {"--account", accountId, "--map", "amount=4", good},
         "--map amount=4: the file's columns are numbered 1 to 3"},
        {"an unknown field",
         {"--account", accountId, "--map", "memo=1", good},
         "unknown field in --map: memo (date, payee, amount, notes, debit, credit, direction or category)"},
        {"a field without a column",
         {"--account", accountId, "--map", "date", good},
         "--map takes FIELD=N pairs separated by commas, not: date"},
        {"an unknown date order",
         {"--account", accountId, "--date-order", "dmy", good},
         "--date-order must be detected, day-first, month-first or year-first"},
        {"an unknown separator",
         {"--account", accountId, "--decimal", "dot", good},
         "--decimal must be detected, full-stop or comma"},
        {"negative skipped lines",
         {"--account", accountId, "--skip-lines", "-1", good},
         "--skip-lines takes a number of lines, 0 or more"},
        {"header and no header",
         {"--account", accountId, "--header", "--no-header", good},
         "--header and --no-header exclude each other"},
        {"an unknown option",
         {"--account", accountId, "--force", good},
         "unknown option for import-csv: --force (see zelvo-cli --help)"},
        {"an option without its value", {good, "--account"}, "--account needs a value"},
        {"an option given twice", {"--account", accountId, "--account", accountId, good}, "--account is given twice"},
    };
    // Each error must be the whole standard error text: one line with the "zelvo-cli: " prefix,
    // status 1, and nothing on standard output.
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        const Run result = run(QStringList{QStringLiteral("import-csv")} + testCase.arguments);
        EXPECT_EQ(result.status, 1);
        EXPECT_TRUE(result.out.isEmpty()) << result.out.toStdString();
        EXPECT_EQ(result.err, "zelvo-cli: " + testCase.error + "\n");
    }
    // None of the refused runs stored a transaction.
    EXPECT_TRUE(transactions().isEmpty());

    // Quotes read as text: the broken row imports as written.
    const Run lenient = importFile(dir.filePath("quote.csv"), {QStringLiteral("--quotes-as-text")});
    // The quote becomes part of its cell, so all three rows of quote.csv have a date and an
    // amount, and all three import.
    EXPECT_EQ(lenient.out, "Imported 3 transactions.\n") << lenient.err.toStdString();
}

TEST_F(CsvCli, ExportsTheFilteredListToStandardOutputOrAFile)
{
    // The payee holds doubled quotes and the notes a line break inside quotes; the 2500 row has an
    // empty Notes cell.
    const QString file = writeFile("statement.csv", "Date,Payee,Amount,Notes\n"
                                                    "2025-01-02,\"The \"\"Best\"\" Shop\",-12.50,\"two\nlines\"\n"
                                                    "2025-01-03,Client,2500,\n");
    ASSERT_EQ(importFile(file).status, 0);

    // The export lists the later date first and takes the type from the sign. Amounts carry no
    // sign or trailing zero (12.50 as 12.5), and the line break in the notes becomes a space.
    // Inner quotes are doubled again, and no newline follows the last row.
    const QString all = QString::fromLatin1(kHeader) +
                        "\n\"2025-01-03\",\"income\",\"Business checking\",\"\",\"Client\",\"2500\",\"EUR\",\"\""
                        "\n\"2025-01-02\",\"expense\",\"Business checking\",\"\",\"The \"\"Best\"\" Shop\",\"12.5\","
                        "\"EUR\",\"two lines\"";
    const Run stdoutExport = exportCsv();
    EXPECT_EQ(stdoutExport.status, 0) << stdoutExport.err.toStdString();
    EXPECT_EQ(stdoutExport.out, all);

    // The filters of the transaction list; a list with nothing in it gives the header alone.
    EXPECT_EQ(exportCsv({QStringLiteral("--type"), QStringLiteral("expense")}).out.count(u'\n'), 1);
    EXPECT_EQ(exportCsv({QStringLiteral("--search"), QStringLiteral("client")}).out.count(u'\n'), 1);
    // No transaction carries the category cat-travel, so only the header remains.
    EXPECT_EQ(
        exportCsv({QStringLiteral("--account"), accountId, QStringLiteral("--category"), QStringLiteral("cat-travel")})
            .out,
        QString::fromLatin1(kHeader));

    // A file gets the same text as UTF-8 without a byte-order mark, and nothing goes to standard output; an existing
    // file is replaced.
    const QString path = writeFile("export.csv", "old contents that are longer than nothing");
    // The target already holds longer text. Reading back exactly the export text shows that none
    // of the old bytes remain.
    const Run fileExport = exportCsv({QStringLiteral("-o"), path});
    EXPECT_EQ(fileExport.status, 0) << fileExport.err.toStdString();
    EXPECT_TRUE(fileExport.out.isEmpty());
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), all.toUtf8());
}

TEST_F(CsvCli, EachExportErrorIsOneLineAndWritesNothing)
{
    // A file that a refused export must leave as it was.
    const QString existing = writeFile("keep.csv", "keep me");
    const struct {
        const char* name;
        QStringList arguments;
        QString error;
    } cases[] = {
        {"no company", {}, "export-csv needs --company"},
        {"an unknown company", {"--company", "no-such-company"}, "unknown company: no-such-company"},
        {"an unknown type", {"--company", companyId, "--type", "refund"}, "--type must be expense, income or transfer"},
        {"an operand", {"--company", companyId, "out.csv"}, "export-csv takes no operand: out.csv"},
        {"a folder that does not exist",
         {"--company", companyId, "-o", dir.filePath("missing/out.csv")},
         dir.filePath("missing/out.csv") + ": "},
        {"a folder as the file", {"--company", companyId, "-o", dir.path()}, dir.path() + ": "},
        {"a company and an unknown option",
         {"--company", companyId, "--output", existing},
         "unknown option for export-csv: --output (see zelvo-cli --help)"},
    };
    // Each error starts with its expected text and is one line. Path errors fix only the path and
    // ": ", and the system's reason follows.
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        const Run result = run(QStringList{QStringLiteral("export-csv")} + testCase.arguments);
        EXPECT_EQ(result.status, 1);
        EXPECT_TRUE(result.out.isEmpty()) << result.out.toStdString();
        EXPECT_TRUE(result.err.startsWith("zelvo-cli: " + testCase.error)) << result.err.toStdString();
        EXPECT_EQ(result.err.count(u'\n'), 1);
    }
    // The failed export did not create the missing folder.
    EXPECT_FALSE(QFile::exists(dir.filePath("missing")));
    // The run with an unknown option left keep.csv untouched.
    QFile kept(existing);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "keep me");
}

TEST_F(CsvCli, HelpNamesTheCommands)
{
    const QString help = run({QStringLiteral("--help")}).out;
    // The usage text lists both CSV commands with their options, and the generate-due command.
    EXPECT_TRUE(help.contains("import-csv --account ID [--category ID] [--map FIELD=N,...] [--date-order ORDER]"));
    EXPECT_TRUE(help.contains("[--skip-duplicates]"));
    EXPECT_TRUE(help.contains("export-csv --company ID [--account ID] [--category ID] [--type T] [--tag ID] "
                              "[--search S] [-o FILE]"));
    EXPECT_TRUE(help.contains("generate-due"));
}
