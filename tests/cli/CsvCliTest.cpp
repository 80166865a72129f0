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

const char* const kHeader = "\"Date\",\"Type\",\"Account\",\"Category\",\"Payee\",\"Amount\",\"Currency\",\"Notes\"";

// zelvo-cli import-csv and export-csv, run in process on a temporary data directory holding one company with a
// euro account.
class CsvCli : public ::testing::Test {
protected:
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

    Run run(QStringList arguments) { return test::runCli(dir.path(), arguments); }

    QJsonValue callJson(const char* operation, const QString& json)
    {
        const Run result = run({QStringLiteral("call"), QString::fromLatin1(operation), json});
        EXPECT_EQ(result.status, 0) << operation << ": " << result.err.toStdString();
        return result.json();
    }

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

    QString writeFile(const char* name, const QByteArray& bytes)
    {
        const QString path = dir.filePath(QString::fromLatin1(name));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    QJsonArray transactions()
    {
        return callJson("list_transactions", QStringLiteral(R"({"companyId": "%1"})").arg(companyId)).toArray();
    }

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
    QString companyId;
    QString accountId;
};

} // namespace

TEST_F(CsvCli, ImportsTheKeptRowsIntoTheAccount)
{
    const QString file = writeFile("statement.csv", "Posting Date,Description,Amount,Memo\n"
                                                    "2025-01-02,Adobe,-49.99,Creative Cloud\n"
                                                    "2025-01-03,Client,\"1,500.00\",\n"
                                                    "2025-01-04,Nothing,0,dropped\n"
                                                    "bad date,X,5,dropped\n");
    const Run result = importFile(file, {QStringLiteral("--category"), QStringLiteral("cat-software")});
    EXPECT_EQ(result.status, 0) << result.err.toStdString();
    EXPECT_EQ(result.out, "Imported 2 transactions.\n");
    EXPECT_TRUE(result.err.isEmpty());

    const QJsonArray stored = transactions();
    ASSERT_EQ(stored.size(), 2);
    const QJsonObject income = stored.at(0).toObject();
    const QJsonObject expense = stored.at(1).toObject();
    EXPECT_EQ(income.value("type").toString(), "income");
    EXPECT_EQ(income.value("amount").toDouble(), 1500);
    EXPECT_EQ(income.value("notes"), QJsonValue(QJsonValue::Null));
    EXPECT_EQ(expense.value("type").toString(), "expense");
    EXPECT_EQ(expense.value("amount").toDouble(), 49.99);
    EXPECT_EQ(expense.value("payee").toString(), "Adobe");
    EXPECT_EQ(expense.value("notes").toString(), "Creative Cloud");
    for (const QJsonValue& row : stored) {
        EXPECT_EQ(row.toObject().value("company_id").toString(), companyId);
        EXPECT_EQ(row.toObject().value("account_id").toString(), accountId);
        EXPECT_EQ(row.toObject().value("currency").toString(), "EUR");
        EXPECT_EQ(row.toObject().value("category_id").toString(), "cat-software");
    }
}

TEST_F(CsvCli, DryRunShowsTheMappingPreviewAndCountAndWritesNothing)
{
    QByteArray text = "Date,Name,Amount\n";
    for (int day = 1; day <= 12; ++day)
        text += QStringLiteral("2025-02-%1,Shop\t%1,-%1.5\n").arg(day, 2, 10, QChar(u'0')).toUtf8();
    text += "2025-02-13,No amount,\n";
    const Run result = importFile(writeFile("many.csv", text), {QStringLiteral("--dry-run")});
    EXPECT_EQ(result.status, 0) << result.err.toStdString();
    QStringList expected{"Columns: date=1 (Date), payee=2 (Name), amount=3 (Amount), notes=none",
                         "Date\tPayee\tAmount"};
    for (int day = 1; day <= 10; ++day)
        expected.append(QStringLiteral("2025-02-%1\tShop %1\t-€%2.50").arg(day, 2, 10, QChar(u'0')).arg(day));
    expected.append("12 of 13 rows will import (others are missing a date or amount).");
    EXPECT_EQ(result.out.toStdString(), (expected.join(u'\n') + u'\n').toStdString());
    EXPECT_TRUE(transactions().isEmpty());

    // Without a column for the amount there is nothing to preview.
    const Run unmapped =
        importFile(writeFile("unmapped.csv", "Day,Who,How much\n2025-02-01,Shop,5\n"), {QStringLiteral("--dry-run")});
    EXPECT_EQ(unmapped.status, 0);
    EXPECT_EQ(unmapped.out, "Columns: date=none, payee=none, amount=none, notes=none\n"
                            "Map at least Date and Amount to see a preview.\n"
                            "0 of 1 rows will import (others are missing a date or amount).\n");
}

