/*
 * Tests the application shell: the route table that turns a path into a screen, an id and a
 * finance page, the sidebar's active link, history and unknown paths, the delayed first screen,
 * stored preferences and theme, the window's size limits and the lock-wait notice. Most cases
 * build a MainWindow over a fresh test::UiTestContext with the heading screens as its factory.
 * They drive it through the Router, keys, mouse clicks or emitted signals, then read back widgets
 * found by object name. The preference tests call env.restart() between writing and reading, so
 * values must come back from the local store rather than from memory.
 */
#include "records/Products.h"
#include "support/HeadingScreens.h"
#include "support/UiTestContext.h"
#include "ui/navigation/Router.h"
#include "ui/prefs/LocalStore.h"
#include "ui/prefs/UiPreferences.h"
#include "ui/shell/HeaderBar.h"
#include "ui/shell/MainWindow.h"
#include "ui/shell/Sidebar.h"
#include "ui/theme/ThemeManager.h"

#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include "support/UiTestMain.h"

using namespace zelvo;

namespace {

// Returns the accessible names of every sidebar link whose "active" property is true, so a
// comparison with a one-name list fails when no link or more than one link is marked.
QStringList activeLinks(const Sidebar& sidebar)
{
    QStringList active;
    for (const QPushButton* link : sidebar.links())
        if (link->property("active").toBool())
            active.append(link->accessibleName());
    return active;
}

// Builds an active software product with the given name and color; the name is read as UTF-8 and
// the color as Latin-1.
Product makeProduct(const char* name, const char* color)
{
    Product p;
    p.name = QString::fromUtf8(name);
    p.type = QStringLiteral("software");
    p.status = QStringLiteral("active");
    p.color = QString::fromLatin1(color);
    return p;
}

} // namespace

class ShellTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void routeTableMatchesTheDocumentedPaths_data();
    void routeTableMatchesTheDocumentedPaths();
    void sidebarMarksTheItemWhosePathContainsTheRoute();
    void unknownPathsBecomeTheDashboardAndHistoryWalksBothWays();
    void theFirstScreenCanWaitForTheWindowsFirstPaint();
    void preferencesSurviveARestart();
    void aStoredObjectOfAnotherVersionIsIgnored();
    void themeChoicesChangeThePaletteAndSystemFollowsTheDesktop();
    void windowOpensAtItsSizeAndKeepsItsMinimum();
    void aWriteWaitingForTheLockIsShownUntilItEnds();
};

// Each row is named by its path. Rows that must not match keep the default Dashboard screen and
// empty id and page, which the test never reads because it returns after the has_value check.
void ShellTest::routeTableMatchesTheDocumentedPaths_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("matches");
    QTest::addColumn<int>("screen");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("financePage");
    const auto row = [](const char* path, bool matches, ScreenId screen = ScreenId::Dashboard, const char* id = "",
                        const char* page = "") {
        QTest::newRow(path) << QString::fromLatin1(path) << matches << int(screen) << QString::fromLatin1(id)
                            << QString::fromLatin1(page);
    };
    // The root path is the only way to reach the dashboard; unknown paths do not match here.
    row("/", true, ScreenId::Dashboard);
    row("/companies", true, ScreenId::Companies);
    // A trailing slash still matches the list screen.
    row("/companies/", true, ScreenId::Companies);
    row("/companies/42", true, ScreenId::CompanyDetail, "42");
    row("/companies/42/finances", true, ScreenId::CompanyFinances, "42");
    row("/companies/42/finances/reports", true, ScreenId::CompanyFinances, "42", "reports");
    row("/companies/42/finances/rules", true, ScreenId::CompanyFinances, "42", "rules");
    // An unknown finance page rejects the whole path instead of falling back to the company's
    // finance screen.
    row("/companies/42/finances/nowhere", false);
    row("/companies/42/edit", false);
    row("/finances", true, ScreenId::Finances);
    row("/finances/x", false);
    row("/products/p1", true, ScreenId::ProductDetail, "p1");
    row("/campaigns/c1", true, ScreenId::CampaignDetail, "c1");
    row("/tasks", true, ScreenId::Tasks);
    row("/tasks/1", true, ScreenId::Tasks, "1"); // the task list with task 1 selected
    row("/tasks/1/edit", false);
    row("/calendar", true, ScreenId::Calendar);
    row("/settings", true, ScreenId::Settings);
    row("/nowhere", false);
    // A path without its leading slash, or with a doubled slash, does not match.
    row("tasks", false);
    row("//tasks", false);
}

