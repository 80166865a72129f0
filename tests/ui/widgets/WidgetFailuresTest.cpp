/*
 * Forces failures in the storage under the shared record panels and checks what users see.
 * PanelsFixture seeds one product with a note, a link asset and a tag, then builds the notes
 * panel, the assets panel and the tag picker over it. Each Flow drives one write while
 * ForcedWriteFailure makes that table's event fail. It then checks the message, what the user
 * typed, and that the table is unchanged. Each ReadCase hides a table so the panel's read fails,
 * checks the failure view, then removes the hiding and retries; a last test deletes a stored file
 * and expects open and reveal to report it.
 */
#include "records/Assets.h"
#include "records/Notes.h"
#include "records/Products.h"
#include "records/Tags.h"
#include "support/ForcedFailure.h"
#include "support/UiTestContext.h"
#include "ui/feedback/ReadFailureView.h"
#include "ui/panels/AttachedAssetsPanel.h"
#include "ui/panels/NotesPanel.h"
#include "ui/panels/TagPicker.h"
#include "ui/widgets/MessageBoxes.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include "support/UiTestMain.h"

using namespace zelvo;

namespace {

// The shared record panels of one product, "Atlas", which has a note and a link asset, and one tag.
struct PanelsFixture {
    // Real timers by default. The read-failure test passes Manual so it can run out the retries
    // itself. All seeding happens in one db call, before any panel exists.
    explicit PanelsFixture(test::UiTestContext::Timers timers = test::UiTestContext::Timers::Real)
        : env(timers)
    {
        productId = env.db([](Connection& c) {
            Product product;
            product.name = QStringLiteral("Atlas");
            product.type = QStringLiteral("book");
            product.status = QStringLiteral("active");
            product.color = QStringLiteral("#059669");
            const QString id = create_product(c, product).id;
            Note note;
            note.productId = id;
            note.body = QStringLiteral("Kept note");
            create_note(c, note);
            AssetScope scope;
            scope.productId = id;
            create_link_asset(c, QStringLiteral("https://example.com/kept"), scope);
            create_tag(c, QStringLiteral("Kept tag"));
            return id;
        });
    }

    // Panels are built only here, not in the constructor, so a test can hide a table or force a
    // failure before their first read.
    void show()
    {
        AssetFilter filter;
        filter.productId = productId;
        AssetScope scope;
        scope.productId = productId;
        notes = std::make_unique<NotesPanel>(env.context(), NotesPanel::Owner::Product, productId);
        assets = std::make_unique<AttachedAssetsPanel>(env.context(), filter, scope);
        tags = std::make_unique<TagPicker>(env.context());
        notes->show();
        assets->show();
        tags->show();
    }

