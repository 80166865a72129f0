/*
 * Drives the main window's command palette with real key presses and mouse clicks over a fresh
 * test database, checking what it lists, highlights, searches and opens. The helpers in the
 * anonymous namespace turn the palette model's rows into plain strings, with headings in brackets,
 * and read the highlighted entry, so each slot can compare the whole list at once. Each slot makes
 * its own UiTestContext, seeds records through env.db, and uses a Window that shows the MainWindow
 * and opens the palette with Ctrl+K. Slots that test the search delay use manual timers and
 * advance time by hand, and others set the settle time to zero so searches run at once.
 */
#include "finance/Accounts.h"
#include "finance/Transactions.h"
#include "records/Companies.h"
#include "records/Products.h"
#include "records/Tasks.h"
#include "support/Accessibility.h"
#include "support/HeadingScreens.h"
#include "support/RecordInputs.h"
#include "support/UiTestContext.h"
#include "support/UiTestMain.h"
#include "ui/navigation/Router.h"
#include "ui/navigation/Routes.h"
#include "ui/palette/CommandPalette.h"
#include "ui/palette/LooseMatch.h"
#include "ui/palette/PaletteModel.h"
#include "ui/prefs/UiPreferences.h"
#include "ui/query/QueryKeys.h"
#include "ui/quickcreate/QuickCreate.h"
#include "ui/shell/HeaderBar.h"
#include "ui/shell/MainWindow.h"
#include "ui/shell/ScreenHost.h"
#include "ui/shell/Screens.h"
#include "ui/shell/Sidebar.h"
#include "ui/tasks/TasksScreen.h"

#include <QAbstractButton>
#include <QAbstractItemModelTester>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QtTest>

using namespace zelvo;

namespace {

using test::company;

// Only the name varies between products built here; type, status and color are fixed values.
Product product(const char* name)
{
    Product p;
    p.name = QString::fromUtf8(name);
    p.type = QStringLiteral("software");
    p.status = QStringLiteral("active");
    p.color = QStringLiteral("#059669");
    return p;
}

// The list as shown: headings in brackets, entries by their text.
QStringList shownRows(const CommandPalette& palette)
{
    QStringList rows;
    for (const PaletteRow& row : palette.model()->rows())
        rows.append(row.heading ? u'[' + paletteGroupHeading(row.group) + u']' : row.entry.text);
    return rows;
}

QString highlighted(const CommandPalette& palette)
{
    // A negative row means nothing is highlighted, and the empty string then differs from any
    // entry text it is compared with.
    const int row = palette.highlightedRow();
    return row < 0 ? QString() : palette.model()->row(row).entry.text;
}

bool hasSearchResults(const CommandPalette& palette)
{
    const QList<PaletteRow>& rows = palette.model()->rows();
    // Only a heading row of the SearchResults group counts, so fixed entries that happen to match
    // the text never make this true.
    return std::any_of(rows.begin(), rows.end(),
                       [](const PaletteRow& row) { return row.heading && row.group == PaletteGroup::SearchResults; });
}

// The key a palette search is stored under in the query client is the search key name plus the
// exact term, so tests can ask whether a search ran for one particular text.
QueryKey searchKey(const char* term) { return QueryKey{QString::fromLatin1(keys::search), QString::fromUtf8(term)}; }

// A shown main window with its palette, over a fresh database.
struct Window {
    explicit Window(test::UiTestContext& env)
        : window(env.context(), test::headingScreens())
    {
        // The window is shown and activated so the Ctrl+K sent by open() reaches it.
        window.show();
        window.activateWindow();
    }
    CommandPalette& palette() { return *window.commandPalette(); }
    void open()
    {
        // A QVERIFY failure here returns from open() only, after recording the failure; the
        // calling slot keeps running.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // The shortcut goes to the window, not to the palette, so this exercises the window-wide
        // shortcut.
        QTest::keyClick(&window, Qt::Key_K, Qt::ControlModifier);
        QVERIFY(palette().isVisible());
    }
    MainWindow window;
};

// The accessible objects under `root` whose name is `name`, depth first (as a screen reader walks the tree).
QAccessibleInterface* findAccessible(QAccessibleInterface* root, const QString& name, int depth = 0)
{
    // The depth limit of 40 ends the walk on very deep trees; a null root, such as a missing
    // child, ends a branch.
    if (!root || depth > 40)
        return nullptr;
    if (root->text(QAccessible::Name) == name)
        return root;
    // Children are tried in order and the first match in depth-first order is returned.
    for (int i = 0; i < root->childCount(); ++i) {
        if (QAccessibleInterface* found = findAccessible(root->child(i), name, depth + 1))
            return found;
    }
    return nullptr;
}

} // namespace

class PaletteTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void looseMatchKeepsLettersInOrderAndRanksCloserMatchesHigher_data();
    void looseMatchKeepsLettersInOrderAndRanksCloserMatchesHigher();
    void shortcutAndSearchButtonOpenItAndClosingClearsTheText();
    void groupsAreRankedByTheirBestEntryAndTheBestIsHighlighted();
    void searchWaitsForTwoCharactersAndRunsOnceForFastTyping();
    void keysMoveTheHighlightAndEnterChoosesIt_data();
    void keysMoveTheHighlightAndEnterChoosesIt();
    void aTransactionResultGoesToItsCompanysTransactions();
    void aTaskResultOpensTheTaskListWithThatTaskSelected();
    void aFailedSearchLeavesTheOtherGroupsUsable();
    void assistiveTechnologiesSeeThePaletteItsGroupsAndEntries();
};

void PaletteTest::looseMatchKeepsLettersInOrderAndRanksCloserMatchesHigher_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("better");
    QTest::addColumn<QString>("worse"); // empty: `better` must not match at all
    // "tn" has both letters of "New task" but in the wrong order, and matching keeps letter order,
    // so there is no match.
    QTest::newRow("letters out of order") << "tn"
                                          << "New task"
                                          << "";
    // "z" is not in "Tasks", and every typed letter must be found.
    QTest::newRow("a letter missing") << "taskz"
                                      << "Tasks"
                                      << "";
    // Case and spaces in the typed text are ignored, as the check at the end of the slot shows by
    // dropping spaces and folding case.
    QTest::newRow("case and spaces ignored") << "NEW T"
                                             << "New task"
                                             << "Renewal tax";
    QTest::newRow("prefix over middle") << "set"
                                        << "Settings"
                                        << "Assets";
    QTest::newRow("run over scattered") << "camp"
                                        << "Campaigns"
                                        << "Clean app map";
    QTest::newRow("word start over inside") << "task"
                                            << "New task"
                                            << "Multitasking";
    QTest::newRow("shorter text wins a tie") << "acme"
                                             << "Acme"
                                             << "Acme Holdings International";
}

void PaletteTest::looseMatchKeepsLettersInOrderAndRanksCloserMatchesHigher()
{
    QFETCH(QString, typed);
    QFETCH(QString, better);
    QFETCH(QString, worse);
    const std::optional<LooseMatch> first = looseMatch(better, typed);
    // An empty `worse` turns the row into a no-match check on `better` alone.
    if (worse.isEmpty()) {
        QVERIFY(!first);
        return;
    }
    const std::optional<LooseMatch> second = looseMatch(worse, typed);
    QVERIFY(first && second);
    // The two scores are printed when the order is wrong.
    QVERIFY2(first->score > second->score, qPrintable(QStringLiteral("%1 vs %2").arg(first->score).arg(second->score)));
    // The bold letters are the typed ones, in order.
    QString marked;
    // For "NEW T" on "New task" the positions are 0, 1, 2 and 4, giving "newt", which equals the
    // typed text with its space removed and its case folded; this proves the positions follow the
    // typed letters in order.
    for (const int position : std::as_const(first->positions))
        marked += better.at(position).toCaseFolded();
    QCOMPARE(marked, QString(typed).remove(u' ').toCaseFolded());
}

