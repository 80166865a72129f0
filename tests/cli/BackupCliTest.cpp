/*
 * Runs the command-line program's backup and restore commands against temporary data folders and
 * checks both the printed text and what is on disk afterwards. Helpers create a company through
 * the call command and read the company names back, so each test can tell whether the database
 * changed. The tests cover a full round trip, refused commands, and the recovery a run performs
 * when it finds a restore that was killed halfway.
 */
#include "CliRunner.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace zelvo;

namespace {

QString companyNames(const QString& dataDir)
{
    // Names are joined with commas in the order list_companies returns them, so a single company
    // reads as just "Acme".
    const test::CliRun list = test::runCli(dataDir, {QStringLiteral("call"), QStringLiteral("list_companies")});
    EXPECT_EQ(list.status, 0) << list.err.toStdString();
    QStringList names;
    for (const QJsonValue& company : list.json().toArray())
        names.append(company.toObject().value(QStringLiteral("name")).toString());
    return names.join(u',');
}

void addCompany(const QString& dataDir, const QString& name)
{
    const test::CliRun created = test::runCli(
        dataDir, {QStringLiteral("call"), QStringLiteral("create_company"),
                  QStringLiteral(R"({"name": "%1", "color": "#7c3aed", "reporting_currency": "USD"})").arg(name)});
    // ASSERT in a void helper ends only this helper, not the calling test; the test then fails
    // later, at its company check.
    ASSERT_EQ(created.status, 0) << created.err.toStdString();
}

} // namespace

// zelvo-cli backup and restore: a round trip, with the data before the restore kept beside it.
TEST(BackupCli, BackUpThenRestoreBringsTheDataBack)
{
    QTemporaryDir data;
    QTemporaryDir out;
    addCompany(data.path(), QStringLiteral("Acme"));
    // One asset file is written so the messages report "1 asset file".
    QDir(data.path()).mkpath(QStringLiteral("assets"));
    QFile asset(QDir(data.path()).filePath(QStringLiteral("assets/1-logo.png")));
    ASSERT_TRUE(asset.open(QIODevice::WriteOnly));
    asset.write("logo");
    asset.close();

    const QString file = out.filePath(QStringLiteral("nightly.tar"));
    const test::CliRun backup = test::runCli(data.path(), {QStringLiteral("backup"), file});
    ASSERT_EQ(backup.status, 0) << backup.err.toStdString();
    EXPECT_EQ(backup.out, QStringLiteral("Backed up the database and 1 asset file to %1\n").arg(file));

    // After the backup, a second company is added and the asset is removed, so a working restore
    // must drop "Later" and bring the file back.
    addCompany(data.path(), QStringLiteral("Later"));
    asset.remove();
    const test::CliRun restore = test::runCli(data.path(), {QStringLiteral("restore"), file});
    ASSERT_EQ(restore.status, 0) << restore.err.toStdString();
    EXPECT_TRUE(restore.out.startsWith(QStringLiteral("Restored the database and 1 asset file from %1\n").arg(file)));
    EXPECT_EQ(companyNames(data.path()), QStringLiteral("Acme"));
    EXPECT_TRUE(QFileInfo::exists(asset.fileName()));
    // The restore keeps exactly one archive of the data it replaced, and names it in its output.
    const QStringList kept = QDir(data.path()).entryList({QStringLiteral("zelvo-before-restore-*.tar")});
    ASSERT_EQ(kept.size(), 1);
    EXPECT_TRUE(restore.out.contains(kept.first()));
}

TEST(BackupCli, RefusalsSayWhyAndChangeNothing)
{
    QTemporaryDir data;
    QTemporaryDir out;
    addCompany(data.path(), QStringLiteral("Acme"));
    const QString notes = out.filePath(QStringLiteral("notes.txt"));
    QFile file(notes);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a backup");
    file.close();

    // Each case gives the arguments and the exact text expected on standard error.
    const struct {
        QStringList arguments;
        QString error;
    } cases[] = {
        {{QStringLiteral("restore"), notes},
         QStringLiteral("zelvo-cli: %1 cannot be restored: it is not a Zelvo backup. Nothing was changed.\n")
             .arg(notes)},
        {{QStringLiteral("restore"), out.filePath(QStringLiteral("missing.tar"))},
         QStringLiteral("zelvo-cli: %1: no such file\n").arg(out.filePath(QStringLiteral("missing.tar")))},
        {{QStringLiteral("restore")}, QStringLiteral("zelvo-cli: restore takes one operand: the backup file\n")},
        {{QStringLiteral("backup"), QStringLiteral("a.tar"), QStringLiteral("b.tar")},
         QStringLiteral("zelvo-cli: backup takes one operand: the backup file\n")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        const test::CliRun run = test::runCli(data.path(), c.arguments);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, c.error);
        EXPECT_EQ(companyNames(data.path()), QStringLiteral("Acme"));
        // After every refusal the companies are unchanged and no before-restore archive has been
        // left in the data folder.
        EXPECT_TRUE(QDir(data.path()).entryList({QStringLiteral("zelvo-before-restore-*")}).isEmpty());
    }
}

// A restore killed in its swap (here: after the assets folders were exchanged, before the database was replaced) is
// undone by the next zelvo-cli run: the user's own files are back in the assets folder, and the working folder with
// its full copy of the data is gone.
TEST(BackupCli, TheNextRunFinishesARestoreKilledInItsSwap)
{
    QTemporaryDir data;
    addCompany(data.path(), QStringLiteral("Acme"));
    const QDir dir(data.path());
    // The test builds by hand what a killed swap leaves behind: a working folder holding the
    // user's previous assets and swap.json, the backup's file already in assets, and a leftover
    // .backup- folder with a copy of the database.
    const QString work = dir.filePath(QStringLiteral(".restore-Ab12Cd"));
    ASSERT_TRUE(QDir().mkpath(QDir(work).filePath(QStringLiteral("previous-assets"))));
    ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("assets"))));
    const auto write = [](const QString& path, const QByteArray& bytes) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    };
    write(QDir(work).filePath(QStringLiteral("previous-assets/mine.txt")), "my own file");
    write(dir.filePath(QStringLiteral("assets/theirs.txt")), "the backup's file");
    write(QDir(work).filePath(QStringLiteral("swap.json")), R"({"token": 1234567, "hadAssets": true})");
    const QString leftoverBackup = dir.filePath(QStringLiteral(".backup-Ef34Gh"));
    ASSERT_TRUE(QDir().mkpath(leftoverBackup));
    write(QDir(leftoverBackup).filePath(QStringLiteral("zelvo.db")), "a full copy");

    // This call is the next run, and its checks below see the data after the recovery.
    EXPECT_EQ(companyNames(data.path()), QStringLiteral("Acme"));
    // Only the user's own file remains in assets; the backup's file is gone.
    EXPECT_EQ(QDir(dir.filePath(QStringLiteral("assets"))).entryList(QDir::Files), QStringList{"mine.txt"});
    EXPECT_FALSE(QFileInfo::exists(work));
    EXPECT_FALSE(QFileInfo::exists(leftoverBackup));
}
