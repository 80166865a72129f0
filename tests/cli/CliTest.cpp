/*
 * Exercises zelvo-cli end to end by running CliApplication in process through runCli, with each
 * test on its own temporary data directory held by the Cli fixture. The helpers build "call
 * OPERATION [JSON]" argument lists. The tests then read back the exit status, the text printed on
 * standard output and standard error, and that output parsed as JSON. Each refusal is paired with
 * a later read that shows the database was left unchanged. One test corrupts an index page of the
 * database file on disk, then checks that writes are refused while reads go on.
 */
#include "CliRunner.h"
#include "host/AppPaths.h"
#include "storage/Connection.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace zelvo;

namespace {

using test::CliRun;

class Cli : public ::testing::Test {
protected:
    // Clears the data directory override when a test ends. runCli already clears it after each
    // run, but the test below that builds a CliApplication directly leaves its own override in
    // place.
    ~Cli() override { AppPaths::setDataDirOverride({}); }

    // Every run gets the fixture's temporary directory as --data-dir, so each test starts from a
    // directory of its own and no database is shared between tests.
    CliRun run(QStringList arguments, QString input = {}) { return test::runCli(dir.path(), arguments, input); }

    // With json null the operation gets no argument text at all, which is how list operations such
    // as list_companies are called here.
    CliRun call(const char* operation, const char* json = nullptr)
    {
        QStringList arguments{QStringLiteral("call"), QString::fromLatin1(operation)};
        if (json)
            arguments.append(QString::fromUtf8(json));
        return run(arguments);
    }

    // Created for each test and removed with the fixture, together with the database the runs
    // create inside it.
    QTemporaryDir dir;
};

} // namespace

TEST_F(Cli, EachErrorIsOneLineOnStderrWithStatusOneAndWritesNothing)
{
    // The expected message is only a prefix, so the malformed JSON case checks its start while the
    // parser's own detail may follow it.
    const struct {
        const char* operation;
        const char* json;
        const char* error;
    } cases[] = {
        {"no_such_operation", "{}", "zelvo-cli: unknown operation: no_such_operation (see zelvo-cli operations)\n"},
        {"create_company", "{\"name\": ", "zelvo-cli: malformed JSON arguments: "},
        {"create_company", "[1, 2]", "zelvo-cli: the arguments must be one JSON object\n"},
        {"get_company", "{}", "zelvo-cli: missing argument: id\n"},
        {"get_company", "{\"id\": 5}", "zelvo-cli: argument id must be text\n"},
        {"get_company", "{\"id\": \"x\", \"name\": \"y\"}", "zelvo-cli: unknown argument for get_company: name\n"},
        {"create_company", "{\"name\": \"Acme\", \"color\": 1}", "zelvo-cli: field color must be text\n"},
        {"create_company", "{\"name\": \"Acme\", \"reporting_currency\": \"USD\"}",
         "zelvo-cli: NOT NULL constraint failed: companies.color\n"},
        {"update_company", "{\"id\": \"x\", \"changes\": {\"colour\": \"#fff\"}}",
         "zelvo-cli: unknown column: colour\n"},
    };
    for (const auto& c : cases) {
        const CliRun result = call(c.operation, c.json);
        EXPECT_EQ(result.status, 1) << c.operation << c.json;
        EXPECT_TRUE(result.out.isEmpty()) << result.out.toStdString();
        EXPECT_TRUE(result.err.startsWith(QString::fromUtf8(c.error))) << result.err.toStdString();
        // Exactly one newline shows each message is a single line, including the malformed JSON
        // case whose tail is not fixed here.
        EXPECT_EQ(result.err.count(u'\n'), 1) << result.err.toStdString();
    }
    // After all nine refusals, including one turned down by the database's NOT NULL constraint,
    // the company list is still an empty JSON array.
    EXPECT_EQ(call("list_companies").json(), QJsonValue(QJsonArray{}));
}

