// The tasks, calendar and dashboard screens laid out in the real style sheet at the window's default and minimum
// sizes: the pane's form fits its pane, drop-downs show every entry, board cards never overlap and a drag leaves
// no paint behind, dashboard tiles re-flow and the metric change is coloured.

#include "support/FitChecks.h"
#include "support/InstalledClock.h"
#include "support/UiTestContext.h"
#include "support/UiTestMain.h"

#include "records/Metrics.h"
#include "records/Tags.h"
#include "records/Tasks.h"
#include "storage/Clock.h"
#include "ui/dashboard/DashboardScreen.h"
#include "ui/forms/TaskForm.h"
#include "ui/navigation/Router.h"
#include "ui/shell/MainWindow.h"
#include "ui/shell/Screens.h"
#include "ui/tasks/TaskCardRenderer.h"
#include "ui/tasks/TasksScreen.h"
#include "ui/theme/ThemeManager.h"
#include "ui/widgets/StatusBoard.h"
#include "ui/widgets/TaskListView.h"

#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QtTest>

using namespace zelvo;
using namespace zelvo::test;

namespace {

// init() installs this instant as the clock for every test function, so anything that reads the
// current time sees the same moment, on the same June 2025 days that the due dates and metric
// entries use.
const QDateTime fixedNow = QDateTime(QDate(2025, 6, 10), QTime(15, 0), QTimeZone::utc());

// A task ready for create_task: the given title and status, always medium priority.
Task newTask(const QString& title, const QString& status = QStringLiteral("todo"))
{
    Task task;
    task.title = title;
    task.status = status;
    task.priority = QStringLiteral("medium");
    return task;
}

// Builds a card row directly, with no database, with id "t<i>". The optional lines depend on i, so
// a run of rows covers every mix. For example, i=0 has none of them, i=1 has all three with due
// date 2025-06-02, i=6 has only a due date, and i=15 has only a product.
TaskRow cardRow(int i)
{
    TaskRow task;
    task.id = QStringLiteral("t%1").arg(i);
    task.title = QStringLiteral("A task with a title long enough to need cutting, number %1").arg(i);
    task.status = QStringLiteral("todo");
    task.priority = QStringLiteral("medium");
    // Cards of every shape: with and without a product line and a channel or date line.
    if (i % 2)
        task.productName = QStringLiteral("Product %1").arg(i);
    if (i % 3)
        task.channelName = QStringLiteral("X");
    if (i % 5)
        task.dueDate = QStringLiteral("2025-06-%1").arg(1 + i % 28, 2, 10, QLatin1Char('0'));
    return task;
}

// Sends a mouse event to `receiver` at `pos` in `relativeTo` (the board filters its lists' viewports).
void sendMouse(QWidget* receiver, QEvent::Type type, QWidget* relativeTo, QPoint pos, Qt::MouseButtons held)
{
    const QPoint global = relativeTo->mapToGlobal(pos);
    QMouseEvent event(type, receiver->mapFromGlobal(global), global,
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(receiver, &event);
}

// Counts the tiles on the same y as the first tile. Tiles at y 0, 0, 120, 120, 240 give 2. The
// list must not be empty, since first() is read; callers first wait for at least five tiles.
int tilesInFirstRow(const QList<QWidget*>& tiles)
{
    int count = 0;
    for (const QWidget* tile : tiles)
        count += tile->y() == tiles.first()->y() ? 1 : 0;
    return count;
}

} // namespace

// Each test function builds its own context, data and widgets, and only the clock is shared
// through init() and cleanup().
class ScreenFitTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // install() removes any clock left over before setting the new one.
    void init() { m_clock.install(fixedNow); }
    void cleanup() { m_clock.remove(); }

    void paneFormFitsThePaneAndNeverScrollsSideways_data();
    void paneFormFitsThePaneAndNeverScrollsSideways();
    void dropDownPopupsShowEveryItem_data();
    void dropDownPopupsShowEveryItem();
    void boardColumnsKeepTheirWidthAndScrollSideways_data();
    void boardColumnsKeepTheirWidthAndScrollSideways();
    void boardCardsNeverOverlapInALongColumn();
    void aCardsDueDateIsNeverCutOnANarrowColumn();
    void draggedCardLeavesNoPaintBehind();
    void dashboardTilesFollowTheWidthAndChangesAreColoured();

private:
    test::InstalledClock m_clock;
};

