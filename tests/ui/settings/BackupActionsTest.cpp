/*
 * Drives the settings screen's back-up and restore buttons through scripted file dialogs and
 * message-box answers, then checks what the user sees and what lands on disk and in the database.
 * The first test backs up three tasks, deletes them and points the active product at a newly made
 * one, then restores. After the restore the dashboard's focus list refills, the active product
 * falls back to all products, and one copy of the data from before the restore is left in the data
 * folder. The second test feeds a file that is not a backup and a path whose folder does not
 * exist, and expects boxes with reasons while data, buttons and status stay as they were. Each
 * test queues dialog file names and box answers before the click that uses them.
 */
#include "ui/settings/BackupActions.h"
#include "host/AppPaths.h"
#include "records/Products.h"
#include "records/Tasks.h"
#include "support/UiTestContext.h"
#include "ui/dashboard/DashboardScreen.h"
#include "ui/navigation/Router.h"
#include "ui/prefs/UiPreferences.h"
#include "ui/settings/SettingsScreen.h"
#include "ui/widgets/MessageBoxes.h"
#include "ui/widgets/TaskListView.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include "support/UiTestMain.h"

using namespace zelvo;

namespace {

Task overdue(const QString& title)
{
    Task task;
    task.title = title;
    task.status = QStringLiteral("todo");
    task.priority = QStringLiteral("medium");
    task.dueDate = QStringLiteral("2025-06-01");
    return task;
}

// Rows in the dashboard's focus list model, polled with QTRY_COMPARE since the count changes only
// after queued work runs.
int focusRows(DashboardScreen& dashboard) { return dashboard.focusList()->model()->rowCount(); }

// Only files, not folders, whose names match the pattern of the copy kept before a restore.
QStringList datedCopies(const QString& dataDir)
{
    return QDir(dataDir).entryList({QStringLiteral("zelvo-before-restore-*.tar")}, QDir::Files);
}

} // namespace

class BackupActionsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Clears queued box answers and the last shown text before each test, so answers one test
    // leaves unused are not consumed by the next.
    void init() { MessageBoxes::resetSeam(); }
    void backUpThenRestoreReloadsTheOpenScreens();
    void aBadBackupIsRefusedWithItsReasonAndNothingChanges();
};

void BackupActionsTest::backUpThenRestoreReloadsTheOpenScreens()
{
    test::UiTestContext env;
    env.db([](Connection& c) {
        for (int i = 0; i < 3; ++i)
            create_task(c, overdue(QStringLiteral("Late %1").arg(i)));
        return 0;
    });
    // The backup goes into a temporary folder that is removed when the test ends.
    QTemporaryDir out;
    SettingsScreen settings(env.context());
    settings.show();
    Router router;
    DashboardScreen dashboard(env.context(), router);
    dashboard.resize(1200, 900);
    dashboard.show();
    // Waits for the three tasks to load, so the later drop to zero and return to three are both
    // real changes.
    QTRY_COMPARE(focusRows(dashboard), 3);
    BackupActions* actions = settings.backupActions();
    QVERIFY(actions->backupButton()->isEnabled());
    QCOMPARE(actions->backupButton()->text(), QStringLiteral("Back up…"));
    QCOMPARE(actions->restoreButton()->text(), QStringLiteral("Restore…"));

    // Back up: the save dialog offers a dated name; the chosen name gets the archive's extension.
    env.dialogs().setNextFileName(out.filePath(QStringLiteral("monday")));
    QTest::mouseClick(actions->backupButton(), Qt::LeftButton);
    // The proposed name carries today's date in ISO form (YYYY-MM-DD); the name given back,
    // "monday", has no extension, so the action appends .tar.
    QCOMPARE(env.dialogs().calls().last().proposedName,
             QStringLiteral("zelvo-backup-%1.tar").arg(QDate::currentDate().toString(Qt::ISODate)));
    const QString backup = out.filePath(QStringLiteral("monday.tar"));
    QTRY_VERIFY(actions->statusLabel()->isVisible());
    QCOMPARE(actions->statusLabel()->text(),
             QStringLiteral("Backed up the data and 0 asset files to %1.").arg(QDir::toNativeSeparators(backup)));
    QVERIFY(QFileInfo(backup).size() > 0);
    QVERIFY(actions->restoreButton()->isEnabled());

    // Later the tasks go, and the header moves to a product made after the backup.
    const Product later = env.db([](Connection& c) {
        c.execute("DELETE FROM tasks");
        Product p;
        p.name = QStringLiteral("Later");
        p.type = QStringLiteral("software");
        p.status = QStringLiteral("active");
        p.color = QStringLiteral("#2563eb");
        return create_product(c, p);
    });
    // Points the active product at a record that will not exist after the restore, so the restore
    // must clear a preference left pointing at nothing.
    env.context().preferences().setActiveProductId(later.id);
    QTRY_COMPARE(focusRows(dashboard), 0);

    // Restore: confirmed, and every open screen shows the restored data at once.
    env.dialogs().setNextFileName(backup);
    // Answers the confirmation that restore asks before replacing the data; its text must name the
    // chosen file.
    MessageBoxes::setNextAnswer(true);
    QTest::mouseClick(actions->restoreButton(), Qt::LeftButton);
    QVERIFY(MessageBoxes::lastText().contains(QDir::toNativeSeparators(backup)));
    QTRY_VERIFY(actions->statusLabel()->text().startsWith(QStringLiteral("Restored.")));
    QTRY_COMPARE(focusRows(dashboard), 3);
    // The product it pointed at does not exist in the restored data: back to all products.
    QCOMPARE(env.context().preferences().activeProductId(), QString());
    // Exactly one copy from before the restore must be left, and the status message names it.
    const QStringList copies = datedCopies(env.dataDir());
    QCOMPARE(copies.size(), 1);
    QVERIFY(actions->statusLabel()->text().contains(copies.first()));
    // The product made after the backup is gone: the restored database holds no products at all.
    QCOMPARE(env.db([](Connection& c) { return c.selectValue<qint64>("SELECT count(*) FROM products").value(); }),
             qint64(0));
}