// Screens are compared as ints because the data column stores int(screen).
void ShellTest::routeTableMatchesTheDocumentedPaths()
{
    QFETCH(QString, path);
    QFETCH(bool, matches);
    const std::optional<Route> route = matchRoute(path);
    QCOMPARE(route.has_value(), matches);
    if (!matches)
        return;
    QFETCH(int, screen);
    QFETCH(QString, id);
    QFETCH(QString, financePage);
    QCOMPARE(int(route->screen), screen);
    QCOMPARE(route->id, id);
    QCOMPARE(route->financePage, financePage);
}

void ShellTest::sidebarMarksTheItemWhosePathContainsTheRoute()
{
    test::UiTestContext env;
    MainWindow window(env.context(), test::headingScreens());
    window.show();
    Sidebar* sidebar = window.sidebar();
    // A new window starts at "/", so only the Dashboard link is active.
    QCOMPARE(activeLinks(*sidebar), QStringList{QStringLiteral("Dashboard")});

    const struct {
        const char* path;
        const char* active;
    } cases[] = {
        {"/companies/42/finances/transactions", "Companies"},
        {"/finances", "Finances"},
        {"/settings", "Settings"},
        {"/tasks", "Tasks"},
    };
    for (const auto& c : cases) {
        window.router().navigate(QString::fromLatin1(c.path));
        QCOMPARE(activeLinks(*sidebar), QStringList{QString::fromLatin1(c.active)});
    }

    // A click on a link navigates; the header and sidebar stay the same widgets.
    HeaderBar* header = window.header();
    // The link is found by its object name, so renaming it breaks this lookup.
    QPushButton* calendar = sidebar->findChild<QPushButton*>(QStringLiteral("sidebarLinkCalendar"));
    QVERIFY(calendar);
    QTest::mouseClick(calendar, Qt::LeftButton);
    QCOMPARE(window.router().path(), QStringLiteral("/calendar"));
    // The header pointer is unchanged: navigation swaps only the screen inside the screen host.
    QCOMPARE(window.header(), header);
    // The heading screens put the screen's title in a QLabel named "pageTitle".
    QCOMPARE(window.screenHost()->currentScreen()->findChild<QLabel*>(QStringLiteral("pageTitle"))->text(),
             QStringLiteral("Calendar"));
}

namespace {

// Waits until the screen host's "firstScreenFallback" timer is no longer active, then runs pending
// events so anything its timeout queued has happened before the caller checks.
void waitForFirstScreenFallback(MainWindow& window)
{
    auto* fallback = window.screenHost()->findChild<QTimer*>(QStringLiteral("firstScreenFallback"));
    QVERIFY(fallback);
    QTRY_VERIFY(!fallback->isActive());
    QCoreApplication::processEvents();
}

} // namespace

