/*
 * Drives the record widgets that screens share: the task list's due-date colours and check box,
 * the tag picker, the notes panel, the attached-assets panel and the campaign row. Tests that
 * touch storage create a UiTestContext and write the starting rows through env.db. They then build
 * the panel on env.context() and wait with QTRY_ or env.settle() for its reads and writes to
 * finish. File choices, opened paths and message-box answers are scripted and read back through
 * env.dialogs(), env.opener() and MessageBoxes.
 */
#include "records/Assets.h"
#include "records/Campaigns.h"
#include "records/Notes.h"
#include "records/Products.h"
#include "records/Tags.h"
#include "records/Tasks.h"
#include "storage/Clock.h"
#include "support/UiTestContext.h"
#include "ui/panels/AttachedAssetsPanel.h"
#include "ui/panels/NotesPanel.h"
#include "ui/panels/TagPicker.h"
#include "ui/theme/ThemeManager.h"
#include "ui/widgets/CampaignRowWidget.h"
#include "ui/widgets/MessageBoxes.h"
#include "ui/widgets/TaskListView.h"
#include "ui/widgets/TaskRowPainter.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

#include "support/UiTestMain.h"

using namespace zelvo;

namespace {

// Builds a minimal task row: the title comes from the id, the priority is medium, and a null due
// gives an empty due date, which is how a task without a due date is shown to the painter.
TaskRow taskRow(const char* id, const char* status, const char* due)
{
    TaskRow row;
    row.id = QString::fromLatin1(id);
    row.title = QStringLiteral("Task ") + row.id;
    row.status = QString::fromLatin1(status);
    row.priority = QStringLiteral("medium");
    row.dueDate = due ? QString::fromLatin1(due) : QString();
    return row;
}

// A product with fixed type, status and colour; only the name varies.
Product product(const char* name)
{
    Product p;
    p.name = QString::fromLatin1(name);
    p.type = QStringLiteral("book");
    p.status = QStringLiteral("active");
    p.color = QStringLiteral("#059669");
    return p;
}

} // namespace

class RecordWidgetsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void taskRowsColourOverdueAndDueTodayDates();
    void taskRowCheckboxTogglesWithoutSelecting();
    void tagPickerTogglesCreatesAndKeepsTextOnADuplicate();
    void notesPanelAddsTrimmedNotesAndDeletesAtOnce();
    void attachedAssetsPanelAttachesLinksOpensAndDeletes();
    void campaignRowShowsDatesOnlyWithAStartDate();
};

void RecordWidgetsTest::taskRowsColourOverdueAndDueTodayDates()
{
    // A fixed today, so the colour cases do not depend on the clock.
    const QDate today(2025, 6, 10);
    const ThemePalette& palette = ThemeManager::currentPalette();
    const struct {
        const char* status;
        const char* due;
        QColor expected;
    } cases[] = {
        {"todo", "2025-06-09", palette.destructive}, // overdue
        {"blocked", "2025-05-01", palette.destructive},
        {"todo", "2025-06-10", palette.warning}, // due today
        {"done", "2025-06-10", palette.warning}, // due today, even when done
        {"done", "2025-06-09", QColor()},        // done: never overdue
        {"todo", "2025-06-11", QColor()},
        {"todo", nullptr, QColor()},
    };
    // Not done and due before today, whatever the other status, gives the destructive colour. Due
    // today gives the warning colour even when the task is done. A later date, or no date at all,
    // gives an invalid QColor.
    for (const auto& c : cases)
        QCOMPARE(TaskRowPainter::dueDateColor(taskRow("t", c.status, c.due), today), c.expected);
}