void PaletteTest::shortcutAndSearchButtonOpenItAndClosingClearsTheText()
{
    test::UiTestContext env;
    Window w(env);
    CommandPalette& palette = w.palette();
    QVERIFY(!palette.isVisible());

    w.open();
    // The open state is also kept in the preferences, and it is cleared again on close.
    QVERIFY(env.context().preferences().commandPaletteOpen());
    QCOMPARE(palette.accessibleName(), QStringLiteral("Command Palette"));
    QCOMPARE(palette.input()->placeholderText(), QStringLiteral("Search pages, products, or run a quick add…"));
    // QTRY is used because focus reaches the input only after the palette has been shown.
    QTRY_VERIFY(palette.input()->hasFocus());
    QTest::keyClicks(palette.input(), QStringLiteral("tas"));
    // "tas" matches the Tasks page and the New task quick add; each group shows its heading above
    // its entries.
    QCOMPARE(shownRows(palette), (QStringList{"[Navigate]", "Tasks", "[Quick add]", "New task"}));

    // Ctrl+K again (with K in either case) closes it, and the next opening starts empty.
    QTest::keyClick(palette.input(), Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(!palette.isVisible());
    QVERIFY(!env.context().preferences().commandPaletteOpen());
    w.open();
    QCOMPARE(palette.input()->text(), QString());
    // With no text the default list is shown, starting with the Quick add group, and its New task
    // entry is highlighted.
    QCOMPARE(shownRows(palette).first(), QStringLiteral("[Quick add]"));
    QCOMPARE(highlighted(palette), QStringLiteral("New task"));

    QTest::keyClicks(palette.input(), QStringLiteral("zzqq"));
    // "zzqq" matches nothing, so the empty label takes the place of the list.
    QVERIFY(palette.emptyLabel()->isVisible());
    QCOMPARE(palette.emptyLabel()->text(), QStringLiteral("No results found."));
    QVERIFY(!palette.list()->isVisible());

    // Escape closes the palette as well as Ctrl+K.
    QTest::keyClick(palette.input(), Qt::Key_Escape);
    QVERIFY(!palette.isVisible());
    // A text box of a screen would take Ctrl+K (delete to the end of the line); the palette takes it first.
    auto* field = new QLineEdit(QStringLiteral("kept"), w.window.centralWidget());
    field->show();
    field->setFocus();
    field->setCursorPosition(0);
    // With the cursor at 0, a line edit's Ctrl+K would delete all of "kept"; an unchanged text
    // proves the palette took the key.
    QTest::keyClick(field, Qt::Key_K, Qt::ControlModifier);
    QVERIFY(palette.isVisible());
    QCOMPARE(field->text(), QStringLiteral("kept"));
    QTest::keyClick(palette.input(), Qt::Key_K, Qt::ControlModifier);
    QVERIFY(!palette.isVisible());
    // The header's search button is the second way to open the palette, and it also starts with
    // empty text and a visible list.
    QTest::mouseClick(w.window.header()->searchButton(), Qt::LeftButton);
    QVERIFY(palette.isVisible());
    QCOMPARE(palette.input()->text(), QString());
    QVERIFY(palette.list()->isVisible());
}

void PaletteTest::groupsAreRankedByTheirBestEntryAndTheBestIsHighlighted()
{
    test::UiTestContext env;
    // env.db returns what the lambda returns; nothing is needed here, so the lambda returns 0.
    env.db([](Connection& c) {
        create_company(c, company("TSK Labs"));
        create_company(c, company("Northwind"));
        create_product(c, product("Desk Tools"));
        return 0;
    });
    Window w(env);
    // The tester watches the palette model from here on and reports broken model rules as test
    // failures while the text changes.
    QAbstractItemModelTester tester(w.palette().model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    w.open();
    CommandPalette& palette = w.palette();
    // The seeded records reach the palette without blocking, so QTRY waits for them.
    QTRY_VERIFY(shownRows(palette).contains(QStringLiteral("Desk Tools")));
    QTRY_VERIFY(shownRows(palette).contains(QStringLiteral("Northwind")));

    QTest::keyClicks(palette.input(), QStringLiteral("tsk"));
    // The exact name beats "Tasks" (letters apart), which beats "New task" (later in its text).
    QCOMPARE(shownRows(palette),
             (QStringList{"[Companies]", "TSK Labs", "[Navigate]", "Tasks", "[Quick add]", "New task"}));
    QCOMPARE(highlighted(palette), QStringLiteral("TSK Labs"));
    const PaletteRow& best = palette.model()->row(1);
    // "tsk" matches positions 0, 1 and 2 of "TSK Labs" with case ignored, and these are the
    // letters drawn in bold.
    QCOMPARE(best.textMatches, (QList<int>{0, 1, 2})); // drawn in bold
}

void PaletteTest::searchWaitsForTwoCharactersAndRunsOnceForFastTyping()
{
    // With manual timers, time moves only when the test advances it.
    test::UiTestContext env(test::UiTestContext::Timers::Manual);
    // The cast is valid because Manual mode gives the context a ManualTimeSource.
    auto& time = static_cast<ManualTimeSource&>(env.context().time());
    env.db([](Connection& c) {
        Task task;
        task.title = QStringLiteral("Launch Day");
        task.status = QStringLiteral("todo");
        task.priority = QStringLiteral("medium");
        return create_task(c, task);
    });
    Window w(env);
    w.open();
    CommandPalette& palette = w.palette();
    QueryClient& queries = env.context().queries();

    // One letter filters the fixed entries but runs no search.
    QTest::keyClicks(palette.input(), QStringLiteral("l"));
    // A full settle time passes and pending work runs, yet one letter still starts no search.
    time.advance(CommandPalette::defaultSettleMs);
    env.settle();
    // "Calendar" contains "l", so the fixed entries are filtered on one letter.
    QVERIFY(shownRows(palette).contains(QStringLiteral("Calendar")));
    QVERIFY(!hasSearchResults(palette));
    // Either no query for "l" exists, or the one that exists is not fresh.
    QVERIFY(!queries.contains(searchKey("l")) || !queries.isFresh(searchKey("l")));

    // Fast typing: nothing runs until the text has stood still for the settle time, then one search for it.
    for (const QChar letter : QStringLiteral("aunch")) {
        QTest::keyClicks(palette.input(), QString(letter));
        // Each letter arrives 1 ms before the settle time runs out and restarts the wait, so no
        // search starts although far more than one settle time passes in all.
        time.advance(CommandPalette::defaultSettleMs - 1);
        env.settle();
    }
    // searchText is still the last settled text, "l".
    QCOMPARE(palette.searchText(), QStringLiteral("l"));
    for (const char* partial : {"la", "lau", "laun", "launc", "launch"})
        QVERIFY2(!queries.contains(searchKey(partial)), partial);
    // One more millisecond completes the settle time after the final "h", so the text "launch"
    // settles and its one search starts.
    time.advance(1);
    env.settle();
    QCOMPARE(palette.searchText(), QStringLiteral("launch"));
    QVERIFY(queries.contains(searchKey("launch")));
    QTRY_VERIFY(hasSearchResults(palette));
    // Here the search results group comes first, and its task entry is the one highlighted.
    QCOMPARE(shownRows(palette).mid(0, 2), (QStringList{"[Search results]", "Launch Day"}));
    QCOMPARE(highlighted(palette), QStringLiteral("Launch Day"));
    // The entry label names the kind of record found.
    QCOMPARE(palette.model()->row(1).entry.label, QStringLiteral("Task"));

    // Back to one character: the results go with the next settled text.
    QTest::keyClick(palette.input(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(palette.input(), QStringLiteral(" d "));
    time.advance(CommandPalette::defaultSettleMs);
    env.settle();
    // The test expects " d " to count as one character, so the earlier results are removed and no
    // new search runs.
    QVERIFY(!hasSearchResults(palette));
}

void PaletteTest::keysMoveTheHighlightAndEnterChoosesIt_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QString>("path");      // where Enter goes, or empty
    QTest::addColumn<QString>("quickKind"); // the quick create Enter opens, or empty
    using K = QList<int>;
    // "set" ranks Settings above Assets, as in the loose-match rows, so Enter with no keys goes to
    // /settings.
    QTest::newRow("best entry") << "set" << K{} << "/settings"
                                << "";
    QTest::newRow("down") << "set" << K{Qt::Key_Down} << "/assets"
                          << "";
    // Assets is the last matching entry, so extra Down presses keep the highlight on it.
    QTest::newRow("down stops at the last") << "set" << K{Qt::Key_Down, Qt::Key_Down, Qt::Key_Down} << "/assets"
                                            << "";
    QTest::newRow("up stops at the first") << "set" << K{Qt::Key_Up} << "/settings"
                                           << "";
    // With empty text, five Down presses over the default list skip every heading and reach the
    // entry whose path is "/".
    QTest::newRow("down skips headings") << ""
                                         << K{Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down}
                                         << "/"
                                         << "";
    // End reaches the last entry, the seeded product, whose path ends in an id made when it was
    // inserted.
    QTest::newRow("end") << "" << K{Qt::Key_End} << "/products/*"
                         << "";
    // Home returns to the first entry, the New task quick add, so Enter opens the task form and
    // the path stays put.
    QTest::newRow("end then home") << "" << K{Qt::Key_End, Qt::Key_Home} << ""
                                   << "task";
    QTest::newRow("page down then up") << "" << K{Qt::Key_PageDown, Qt::Key_PageUp} << ""
                                       << "task";
    // For "log" the best entry is the metric quick add.
    QTest::newRow("quick add") << "log" << K{} << ""
                               << "metric";
}

void PaletteTest::keysMoveTheHighlightAndEnterChoosesIt()
{
    QFETCH(QString, typed);
    QFETCH(QList<int>, keys);
    QFETCH(QString, path);
    QFETCH(QString, quickKind);
    test::UiTestContext env;
    env.db([](Connection& c) { return create_product(c, product("Zephyr")); });
    Window w(env);
    // Starting on /calendar gives a known path, so rows that open a quick create can check that
    // Enter left it unchanged.
    w.window.router().navigate(QStringLiteral("/calendar"));
    w.open();
    CommandPalette& palette = w.palette();
    // The product arrives without blocking, and rows that reach the end of the list need it to be
    // there.
    QTRY_VERIFY(shownRows(palette).contains(QStringLiteral("Zephyr")));
    QTest::keyClicks(palette.input(), typed);
    for (const int key : std::as_const(keys))
        QTest::keyClick(palette.input(), Qt::Key(key));
    QTest::keyClick(palette.input(), Qt::Key_Return);

    QVERIFY(!palette.isVisible());
    QCOMPARE(w.window.quickCreate()->kind(), quickKind);
    const QString shown = w.window.router().path();
    if (path.isEmpty())
        QCOMPARE(shown, QStringLiteral("/calendar"));
    else if (path.endsWith(u'*')) // a record's path: its id is made at insert
        QVERIFY2(shown.startsWith(path.chopped(1)) && shown.size() > path.size(), qPrintable(shown));
    else
        QCOMPARE(shown, path);
    // A quick create opened by Enter leaves its dialog open, and it is closed before the window
    // goes out of scope.
    if (QuickCreate* quick = w.window.quickCreate(); quick->dialog())
        quick->dialog()->close();
}

void PaletteTest::aTaskResultOpensTheTaskListWithThatTaskSelected()
{
    test::UiTestContext env;
    const QString taskId = env.db([](Connection& c) {
        Task input;
        input.title = QStringLiteral("Draft launch thread");
        input.status = QStringLiteral("todo");
        input.priority = QStringLiteral("medium");
        // Only the new task's id is returned, and env.db passes it back to the slot.
        return create_task(c, input).id;
    });
    Window w(env);
    w.open();
    CommandPalette& palette = w.palette();
    // A settle time of zero lets the search start without waiting.
    palette.setSettleMs(0);
    QTest::keyClicks(palette.input(), QStringLiteral("launch thread"));
    // The search result arrives after typing stops, so QTRY waits until the highlight moves to the
    // task.
    QTRY_COMPARE(highlighted(palette), QStringLiteral("Draft launch thread"));
    // The keypad's Enter chooses the entry as Return does.
    QTest::keyClick(palette.input(), Qt::Key_Enter);
    QCOMPARE(w.window.router().path(), QStringLiteral("/tasks/") + taskId);
    // The program's screen for that path selects the task.
    const std::optional<Route> route = matchRoute(w.window.router().path());
    QVERIFY(route && route->screen == ScreenId::Tasks);
    // The unique_ptr owns the screen, so it is destroyed at the end of the slot.
    std::unique_ptr<QWidget> screen(applicationScreens()(*route, env.context(), w.window.router()));
    auto* tasks = qobject_cast<TasksScreen*>(screen.get());
    QVERIFY(tasks);
    screen->resize(1100, 700);
    screen->show();
    QCOMPARE(tasks->selectedId(), taskId);
    // The pane turns to "edit" only after the screen has loaded, so QTRY waits for it.
    QTRY_COMPARE(tasks->paneState(), QStringLiteral("edit"));
}

void PaletteTest::aTransactionResultGoesToItsCompanysTransactions()
{
    test::UiTestContext env;
    const QString companyId = env.db([](Connection& c) {
        const Company acme = create_company(c, company("Acme"));
        Account account;
        account.companyId = acme.id;
        account.name = QStringLiteral("Checking");
        account.type = QStringLiteral("checking");
        account.currency = QStringLiteral("USD");
        account.color = QStringLiteral("#2563eb");
        account = create_account(c, account);
        TransactionRecord t;
        t.companyId = acme.id;
        t.accountId = account.id;
        t.type = QStringLiteral("income");
        t.amount = 120;
        t.currency = QStringLiteral("USD");
        t.date = QStringLiteral("2025-05-03");
        t.payee = QStringLiteral("Stripe payout");
        create_transaction(c, t);
        return acme.id;
    });
    Window w(env);
    w.open();
    CommandPalette& palette = w.palette();
    palette.setSettleMs(0);
    QTest::keyClicks(palette.input(), QStringLiteral("stripe"));
    QTRY_COMPARE(highlighted(palette), QStringLiteral("Stripe payout"));
    // The highlighted search entry is labelled as a transaction.
    QCOMPARE(palette.model()->row(palette.highlightedRow()).entry.label, QStringLiteral("Transaction"));
    QTest::keyClick(palette.input(), Qt::Key_Enter);
    // Enter goes to the transaction list under the company id returned from env.db, not to a page
    // for the transaction itself.
    QCOMPARE(w.window.router().path(), QStringLiteral("/companies/%1/finances/transactions").arg(companyId));
    QVERIFY(!palette.isVisible());
}

void PaletteTest::aFailedSearchLeavesTheOtherGroupsUsable()
{
    test::UiTestContext env(test::UiTestContext::Timers::Manual);
    Window w(env);
    w.open();
    CommandPalette& palette = w.palette();
    // With a settle time of zero, the search for "tas" starts as soon as it is typed.
    palette.setSettleMs(0);
    // A TEMP table hides the tasks, so the search's first read fails.
    env.db([](Connection& c) { return c.execute("CREATE TEMP TABLE tasks (hidden INTEGER)").rowsAffected; });
    QTest::keyClicks(palette.input(), QStringLiteral("tas"));
    // runOutRetries uses up the failing search's retries under manual timers, so the search ends
    // in failure instead of staying pending.
    env.runOutRetries();
    QVERIFY(!hasSearchResults(palette));
    // The fixed groups look the same as when no search runs at all.
    QCOMPARE(shownRows(palette), (QStringList{"[Navigate]", "Tasks", "[Quick add]", "New task"}));
    // Enter still chooses the highlighted Tasks page.
    QTest::keyClick(palette.input(), Qt::Key_Return);
    QCOMPARE(w.window.router().path(), QStringLiteral("/tasks"));
}

void PaletteTest::assistiveTechnologiesSeeThePaletteItsGroupsAndEntries()
{
    test::UiTestContext env;
    Window w(env);
    w.open();
    CommandPalette& palette = w.palette();
    // This macro checks the accessible names of the palette and of the widgets under it.
    ZELVO_VERIFY_ACCESSIBLE_NAMES(&palette);

    // From the application down: the palette, its box, its groups and entries.
    QAccessibleInterface* application = QAccessible::queryAccessibleInterface(qApp);
    QAccessibleInterface* shown = findAccessible(application, QStringLiteral("Command Palette"));
    QVERIFY(shown);
    QCOMPARE(shown->text(QAccessible::Description), QStringLiteral("Search for a command or page"));
    QVERIFY(findAccessible(shown, QStringLiteral("Search")));
    QVERIFY(findAccessible(shown, QStringLiteral("Quick add")));
    QVERIFY(findAccessible(shown, QStringLiteral("New task")));
    QVERIFY(findAccessible(shown, QStringLiteral("Navigate")));

    // Tab keeps the keyboard in the palette; a press outside closes it and does nothing else.
    QTest::keyClick(palette.input(), Qt::Key_Tab);
    QVERIFY(palette.input()->hasFocus());
    QAbstractButton* tasks = nullptr;
    // A sidebar button counts when its text or its accessible name is "Tasks"; if several match,
    // the last one found is kept.
    for (QAbstractButton* item : w.window.sidebar()->findChildren<QAbstractButton*>()) {
        if (item->text() == QLatin1String("Tasks") || item->accessibleName() == QLatin1String("Tasks"))
            tasks = item;
    }
    QVERIFY(tasks);
    const QString path = w.window.router().path();
    // A click on a sidebar button outside the palette closes it, and the unchanged path shows the
    // click did not navigate.
    QTest::mouseClick(tasks, Qt::LeftButton);
    QVERIFY(!palette.isVisible());
    QCOMPARE(w.window.router().path(), path);
}

// The macro supplies the test entry point for PaletteTest.
ZELVO_UI_TEST(PaletteTest)

#include "PaletteTest.moc"