// Two window sizes, each with the pane showing the new-task form and the edit form of an existing
// task.
void ScreenFitTest::paneFormFitsThePaneAndNeverScrollsSideways_data()
{
    QTest::addColumn<QSize>("windowSize");
    QTest::addColumn<bool>("editing");
    QTest::newRow("1360x860 new") << QSize(1360, 860) << false;
    QTest::newRow("1360x860 edit") << QSize(1360, 860) << true;
    QTest::newRow("960x600 new") << QSize(960, 600) << false;
    QTest::newRow("960x600 edit") << QSize(960, 600) << true;
}

void ScreenFitTest::paneFormFitsThePaneAndNeverScrollsSideways()
{
    QFETCH(QSize, windowSize);
    QFETCH(bool, editing);
    UiTestContext env;
    // Applies the theme, so sizes and hints come from the real style sheet rather than the plain
    // style.
    env.context().theme().apply();
    const Task task = env.db([](Connection& c) {
        create_tag(c, QStringLiteral("launch"));
        return create_task(c, newTask(QStringLiteral("Write the launch post")));
    });
    MainWindow window(env.context(), applicationScreens());
    window.resize(windowSize);
    window.show();
    // The window must be active before navigating; the checks below rely on the focus and on the
    // laid-out screen.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    window.router().navigate(QStringLiteral("/tasks"));
    TasksScreen* screen = nullptr;
    QTRY_VERIFY((screen = window.findChild<TasksScreen*>()) != nullptr);
    // Waits until the one stored task is in the list, so select(task.id) has a row to find.
    QTRY_COMPARE(screen->list()->model()->rowCount(), 1);
    if (editing)
        screen->select(task.id);
    else
        screen->openNewTaskForm();
    QTRY_COMPARE(screen->paneState(), editing ? QStringLiteral("edit") : QStringLiteral("new"));
    QApplication::processEvents();

    // The screen fits the window: the list with a long count in its head, and the pane, share the width without
    // scrolling sideways.
    screen->countLabel()->setText(QStringLiteral("100000 tasks"));
    QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QVERIFY2(screen->minimumSizeHint().width() <= window.screenHost()->viewport()->width(),
             qPrintable(QStringLiteral("the screen needs %1 px of %2")
                            .arg(screen->minimumSizeHint().width())
                            .arg(window.screenHost()->viewport()->width())));

    // The pane's current page must be a scroll area. Only sideways overflow of reachable controls
    // is checked, because its viewport scrolls up and down.
    auto* scroll = qobject_cast<QScrollArea*>(screen->pane()->currentWidget());
    QVERIFY(scroll);
    const QStringList outside = controlsOutsideSideways(scroll->widget(), scroll->viewport());
    QVERIFY2(outside.isEmpty(), qPrintable(outside.join(QStringLiteral("; "))));
    if (editing)
        QVERIFY(screen->deleteButton()->isVisible());

    // Tabbing through every control of the form never moves the pane sideways. The form's own reads (tags,
    // products) are in first, so no control is rebuilt under the focus.
    env.settle();
    TaskForm* form = editing ? screen->editTaskForm() : screen->newTaskForm();
    form->titleInput()->setFocus(Qt::TabFocusReason);
    // After each Tab, both the scroll bar and the content's x must stay at 0. Either moving means
    // the pane shifted sideways to show the focused control.
    for (int i = 0; i < 24; ++i) {
        QWidget* focused = QApplication::focusWidget();
        // A null focus ends the test with a message instead of sending a key to no widget.
        QVERIFY2(focused, qPrintable(QStringLiteral("the focus left the window after %1 tabs").arg(i)));
        QTest::keyClick(focused, Qt::Key_Tab);
        QCOMPARE(scroll->horizontalScrollBar()->value(), 0);
        QCOMPARE(scroll->widget()->x(), 0);
    }
}

