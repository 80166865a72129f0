/*
 * Checks how the preferences store handles a local-storage.json that cannot be read and a save
 * that cannot be written. An unreadable file is renamed aside unchanged and defaults are used; the
 * first main window built reports it in a message box, and a second window shows nothing. Later
 * saves write a new file and leave the aside copy untouched. Each failed save logs a warning, but
 * only the first failure of a run shows a box, and a successful save in between lets the next
 * failure be shown again.
 */
#include "support/HeadingScreens.h"
#include "support/UiTestContext.h"
#include "ui/prefs/LocalStore.h"
#include "ui/prefs/UiPreferences.h"
#include "ui/shell/MainWindow.h"
#include "ui/widgets/MessageBoxes.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QtTest>

#include "support/UiTestMain.h"

using namespace zelvo;

namespace {

// The preferences file sits directly in the context's data folder.
QString storePath(const test::UiTestContext& env) { return QDir(env.dataDir()).filePath(u"local-storage.json"_qs); }

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // On failure QVERIFY returns only from this helper; the calling test goes on but is marked
    // failed.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    // An empty array when the file cannot be opened, which never equals the non-empty contents it
    // is compared with.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class PreferencesFileTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { MessageBoxes::resetSeam(); }
    void cleanup() { MessageBoxes::resetSeam(); }

    void anUnreadableFileIsKeptAsideAndSaidOnce_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("cut short") << QByteArray("{\"zelvo-ui-state\": \"{\\\"state\\\": {");
        QTest::newRow("not an object") << QByteArray("[\"zelvo-theme\", \"dark\"]");
        // The explicit length keeps the bytes after the leading zero byte, which reading it as a C
        // string would cut off.
        QTest::newRow("binary") << QByteArray("\x00\xff\xfe garbage", 12);
    }

    // The defaults are used, the file is moved aside byte for byte (a change made now never overwrites it), and the
    // window says so once.
    void anUnreadableFileIsKeptAsideAndSaidOnce()
    {
        QFETCH(QByteArray, content);
        test::UiTestContext env;
        writeFile(storePath(env), content);
        // The warning is expected on the restart that reads the file; if it never comes, the test
        // fails.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"preferences file .* unreadable"_qs));
        env.restart();
        QCOMPARE(env.context().preferences().density(), u"comfortable"_qs);
        QVERIFY(!env.context().preferences().sidebarCollapsed());
        // The aside name adds a suffix after the original name, so it is found by wildcard;
        // exactly one must exist.
        const QStringList aside = QDir(env.dataDir()).entryList({u"local-storage.json.unreadable-*"_qs}, QDir::Files);
        QCOMPARE(aside.size(), 1);
        QCOMPARE(readFile(QDir(env.dataDir()).filePath(aside.first())), content);

        MessageBoxes::setNextAnswer(true);
        {
            MainWindow window(env.context(), test::headingScreens());
            window.show();
            // Polled: the box comes after the window is shown, and its text must name the aside
            // file.
            QTRY_VERIFY(!MessageBoxes::lastText().isEmpty());
            QVERIFY2(MessageBoxes::lastText().contains(aside.first()), qPrintable(MessageBoxes::lastText()));
        }
        // Clears the recorded text, so an empty text below shows the second window raised no box.
        MessageBoxes::resetSeam();
        {
            MainWindow again(env.context(), test::headingScreens());
            again.show();
            QCoreApplication::processEvents();
            QVERIFY(MessageBoxes::lastText().isEmpty());
        }

        // This save writes a new local-storage.json; the aside copy must keep its original bytes,
        // and the toggle survives the next restart.
        env.context().preferences().toggleSidebar();
        QCOMPARE(readFile(QDir(env.dataDir()).filePath(aside.first())), content);
        env.restart();
        QVERIFY(env.context().preferences().sidebarCollapsed());
    }

    // A save that fails is logged every time and shown once, until a save succeeds again.
    void aFailedSaveIsShownOncePerRunOfFailures()
    {
        test::UiTestContext env;
        QVERIFY(QDir().mkpath(storePath(env))); // a folder where the file should be: nothing can be written there
        MessageBoxes::setNextAnswer(true);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"preferences not saved"_qs));
        // The failure is reported before the toggle returns, so the box text is checked without
        // polling.
        env.context().preferences().toggleSidebar();
        QVERIFY2(MessageBoxes::lastText().startsWith(u"Your preferences could not be saved"_qs),
                 qPrintable(MessageBoxes::lastText()));
        QVERIFY(env.context().preferences().sidebarCollapsed()); // kept for this session

        MessageBoxes::resetSeam();
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"preferences not saved"_qs));
        // A second failure in the same run logs again but shows no box.
        env.context().preferences().setDensity(u"compact"_qs);
        QVERIFY(MessageBoxes::lastText().isEmpty());

        // With the folder gone the next save succeeds and creates the file, which ends the run of
        // failures.
        QVERIFY(QDir(storePath(env)).removeRecursively());
        env.context().preferences().toggleToolsSidebar();
        QVERIFY(QFile::exists(storePath(env)));
        QVERIFY(QFile::remove(storePath(env)));
        // Blocking the path again makes the next failure the first of a new run, so it shows a
        // box.
        QVERIFY(QDir().mkpath(storePath(env)));
        MessageBoxes::setNextAnswer(true);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"preferences not saved"_qs));
        env.context().preferences().toggleSidebar();
        QVERIFY(!MessageBoxes::lastText().isEmpty());
    }
};

ZELVO_UI_TEST(PreferencesFileTest)
#include "PreferencesFileTest.moc"
