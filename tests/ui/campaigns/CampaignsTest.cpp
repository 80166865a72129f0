/*
 * Qt Test UI tests for campaigns, covering the create/edit form and its field checks, and the list
 * and board views with their filters. They also cover drag and keyboard moves between status
 * columns, card heights on the board, the detail screen's header and delete, and applying and
 * editing task templates. Each test runs with the clock pinned to 10 June 2025 15:00 UTC and seeds
 * its own database through UiTestContext. The local helpers build records, send raw mouse events
 * the way a grabbed pointer delivers them, and make inserts into a table fail through a temporary
 * SQLite trigger. The tests wait with QTRY_* for loads and saves, and check the stored rows
 * through env.db.
 */
#include "records/Campaigns.h"
#include "records/Companies.h"
#include "records/Products.h"
#include "records/Tasks.h"
#include "records/Templates.h"
#include "storage/Clock.h"
#include "support/Accessibility.h"
#include "support/InstalledClock.h"
#include "support/UiTestContext.h"
#include "support/UiTestMain.h"
#include "ui/campaigns/CampaignCardRenderer.h"
#include "ui/campaigns/CampaignDetailScreen.h"
#include "ui/campaigns/CampaignFormDialog.h"
#include "ui/campaigns/CampaignListView.h"
#include "ui/campaigns/CampaignsScreen.h"
#include "ui/navigation/Router.h"
#include "ui/prefs/UiPreferences.h"
#include "ui/templates/ApplyTemplateDialog.h"
#include "ui/templates/TemplateEditorDialog.h"
#include "ui/templates/TemplateLineRow.h"
#include "ui/templates/TemplateListRow.h"
#include "ui/templates/TemplatesCard.h"
#include "ui/theme/ThemeManager.h"
#include "ui/widgets/AmountField.h"
#include "ui/widgets/BoardColumnWidget.h"
#include "ui/widgets/DateField.h"
#include "ui/widgets/MessageBoxes.h"
#include "ui/widgets/RecordSelect.h"
#include "ui/widgets/StatusBadge.h"
#include "ui/widgets/StatusBoard.h"
#include "ui/widgets/TaskListView.h"

#include <QAbstractItemModelTester>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QtTest>

using namespace zelvo;

namespace {

// The pinned moment installed before each test.
const QDateTime fixedNow = QDateTime(QDate(2025, 6, 10), QTime(15, 0), QTimeZone::utc());

// A product with fixed type, status and colour. The company id defaults to empty, so the product
// belongs to no company unless one is given.
Product product(const QString& name, const QString& companyId = {})
{
    Product p;
    p.name = name;
    p.type = QStringLiteral("software");
    p.status = QStringLiteral("active");
    p.color = QStringLiteral("#2563eb");
    p.companyId = companyId;
    return p;
}

// A campaign with only a name, an optional product and a status that defaults to "idea". Every
// other field is left unset.
Campaign campaign(const QString& name, const QString& productId = {}, const QString& status = QStringLiteral("idea"))
{
    Campaign c;
    c.name = name;
    c.productId = productId;
    c.status = status;
    return c;
}

// Mouse events with the buttons held, sent where a real pointer's events would go (the pressed widget).
void sendMouse(QWidget* receiver, QEvent::Type type, QWidget* relativeTo, QPoint pos, Qt::MouseButtons held)
{
    // pos is given in relativeTo's coordinates. It goes through global coordinates into
    // receiver's, so a move over another widget is still delivered to the widget that was pressed.
    const QPoint global = relativeTo->mapToGlobal(pos);
    // A move carries no button of its own, while a press or release names the left button. The
    // held argument supplies the buttons down at the time, which is NoButton for a release.
    QMouseEvent event(type, receiver->mapFromGlobal(global), global,
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(receiver, &event);
}

// Inserts into the table then abort with the message "forced failure", which the tests look for in
// error text. Updates and deletes are unaffected, and the trigger is TEMP, so it lasts only for
// this connection.
void forceFailure(test::UiTestContext& env, const char* table)
{
    env.db([table](Connection& c) {
        c.execute(QByteArray("CREATE TEMP TRIGGER f BEFORE INSERT ON ") + table +
                  " BEGIN SELECT RAISE(ABORT, 'forced failure'); END");
        return 0;
    });
}

// Shown and given its place by its layout, so a click at its centre lands on it.
bool laidOut(QWidget* widget) { return widget->isVisible() && widget->width() > 0 && widget->height() > 0; }

// Finds a dialog by object name among the owner's children. It returns null if none is open.
template <class T> T* findDialog(QWidget* owner, const char* name)
{
    return owner->findChild<T*>(QString::fromLatin1(name));
}

} // namespace

class CampaignsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { m_clock.install(fixedNow); }
    void cleanup() { m_clock.remove(); }