void ScreenFitTest::dropDownPopupsShowEveryItem_data()
{
    QTest::addColumn<int>("items");
    QTest::newRow("3 items") << 3;
    QTest::newRow("6 items") << 6;
}

// A bare combo in the themed style, tried with a short list and a longer one.
void ScreenFitTest::dropDownPopupsShowEveryItem()
{
    QFETCH(int, items);
    UiTestContext env;
    env.context().theme().apply();
    QWidget window;
    window.resize(400, 500);
    auto* combo = new QComboBox(&window);
    combo->setGeometry(20, 20, 200, 34);
    for (int i = 0; i < items; ++i)
        combo->addItem(QStringLiteral("Entry %1").arg(i + 1));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QString why;
    QVERIFY2(popupShowsEveryItem(combo, &why), qPrintable(why));
}

void ScreenFitTest::boardColumnsKeepTheirWidthAndScrollSideways_data()
{
    QTest::addColumn<QSize>("windowSize");
    QTest::newRow("1360x860") << QSize(1360, 860);
    QTest::newRow("960x600") << QSize(960, 600);
}

void ScreenFitTest::boardColumnsKeepTheirWidthAndScrollSideways()
{
    QFETCH(QSize, windowSize);
    UiTestContext env;
    env.context().theme().apply();
    env.db([](Connection& c) {
        for (int i = 0; i < 30; ++i) {
            Task task = newTask(QStringLiteral("Draft the launch-week thread for the store listing %1").arg(i),
                                i % 3 ? QStringLiteral("todo") : QStringLiteral("done"));
            task.channelId = QStringLiteral("ch-google-ads");
            create_task(c, task);
        }
        return 0;
    });
    MainWindow window(env.context(), applicationScreens());
    window.resize(windowSize);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    window.router().navigate(QStringLiteral("/tasks"));
    TasksScreen* screen = nullptr;
    QTRY_VERIFY((screen = window.findChild<TasksScreen*>()) != nullptr);
    screen->setView(TasksScreen::View::Board);
    StatusBoard* board = screen->board();
    QTRY_COMPARE(board->countIn(0), 20);
    env.settle();
    // Flushes pending layouts, so the column widths read below are final.
    QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);

    // Every column is 256 px wide whatever the window; the board, not the page, scrolls sideways to the last one.
    for (int column = 0; column < board->columnCount(); ++column)
        QCOMPARE(board->columnList(column)->width(), StatusBoard::columnWidth);
    // The page itself has no sideways range; only the board's own scroll area may scroll sideways.
    QCOMPARE(window.screenHost()->horizontalScrollBar()->maximum(), 0);
    QScrollBar* sideways = board->scrollArea()->horizontalScrollBar();
    QVERIFY(sideways->maximum() > 0);
    // After scrolling fully right, the last column must lie wholly inside the board's viewport.
    sideways->setValue(sideways->maximum());
    QListView* last = board->columnList(board->columnCount() - 1);
    QVERIFY(board->scrollArea()->viewport()->rect().contains(rectIn(last, board->scrollArea()->viewport())));
    // The heads' labels and counts are whole.
    const QStringList cut = cutControls(board);
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("; "))));
}