void RecordWidgetsTest::taskRowCheckboxTogglesWithoutSelecting()
{
    TaskListView view;
    view.resize(600, 300);
    view.setTasks({taskRow("a", "todo", nullptr), taskRow("b", "done", nullptr)});
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QSignalSpy toggled(&view, &TaskListView::doneToggled);
    QSignalSpy activated(&view, &TaskListView::taskActivated);

    // A click on the check box emits doneToggled with the id and the new state, and must not
    // activate the row.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.checkboxRect(0).center());
    QCOMPARE(toggled.count(), 1);
    QCOMPARE(toggled.at(0).at(0).toString(), QStringLiteral("a"));
    QCOMPARE(toggled.at(0).at(1).toBool(), true);
    QCOMPARE(activated.count(), 0);

    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.checkboxRect(1).center());
    QCOMPARE(toggled.at(1).at(1).toBool(), false); // clearing a done task

    // A click elsewhere on the row activates it instead.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.rowRect(1).center());
    QCOMPARE(activated.count(), 1);
    QCOMPARE(activated.at(0).at(0).toString(), QStringLiteral("b"));

    // Space toggles the current row, giving the third toggle; the click on row 1 made that row
    // current. Up then moves to row 0, and Return activates it.
    view.setFocus();
    QTest::keyClick(&view, Qt::Key_Space);
    QCOMPARE(toggled.count(), 3);
    QTest::keyClick(&view, Qt::Key_Up);
    QTest::keyClick(&view, Qt::Key_Return);
    QCOMPARE(activated.last().at(0).toString(), QStringLiteral("a"));
}

void RecordWidgetsTest::tagPickerTogglesCreatesAndKeepsTextOnADuplicate()
{
    test::UiTestContext env;
    const Tag launch = env.db([](Connection& c) { return create_tag(c, QStringLiteral("Launch")); });
    env.db([](Connection& c) { return create_tag(c, QStringLiteral("Ads")); });

    TagPicker picker(env.context());
    QSignalSpy changes(&picker, &TagPicker::selectionChanged);
    picker.show();
    // Chips appear only after the panel's read finishes, which is why QTRY_ is used. "Ads" comes
    // first even though it was created second.
    QTRY_COMPARE(picker.chips().size(), 2);
    QCOMPARE(picker.chips().at(0)->text(), QStringLiteral("Ads"));
    // Add stays disabled while the name input is empty.
    QVERIFY(!picker.addButton()->isEnabled());

    QPushButton* launchChip = picker.chips().at(1);
    QTest::mouseClick(launchChip, Qt::LeftButton);
    QCOMPARE(changes.count(), 1);
    // selectionChanged carries the list of selected tag ids.
    QCOMPARE(changes.last().at(0).toStringList(), QStringList{launch.id});
    QVERIFY(picker.chips().at(1)->isChecked());
    // The chip itself stays (not a new one in its place), so a keyboard user keeps their place.
    QCOMPARE(picker.chips().at(1), launchChip);

    // A new name: created, then added to the selection; Enter does it and is not passed on.
    QTest::keyClicks(picker.nameInput(), QStringLiteral("  Spring  "));
    // Blanks around the name still enable Add.
    QVERIFY(picker.addButton()->isEnabled());
    // Return in the input creates the tag and then selects it, giving the second selection change.
    QTest::keyClick(picker.nameInput(), Qt::Key_Return);
    QTRY_COMPARE(changes.count(), 2);
    QCOMPARE(changes.last().at(0).toStringList().size(), 2);
    // The input is cleared after a successful create.
    QVERIFY(picker.nameInput()->text().isEmpty());
    QTRY_COMPARE(picker.chips().size(), 3);

    // The same letters in the same case exist already: nothing is selected and the text stays.
    QTest::keyClicks(picker.nameInput(), QStringLiteral("Launch"));
    // resetSeam clears whatever MessageBoxes recorded, and setNextAnswer sets the answer the next
    // box will return.
    MessageBoxes::resetSeam();
    MessageBoxes::setNextAnswer(true);
    QTest::mouseClick(picker.addButton(), Qt::LeftButton);
    env.settle();
    QCOMPARE(MessageBoxes::lastText(), QStringLiteral("A tag named “Launch” already exists.")); // said in words
    QCOMPARE(changes.count(), 2);
    // The typed name stays so the user can change it. QTRY_ below waits for Add to come back once
    // the write has ended.
    QCOMPARE(picker.nameInput()->text(), QStringLiteral("Launch"));
    QTRY_VERIFY(picker.addButton()->isEnabled());
    // Still three tags: the refused duplicate added no row.
    QCOMPARE(env.db([](Connection& c) { return list_tags(c).size(); }), 3);
}

