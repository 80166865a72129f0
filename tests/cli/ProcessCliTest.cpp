// zelvo-cli as separate processes on one data directory: several at once, killed half-way, in a read-only folder,
// and on a file that is not Zelvo's.

#include "finance/Accounts.h"
#include "finance/Recurring.h"
#include "records/Companies.h"
#include "storage/Connection.h"
#include "storage/Migrations.h"
#include "support/ProcessHelpers.h"
#include "support/TestDatabase.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <sqlite3.h>
#include <unistd.h>

#include <memory>
#include <vector>

#include <gtest/gtest.h>

using namespace zelvo;

namespace {

// Exit code, or -1 when the process did not exit normally, plus its captured output and error
// text.
struct Finished {
    int status;
    QString out;
    QString err;
};

// With a prefix, its first element is the program run and the rest its arguments, followed by the
// CLI path and its arguments. The process is only started here; finish waits for it.
std::unique_ptr<QProcess> startCli(const QString& dataDir, const QStringList& arguments, const QStringList& prefix = {})
{
    auto process = std::make_unique<QProcess>();
    QStringList all = QStringList{QStringLiteral("--data-dir"), dataDir} + arguments;
    if (prefix.isEmpty()) {
        process->start(QStringLiteral(ZELVO_CLI), all);
    } else {
        process->start(prefix.first(), prefix.mid(1) + QStringList{QStringLiteral(ZELVO_CLI)} + all);
    }
    return process;
}

Finished finish(QProcess& process)
{
    // Waits up to 60 seconds; a timeout is a test failure.
    EXPECT_TRUE(process.waitForFinished(60000));
    // A killed or crashed process yields -1, so it can never pass as status 0.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError())};
}

// Starts `count` processes together and waits for all of them.
std::vector<Finished> runTogether(int count, const QString& dataDir, const QStringList& arguments)
{
    // All processes are started before any is waited on, so they run at the same time.
    std::vector<std::unique_ptr<QProcess>> processes;
    for (int i = 0; i < count; ++i)
        processes.push_back(startCli(dataDir, arguments));
    std::vector<Finished> results;
    for (auto& process : processes)
        results.push_back(finish(*process));
    return results;
}

qint64 countIn(const QString& databasePath, const char* sql)
{
    // Returns -1 when the query gives no value.
    return Connection::open(databasePath)->selectValue<qint64>(sql).value_or(-1);
}

} // namespace

TEST(ProcessCli, ThreeCatchUpsAtOnceGenerateEachOccurrenceOnce)
{
    test::TestDatabase db;
    Connection& c = db.connection();
    Company company;
    company.name = QStringLiteral("Acme");
    company.color = QStringLiteral("#7c3aed");
    company.reportingCurrency = QStringLiteral("USD");
    Account account;
    account.companyId = create_company(c, company).id;
    account.name = QStringLiteral("Checking");
    account.type = QStringLiteral("checking");
    account.currency = QStringLiteral("USD");
    account.color = QStringLiteral("#2563eb");
    const QString accountId = create_account(c, account).id;
    // 100 weekly templates 70 days behind: 11 occurrences each (70 days ago, ..., today).
    const QString due = QDate::currentDate().addDays(-70).toString(Qt::ISODate);
    for (int i = 0; i < 100; ++i) {
        RecurringTemplate recurring;
        recurring.companyId = account.companyId;
        recurring.accountId = accountId;
        recurring.type = QStringLiteral("expense");
        recurring.amount = 1;
        recurring.payee = QStringLiteral("Payee %1").arg(i);
        recurring.frequency = QStringLiteral("weekly");
        recurring.nextDueDate = due;
        create_recurring_template(c, recurring);
    }

    int reported = 0;
    // Each process prints how many transactions it generated. The sum must be exactly 1100, so no
    // occurrence was counted by two processes.
    for (const Finished& result : runTogether(3, db.dataDir(), {QStringLiteral("generate-due")})) {
        EXPECT_EQ(result.status, 0) << result.err.toStdString();
        reported += result.out.trimmed().toInt();
    }
    EXPECT_EQ(reported, 1100);
    EXPECT_EQ(c.selectValue<qint64>("SELECT count(*) FROM transactions"), 1100);
    // One row per template and date: concatenating the template id and date gives 1100 distinct
    // keys for 1100 rows.
    EXPECT_EQ(c.selectValue<qint64>("SELECT count(DISTINCT recurring_template_id || date) FROM transactions"), 1100);
}

