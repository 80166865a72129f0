/*
 * Checks how whenWrittenOrAlert and whenWrittenInDialog report a tag write that fails or whose
 * follow-up throws. The write runs on the database thread through createTag, the message box seam
 * records the shown text, and ignoreMessage requires the logged warning. The first test holds the
 * database thread on a semaphore so the screen or dialog is gone or closed before the write fails;
 * the second lets the write succeed and throws from the done callback.
 */
#include "ui/feedback/WriteFeedback.h"
#include "records/Tags.h"
#include "support/ForcedFailure.h"
#include "support/UiTestContext.h"
#include "ui/widgets/FormDialog.h"
#include "ui/widgets/MessageBoxes.h"

#include <QRegularExpression>
#include <QSemaphore>
#include <QtTest>

#include <memory>
#include <stdexcept>

#include "support/UiTestMain.h"

using namespace zelvo;

namespace {

// Where a write was started from, and how that place goes away before the write ends.
enum class Origin { ActionScreenDestroyed, DialogClosed, DialogDestroyed };

// Queues the insert on the database thread and returns at once; the result comes back through the
// QFuture.
QFuture<Tag> createTag(test::UiTestContext& env, const QString& name)
{
    return env.context().database().run([name](Connection& c) { return create_tag(c, name); });
}

// Counts tags through env.db, which returns the callable's result, so a test can check whether an
// insert was stored.
int tagCount(test::UiTestContext& env)
{
    return env.db([](Connection& c) { return int(list_tags(c).size()); });
}

} // namespace

class WriteFeedbackTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        MessageBoxes::resetSeam();
        MessageBoxes::setNextAnswer(true); // the one box each case expects
    }
    void cleanup() { MessageBoxes::resetSeam(); }

    void aFailureAfterItsScreenHasGoneIsLoggedAndShown_data()
    {
        QTest::addColumn<int>("originValue");
        QTest::newRow("action, screen destroyed") << int(Origin::ActionScreenDestroyed);
        QTest::newRow("dialog closed") << int(Origin::DialogClosed);
        QTest::newRow("dialog destroyed") << int(Origin::DialogDestroyed);
    }

    void aFailureAfterItsScreenHasGoneIsLoggedAndShown()
    {
        QFETCH(int, originValue);
        const auto origin = Origin(originValue);
        test::UiTestContext env;
        // Every INSERT into tags fails for the length of this case.
        test::ForcedWriteFailure failure(env, "tags", "INSERT");
        bool doneRan = false;
        bool failedRan = false;
        auto screen = std::make_unique<QWidget>();
        auto dialog = std::make_unique<FormDialog>(QStringLiteral("New tag"));
        // The test fails unless the failure is logged as a warning that names the forced failure.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("write failed: .*forced failure")));
        // The database thread waits at the gate, so the write ends only after its screen or dialog has gone.
        QSemaphore gate;
        env.context().database().run([&gate](Connection&) {
            gate.acquire();
            return 0;
        });
        if (origin == Origin::ActionScreenDestroyed) {
            screen->show();
            whenWrittenOrAlert(
                createTag(env, QStringLiteral("Urgent")), screen.get(), [&doneRan] { doneRan = true; },
                [&failedRan] { failedRan = true; });
            // The screen is destroyed while the write still waits behind the gate.
            screen.reset();
        } else {
            dialog->show();
            whenWrittenInDialog(
                createTag(env, QStringLiteral("Urgent")), dialog.get(), [&doneRan] { doneRan = true; },
                [&failedRan] { failedRan = true; });
            // Closing keeps the dialog alive in its unique_ptr; only the DialogDestroyed case
            // deletes it as well.
            dialog->reject();
            if (origin == Origin::DialogDestroyed)
                dialog.reset();
        }
        // Frees the database thread; settle then delivers the failed write's result.
        gate.release();
        env.settle();

        QVERIFY2(MessageBoxes::lastText().contains(QStringLiteral("forced failure")),
                 qPrintable(MessageBoxes::lastText()));
        QVERIFY(!doneRan);
        // The failure callback belongs to the place the write came from: it runs only while that place exists.
        QCOMPARE(failedRan, origin == Origin::DialogClosed);
        // A closed dialog gets no error text: the failure went to the message box instead.
        if (dialog)
            QVERIFY(dialog->errorText().isEmpty());
        QCOMPARE(tagCount(env), 0);
    }

    void aFailingFollowUpIsReportedAsSuchNotAsAFailedWrite_data()
    {
        QTest::addColumn<bool>("fromDialog");
        QTest::newRow("action") << false;
        QTest::newRow("dialog") << true;
    }

    void aFailingFollowUpIsReportedAsSuchNotAsAFailedWrite()
    {
        QFETCH(bool, fromDialog);
        test::UiTestContext env;
        QWidget screen;
        FormDialog dialog(QStringLiteral("New tag"));
        bool failedRan = false;
        // Throws after a successful write, so the report must tell a failed follow-up apart from a
        // failed write.
        const auto followUp = [](const Tag&) { throw std::runtime_error("the tag list could not be redrawn"); };
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("write succeeded, but what follows it failed: "
                                                               ".*the tag list could not be redrawn")));
        if (fromDialog) {
            dialog.show();
            whenWrittenInDialog(createTag(env, QStringLiteral("Urgent")), &dialog, followUp,
                                [&failedRan] { failedRan = true; });
        } else {
            screen.show();
            whenWrittenOrAlert(createTag(env, QStringLiteral("Urgent")), &screen, followUp,
                               [&failedRan] { failedRan = true; });
        }
        env.settle();

        // The tag was stored, the failure callback never ran and the dialog shows no error; only
        // the message box reports the follow-up's failure.
        QCOMPARE(tagCount(env), 1);
        QVERIFY(!failedRan);
        QVERIFY(dialog.errorText().isEmpty());
        const QString shown = MessageBoxes::lastText();
        QVERIFY2(shown.startsWith(QStringLiteral("The change was saved, but ")), qPrintable(shown));
        QVERIFY2(shown.contains(QStringLiteral("the tag list could not be redrawn")), qPrintable(shown));
    }
};

ZELVO_UI_TEST(WriteFeedbackTest)
#include "WriteFeedbackTest.moc"