void BackupActionsTest::aBadBackupIsRefusedWithItsReasonAndNothingChanges()
{
    test::UiTestContext env;
    // One task whose title is read back at the end to show the refused restore left the database
    // as it was.
    env.db([](Connection& c) { return create_task(c, overdue(QStringLiteral("Keep me"))); });
    QTemporaryDir out;
    SettingsScreen settings(env.context());
    settings.show();
    BackupActions* actions = settings.backupActions();

    // Cancelling the confirmation does nothing.
    const QString notABackup = out.filePath(QStringLiteral("statement.tar"));
    // Plain text under a .tar name, so the extension alone does not make a file acceptable.
    QFile file(notABackup);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("date,amount\n2025-06-01,12.50\n");
    file.close();
    env.dialogs().setNextFileName(notABackup);
    MessageBoxes::setNextAnswer(false);
    QTest::mouseClick(actions->restoreButton(), Qt::LeftButton);
    // Lets queued work run before checking that a cancelled restore showed no status.
    env.settle();
    QVERIFY(actions->statusLabel()->isHidden());

    // Confirmed: the file is checked, refused with its reason in a message box, and the data stays.
    env.dialogs().setNextFileName(notABackup);
    MessageBoxes::setNextAnswer(true); // the confirmation
    MessageBoxes::setNextAnswer(true); // the failure's box
    QTest::mouseClick(actions->restoreButton(), Qt::LeftButton);
    // Polled because the check and its box come after the click returns; the text gives the reason
    // and says nothing was changed.
    QTRY_VERIFY(MessageBoxes::lastText().contains(QStringLiteral("it is not a Zelvo backup")));
    QVERIFY(MessageBoxes::lastText().contains(QStringLiteral("Nothing was changed")));
    QTRY_VERIFY(actions->restoreButton()->isEnabled());
    QVERIFY(actions->backupButton()->isEnabled());
    QVERIFY(actions->statusLabel()->isHidden());
    QCOMPARE(env.db([](Connection& c) { return c.selectValue<QString>("SELECT title FROM tasks").value(); }),
             QStringLiteral("Keep me"));
    // A refused file leaves no copy of the data behind.
    QVERIFY(datedCopies(env.dataDir()).isEmpty());

    // A backup that cannot be written says why in a box too.
    env.dialogs().setNextFileName(out.filePath(QStringLiteral("missing/folder/b.tar")));
    MessageBoxes::setNextAnswer(true);
    QTest::mouseClick(actions->backupButton(), Qt::LeftButton);
    QTRY_VERIFY(MessageBoxes::lastText().contains(QStringLiteral("missing/folder/b.tar")));
    QTRY_VERIFY(actions->backupButton()->isEnabled());
    QVERIFY(!QFileInfo::exists(out.filePath(QStringLiteral("missing"))));
}

ZELVO_UI_TEST(BackupActionsTest)
#include "BackupActionsTest.moc"