TEST(ProcessCli, ThreeProcessesStartingOnANewDataDirectoryAllSucceed)
{
    // Runs once with no file and once with a zero-byte file already in place.
    for (const bool emptyFileFirst : {false, true}) {
        QTemporaryDir root;
        const QString dataDir = root.filePath(QStringLiteral("data"));
        const QString path = QDir(dataDir).filePath(QStringLiteral("zelvo.db"));
        if (emptyFileFirst) {
            QDir().mkpath(dataDir);
            QFile(path).open(QIODevice::WriteOnly); // 0 bytes, as a crash right after creating it leaves it
        }
        for (const Finished& result :
             runTogether(3, dataDir, {QStringLiteral("call"), QStringLiteral("list_companies")})) {
            EXPECT_EQ(result.status, 0) << result.err.toStdString();
            EXPECT_TRUE(result.out.startsWith(u'[')) << result.out.toStdString();
        }
        // Each migration is recorded once, although three processes started on the same new
        // directory.
        EXPECT_EQ(countIn(path, "SELECT count(*) FROM _zelvo_migrations"), builtinMigrations().size());
        EXPECT_EQ(countIn(path, "SELECT count(*) FROM channels"), 12); // seeded once
        // In the SQLite file header, byte 18 is the write version; 2 means write-ahead logging.
        const QByteArray header = test::fileBytes(path).left(20);
        ASSERT_EQ(header.size(), 20);
        EXPECT_EQ(header[18], 2) << "not in write-ahead-log mode";
    }
}

TEST(ProcessCli, AnotherProgramsDatabaseIsRefusedEvenByAReadingCommand)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("zelvo.db"));
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
    sqlite3_exec(db, "CREATE TABLE photos (name TEXT); INSERT INTO photos VALUES ('cat.jpg');", nullptr, nullptr,
                 nullptr);
    sqlite3_close(db);
    // The file's bytes before the run, compared afterwards to show nothing was written.
    const QByteArray before = test::fileBytes(path);

    auto process = startCli(dir.path(), {QStringLiteral("call"), QStringLiteral("list_companies")});
    const Finished result = finish(*process);
    // Listing only reads, yet the foreign file is still refused.
    EXPECT_NE(result.status, 0);
    EXPECT_EQ(result.err.trimmed(),
              QStringLiteral("zelvo-cli: %1 is not a Zelvo database (it holds tables of another program); it was left "
                             "unchanged")
                  .arg(path));
    EXPECT_EQ(test::fileBytes(path), before);
}