void ShellTest::theFirstScreenCanWaitForTheWindowsFirstPaint()
{
    test::UiTestContext env;
    // Counts factory calls. The lambda captures it by reference, so each block resets it to zero.
    int built = 0;
    const ScreenFactory counting = [&built](const Route& route, AppContext& context, Router& router) {
        ++built;
        return test::headingScreens()(route, context, router);
    };
    {
        // The frame is painted without the screen; the screen follows once, from the event loop.
        MainWindow window(env.context(), counting, FirstScreen::AfterFirstPaint);
        // With FirstScreen::AfterFirstPaint the constructor builds no screen.
        QVERIFY(!window.screenHost()->currentScreen());
        window.show();
        QTRY_VERIFY(window.screenHost()->currentScreen());
        QCOMPARE(built, 1);
        // The fallback timer must not build a second screen once the first paint has already built
        // one.
        waitForFirstScreenFallback(window); // past the fallback for a window that is never painted: no second build
        QCOMPARE(built, 1);
    }
    {
        // A navigation before the first paint shows its screen at once, and the waiting build does not replace it.
        built = 0;
        MainWindow window(env.context(), counting, FirstScreen::AfterFirstPaint);
        // Navigating before show builds the tasks screen at once (built becomes 1), and the later
        // first paint and fallback must leave that widget in place.
        window.router().navigate(QStringLiteral("/tasks"));
        QCOMPARE(built, 1);
        QWidget* tasks = window.screenHost()->currentScreen();
        window.show();
        waitForFirstScreenFallback(window);
        QCOMPARE(window.screenHost()->currentScreen(), tasks);
        QCOMPARE(built, 1);
    }
    {
        // A window that is never shown still gets its screen.
        built = 0;
        MainWindow window(env.context(), counting, FirstScreen::AfterFirstPaint);
        // The window is never shown and so never painted; only the fallback timer can build the
        // screen, hence the wait of up to 2000 ms.
        QTRY_COMPARE_WITH_TIMEOUT(built, 1, 2000);
    }
}

void ShellTest::unknownPathsBecomeTheDashboardAndHistoryWalksBothWays()
{
    test::UiTestContext env;
    MainWindow window(env.context(), test::headingScreens());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    Router& router = window.router();
    router.navigate(QStringLiteral("/tasks"));
    // An unknown path is replaced by "/", and history records "/" rather than "/nowhere".
    router.navigate(QStringLiteral("/nowhere"));
    QCOMPARE(router.path(), QStringLiteral("/"));
    router.back();
    QCOMPARE(router.path(), QStringLiteral("/tasks")); // going back never returns to the unknown path

    // Alt+Left/Alt+Right on the window and the mouse back/forward buttons on the sidebar or the
    // header all walk the same history.
    router.navigate(QStringLiteral("/metrics"));
    QTest::keyClick(&window, Qt::Key_Left, Qt::AltModifier);
    QCOMPARE(router.path(), QStringLiteral("/tasks"));
    QTest::keyClick(&window, Qt::Key_Right, Qt::AltModifier);
    QCOMPARE(router.path(), QStringLiteral("/metrics"));
    QTest::mouseClick(window.sidebar(), Qt::BackButton);
    QCOMPARE(router.path(), QStringLiteral("/tasks"));
    QTest::mouseClick(window.header(), Qt::ForwardButton);
    QCOMPARE(router.path(), QStringLiteral("/metrics"));

    // replace() also maps an unknown path to "/".
    router.replace(QStringLiteral("/also/nowhere"));
    QCOMPARE(router.path(), QStringLiteral("/"));
}