    // Declared first, so it is destroyed last, after the panels that use its context.
    test::UiTestContext env;
    QString productId;
    std::unique_ptr<NotesPanel> notes;
    std::unique_ptr<AttachedAssetsPanel> assets;
    std::unique_ptr<TagPicker> tags;
};

void clickHidden(QPushButton* button)
{
    button->show(); // the row's actions show on hover
    QTest::mouseClick(button, Qt::LeftButton);
}

// table and event name what ForcedWriteFailure makes fail; drive performs the write through the
// widgets.
struct Flow {
    const char* name;
    const char* table;
    const char* event;
    std::function<void(PanelsFixture&)> drive;
    // What the user typed or sees after the failure (the stored data is compared for every flow).
    std::function<void(PanelsFixture&)> check;
};

// Each check expects the seeded count to be unchanged: one note row, one asset row or one tag
// chip.
const Flow flows[] = {
    {"add note", "notes", "INSERT",
     [](PanelsFixture& f) {
         QTest::keyClicks(f.notes->input(), QStringLiteral("Call the printer"));
         QTest::mouseClick(f.notes->addButton(), Qt::LeftButton);
     },
     [](PanelsFixture& f) {
         QCOMPARE(f.notes->input()->toPlainText(), QStringLiteral("Call the printer"));
         QVERIFY(f.notes->addButton()->isEnabled());
         QCOMPARE(f.notes->noteRows().size(), 1);
     }},
    {"delete note", "notes", "DELETE",
     [](PanelsFixture& f) {
         // Waits for the seeded note to appear before deleting it.
         QTRY_COMPARE(f.notes->noteRows().size(), 1);
         clickHidden(f.notes->noteRows().at(0)->findChild<QPushButton*>(QStringLiteral("deleteNote")));
     },
     [](PanelsFixture& f) { QCOMPARE(f.notes->noteRows().size(), 1); }},
    {"add link asset", "assets", "INSERT",
     [](PanelsFixture& f) {
         QTest::mouseClick(f.assets->addLinkButton(), Qt::LeftButton);
         QTest::keyClicks(f.assets->linkInput(), QStringLiteral("https://example.com/new"));
         QTest::mouseClick(f.assets->linkSubmitButton(), Qt::LeftButton);
     },
     [](PanelsFixture& f) {
         QCOMPARE(f.assets->linkInput()->text(), QStringLiteral("https://example.com/new"));
         QVERIFY(f.assets->linkInput()->isVisible());
         QCOMPARE(f.assets->assetRows().size(), 1);
     }},
    {"delete asset", "assets", "DELETE",
     [](PanelsFixture& f) {
         QTRY_COMPARE(f.assets->assetRows().size(), 1);
         clickHidden(f.assets->assetRows().at(0)->findChild<QPushButton*>(QStringLiteral("deleteAsset")));
     },
     [](PanelsFixture& f) { QCOMPARE(f.assets->assetRows().size(), 1); }},
    {"create tag", "tags", "INSERT",
     [](PanelsFixture& f) {
         QTest::keyClicks(f.tags->nameInput(), QStringLiteral("Urgent"));
         QTest::keyClick(f.tags->nameInput(), Qt::Key_Return);
     },
     [](PanelsFixture& f) {
         QCOMPARE(f.tags->nameInput()->text(), QStringLiteral("Urgent"));
         QVERIFY(f.tags->selectedIds().isEmpty());
         QCOMPARE(f.tags->chips().size(), 1);
     }},
};

// A panel and the table its read needs.
struct ReadCase {
    const char* name;
    const char* table;
    std::function<QWidget*(PanelsFixture&)> panel;
    std::function<bool(PanelsFixture&)> showsContent;
};

const ReadCase reads[] = {
    {"notes panel", "notes", [](PanelsFixture& f) -> QWidget* { return f.notes.get(); },
     [](PanelsFixture& f) { return f.notes->noteRows().size() == 1; }},
    {"attached assets panel", "assets", [](PanelsFixture& f) -> QWidget* { return f.assets.get(); },
     [](PanelsFixture& f) { return f.assets->assetRows().size() == 1; }},
    {"tag picker", "tags", [](PanelsFixture& f) -> QWidget* { return f.tags.get(); },
     [](PanelsFixture& f) { return f.tags->chips().size() == 1; }},
};

} // namespace

class WidgetFailuresTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void failedWritesSayWhyAndKeepWhatWasTyped_data();
    void failedWritesSayWhyAndKeepWhatWasTyped();
    void failedReadsShowTheirMessageAndRetry_data();
    void failedReadsShowTheirMessageAndRetry();
    void fileActionsThatFailSayWhy_data();
    void fileActionsThatFailSayWhy();
};

void WidgetFailuresTest::failedWritesSayWhyAndKeepWhatWasTyped_data()
{
    QTest::addColumn<int>("flow");
    // Rows carry only the index; the test reads the flow's lambdas from flows.
    for (int i = 0; i < int(std::size(flows)); ++i)
        QTest::newRow(flows[i].name) << i;
}

void WidgetFailuresTest::failedWritesSayWhyAndKeepWhatWasTyped()
{
    QFETCH(int, flow);
    const Flow& under = flows[flow];
    PanelsFixture f;
    f.show();
    f.env.settle();
    // The snapshot is taken after the panels settle and before the failure is forced, so it holds
    // the seeded rows.
    const QStringList stored = test::tableSnapshot(f.env, under.table);
    MessageBoxes::resetSeam();
    MessageBoxes::setNextAnswer(true);
    {
        // The forced failure is scoped to this block and ends before the final table comparison.
        test::ForcedWriteFailure failure(f.env, under.table, under.event);
        under.drive(f);
        // A failed QCOMPARE or QVERIFY inside drive or check returns only from the lambda, so the
        // test has to stop here itself.
        if (QTest::currentTestFailed())
            return;
        // The message must carry the raw "forced failure" text through to the user.
        QTRY_VERIFY2(MessageBoxes::lastText().contains(QStringLiteral("forced failure")),
                     qPrintable(MessageBoxes::lastText()));
        f.env.settle();
        under.check(f);
        if (QTest::currentTestFailed())
            return;
    }
    // The failed write left the table exactly as it was.
    QCOMPARE(test::tableSnapshot(f.env, under.table), stored);
    MessageBoxes::resetSeam();
}