void RecordWidgetsTest::notesPanelAddsTrimmedNotesAndDeletesAtOnce()
{
    test::UiTestContext env;
    const Product atlas = env.db([](Connection& c) { return create_product(c, product("Atlas")); });
    NotesPanel panel(env.context(), NotesPanel::Owner::Product, atlas.id);
    panel.show();

    // Text of only blanks and line breaks counts as empty, so nothing is added.
    panel.input()->setPlainText(QStringLiteral(" \n  \n"));
    QTest::mouseClick(panel.addButton(), Qt::LeftButton);
    env.settle();
    QCOMPARE(panel.noteRows().size(), 0);

    // Blanks at both ends are trimmed, but the inner line break is kept, both in the row and in
    // the stored note.
    panel.input()->setPlainText(QStringLiteral("  First line\nsecond line  "));
    QTest::mouseClick(panel.addButton(), Qt::LeftButton);
    QTRY_COMPARE(panel.noteRows().size(), 1);
    QTRY_VERIFY(panel.input()->toPlainText().isEmpty());
    QCOMPARE(panel.noteRows().at(0)->findChild<QLabel*>(QStringLiteral("noteBody"))->text(),
             QStringLiteral("First line\nsecond line"));
    NoteFilter filter;
    filter.productId = atlas.id;
    QCOMPARE(env.db([filter](Connection& c) { return list_notes(c, filter).first().body; }),
             QStringLiteral("First line\nsecond line"));

    QPushButton* remove = panel.noteRows().at(0)->findChild<QPushButton*>(QStringLiteral("deleteNote"));
    // The row's delete button shows only on hover, so it is shown before the click.
    remove->show();
    QTest::mouseClick(remove, Qt::LeftButton);
    // The delete asks for no confirmation, and the row goes away.
    QTRY_COMPARE(panel.noteRows().size(), 0);
}