void ScreenFitTest::boardCardsNeverOverlapInALongColumn()
{
    UiTestContext env;
    env.context().theme().apply();
    // The renderer is shared by the test and the board: the test reads heights from it, and the
    // board paints with it.
    auto cards = std::make_shared<TaskCardRenderer>();
    QList<TaskRow> tasks;
    for (int i = 0; i < 200; ++i)
        tasks.append(cardRow(i));
    cards->setTasks(tasks);
    StatusBoard board({{QStringLiteral("todo"), QStringLiteral("To do"), Qt::gray},
                       {QStringLiteral("done"), QStringLiteral("Done"), Qt::green}},
                      cards);
    board.resize(700, 600);
    board.setItems(cards->boardItems());
    board.show();
    QVERIFY(QTest::qWaitForWindowExposed(&board));
    QListView* list = board.columnList(0);
    QCOMPARE(list->model()->rowCount(), 200);
    // Compares each adjacent pair. QRect::bottom() is top + height - 1, so cards that touch pass
    // and one shared pixel row fails.
    for (int row = 0; row + 1 < 200; ++row) {
        const QRect card = list->visualRect(list->model()->index(row, 0));
        const QRect next = list->visualRect(list->model()->index(row + 1, 0));
        QVERIFY2(card.bottom() < next.top(), qPrintable(QStringLiteral("cards %1 and %2 intersect").arg(row)));
        // Each card has room for every line it draws.
        QVERIFY(card.height() >= cards->heightFor({tasks[row].id, tasks[row].status, row}, card.width()));
    }
    // Screen readers hear the title and the status, never the id.
    const QString spoken = list->model()->index(0, 0).data(Qt::AccessibleTextRole).toString();
    QCOMPARE(spoken, tasks[0].title + QStringLiteral(", To do"));
}