void ShellTest::preferencesSurviveARestart()
{
    test::UiTestContext env;
    QString atlasId;
    {
        // Beacon is created first and Atlas second.
        env.context()
            .database()
            .run([](Connection& c) { create_product(c, makeProduct("Beacon", "#2563eb")); })
            .waitForFinished();
        atlasId = env.context()
                      .database()
                      .run([](Connection& c) { return create_product(c, makeProduct("Atlas", "#dc2626")).id; })
                      .result();

        MainWindow window(env.context(), test::headingScreens());
        window.show();
        QComboBox* selector = window.header()->productSelector();
        // Three entries are "All products" plus the two products. Atlas is at index 1 although it
        // was created second, so the list is not in creation order.
        QTRY_COMPARE(selector->count(), 3);
        QCOMPARE(selector->itemText(0), QStringLiteral("All products"));
        QCOMPARE(selector->itemText(1), QStringLiteral("Atlas"));
        selector->setCurrentIndex(1);
        // setCurrentIndex does not emit activated, so the test emits it to stand for a user's
        // choice, which is what stores the active product.
        Q_EMIT selector->activated(1);
        QCOMPARE(env.context().preferences().activeProductId(), atlasId);

        QTest::mouseClick(window.sidebar()->collapseButton(), Qt::LeftButton);
        QTRY_COMPARE(window.sidebar()->width(), Sidebar::collapsedWidth);
        // A collapsed sidebar's collapse button shows no text.
        QCOMPARE(window.sidebar()->collapseButton()->text(), QString());

        QMenu* themes = window.header()->themeMenu();
        // The menu's action at index 1 is taken as the dark choice.
        themes->actions().at(1)->trigger(); // "Dark"
        env.context().preferences().setDensity(QStringLiteral("compact"));
    }
    // The window above is destroyed at the end of its block before the restart reloads preferences
    // and theme from the local store.
    env.restart();
    const UiPreferences& restored = env.context().preferences();
    QCOMPARE(restored.activeProductId(), atlasId);
    QVERIFY(restored.sidebarCollapsed());
    QCOMPARE(restored.density(), QStringLiteral("compact"));
    // The command palette's open state is not among the stored keys, so it is always closed after
    // a restart.
    QVERIFY(!restored.commandPaletteOpen());
    QCOMPARE(env.context().theme().theme(), ThemeManager::Choice::Dark);

    MainWindow window(env.context(), test::headingScreens());
    window.show();
    QCOMPARE(window.sidebar()->width(), Sidebar::collapsedWidth);
    QTRY_COMPARE(window.header()->productSelector()->currentText(), QStringLiteral("Atlas"));

    // Preferences are stored as JSON of the form {"version": 0, "state": {...}}. QJsonObject::keys
    // returns the keys sorted, so the list compares exactly those four stored fields.
    const QString stored = *env.context().localStore().value(QStringLiteral("zelvo-ui-state"));
    const QJsonObject json = QJsonDocument::fromJson(stored.toUtf8()).object();
    QCOMPARE(json.value(QStringLiteral("version")).toInt(), 0);
    QCOMPARE(json.value(QStringLiteral("state")).toObject().keys(),
             (QStringList{"activeProductId", "density", "sidebarCollapsed", "toolsSidebarCollapsed"}));
    // The theme is kept apart from the UI state, under its own key.
    QCOMPARE(env.context().localStore().value(QStringLiteral("zelvo-theme")), QStringLiteral("dark"));
}

void ShellTest::aStoredObjectOfAnotherVersionIsIgnored()
{
    test::UiTestContext env;
    // The same fields under version 1 are dropped as a whole, so both sidebarCollapsed and density
    // keep their defaults after the restart.
    env.context().localStore().setValue(
        QStringLiteral("zelvo-ui-state"),
        QStringLiteral(R"({"state": {"sidebarCollapsed": true, "density": "compact"}, "version": 1})"));
    // An unknown theme name falls back to the System choice.
    env.context().localStore().setValue(QStringLiteral("zelvo-theme"), QStringLiteral("purple"));
    env.restart();
    QVERIFY(!env.context().preferences().sidebarCollapsed());
    QCOMPARE(env.context().preferences().density(), QStringLiteral("comfortable"));
    QCOMPARE(env.context().theme().theme(), ThemeManager::Choice::System);

    // Fields missing from a stored object of the right version keep their defaults.
    env.context().localStore().setValue(QStringLiteral("zelvo-ui-state"),
                                        QStringLiteral(R"({"state": {"sidebarCollapsed": true}, "version": 0})"));
    // Version 0 with only sidebarCollapsed restores that field; activeProductId stays null and
    // density stays "comfortable".
    env.restart();
    QVERIFY(env.context().preferences().sidebarCollapsed());
    QVERIFY(env.context().preferences().activeProductId().isNull());
    QCOMPARE(env.context().preferences().density(), QStringLiteral("comfortable"));
}