TEST_F(Cli, CompaniesAndProductsRoundTrip)
{
    const CliRun created =
        call("create_company", R"({"name": "Acme", "color": "#2563eb", "reporting_currency": "EUR"})");
    ASSERT_EQ(created.status, 0) << created.err.toStdString();
    const QJsonObject company = created.json().toObject();
    const QString id = company.value(QStringLiteral("id")).toString();
    // The generated id is checked only for its length, 36 characters.
    EXPECT_EQ(id.size(), 36);
    // description was not given, so it comes back as JSON null rather than missing or empty text.
    EXPECT_EQ(company.value(QStringLiteral("description")), QJsonValue(QJsonValue::Null));
    // On creation both timestamps hold the same value.
    EXPECT_EQ(company.value(QStringLiteral("created_at")), company.value(QStringLiteral("updated_at")));

    // Arguments can come from standard input.
    const QString product =
        QStringLiteral(
            R"({"name": "Atlas", "type": "book", "status": "active", "color": "#7c3aed", "company_id": "%1"})")
            .arg(id);
    // "-" as the JSON argument makes the CLI read it from the input text that runCli passes as
    // standard input.
    const CliRun createdProduct =
        run({QStringLiteral("call"), QStringLiteral("create_product"), QStringLiteral("-")}, product);
    ASSERT_EQ(createdProduct.status, 0) << createdProduct.err.toStdString();

    const QString update =
        QStringLiteral(R"({"id": "%1", "changes": {"name": "Acme Ltd", "description": null}})").arg(id);
    // A successful update prints the JSON null, and a null in changes is accepted for description.
    EXPECT_EQ(run({QStringLiteral("call"), QStringLiteral("update_company"), update}).out, QStringLiteral("null\n"));
    const QJsonObject read =
        run({QStringLiteral("call"), QStringLiteral("get_company"), QStringLiteral(R"({"id": "%1"})").arg(id)})
            .json()
            .toObject();
    EXPECT_EQ(read.value(QStringLiteral("name")).toString(), QStringLiteral("Acme Ltd"));
    EXPECT_EQ(read.value(QStringLiteral("reporting_currency")).toString(), QStringLiteral("EUR"));

    const QJsonArray products =
        run({QStringLiteral("call"), QStringLiteral("list_products"), QStringLiteral(R"({"companyId": "%1"})").arg(id)})
            .json()
            .toArray();
    ASSERT_EQ(products.size(), 1);
    EXPECT_EQ(products.at(0).toObject().value(QStringLiteral("type")).toString(), QStringLiteral("book"));
    // Twelve entries are expected here, with one company and one product in the database.
    EXPECT_EQ(call("get_channel_matrix").json().toArray().size(), 12);

    EXPECT_EQ(run({QStringLiteral("call"), QStringLiteral("delete_company"), QStringLiteral(R"({"id": "%1"})").arg(id)})
                  .status,
              0);
    // A company that no longer exists is read as null with status 0, not reported as an error.
    EXPECT_EQ(
        run({QStringLiteral("call"), QStringLiteral("get_company"), QStringLiteral(R"({"id": "%1"})").arg(id)}).out,
        QStringLiteral("null\n"));
}

TEST_F(Cli, HelpVersionOperationsAndDataDirectory)
{
    const CliRun version = run({QStringLiteral("--version")});
    EXPECT_EQ(version.out, QStringLiteral("zelvo-cli 0.1.0\n"));
    EXPECT_TRUE(run({QStringLiteral("--help")}).out.contains(QStringLiteral("call OPERATION [JSON]")));

    // Each line of "operations" is an operation name followed by its argument names, and the lines
    // must come out already sorted.
    const QStringList operations = run({QStringLiteral("operations")}).out.split(u'\n', Qt::SkipEmptyParts);
    EXPECT_TRUE(
        operations.contains(QStringLiteral("create_company name color description logo_path reporting_currency")));
    EXPECT_TRUE(operations.contains(QStringLiteral("get_company id")));
    QStringList sorted = operations;
    sorted.sort();
    EXPECT_EQ(operations, sorted);

    // A data directory two levels deep that does not exist yet. The application is built directly
    // because runCli always points --data-dir at the fixture's directory.
    const QString nested = dir.filePath(QStringLiteral("new/data"));
    QString out, err, in;
    QTextStream o(&out), e(&err), i(&in);
    cli::CliApplication application(o, e, i);
    EXPECT_EQ(application.run(
                  {QStringLiteral("--data-dir"), nested, QStringLiteral("call"), QStringLiteral("list_companies")}),
              0);
    // The run created the missing folders and the database file zelvo.db inside them.
    EXPECT_TRUE(QFile::exists(QDir(nested).filePath(QStringLiteral("zelvo.db"))));
    // An unknown command fails with status 1.
    EXPECT_EQ(run({QStringLiteral("frobnicate")}).status, 1);
}

// Values the program could store but not use are refused with the core's own message, as the screens refuse them,
// and leave nothing behind.
TEST_F(Cli, ValuesTheProgramCannotUseFailWithTheirMessageAndWriteNothing)
{
    const CliRun created =
        call("create_company", R"({"name": "Acme", "color": "#2563eb", "reporting_currency": "USD"})");
    ASSERT_EQ(created.status, 0) << created.err.toStdString();
    const QString company = created.json().toObject().value(QStringLiteral("id")).toString();
    // %2 and %3 are filled per case with the currency and the opening balance; the balance is
    // inserted unquoted, as a JSON number.
    const QString account = QStringLiteral(R"({"company_id": "%1", "name": "Checking", "type": "checking",
                                               "currency": "%2", "opening_balance": %3, "color": "#2563eb"})");
    const struct {
        const char* operation;
        QString json;
        const char* error;
    } cases[] = {
        {"create_account", account.arg(company, QStringLiteral("usd"), QStringLiteral("0")),
         "zelvo-cli: currency must be one of USD, EUR, "},
        {"create_account", account.arg(company, QStringLiteral("USD"), QStringLiteral("1e308")),
         "zelvo-cli: opening_balance must be at most 10,000,000,000,000\n"},
        {"create_company", QStringLiteral(R"({"name": "Beta", "color": "#FFF", "reporting_currency": "USD"})"),
         "zelvo-cli: color must be # and six lower-case hex digits, such as #7c3aed\n"},
        {"create_tag", QStringLiteral(R"({"name": "%1"})").arg(QString(101, u't')),
         "zelvo-cli: name may be at most 100 characters long\n"},
        {"create_tool_category", QStringLiteral(R"({"name": "Mail\u0000"})"),
         "zelvo-cli: name must not contain a NUL character\n"},
        {"create_tag", QStringLiteral(R"({"name": "Stra\ufffde"})").replace(QStringLiteral("\\ufffd"), QChar(0xfffd)),
         "zelvo-cli: the JSON arguments are not valid UTF-8 text\n"},
        {"create_tag", QStringLiteral(R"({"name": "half \ud800 pair"})"),
         "zelvo-cli: name is not valid Unicode text\n"},
    };
    // Each case must fail with status 1 and print nothing on standard output. Standard error must
    // start with the case's message; the currency case checks only the start of its list.
    for (const auto& c : cases) {
        const CliRun result = run({QStringLiteral("call"), QString::fromLatin1(c.operation), c.json});
        EXPECT_EQ(result.status, 1) << c.operation;
        EXPECT_TRUE(result.out.isEmpty()) << result.out.toStdString();
        EXPECT_TRUE(result.err.startsWith(QString::fromUtf8(c.error))) << result.err.toStdString();
    }
    // Only the company created above is stored; none of the refused companies, tags, tool
    // categories or accounts were written.
    EXPECT_EQ(call("list_companies").json().toArray().size(), 1);
    EXPECT_TRUE(call("list_tags").json().toArray().isEmpty());
    EXPECT_TRUE(call("list_tool_categories").json().toArray().isEmpty());
    EXPECT_TRUE(run({QStringLiteral("call"), QStringLiteral("list_accounts"),
                     QStringLiteral(R"({"companyId": "%1"})").arg(company)})
                    .json()
                    .toArray()
                    .isEmpty());
}

TEST_F(Cli, JsonArgumentsBeyondTenMegabytesAreRefusedUnread)
{
    // 10,485,760 x characters inside {"name": "..."} give 10,485,772 characters, twelve over the
    // limit named in the message.
    const QString huge = QStringLiteral(R"({"name": ")") + QString(10 * 1024 * 1024, u'x') + QStringLiteral("\"}");
    const QString message =
        QStringLiteral("zelvo-cli: the JSON arguments may be at most 10 MB (10,485,760 characters)\n");
    // The same limit and the same exact message hold whether the text arrives on standard input or
    // as a command-line argument.
    const CliRun fromStdin = run({QStringLiteral("call"), QStringLiteral("create_tag"), QStringLiteral("-")}, huge);
    EXPECT_EQ(fromStdin.status, 1);
    EXPECT_EQ(fromStdin.err, message);
    const CliRun inline_ = run({QStringLiteral("call"), QStringLiteral("create_tag"), huge});
    EXPECT_EQ(inline_.status, 1);
    EXPECT_EQ(inline_.err, message);
    // Neither oversized run stored a tag.
    EXPECT_TRUE(call("list_tags").json().toArray().isEmpty());
}

// Once the file is known to be damaged, zelvo-cli writes nothing to it (as the window does not) and says how to get
// the data back; reading what can still be read goes on.
TEST_F(Cli, ADamagedDatabaseIsNeverWrittenTo)
{
    ASSERT_EQ(call("create_company", R"({"name": "Acme", "color": "#2563eb", "reporting_currency": "USD"})").status, 0);
    {
        // An index page of the tasks overwritten with noise: the file opens and its other tables read, but its pages
        // no longer add up.
        const QString path = QDir(dir.path()).filePath(AppPaths::databaseFileName);
        qint64 page = 0;
        qint64 pageSize = 0;
        {
            // A TRUNCATE checkpoint moves everything from the write-ahead log into the main file,
            // so the page found below is the one on disk. The connection closes at the end of this
            // block, before the file is edited.
            auto c = Connection::open(path);
            c->executeScript("PRAGMA wal_checkpoint(TRUNCATE)");
            // sqlite_master gives the root page number of the index idx_tasks_channel; SQLite
            // numbers pages from 1.
            page =
                c->selectValue<qint64>("SELECT rootpage FROM sqlite_master WHERE name = 'idx_tasks_channel'").value();
            pageSize = c->selectValue<qint64>("PRAGMA page_size").value();
        }
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        // Page N starts at byte (N - 1) times the page size; page 5 with 4096-byte pages starts at
        // offset 16384.
        ASSERT_TRUE(file.seek((page - 1) * pageSize));
        // 64 bytes of 0xff overwrite the start of that page, where its page header lies.
        file.write(QByteArray(64, '\xff'));
    }
    // Two creations and generate_due_transactions, a write that takes no arguments, must each fail
    // with status 1 and a message that names the damage and tells the user to restore a backup.
    for (const auto& [operation, json] :
         {std::pair{"create_company", R"({"name": "Beta", "color": "#2563eb", "reporting_currency": "USD"})"},
          std::pair{"create_tag", R"({"name": "urgent"})"}, std::pair{"generate_due_transactions", "{}"}}) {
        const CliRun refused = call(operation, json);
        EXPECT_EQ(refused.status, 1) << operation;
        EXPECT_TRUE(refused.err.contains(QStringLiteral("is damaged"))) << refused.err.toStdString();
        EXPECT_TRUE(refused.err.contains(QStringLiteral("Nothing was written: restore a backup")))
            << refused.err.toStdString();
    }
    // Reading a table whose pages are intact still works and shows the one company created before
    // the damage.
    const CliRun listed = call("list_companies");
    EXPECT_EQ(listed.status, 0) << listed.err.toStdString();
    EXPECT_EQ(listed.json().toArray().size(), 1);
}