void ScreenFitTest::aCardsDueDateIsNeverCutOnANarrowColumn()
{
    UiTestContext env;
    env.context().theme().apply();
    auto cards = std::make_shared<TaskCardRenderer>();
    // Row 1 already has every line, and the long channel name and a due date make it the widest
    // case.
    TaskRow task = cardRow(1);
    task.channelName = QStringLiteral("Google Ads and Search Partners");
    task.dueDate = QStringLiteral("2025-12-22");
    cards->setTasks({task});
    // The card is painted 176 pixels wide (the narrowest board column's card) into a wider image: nothing it draws
    // may fall beyond its right edge, where the column would cut it off.
    const QRect card(0, 0, 176, cards->heightFor({task.id, task.status, 0}, 176));
    // The image is 120 px wider than the card and starts fully transparent, so any pixel painted
    // past the card's right edge has a nonzero alpha.
    QImage image(card.width() + 120, card.height(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        // The painter ends with this block, so the paint is finished before pixels are read.
        QPainter painter(&image);
        cards->paint(&painter, card, {task.id, task.status, 0}, false);
    }
    // Checks columns 176 to 295, which is everything right of the card.
    for (int x = card.right() + 1; x < image.width(); ++x) {
        for (int y = 0; y < image.height(); ++y)
            QVERIFY2(qAlpha(image.pixel(x, y)) == 0, qPrintable(QStringLiteral("painted at %1,%2").arg(x).arg(y)));
    }
}

void ScreenFitTest::draggedCardLeavesNoPaintBehind()
{
    UiTestContext env;
    env.context().theme().apply();
    auto cards = std::make_shared<TaskCardRenderer>();
    QList<TaskRow> tasks;
    for (int i = 0; i < 6; ++i)
        tasks.append(cardRow(i));
    cards->setTasks(tasks);
    QWidget window;
    window.setObjectName(QStringLiteral("screenPage"));
    auto* board = new StatusBoard({{QStringLiteral("todo"), QStringLiteral("To do"), Qt::gray},
                                   {QStringLiteral("doing"), QStringLiteral("Doing"), Qt::blue},
                                   {QStringLiteral("done"), QStringLiteral("Done"), Qt::green}},
                                  cards, &window);
    board->setGeometry(200, 20, 800, 560); // room at its left, as the filter column leaves
    window.resize(1020, 600);
    board->setItems(cards->boardItems());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QApplication::processEvents();

    QListView* list = board->columnList(0);
    QWidget* viewport = list->viewport();
    const QPoint start = list->visualRect(list->model()->index(0, 0)).center();
    // The press goes to the first column's viewport at the first card's centre. The moves keep the
    // left button held and pass to the right over the other columns, then left into the empty 200
    // px beside the board, and end near the start.
    sendMouse(viewport, QEvent::MouseButtonPress, viewport, start, Qt::LeftButton);
    // Over the other columns, over the empty area at the board's left, and back.
    for (const QPoint offset : {QPoint(10, 10), QPoint(240, 60), QPoint(480, 120), QPoint(-220, 80), QPoint(-180, 300),
                                QPoint(30, 20), QPoint(4, 4)}) {
        sendMouse(viewport, QEvent::MouseMove, viewport, start + offset, Qt::LeftButton);
        QApplication::processEvents();
    }
    QVERIFY(board->isDragging());
    sendMouse(viewport, QEvent::MouseButtonRelease, viewport, start + QPoint(4, 4), Qt::NoButton);
    // The release ends the drag at once. The preview may go later, so it is waited for, and then
    // events run so any repaint is done before grabbing.
    QVERIFY(!board->isDragging());
    QTRY_VERIFY(!board->dragPreview());
    QApplication::processEvents();
    // The on-screen grab is compared with a fresh render. A size mismatch gives -1, which fails
    // too.
    const int left = differingPixels(shownImage(&window), freshImage(&window));
    QVERIFY2(left == 0, qPrintable(QStringLiteral("%1 pixels differ from a fresh render").arg(left)));
}

void ScreenFitTest::dashboardTilesFollowTheWidthAndChangesAreColoured()
{
    UiTestContext env;
    env.context().theme().apply();
    // Up to six metric types get 1000 on June 1. On June 2, even indexes get 1247 (a rise of 247)
    // and odd indexes get 900 (a fall of 100), so tile 0 rises and tile 1 falls.
    env.db([](Connection& c) {
        const QList<MetricType> types = list_metric_types(c);
        for (qsizetype i = 0; i < types.size() && i < 6; ++i) {
            Metric entry;
            entry.metricTypeId = types[i].id;
            entry.date = QStringLiteral("2025-06-01");
            entry.value = 1000;
            create_metric(c, entry);
            entry.date = QStringLiteral("2025-06-02");
            entry.value = i % 2 ? 900 : 1247;
            create_metric(c, entry);
        }
        return 0;
    });
    Router router;
    DashboardScreen screen(env.context(), router);
    // As inside the window, where the screen host sets its size: a top-level widget's layout would otherwise raise
    // its minimum to the five-per-row width, and a narrower resize would be clamped (depending on timing).
    screen.setMinimumSize(1, 1);
    screen.resize(860, 900);
    screen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));
    QTRY_VERIFY(screen.metricTiles().size() >= 5);
    // At 860 px two tiles fit in a row, and at 1300 px five do. Going back to 860 must bring back
    // two per row.
    QTRY_COMPARE(tilesInFirstRow(screen.metricTiles()), 2);
    screen.resize(1300, 900);
    QTRY_COMPARE(tilesInFirstRow(screen.metricTiles()), 5);
    screen.resize(860, 900);
    // Waits until the resize has taken effect before counting rows, since the earlier width could
    // still be in place.
    QTRY_COMPARE(screen.width(), 860);
    QTRY_COMPARE(tilesInFirstRow(screen.metricTiles()), 2);

    QWidget* rise = screen.metricTiles().at(0);
    QWidget* fall = screen.metricTiles().at(1);
    QCOMPARE(rise->findChild<QLabel*>(QStringLiteral("metricValue"))->text(), QStringLiteral("1,247"));
    // For each theme, the change colours must equal the current palette's success and destructive
    // colours. rgba() compares alpha as well.
    for (const auto choice : {ThemeManager::Choice::Light, ThemeManager::Choice::Dark}) {
        env.context().theme().setTheme(choice);
        QApplication::processEvents();
        const ThemePalette& palette = ThemeManager::currentPalette();
        auto* up = rise->findChild<QLabel*>(QStringLiteral("metricChange"));
        auto* down = fall->findChild<QLabel*>(QStringLiteral("metricChange"));
        QCOMPARE(up->text(), QStringLiteral("+247 vs previous"));
        QCOMPARE(up->palette().color(QPalette::WindowText).rgba(), palette.success.rgba());
        QCOMPARE(down->palette().color(QPalette::WindowText).rgba(), palette.destructive.rgba());
    }
}

// Registers the class with the shared main. The moc include follows because the Q_OBJECT class is
// declared in this file.
ZELVO_UI_TEST(ScreenFitTest)
#include "ScreenFitTest.moc"
