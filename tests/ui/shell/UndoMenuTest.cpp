/*
 * Tests the Edit menu's undo and redo actions, which act on writes made through runWrite. The
 * helpers create campaigns straight through env.db, which records no step. Deletes go through
 * runWrite with a step label, and that label then names the undo and redo entries. Each test calls
 * env.settle() after a write or key press so the write and its history update have finished before
 * it asserts. init() resets the MessageBoxes seam so a queued answer or last text does not carry
 * over between tests.
 */
#include "records/Campaigns.h"
#include "records/Products.h"
#include "support/HeadingScreens.h"
#include "support/UiTestContext.h"
#include "ui/context/Reads.h"
#include "ui/feedback/WriteFeedback.h"
#include "ui/shell/MainWindow.h"
#include "ui/shell/UndoActions.h"
#include "ui/widgets/MessageBoxes.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QVBoxLayout>
#include <QtTest>

#include "support/UiTestMain.h"

using namespace zelvo;

namespace {

// Creates a campaign with status "idea" and returns its new id; no undo step is recorded for it.
QString addCampaign(test::UiTestContext& env, const QString& name)
{
    return env.db([name](Connection& c) {
        Campaign campaign;
        campaign.name = name;
        campaign.status = QStringLiteral("idea");
        return create_campaign(c, campaign).id;
    });
}

qint64 campaignCount(test::UiTestContext& env)
{
    // Counts rows in campaigns; the optional from selectValue is dereferenced.
    return env.db([](Connection& c) { return *c.selectValue<qint64>("SELECT count(*) FROM campaigns"); });
}

void deleteCampaign(test::UiTestContext& env, QWidget* parent, const QString& id, const QString& name)
{
    // Write::DeleteCampaign with the campaign's id and a step label makes the step named "Delete
    // campaign “name”".
    whenWrittenOrAlert(runWrite(
                           env.context(), Write::DeleteCampaign, id, [id](Connection& c) { delete_campaign(c, id); },
                           stepLabel(QStringLiteral("Delete campaign"), name)),
                       parent);
    // Lets the write and the history update finish before the caller reads the menu.
    env.settle();
}

} // namespace

class UndoMenuTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { MessageBoxes::resetSeam(); }
    void editMenuNamesTheStepAndTheKeysUndoAndRedoIt();
    void aTextFieldKeepsTheKeysForItsOwnUndo();
    void aStepChangedElsewhereIsRefusedWithNothingApplied();
};

void UndoMenuTest::editMenuNamesTheStepAndTheKeysUndoAndRedoIt()
{
    test::UiTestContext env;
    MainWindow window(env.context(), test::headingScreens());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QAction* undo = window.undoActions()->undoAction();
    QAction* redo = window.undoActions()->redoAction();
    auto* edit = window.menuBar()->findChild<QMenu*>(QStringLiteral("editMenu"));
    QVERIFY(edit);
    QCOMPARE(edit->title(), QStringLiteral("&Edit"));
    // The Edit menu holds exactly the undo and redo actions, in that order.
    QCOMPARE(edit->actions(), (QList<QAction*>{undo, redo}));
    QCOMPARE(undo->shortcuts(), (QList<QKeySequence>{QKeySequence(QStringLiteral("Ctrl+Z"))}));
    // Redo answers to both Ctrl+Shift+Z and Ctrl+Y.
    QCOMPARE(redo->shortcuts(), (QList<QKeySequence>{QKeySequence(QStringLiteral("Ctrl+Shift+Z")),
                                                     QKeySequence(QStringLiteral("Ctrl+Y"))}));
    QCOMPARE(undo->text(), QStringLiteral("Undo"));
    // Both actions start disabled with an empty history.
    QVERIFY(!undo->isEnabled());
    QVERIFY(!redo->isEnabled());

    const QString id = addCampaign(env, QStringLiteral("Spring launch"));
    deleteCampaign(env, &window, id, QStringLiteral("Spring launch"));
    QCOMPARE(campaignCount(env), 0);
    QCOMPARE(undo->text(), QStringLiteral("Undo Delete campaign “Spring launch”"));
    QVERIFY(undo->isEnabled());

    // Ctrl+Z undoes, Ctrl+Y and Ctrl+Shift+Z redo: the keys of the window, the screen having the focus.
    QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier);
    env.settle();
    QCOMPARE(campaignCount(env), 1);
    // After undoing the delete nothing is left to undo, because creating the campaign was not
    // recorded, so the text falls back to plain "Undo".
    QCOMPARE(undo->text(), QStringLiteral("Undo"));
    QVERIFY(!undo->isEnabled());
    QCOMPARE(redo->text(), QStringLiteral("Redo Delete campaign “Spring launch”"));
    QTest::keyClick(&window, Qt::Key_Y, Qt::ControlModifier);
    env.settle();
    QCOMPARE(campaignCount(env), 0);
    QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier);
    env.settle();
    QCOMPARE(campaignCount(env), 1);
    // Ctrl+Shift+Z is the second redo key and redoes the delete again (count back to 0).
    QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    env.settle();
    QCOMPARE(campaignCount(env), 0);

    // The menu entry does the same; a new change ends what could be redone.
    undo->trigger();
    env.settle();
    QCOMPARE(campaignCount(env), 1);
    // A new write after an undo clears redo: its text goes back to "Redo" and it is disabled.
    deleteCampaign(env, &window, addCampaign(env, QStringLiteral("Other")), QStringLiteral("Other"));
    QCOMPARE(redo->text(), QStringLiteral("Redo"));
    QVERIFY(!redo->isEnabled());
    QCOMPARE(undo->text(), QStringLiteral("Undo Delete campaign “Other”"));
}