void WidgetFailuresTest::failedReadsShowTheirMessageAndRetry_data()
{
    QTest::addColumn<int>("read");
    for (int i = 0; i < int(std::size(reads)); ++i)
        QTest::newRow(reads[i].name) << i;
}

void WidgetFailuresTest::failedReadsShowTheirMessageAndRetry()
{
    QFETCH(int, read);
    const ReadCase& under = reads[read];
    PanelsFixture f(test::UiTestContext::Timers::Manual);
    // Hides the table before show(), so every panel's first read fails.
    test::HiddenTable hidden(f.env, under.table);
    f.show();
    // Uses up the automatic retries, so the panel stops retrying and shows its failure.
    f.env.runOutRetries();

    auto* view = under.panel(f)->findChild<ReadFailureView*>();
    QTRY_VERIFY(view->isShowingFailure());
    // The raw database error is part of what the view shows.
    QVERIFY2(view->failureText().contains(QStringLiteral("no such column")), qPrintable(view->failureText()));
    QVERIFY(!under.showsContent(f));

    // Once the table is back, the retry button must bring the content back.
    hidden.remove();
    QTest::mouseClick(view->findChild<QPushButton*>(QStringLiteral("readRetryButton")), Qt::LeftButton);
    QTRY_VERIFY(!view->isShowingFailure());
    QTRY_VERIFY(under.showsContent(f));
}

void WidgetFailuresTest::fileActionsThatFailSayWhy_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("logged");
    // action is the objectName of the button to click; logged is the warning that failure must
    // write.
    QTest::newRow("open") << QStringLiteral("assetName") << QStringLiteral("opening an asset failed");
    QTest::newRow("reveal") << QStringLiteral("revealAsset") << QStringLiteral("revealing an asset failed");
}

// A stored file gone from the assets folder cannot be opened or shown: the panel says so, as the assets screen does,
// instead of doing nothing.
void WidgetFailuresTest::fileActionsThatFailSayWhy()
{
    QFETCH(QString, action);
    QFETCH(QString, logged);
    PanelsFixture f;
    QTemporaryDir outside;
    const QString source = outside.filePath(QStringLiteral("brief.pdf"));
    QFile file(source);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("pdf");
    file.close();
    // Creates a file asset from the source. The returned filePath is the stored copy, which is
    // then removed so that the row exists without its file.
    const QString storedPath = f.env.db([&f, source](Connection& c) {
        AssetScope scope;
        scope.productId = f.productId;
        return create_file_asset(c, source, scope).filePath;
    });
    QVERIFY(QFile::remove(storedPath));
    f.show();
    // Two rows: the seeded link and this file.
    QTRY_COMPARE(f.assets->assetRows().size(), 2);
    QWidget* row = nullptr;
    for (QWidget* each : f.assets->assetRows()) {
        // Finds the file's row by the accessible name of its name button.
        if (each->findChild<QPushButton*>(QStringLiteral("assetName"))->accessibleName() == u"brief.pdf")
            row = each;
    }
    QVERIFY(row);

    MessageBoxes::resetSeam();
    MessageBoxes::setNextAnswer(true);
    // The failed action must write this warning; ignoreMessage also fails the test if the warning
    // never comes. escape makes the text match literally.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QRegularExpression::escape(logged)));
    clickHidden(row->findChild<QPushButton*>(action));
    QVERIFY2(!MessageBoxes::lastText().isEmpty(), "the failure was not shown");
    // Nothing was opened or revealed.
    QVERIFY(f.env.opener().nothingOpened());
    MessageBoxes::resetSeam();
}

ZELVO_UI_TEST(WidgetFailuresTest)
#include "WidgetFailuresTest.moc"