void RecordWidgetsTest::attachedAssetsPanelAttachesLinksOpensAndDeletes()
{
    test::UiTestContext env;
    const Product atlas = env.db([](Connection& c) { return create_product(c, product("Atlas")); });
    AssetFilter filter;
    filter.productId = atlas.id;
    AssetScope scope;
    scope.productId = atlas.id;
    AttachedAssetsPanel panel(env.context(), filter, scope);
    panel.show();
    // With no assets, the panel shows its "noAssets" label once the first read ends.
    QTRY_VERIFY(panel.findChild<QLabel*>(QStringLiteral("noAssets"))->isVisible());

    QTemporaryDir outside;
    const QString source = outside.filePath(QStringLiteral("brief.pdf"));
    QFile file(source);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("pdf");
    file.close();

    // A cancelled file choice adds nothing.
    env.dialogs().setNextCancel();
    QTest::mouseClick(panel.attachFileButton(), Qt::LeftButton);
    env.settle();
    QCOMPARE(panel.assetRows().size(), 0);

    env.dialogs().setNextFileName(source);
    QTest::mouseClick(panel.attachFileButton(), Qt::LeftButton);
    QTRY_COMPARE(panel.assetRows().size(), 1);

    QTest::mouseClick(panel.addLinkButton(), Qt::LeftButton);
    QVERIFY(panel.linkInput()->isVisible());
    // The link is typed with blanks around it; the URL opened later must have none.
    QTest::keyClicks(panel.linkInput(), QStringLiteral("  https://example.com/guide  "));
    QTest::mouseClick(panel.linkSubmitButton(), Qt::LeftButton);
    QTRY_COMPARE(panel.assetRows().size(), 2);
    QTRY_VERIFY(panel.linkInput()->text().isEmpty());
    QVERIFY(panel.linkInput()->isVisible()); // the form stays open

    // Newest first: the link, then the file. A click on a name opens it.
    QWidget* link = panel.assetRows().at(0);
    QTest::mouseClick(link->findChild<QPushButton*>(QStringLiteral("assetName")), Qt::LeftButton);
    QCOMPARE(env.opener().openedUrls, QStringList{QStringLiteral("https://example.com/guide")});
    QWidget* stored = panel.assetRows().at(1);
    QTest::mouseClick(stored->findChild<QPushButton*>(QStringLiteral("assetName")), Qt::LeftButton);
    QCOMPARE(env.opener().openedPaths.size(), 1);
    // A stored file opens from the assets folder in the data directory, not from the path it was
    // attached from.
    QVERIFY(env.opener().openedPaths.first().startsWith(QDir(env.dataDir()).filePath(QStringLiteral("assets"))));

    const QString copy = outside.filePath(QStringLiteral("copy.pdf"));
    env.dialogs().setNextFileName(copy);
    QPushButton* save = stored->findChild<QPushButton*>(QStringLiteral("saveAssetCopy"));
    save->show();
    QTest::mouseClick(save, Qt::LeftButton);
    QTRY_VERIFY(QFile::exists(copy));
    // The save dialog proposes the file's original name.
    QCOMPARE(env.dialogs().calls().last().proposedName, QStringLiteral("brief.pdf"));
    // A copy that cannot be written is said so, not passed over in silence.
    env.dialogs().setNextFileName(outside.filePath(QStringLiteral("no/such/folder/copy.pdf")));
    MessageBoxes::setNextAnswer(true);
    QTest::mouseClick(save, Qt::LeftButton);
    QTRY_VERIFY(MessageBoxes::lastText().startsWith(QStringLiteral("The copy could not be saved: ")));

    // In a panel as narrow as a transaction's detail panel, the actions keep their whole size and their names.
    panel.resize(320, panel.height());
    // The actions show only on hover; showing them first lets their widths be measured.
    for (const char* name : {"revealAsset", "saveAssetCopy", "deleteAsset"})
        stored->findChild<QPushButton*>(QString::fromLatin1(name))->show();
    for (const char* name : {"revealAsset", "saveAssetCopy", "deleteAsset"}) {
        const QPushButton* action = stored->findChild<QPushButton*>(QString::fromLatin1(name));
        // QTRY_ waits for the layout to settle at the narrow width.
        QTRY_VERIFY2(action->width() >= action->sizeHint().width(), name);
        QVERIFY2(!action->accessibleName().isEmpty(), name);
    }

    // The path opened earlier is the stored copy of the file.
    const QString storedPath = env.opener().openedPaths.first();
    QPushButton* remove = stored->findChild<QPushButton*>(QStringLiteral("deleteAsset"));
    remove->show();
    QTest::mouseClick(remove, Qt::LeftButton);
    QTRY_COMPARE(panel.assetRows().size(), 1);
    QVERIFY(!QFile::exists(storedPath)); // the stored copy goes with the asset
}

void RecordWidgetsTest::campaignRowShowsDatesOnlyWithAStartDate()
{
    CampaignRow campaign;
    campaign.id = QStringLiteral("c1");
    campaign.name = QStringLiteral("Spring launch");
    campaign.status = QStringLiteral("planned");
    campaign.endDate = QStringLiteral("2025-06-30");
    // With no start date there is no date text, even though an end date is set.
    QCOMPARE(campaignDatesText(campaign), QString());
    campaign.startDate = QStringLiteral("2025-06-01");
    // Both dates are written as month, day and year and joined by an en dash.
    QCOMPARE(campaignDatesText(campaign), QStringLiteral("Jun 1, 2025 – Jun 30, 2025"));
    campaign.endDate.clear();
    QCOMPARE(campaignDatesText(campaign), QStringLiteral("Jun 1, 2025"));

    CampaignRowWidget row(campaign);
    QSignalSpy opened(&row, &CampaignRowWidget::openRequested);
    row.show();
    // A click anywhere on the row asks to open the campaign's route, built from its id.
    QTest::mouseClick(&row, Qt::LeftButton);
    QCOMPARE(opened.count(), 1);
    QCOMPARE(opened.at(0).at(0).toString(), QStringLiteral("/campaigns/c1"));
}

ZELVO_UI_TEST(RecordWidgetsTest)
#include "RecordWidgetsTest.moc"