void UndoMenuTest::aTextFieldKeepsTheKeysForItsOwnUndo()
{
    test::UiTestContext env;
    MainWindow window(env.context(), test::headingScreens());
    // A text field inside the screen host with focus handles Ctrl+Z and Ctrl+Y itself: "abc" is
    // undone to empty and redone.
    auto* field = new QLineEdit(window.screenHost());
    field->setObjectName(QStringLiteral("typing"));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QString id = addCampaign(env, QStringLiteral("Spring launch"));
    deleteCampaign(env, &window, id, QStringLiteral("Spring launch"));

    field->setFocus();
    QTest::keyClicks(field, QStringLiteral("abc"));
    QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);
    env.settle();
    QCOMPARE(field->text(), QString());
    QTest::keyClick(field, Qt::Key_Y, Qt::ControlModifier);
    env.settle();
    QCOMPARE(field->text(), QStringLiteral("abc"));
    QCOMPARE(campaignCount(env), 0); // the window's history was not touched
    // The delete step is still available for the window's own undo.
    QVERIFY(window.undoActions()->undoAction()->isEnabled());
}

void UndoMenuTest::aStepChangedElsewhereIsRefusedWithNothingApplied()
{
    test::UiTestContext env;
    MainWindow window(env.context(), test::headingScreens());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QString id = addCampaign(env, QStringLiteral("Spring launch"));
    // An update written without a step label is named "Edit campaign".
    whenWrittenOrAlert(runWrite(env.context(), Write::UpdateCampaign, id,
                                [id](Connection& c) {
                                    update_campaign(
                                        c, id, ChangeSet<Campaign>().set(&Campaign::status, QStringLiteral("planned")));
                                }),
                       &window);
    env.settle();
    QCOMPARE(window.undoActions()->undoAction()->text(), QStringLiteral("Undo Edit campaign"));

    // zelvo-cli changes the same campaign meanwhile.
    {
        // A second connection opened directly on zelvo.db in the data directory; it is closed at
        // the end of this block, before the undo.
        const std::unique_ptr<Connection> cli = Connection::open(env.dataDir() + QStringLiteral("/zelvo.db"));
        update_campaign(*cli, id, ChangeSet<Campaign>().set(&Campaign::status, QStringLiteral("in_progress")));
    }
    // Answers the next message box with true.
    MessageBoxes::setNextAnswer(true);
    QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier);
    env.settle();
    // The refusal message must mention the record having "changed since"; the actual text is
    // printed if it does not.
    QVERIFY2(MessageBoxes::lastText().contains(QStringLiteral("changed since")), qPrintable(MessageBoxes::lastText()));
    // The status stays "in_progress": the refused undo did not restore "planned" or write anything
    // else.
    QCOMPARE(env.db([id](Connection& c) {
        return *c.selectValue<QString>("SELECT status FROM campaigns WHERE id = ?", {id});
    }),
             QStringLiteral("in_progress"));
    // After the refusal the undo action is still enabled.
    QVERIFY(window.undoActions()->undoAction()->isEnabled());
}

ZELVO_UI_TEST(UndoMenuTest)
#include "UndoMenuTest.moc"