void ShellTest::themeChoicesChangeThePaletteAndSystemFollowsTheDesktop()
{
    test::UiTestContext env;
    ThemeManager& theme = env.context().theme();
    // The test desktop does not prefer dark yet, so the System choice resolves to Light and the
    // window color is white.
    theme.apply();
    QCOMPARE(theme.theme(), ThemeManager::Choice::System);
    QCOMPARE(theme.resolvedTheme(), ResolvedTheme::Light);
    const QColor lightWindow = QApplication::palette().color(QPalette::Window);
    QCOMPARE(lightWindow, QColor(Qt::white));

    env.colorScheme().setPrefersDark(true); // the desktop switches while "system" is chosen
    // The resolved theme and the application palette follow the desktop at once, with no restart;
    // the dark window color has lightness below 0.2.
    QCOMPARE(theme.resolvedTheme(), ResolvedTheme::Dark);
    QVERIFY(QApplication::palette().color(QPalette::Window).lightnessF() < 0.2);

    theme.setTheme(ThemeManager::Choice::Light);
    // Going back to Light restores exactly the same window color as before.
    QCOMPARE(QApplication::palette().color(QPalette::Window), lightWindow);
    // Toggling false then true sends a real change while Light is chosen, and the resolved theme
    // must still stay Light.
    env.colorScheme().setPrefersDark(false);
    env.colorScheme().setPrefersDark(true); // a fixed choice ignores the desktop
    QCOMPARE(theme.resolvedTheme(), ResolvedTheme::Light);

    MainWindow window(env.context(), test::headingScreens());
    window.show();
    QPushButton* button = window.header()->themeButton();
    QCOMPARE(button->accessibleName(), QStringLiteral("Toggle theme"));
    // The icon follows the choice, not the resolved theme: System shows "sun-moon" even though the
    // desktop now prefers dark.
    QCOMPARE(button->property("iconName").toString(), QStringLiteral("sun"));
    theme.setTheme(ThemeManager::Choice::Dark);
    QCOMPARE(button->property("iconName").toString(), QStringLiteral("moon"));
    theme.setTheme(ThemeManager::Choice::System);
    QCOMPARE(button->property("iconName").toString(), QStringLiteral("sun-moon"));
}

void ShellTest::windowOpensAtItsSizeAndKeepsItsMinimum()
{
    test::UiTestContext env;
    MainWindow window(env.context(), test::headingScreens());
    QCOMPARE(window.windowTitle(), QStringLiteral("Zelvo Management Software"));
    // The window is never shown; its size and minimum are checked straight after construction.
    QCOMPARE(window.size(), QSize(1360, 860));
    QCOMPARE(window.minimumSize(), QSize(960, 600));
    // Resizing below the minimum is clamped to 960x600.
    window.resize(400, 300);
    QCOMPARE(window.size(), QSize(960, 600));
}

void ShellTest::aWriteWaitingForTheLockIsShownUntilItEnds()
{
    test::UiTestContext env;
    MainWindow window(env.context(), test::headingScreens());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* notice = window.findChild<QLabel*>(QStringLiteral("lockWaitNotice"));
    QVERIFY(notice);
    QVERIFY(!notice->isVisible());
    // The test emits the database's lockWaitChanged signal directly instead of holding a real
    // write lock.
    Q_EMIT env.context().database().lockWaitChanged(true);
    QTRY_VERIFY(notice->isVisible());
    QCOMPARE(notice->text(), QStringLiteral("Another Zelvo window or zelvo-cli is writing; waiting…"));
    Q_EMIT env.context().database().lockWaitChanged(false);
    QTRY_VERIFY(!notice->isVisible());
}

ZELVO_UI_TEST(ShellTest)
#include "ShellTest.moc"