    void formCreatesWithTheRulesOfEachField();
    void formEditsEveryFieldAndKeepsWhatWasTypedWhenSavingFails();
    void screenFiltersByProductAndStatusAndShowsTheEmptyState();
    void boardDropSavesTheStatusAndTheDetailFollows();
    void boardCardsHoldTwoLineTitlesAndWholeDates();
    void detailHeadShowsBudgetInTheCompanyCurrencyAndDeletes();
    void applyTemplateCreatesDatedTasksAndReportsHowMany();
    void applyTemplateFailureStaysOnTheFirstStep();
    void templateEditorComposesReordersAndDeletes();

private:
    test::InstalledClock m_clock;
};

// Walks a new-campaign form through a blank name, a bad end date and a bad budget, each refused
// without saving. It ends with one valid save and checks every stored field.
void CampaignsTest::formCreatesWithTheRulesOfEachField()
{
    test::UiTestContext env;
    const Product atlas = env.db([](Connection& c) { return create_product(c, product(QStringLiteral("Atlas"))); });
    QWidget owner;
    // Passing the product id makes the new campaign preselect that product.
    auto* dialog = new CampaignFormDialog(env.context(), atlas.id, &owner);
    QSignalSpy saved(dialog, &CampaignFormDialog::saved);
    dialog->show();
    // The status starts at "idea" without any choice being made.
    QCOMPARE(dialog->statusSelect()->currentData().toString(), QStringLiteral("idea"));
    // Product options arrive after the dialog shows, so this waits for them before checking the
    // preselection.
    QTRY_VERIFY(dialog->productSelect()->hasOption(atlas.id));
    QCOMPARE(dialog->productSelect()->value(), atlas.id);
    QVERIFY(!dialog->submitButton()->isEnabled()); // no name yet
    QTest::keyClicks(dialog->nameInput(), QStringLiteral("   "));
    QVERIFY(!dialog->submitButton()->isEnabled()); // blank after trimming
    dialog->nameInput()->clear();
    // Leading and trailing spaces are typed on purpose. The stored name below is the trimmed
    // "Atlas 2.0 launch".
    QTest::keyClicks(dialog->nameInput(), QStringLiteral("  Atlas 2.0 launch "));
    QVERIFY(dialog->submitButton()->isEnabled());
    dialog->startDateField()->setDate(QStringLiteral("2025-06-10"));
    // An end date that is no date is kept as typed and refused: the campaign is not saved without it.
    QTest::keyClicks(dialog->endDateField(), QStringLiteral("2026-13-45"));
    // Return in the name field submits the form.
    QTest::keyClick(dialog->nameInput(), Qt::Key_Return);
    QVERIFY(dialog->errorText().contains(QStringLiteral("2026-13-45")));
    QCOMPARE(dialog->endDateField()->text(), QStringLiteral("2026-13-45"));
    // Lets any pending asynchronous save finish, so the zero counts below mean nothing was saved
    // rather than not yet saved.
    env.settle();
    QCOMPARE(saved.count(), 0);
    QCOMPARE(env.db([](Connection& c) { return list_campaigns(c); }).size(), 0);
    // Clearing the bad end date clears the error line with no further submit.
    dialog->endDateField()->clear();
    QVERIFY(dialog->errorText().isEmpty());
    // Checks that the dialog's controls carry accessible names.
    ZELVO_VERIFY_ACCESSIBLE_NAMES(dialog);

    // The budget takes neither a sign nor a third decimal: kept as typed, refused with a word, and not saved.
    QTest::keyClicks(dialog->budgetInput(), QStringLiteral("-12.505"));
    QCOMPARE(dialog->budgetInput()->text(), QStringLiteral("-12.505"));
    // The status is changed here so that the stored row later proves the chosen status was saved.
    dialog->statusSelect()->setCurrentIndex(dialog->statusSelect()->findData(QStringLiteral("planned")));
    QTest::keyClick(dialog->nameInput(), Qt::Key_Return);
    // The budget field keeps its own problem text, and the dialog's error line shows that same
    // text.
    QVERIFY(dialog->budgetInput()->problem().startsWith(QStringLiteral("Budget must be")));
    QCOMPARE(dialog->errorText(), dialog->budgetInput()->problem());
    QVERIFY(dialog->isVisible());
    // Corrected, the problem and the error line go at once.
    dialog->budgetInput()->setText(QStringLiteral("12.50"));
    QVERIFY(dialog->budgetInput()->problem().isEmpty());
    QVERIFY(dialog->errorText().isEmpty());

    QTest::keyClick(dialog->nameInput(), Qt::Key_Return); // Enter submits
    QTRY_COMPARE(saved.count(), 1);
    const auto stored = env.db([](Connection& c) { return list_campaigns(c); });
    QCOMPARE(stored.size(), 1);
    const CampaignRow& row = stored.first();
    QCOMPARE(row.name, QStringLiteral("Atlas 2.0 launch"));
    QCOMPARE(row.productId, atlas.id);
    QCOMPARE(row.status, QStringLiteral("planned"));
    QCOMPARE(row.startDate, QStringLiteral("2025-06-10"));
    // Fields left empty are stored as NULL, not as empty strings.
    QVERIFY(row.endDate.isNull());
    QVERIFY(row.goal.isNull());
    QVERIFY(row.notes.isNull());
    // The budget is optional, so it is checked for presence before its value. "12.50" becomes
    // 12.5.
    QVERIFY(row.budget && *row.budget == 12.5);
}