TEST(ProcessCli, AReadOnlyFolderNamesTheFileAndStaysUnchanged)
{
    QTemporaryDir root;
    const QString dataDir = root.filePath(QStringLiteral("data"));
    const QString path = QDir(dataDir).filePath(QStringLiteral("zelvo.db"));
    {
        // A database is fully migrated elsewhere, and the TRUNCATE checkpoint moves the log's
        // content into the main file so the copy holds every migration.
        test::TestDataDir source;
        auto connection = Connection::open(source.filePath(QStringLiteral("zelvo.db")));
        runMigrations(*connection, builtinMigrations());
        connection->executeScript("PRAGMA wal_checkpoint(TRUNCATE)");
        QDir().mkpath(dataDir);
        ASSERT_TRUE(QFile::copy(source.filePath(QStringLiteral("zelvo.db")), path));
    }
    // Another user's files, as root would see them only through another user: run as nobody then.
    QStringList prefix;
    // Root ignores permission bits, so the CLI is run under uid and gid 65534 through setpriv.
    if (geteuid() == 0)
        prefix = {QStringLiteral("setpriv"), QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                  QStringLiteral("--clear-groups")};
    // Write permission is removed from the root folder, the data folder and the database file.
    QFile::setPermissions(root.path(), QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);
    QFile::setPermissions(dataDir, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadOther);
    const QByteArray before = test::fileBytes(path);

    // One reading and one writing call; both must fail, name the file and say it is read-only.
    for (const char* json : {"{}", R"({"name": "Acme", "color": "#7c3aed", "reporting_currency": "USD"})"}) {
        const bool write = QByteArray(json) != "{}";
        auto process = startCli(dataDir,
                                {QStringLiteral("call"),
                                 write ? QStringLiteral("create_company") : QStringLiteral("list_companies"),
                                 QString::fromLatin1(json)},
                                prefix);
        const Finished result = finish(*process);
        EXPECT_NE(result.status, 0) << json;
        EXPECT_TRUE(result.err.contains(path)) << result.err.toStdString();
        EXPECT_TRUE(result.err.contains(QStringLiteral("read-only"))) << result.err.toStdString();
    }
    EXPECT_EQ(test::fileBytes(path), before);
    // Owner write permission is restored so QTemporaryDir can remove the folders.
    QFile::setPermissions(dataDir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QFile::setPermissions(root.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST(ProcessCli, AnImportKilledHalfWayLeavesAllOrNothingAndASoundFile)
{
    test::TestDatabase db;
    Connection& c = db.connection();
    Company company;
    company.name = QStringLiteral("Acme");
    company.color = QStringLiteral("#7c3aed");
    company.reportingCurrency = QStringLiteral("USD");
    Account account;
    account.companyId = create_company(c, company).id;
    account.name = QStringLiteral("Checking");
    account.type = QStringLiteral("checking");
    account.currency = QStringLiteral("USD");
    account.color = QStringLiteral("#2563eb");
    const QString accountId = create_account(c, account).id;

    constexpr int rows = 20000;
    QByteArray csv = "Date,Payee,Amount\n";
    // Months cycle through 1-12 and days through 1-28, so every date is valid. For example, i = 13
    // gives "2025-02-14,Payee 13,-13.50".
    for (int i = 0; i < rows; ++i)
        csv += QStringLiteral("2025-%1-%2,Payee %3,-%4.50\n")
                   .arg(1 + i % 12, 2, 10, QChar(u'0'))
                   .arg(1 + i % 28, 2, 10, QChar(u'0'))
                   .arg(i)
                   .arg(i % 500)
                   .toUtf8();
    const QString file = QDir(db.dataDir()).filePath(QStringLiteral("statement.csv"));
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(csv);
    }

    qint64 expected = 0;
    // Three kill times give the import different amounts of progress.
    for (const int delayMs : {150, 400, 900}) {
        auto process =
            startCli(db.dataDir(), {QStringLiteral("import-csv"), QStringLiteral("--account"), accountId, file});
        ASSERT_TRUE(process->waitForStarted());
        QThread::msleep(delayMs);
        process->kill(); // SIGKILL: no clean-up of any kind
        process->waitForFinished(10000);

        const qint64 stored = *c.selectValue<qint64>("SELECT count(*) FROM transactions");
        // Counts are cumulative across runs: each kill leaves either the previous total or the
        // previous total plus all 20000 rows.
        EXPECT_TRUE(stored == expected || stored == expected + rows) << "after " << delayMs << " ms: " << stored;
        expected = stored;
        // After each kill the database must pass SQLite's integrity check.
        EXPECT_EQ(c.selectValue<QString>("PRAGMA integrity_check"), QStringLiteral("ok"));
    }
}

TEST(ProcessCli, QuickCheckReadsTheWholeFile)
{
    QTemporaryDir dir;
    // The data directory is new and empty, and quick_check still reports "ok" as a JSON string.
    auto process = startCli(dir.path(), {QStringLiteral("call"), QStringLiteral("quick_check")});
    const Finished result = finish(*process);
    EXPECT_EQ(result.status, 0) << result.err.toStdString();
    EXPECT_EQ(result.out.trimmed(), QStringLiteral("\"ok\""));
}