TEST_F(CsvCli, MapNamesColumnsCountingFromOne)
{
    const QString file = writeFile("plain.csv", "Day,Who,How much,Remark\n2025-03-01,Shop,-5,first\n"
                                                "2025-03-02,Bank,7,second\n");
    const QString all = QStringLiteral("date=1,payee=2,amount=3,notes=4");
    const Run dryRun = importFile(file, {QStringLiteral("--map"), all, QStringLiteral("--dry-run")});
    EXPECT_TRUE(dryRun.out.startsWith("Columns: date=1 (Day), payee=2 (Who), amount=3 (How much), notes=4 (Remark)\n"))
        << dryRun.out.toStdString();

    // Fields --map leaves out keep what the header gave them; "none" leaves a field out.
    const QString header = QStringLiteral("Date,Payee,Amount,Notes,Other amount\n2025-03-03,Shop,1,a note,-9\n");
    const Run partial = importFile(writeFile("partial.csv", header.toUtf8()),
                                   {QStringLiteral("--map=amount=5,notes=none"), QStringLiteral("--dry-run")});
    EXPECT_TRUE(
        partial.out.startsWith("Columns: date=1 (Date), payee=2 (Payee), amount=5 (Other amount), notes=none\n"))
        << partial.out.toStdString();

    const Run imported = importFile(file, {QStringLiteral("--map"), all});
    EXPECT_EQ(imported.out, "Imported 2 transactions.\n") << imported.err.toStdString();
    const QJsonArray stored = transactions();
    ASSERT_EQ(stored.size(), 2);
    EXPECT_EQ(stored.at(1).toObject().value("payee").toString(), "Shop");
    EXPECT_EQ(stored.at(1).toObject().value("notes").toString(), "first");
}

TEST_F(CsvCli, EachImportErrorIsOneLineAndWritesNothing)
{
    const QString good = writeFile("good.csv", "Date,Payee,Amount\n2025-01-02,Adobe,-49.99\n");
    const QString archived = createAccount("Old savings", true);
    const struct {
        const char* name;
        QStringList arguments;
        QString error;
    } cases[] = {
        {"no data rows",
         {"--account", accountId, writeFile("header.csv", "Date,Payee,Amount\n")},
         "That file has no data rows."},
        {"an empty file", {"--account", accountId, writeFile("empty.csv", "")}, "That file has no data rows."},
        {"not UTF-8",
         {"--account", accountId, writeFile("latin1.csv", "Date,Payee,Amount\n2025-01-02,Caf\xe9,-3\n")},
         dir.filePath("latin1.csv") + ": stream did not contain valid UTF-8"},
        {"a missing file",
         {"--account", accountId, dir.filePath("missing.csv")},
         dir.filePath("missing.csv") + ": No such file or directory"},
        {"no rows with a date and an amount",
         {"--account", accountId, writeFile("dates.csv", "Date,Payee,Amount\nsoon,A,5\n2025-01-02,B,0\n")},
         "0 of 2 rows will import (others are missing a date or amount)."},
        {"no column for the amount",
         {"--account", accountId, writeFile("noamount.csv", "Date,Payee,Total\n2025-01-02,A,5\n")},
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
         "unknown field in --map: memo (date, payee, amount or notes)"},
        {"a field without a column",
         {"--account", accountId, "--map", "date", good},
         "--map takes FIELD=N pairs separated by commas, not: date"},
        {"an unknown option",
         {"--account", accountId, "--force", good},
         "unknown option for import-csv: --force (see zelvo-cli --help)"},
        {"an option without its value", {good, "--account"}, "--account needs a value"},
        {"an option given twice", {"--account", accountId, "--account", accountId, good}, "--account is given twice"},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        const Run result = run(QStringList{QStringLiteral("import-csv")} + testCase.arguments);
        EXPECT_EQ(result.status, 1);
        EXPECT_TRUE(result.out.isEmpty()) << result.out.toStdString();
        EXPECT_EQ(result.err, "zelvo-cli: " + testCase.error + "\n");
    }
    EXPECT_TRUE(transactions().isEmpty());
}

TEST_F(CsvCli, ExportsTheFilteredListToStandardOutputOrAFile)
{
    const QString file = writeFile("statement.csv", "Date,Payee,Amount,Notes\n"
                                                    "2025-01-02,\"The \"\"Best\"\" Shop\",-12.50,\"two\nlines\"\n"
                                                    "2025-01-03,Client,2500,\n");
    ASSERT_EQ(importFile(file).status, 0);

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
    EXPECT_EQ(
        exportCsv({QStringLiteral("--account"), accountId, QStringLiteral("--category"), QStringLiteral("cat-travel")})
            .out,
        QString::fromLatin1(kHeader));

    // A file gets the same text as UTF-8 without a byte-order mark, and nothing goes to standard output; an existing
    // file is replaced.
    const QString path = writeFile("export.csv", "old contents that are longer than nothing");
    const Run fileExport = exportCsv({QStringLiteral("-o"), path});
    EXPECT_EQ(fileExport.status, 0) << fileExport.err.toStdString();
    EXPECT_TRUE(fileExport.out.isEmpty());
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), all.toUtf8());
}

TEST_F(CsvCli, EachExportErrorIsOneLineAndWritesNothing)
{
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
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        const Run result = run(QStringList{QStringLiteral("export-csv")} + testCase.arguments);
        EXPECT_EQ(result.status, 1);
        EXPECT_TRUE(result.out.isEmpty()) << result.out.toStdString();
        EXPECT_TRUE(result.err.startsWith("zelvo-cli: " + testCase.error)) << result.err.toStdString();
        EXPECT_EQ(result.err.count(u'\n'), 1);
    }
    EXPECT_FALSE(QFile::exists(dir.filePath("missing")));
    QFile kept(existing);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "keep me");
}

TEST_F(CsvCli, HelpNamesTheCommands)
{
    const QString help = run({QStringLiteral("--help")}).out;
    EXPECT_TRUE(help.contains("import-csv --account ID [--category ID] [--map FIELD=N,...] [--dry-run] FILE"));
    EXPECT_TRUE(help.contains("export-csv --company ID [--account ID] [--category ID] [--type T] [--tag ID] "
                              "[--search S] [-o FILE]"));
    EXPECT_TRUE(help.contains("generate-due"));
}