// Edits a stored campaign, clearing a zero budget and a goal, then shows that a failed create
// keeps the dialog and the typed name.
void CampaignsTest::formEditsEveryFieldAndKeepsWhatWasTypedWhenSavingFails()
{
    test::UiTestContext env;
    Campaign input = campaign(QStringLiteral("Spring push"));
    input.goal = QStringLiteral("200 sign-ups");
    // A budget of zero is a real value. It shows as "0" in the edit form, unlike a budget that was
    // never set.
    input.budget = 0;
    input.startDate = QStringLiteral("2025-03-01");
    const Campaign stored = env.db([&](Connection& c) { return create_campaign(c, input); });

    QWidget owner;
    auto* edit = new CampaignFormDialog(env.context(), stored, &owner);
    edit->show();
    QCOMPARE(edit->submitButton()->text(), QStringLiteral("Save changes"));
    // The edit form starts filled from the stored campaign, and its button reads "Save changes"
    // rather than the create wording.
    QCOMPARE(edit->budgetInput()->text(), QStringLiteral("0"));
    QCOMPARE(edit->startDateField()->date(), QStringLiteral("2025-03-01"));
    edit->budgetInput()->clear(); // an empty budget stores none
    edit->goalInput()->clear();
    edit->nameInput()->setText(QStringLiteral("Spring push v2"));
    QTest::mouseClick(edit->submitButton(), Qt::LeftButton);
    // A successful save closes the dialog, which is the signal that the write has finished.
    QTRY_VERIFY(!edit->isVisible());
    const auto updated = env.db([&](Connection& c) { return get_campaign(c, stored.id); });
    QCOMPARE(updated->name, QStringLiteral("Spring push v2"));
    // Clearing the field stored no budget at all, rather than zero.
    QVERIFY(!updated->budget);
    QVERIFY(updated->goal.isNull());
    QCOMPARE(updated->startDate, QStringLiteral("2025-03-01"));

    // A failed create keeps the dialog open with what was typed and says why.
    forceFailure(env, "campaigns");
    // An empty product id opens a create form with no product chosen.
    auto* create = new CampaignFormDialog(env.context(), QString(), &owner);
    create->show();
    create->nameInput()->setText(QStringLiteral("Doomed"));
    QTest::mouseClick(create->submitButton(), Qt::LeftButton);
    QTRY_VERIFY(create->errorText().contains(QStringLiteral("forced failure")));
    QVERIFY(create->isVisible());
    QCOMPARE(create->nameInput()->text(), QStringLiteral("Doomed"));
    // After the failure the button is enabled again, so the user can retry without retyping.
    QVERIFY(create->submitButton()->isEnabled());
}

// The product filter, seeded from the preferences' active product, and the status filter narrow
// the list. The board ignores the status filter, and a list with no matches shows an empty state
// whose button opens the create form.
void CampaignsTest::screenFiltersByProductAndStatusAndShowsTheEmptyState()
{
    test::UiTestContext env;
    const Product atlas = env.db([](Connection& c) { return create_product(c, product(QStringLiteral("Atlas"))); });
    const Product beacon = env.db([](Connection& c) { return create_product(c, product(QStringLiteral("Beacon"))); });
    env.db([&](Connection& c) {
        create_campaign(c, campaign(QStringLiteral("A idea"), atlas.id));
        create_campaign(c, campaign(QStringLiteral("A done"), atlas.id, QStringLiteral("done")));
        create_campaign(c, campaign(QStringLiteral("B idea"), beacon.id));
        return 0;
    });
    // The screen reads its starting product filter from this preference, so it is set before the
    // screen is built.
    env.context().preferences().setActiveProductId(atlas.id);
    Router router;
    CampaignsScreen screen(env.context(), router);
    // The tester checks the list model's signals and indexes for consistency on every change the
    // filters cause.
    QAbstractItemModelTester tester(screen.list()->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    screen.resize(1200, 800);
    screen.show();

    // The product filter starts at the header's active product.
    QCOMPARE(screen.productFilter()->value(), atlas.id);
    // Only Atlas's two campaigns pass the product filter, and "B idea" is left out.
    QTRY_COMPARE(screen.list()->campaigns().size(), 2);

    // The status filter narrows the list; the board ignores it.
    screen.statusFilter()->setCurrentIndex(screen.statusFilter()->findData(QStringLiteral("done")));
    QTRY_COMPARE(screen.list()->campaigns().size(), 1);
    QCOMPARE(screen.list()->campaigns().first().name, QStringLiteral("A done"));
    QTest::mouseClick(screen.boardButton(), Qt::LeftButton);
    // The status filter is hidden on the board because the board shows every status.
    QVERIFY(!screen.statusFilter()->isVisible());
    // The board still shows both Atlas campaigns, "A idea" in column 0 and "A done" in column 5,
    // even though the list was narrowed to "done".
    QTRY_COMPARE(screen.board()->countIn(0) + screen.board()->countIn(5), 2);
    QCOMPARE(screen.board()->countIn(0), 1);
    QCOMPARE(screen.board()->countIn(5), 1);

    // Nothing passes both filters: the empty state, whose button opens "New campaign" for the chosen product.
    QTest::mouseClick(screen.listButton(), Qt::LeftButton);
    // Neither Atlas campaign is "measuring", so the list is empty and the empty state appears.
    screen.statusFilter()->setCurrentIndex(screen.statusFilter()->findData(QStringLiteral("measuring")));
    QTRY_VERIFY(screen.emptyState()->isVisible());
    auto* createFirst = screen.findChild<QPushButton*>(QStringLiteral("createFirstCampaign"));
    // The button must have its real size and place before a click at its centre can land on it.
    QTRY_VERIFY(laidOut(createFirst));
    QTest::mouseClick(createFirst, Qt::LeftButton);
    auto* dialog = findDialog<CampaignFormDialog>(&screen, "campaignFormDialog");
    QVERIFY(dialog && dialog->isVisible());
    QCOMPARE(dialog->windowTitle(), QStringLiteral("New campaign"));
    QCOMPARE(dialog->productSelect()->value(), atlas.id);
    dialog->reject();

    // A click on a row opens the campaign.
    screen.statusFilter()->setCurrentIndex(0);
    QTRY_COMPARE(screen.list()->campaigns().size(), 2);
    // Rows have no geometry until the view has laid them out, so the test waits before clicking
    // one.
    QTRY_VERIFY(!screen.list()->rowRect(0).isEmpty());
    QTest::mouseClick(screen.list()->viewport(), Qt::LeftButton, {}, screen.list()->rowRect(0).center());
    // The click navigates to the campaign's own path, built from the first row's id.
    QCOMPARE(router.path(), QStringLiteral("/campaigns/") + screen.list()->campaigns().first().id);
}

// Dragging a card onto another column saves the new status. An open detail screen for the same
// campaign follows without being reloaded, and Ctrl+Right moves a focused card one column along.
void CampaignsTest::boardDropSavesTheStatusAndTheDetailFollows()
{
    test::UiTestContext env;
    const Campaign launch =
        env.db([](Connection& c) { return create_campaign(c, campaign(QStringLiteral("Launch"))); });
    Router router;
    CampaignsScreen screen(env.context(), router);
    // Wide enough for the columns used here to be laid out side by side, with real geometry.
    screen.resize(1800, 700);
    screen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));
    // Built on the same context but never shown. It proves that a change made on the board reaches
    // other screens through the shared cache.
    CampaignDetailScreen detail(env.context(), router, launch.id);
    QTRY_COMPARE(detail.statusSelect()->currentData().toString(), QStringLiteral("idea"));

    screen.setView(CampaignsScreen::View::Board);
    StatusBoard* board = screen.board();
    QTRY_COMPARE(board->countIn(0), 1);
    // Model testers watch the source and target columns while the card leaves one and enters the
    // other.
    QAbstractItemModelTester ideaTester(board->columnList(0)->model(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
    QAbstractItemModelTester publishedTester(board->columnList(3)->model(),
                                             QAbstractItemModelTester::FailureReportingMode::QtTest);
    QListView* idea = board->columnList(0);
    QTRY_VERIFY(!idea->visualRect(idea->model()->index(0, 0)).isEmpty());
    // The press starts on the centre of the first card in the "idea" column.
    const QPoint start = idea->visualRect(idea->model()->index(0, 0)).center();
    QWidget* from = board->dropArea(0);
    QWidget* published = board->dropArea(3);
    // All three events go to the pressed drop area, as with a grabbed pointer. The move and the
    // release are positioned over column 3's drop area.
    sendMouse(from, QEvent::MouseButtonPress, from, start, Qt::LeftButton);
    sendMouse(from, QEvent::MouseMove, published, QPoint(40, 40), Qt::LeftButton);
    QVERIFY(board->isDragging());
    // The release carries no held buttons, which ends the drag over "published".
    sendMouse(from, QEvent::MouseButtonRelease, published, QPoint(40, 40), Qt::NoButton);

    // Column 3 is "published", as the stored status confirms.
    QTRY_COMPARE(board->countIn(3), 1);
    QCOMPARE(env.db([&](Connection& c) { return get_campaign(c, launch.id); })->status, QStringLiteral("published"));
    // Every open screen follows through the cache.
    QTRY_COMPARE(detail.statusSelect()->currentText(), QStringLiteral("Published"));
    QCOMPARE(detail.statusBadge()->label(), QStringLiteral("Published"));

    // Without a mouse: the focused card moves to the neighbouring column with Ctrl+Right.
    QListView* column = board->columnList(3);
    // The card must be both focused and current for the keyboard move to know which card to move.
    column->setFocus();
    column->setCurrentIndex(column->model()->index(0, 0));
    QTest::keyClick(column, Qt::Key_Right, Qt::ControlModifier);
    // One column to the right of "published" is column 4, "measuring", and the move is saved too.
    QTRY_COMPARE(board->countIn(4), 1);
    QCOMPARE(env.db([&](Connection& c) { return get_campaign(c, launch.id); })->status, QStringLiteral("measuring"));
}

// Fifty cards with titles of increasing length in one scrolling column. Each card must be tall
// enough for what it draws at its real width, and the date range must fit on one line.
void CampaignsTest::boardCardsHoldTwoLineTitlesAndWholeDates()
{
    test::UiTestContext env;
    // Applying the theme gives the board the fonts and metrics it will actually draw with, so the
    // measured heights are real ones.
    env.context().theme().apply();
    // Titles of every length around the point where they wrap, in a column long enough to scroll (its scroll bar
    // narrows the cards).
    const QString words = QStringLiteral("Atlas spring promotion for the new habit tracker release and its store page");
    QList<CampaignRow> campaigns;
    // The phrase is 75 characters long, so left(20 + i) gives titles of 20 to 69 characters, one
    // for each length across the wrapping point.
    for (int i = 0; i < 50; ++i) {
        CampaignRow campaign;
        campaign.id = QStringLiteral("c%1").arg(i);
        campaign.name = words.left(20 + i);
        campaign.status = QStringLiteral("planned");
        campaign.productId = QStringLiteral("p1");
        campaign.productName = QStringLiteral("Atlas — Habit Tracker");
        campaign.productColor = QStringLiteral("#7c3aed");
        campaign.startDate = QStringLiteral("2025-12-28");
        campaign.endDate = QStringLiteral("2026-11-30");
        campaigns.append(campaign);
    }
    auto cards = std::make_shared<CampaignCardRenderer>();
    cards->setCampaigns(campaigns);
    // A board with a single "planned" column, since every card has that status. The renderer is
    // shared so the test can ask it for heights.
    StatusBoard board({{QStringLiteral("planned"), QStringLiteral("Planned"), Qt::blue}}, cards);
    QList<BoardItem> items;
    for (const CampaignRow& campaign : std::as_const(campaigns))
        items.append({campaign.id, campaign.status, {}});
    board.resize(400, 600);
    board.setItems(items);
    board.show();
    QVERIFY(QTest::qWaitForWindowExposed(&board));
    QListView* list = board.columnList(0);
    // Fifty cards overflow 600 px, and the visible scroll bar takes width away from the cards,
    // which is the case being tested.
    QVERIFY(list->verticalScrollBar()->isVisible());
    QFont small = QApplication::font();
    small.setPixelSize(12);
    for (int row = 0; row < items.size(); ++row) {
        // The gap below each card belongs to the spacing between cards, so it is taken off before
        // comparing heights.
        const QRect card =
            list->visualRect(list->model()->index(row, 0)).adjusted(0, 0, 0, -BoardColumnWidget::cardGap());
        // Room for every line the card draws at the width it has, the dates whole on their line.
        QVERIFY2(card.height() >= cards->heightFor(items[row], card.width()),
                 qPrintable(QStringLiteral("\"%1\" needs %2 px, has %3")
                                .arg(campaigns[row].name)
                                .arg(cards->heightFor(items[row], card.width()))
                                .arg(card.height())));
        // Measured with a 12-pixel font, the longest date range must fit within the card's width,
        // leaving 24 px spare.
        QVERIFY(QFontMetrics(small).horizontalAdvance(QStringLiteral("Dec 28, 2025 – Nov 30, 2026")) <=
                card.width() - 24);
    }
}

// The detail header shows the product, the dates and the budget in the company's reporting
// currency. The goal is shown as plain text, and delete asks first and then returns to the list.
void CampaignsTest::detailHeadShowsBudgetInTheCompanyCurrencyAndDeletes()
{
    test::UiTestContext env;
    // A company reporting in EUR, so the budget of a campaign under its product is shown in euros.
    const Company euro = env.db([](Connection& c) {
        Company company;
        company.name = QStringLiteral("Euro GmbH");
        company.color = QStringLiteral("#7c3aed");
        company.reportingCurrency = QStringLiteral("EUR");
        return create_company(c, company);
    });
    const Product atlas =
        env.db([&](Connection& c) { return create_product(c, product(QStringLiteral("Atlas"), euro.id)); });
    Campaign input = campaign(QStringLiteral("Launch"), atlas.id, QStringLiteral("in_progress"));
    input.startDate = QStringLiteral("2025-06-10");
    input.endDate = QStringLiteral("2025-07-01");
    input.budget = 1500;
    // Markup in the goal, to check that it is shown as typed and not rendered as HTML.
    input.goal = QStringLiteral("<b>500</b> readers");
    const Campaign withCompany = env.db([&](Connection& c) { return create_campaign(c, input); });
    Campaign bare = campaign(QStringLiteral("Bare"));
    bare.budget = 0;
    const Campaign noProduct = env.db([&](Connection& c) { return create_campaign(c, bare); });

    Router router;
    {
        // Scoped, so this detail screen is destroyed before the next one is built.
        CampaignDetailScreen detail(env.context(), router, withCompany.id);
        // Product name, date range and budget, joined by middle dots. 1500 is shown as €1,500.00
        // because of the company's currency.
        QTRY_COMPARE(detail.metaLabel()->text(), QStringLiteral("Atlas · Jun 10, 2025 – Jul 1, 2025 · €1,500.00"));
        QCOMPARE(detail.titleLabel()->text(), QStringLiteral("Launch"));
        QCOMPARE(detail.statusBadge()->label(), QStringLiteral("In progress"));
        QVERIFY(!detail.goalBox()->isHidden());
        QVERIFY(detail.goalLabel()->text().contains(QStringLiteral("&lt;b&gt;500&lt;/b&gt; readers"))); // as typed
        QCOMPARE(detail.tabs()->tabText(0), QStringLiteral("Tasks"));
        // The doubled ampersand keeps Qt from reading the ampersand as a shortcut marker.
        QCOMPARE(detail.tabs()->tabText(2), QStringLiteral("Notes && assets")); // shown as "Notes & assets"
        QTRY_VERIFY(!detail.noTasksLabel()->isHidden());
        QTRY_VERIFY(!detail.noMetricsLabel()->isHidden());
    }

    CampaignDetailScreen detail(env.context(), router, noProduct.id);
    // With no product there is no company currency, and the zero budget is shown in dollars rather
    // than left out.
    QTRY_COMPARE(detail.metaLabel()->text(), QStringLiteral("No product · $0.00"));
    QVERIFY(detail.goalBox()->isHidden());

    // The next confirmation is answered "no", so the campaign must survive while its question is
    // recorded.
    MessageBoxes::setNextAnswer(false);
    detail.deleteCampaign();
    QCOMPARE(MessageBoxes::lastText(), QStringLiteral("Delete \"Bare\"?"));
    QVERIFY(env.db([&](Connection& c) { return get_campaign(c, noProduct.id); }).has_value());
    // With "yes", the campaign is deleted and the router goes back to the campaign list.
    MessageBoxes::setNextAnswer(true);
    detail.deleteCampaign();
    QTRY_COMPARE(router.path(), QStringLiteral("/campaigns"));
    QVERIFY(!env.db([&](Connection& c) { return get_campaign(c, noProduct.id); }).has_value());
}

void CampaignsTest::applyTemplateCreatesDatedTasksAndReportsHowMany()
{
    test::UiTestContext env;
    const auto three = env.db([](Connection& c) {
        TemplateInput input;
        input.name = QStringLiteral("Three");
        // Offsets count days from the campaign's start. Some are negative, so tasks can fall
        // before the start.
        input.tasks = {{QStringLiteral("Before"), -7, QStringLiteral("high")},
                       {QStringLiteral("On the day"), 0, QStringLiteral("medium")},
                       {QStringLiteral("After"), 3, QStringLiteral("low")}};
        return create_template(c, input);
    });
    const auto one = env.db([](Connection& c) {
        TemplateInput input;
        input.name = QStringLiteral("One");
        input.tasks = {{QStringLiteral("Only"), 1, QStringLiteral("medium")}};
        return create_template(c, input);
    });
    Campaign input = campaign(QStringLiteral("June launch"));
    input.startDate = QStringLiteral("2025-06-10");
    const Campaign june = env.db([&](Connection& c) { return create_campaign(c, input); });

    Router router;
    CampaignDetailScreen detail(env.context(), router, june.id);
    detail.resize(1000, 700);
    detail.show();
    QTRY_VERIFY(detail.content()->isVisible());

    QPointer<ApplyTemplateDialog> dialog = detail.openApplyTemplate();
    // A fresh database already holds two templates, and the two made above bring the count to
    // four.
    QTRY_COMPARE(dialog->templateButtons().size(), 4); // the two seeded ones and ours
    // Each template's button is named "template_" followed by the template id, and carries the
    // template's name as its accessible name.
    QPushButton* threeButton = dialog->findChild<QPushButton*>(QStringLiteral("template_") + three.id);
    QCOMPARE(threeButton->accessibleName(), QStringLiteral("Three"));
    QTRY_VERIFY(laidOut(threeButton));
    QTest::mouseClick(threeButton, Qt::LeftButton);
    QTRY_VERIFY(dialog->isShowingResult());
    QCOMPARE(dialog->resultLabel()->text(), QStringLiteral("Added 3 tasks to this campaign."));

    TaskFilter filter;
    filter.campaignId = june.id;
    const auto tasks = env.db([&](Connection& c) { return list_tasks(c, filter); });
    QStringList dues;
    for (const TaskRow& task : tasks) {
        QCOMPARE(task.status, QStringLiteral("todo"));
        dues.append(task.dueDate);
    }
    dues.sort();
    // With a start of June 10, the offsets -7, 0 and 3 give June 3, June 10 and June 13.
    QCOMPARE(dues,
             (QStringList{QStringLiteral("2025-06-03"), QStringLiteral("2025-06-10"), QStringLiteral("2025-06-13")}));
    // The campaign's task list follows at once.
    QTRY_COMPARE(detail.taskList()->tasks().size(), 3);

    // "Done" closes; the next opening starts at the templates again, and one line is reported singular.
    QTRY_VERIFY(laidOut(dialog->doneButton()));
    QTest::mouseClick(dialog->doneButton(), Qt::LeftButton);
    // The QPointer turns null once the dialog is deleted, so "Done" both closes the dialog and
    // destroys it.
    QTRY_VERIFY(!dialog);
    // A fresh dialog opens on the template step, not on the previous result.
    ApplyTemplateDialog* again = detail.openApplyTemplate();
    QVERIFY(!again->isShowingResult());
    QTRY_COMPARE(again->templateButtons().size(), 4);
    // Applies by id without a click. It goes through the same path and reports a single task in
    // the singular.
    again->apply(one.id);
    QTRY_COMPARE(again->resultLabel()->text(), QStringLiteral("Added 1 task to this campaign."));
    QTRY_COMPARE(detail.taskList()->tasks().size(), 4);

    // Ticking a task in the campaign's list completes it.
    TaskListView* list = detail.taskList();
    QTRY_VERIFY(!list->rowRect(0).isEmpty());
    const QString first = list->tasks().first().id;
    // Clicking in the checkbox's rectangle, rather than on the row, is what marks the task done.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->checkboxRect(0).center());
    QTRY_COMPARE(env.db([&](Connection& c) { return get_task(c, first); })->status, QStringLiteral("done"));
}

// When inserting the template's tasks fails, the dialog shows the error, stays on the template
// step and enables every button again.
void CampaignsTest::applyTemplateFailureStaysOnTheFirstStep()
{
    test::UiTestContext env;
    const Campaign bare = env.db([](Connection& c) { return create_campaign(c, campaign(QStringLiteral("Bare"))); });
    // Every task insert now fails, so applying any template cannot store a task.
    forceFailure(env, "tasks");
    QWidget owner;
    auto* dialog = new ApplyTemplateDialog(env.context(), bare, &owner);
    dialog->show();
    // Only the two templates that come with a fresh database are present.
    QTRY_COMPARE(dialog->templateButtons().size(), 2);
    // Applies one of the templates that come with a fresh database, by its id.
    dialog->apply(QStringLiteral("tpl-book-launch"));
    QTRY_VERIFY(dialog->errorText().contains(QStringLiteral("forced failure")));
    QVERIFY(!dialog->isShowingResult());
    // The buttons are enabled again after the failure, so the user can pick another template or
    // retry.
    for (QPushButton* button : dialog->templateButtons())
        QVERIFY(button->isEnabled());
    // None of the template's tasks were stored.
    QCOMPARE(env.db([](Connection& c) { return list_tasks(c, {}).size(); }), qsizetype(0));
}

// The template editor trims the name, drops blank lines, gives an empty offset the value 0 and
// keeps the order set with the up buttons. The list's trash button deletes a template without
// asking.
void CampaignsTest::templateEditorComposesReordersAndDeletes()
{
    test::UiTestContext env;
    TemplatesCard card(env.context());
    card.show();
    QTRY_COMPARE(card.templateRows().size(), 2); // the seeded templates on a fresh database
    // The first template on a fresh database has eight tasks, and its summary starts with that
    // count.
    QVERIFY(card.templateRows()
                .first()
                ->findChild<QLabel*>(QStringLiteral("templateSummary"))
                ->text()
                .startsWith(QStringLiteral("8 tasks · ")));

    // Held in a QPointer so the test can see the editor being deleted after it saves.
    QPointer<TemplateEditorDialog> editor = card.openEditor();
    // The editor starts with one blank line, and saving stays disabled until there is a name.
    QCOMPARE(editor->lines().size(), 1);
    QVERIFY(!editor->submitButton()->isEnabled());
    editor->nameInput()->setText(QStringLiteral("  Course launch  "));
    // Only a blank line: nothing happens and the dialog stays.
    QTest::mouseClick(editor->submitButton(), Qt::LeftButton);
    QVERIFY(editor->isVisible());

    // The first line gets a title and an offset of -14, and its priority is left at the default.
    editor->lines()[0]->titleInput()->setText(QStringLiteral("Record videos"));
    editor->lines()[0]->offsetInput()->setText(QStringLiteral("-14"));
    QTest::mouseClick(editor->addLineButton(), Qt::LeftButton);
    QTest::mouseClick(editor->addLineButton(), Qt::LeftButton);
    QCOMPARE(editor->lines().size(), 3);
    editor->lines()[1]->titleInput()->setText(QStringLiteral("  "));         // blank: left out
    editor->lines()[2]->titleInput()->setText(QStringLiteral("Open doors")); // offset empty: 0
    editor->lines()[2]->prioritySelect()->setCurrentIndex(2);                // High
    TemplateLineRow* doors = editor->lines()[2];
    QTRY_VERIFY(laidOut(doors->upButton()));
    // Two moves up take "Open doors" from index 2 to index 0. Each wait lets the layout place the
    // button again after the rows are reordered.
    QTest::mouseClick(doors->upButton(), Qt::LeftButton);
    QTRY_VERIFY(laidOut(doors->upButton()));
    QTest::mouseClick(doors->upButton(), Qt::LeftButton);
    QCOMPARE(editor->lines().first(), doors);
    // At the top, the up button is disabled.
    QVERIFY(!doors->upButton()->isEnabled());
    QTRY_VERIFY(laidOut(editor->lines()[2]->removeButton()));
    QTest::mouseClick(editor->lines()[2]->removeButton(), Qt::LeftButton); // the blank line, now last
    QCOMPARE(editor->lines().size(), 2);

    // Return saves the template. The name is stored trimmed, as "Course launch".
    QTest::keyClick(editor->nameInput(), Qt::Key_Return);
    QTRY_COMPARE(card.templateRows().size(), 3);
    QTRY_VERIFY(!editor); // closed and gone with its draft
    const auto templates = env.db([](Connection& c) { return list_templates(c); });
    const auto created = std::find_if(templates.begin(), templates.end(),
                                      [](const TemplateRow& row) { return row.name == u"Course launch"; });
    QVERIFY(created != templates.end());
    // No description was entered, so NULL is stored rather than an empty string.
    QVERIFY(created->description.isNull());
    const auto lines = env.db([&](Connection& c) { return list_template_tasks(c, created->id); });
    QCOMPARE(lines.size(), 2);
    // The stored order follows the editor's order, with "Open doors" first. The empty offset
    // became 0 and the untouched priority became "medium".
    QCOMPARE(lines[0].title, QStringLiteral("Open doors"));
    QCOMPARE(lines[0].offsetDays, qint64(0));
    QCOMPARE(lines[0].priority, QStringLiteral("high"));
    QCOMPARE(lines[1].title, QStringLiteral("Record videos"));
    QCOMPARE(lines[1].offsetDays, qint64(-14));
    QCOMPARE(lines[1].priority, QStringLiteral("medium"));

    // The trash button deletes at once, without asking.
    auto* row = static_cast<TemplateListRow*>(card.templateRows().first());
    const QString deleted = row->templateId();
    QTRY_VERIFY(laidOut(row->deleteButton()));
    QTest::mouseClick(row->deleteButton(), Qt::LeftButton);
    // The card drops the row after deleting it, without any confirmation step.
    QTRY_COMPARE(card.templateRows().size(), 2);
    const auto left = env.db([](Connection& c) { return list_templates(c); });
    // The deleted template is gone from the database as well as from the card.
    QVERIFY(std::none_of(left.begin(), left.end(), [&](const TemplateRow& t) { return t.id == deleted; }));
}

// Supplies main for this test class. The moc include follows because the class is declared in this
// .cpp file.
ZELVO_UI_TEST(CampaignsTest)
#include "CampaignsTest.moc"
