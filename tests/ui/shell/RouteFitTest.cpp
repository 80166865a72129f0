// Every route of the window laid out in the real style sheet at the default size and at the minimum size, on a first
// start (no records) and over the demo business: the page never scrolls sideways, no button or label is cut, nothing
// sticks out of the widget holding it, a page that scrolls holds nothing that scrolls up and down itself, cards take
// their content's height, and the screen's main action is in view without scrolling.

#include "support/FitChecks.h"
#include "support/InstalledClock.h"
#include "support/UiTestContext.h"
#include "support/UiTestMain.h"

#include "DemoData.h"
#include "ui/navigation/Router.h"
#include "ui/shell/MainWindow.h"
#include "ui/shell/ScreenHost.h"
#include "ui/shell/Screens.h"
#include "ui/theme/ThemeManager.h"
#include "ui/widgets/CardGrid.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QScrollBar>
#include <QTabWidget>
#include <QtTest>

#include <algorithm>

using namespace zelvo;
using namespace zelvo::test;

namespace {

const QDateTime fixedNow = QDateTime(QDate(2025, 6, 10), QTime(15, 0), QTimeZone::utc());

// The paths that show a screen, with {company}, {product}, {campaign} and {task} standing for a demo record's id, and
// the name of the action each must show in view. The switch has no default, so a new screen needs its paths here.
struct RoutePath {
    QString path;
    QString keyAction;
};

QList<RoutePath> pathsOf(ScreenId screen)
{
    switch (screen) {
    case ScreenId::Dashboard:
        return {{QStringLiteral("/"), {}}};
    case ScreenId::Companies:
        return {{QStringLiteral("/companies"), QStringLiteral("New company")}};
    case ScreenId::Finances:
        return {{QStringLiteral("/finances"), {}}};
    case ScreenId::CompanyDetail:
        return {{QStringLiteral("/companies/{company}"), {}}};
    case ScreenId::CompanyFinances:
        return {{QStringLiteral("/companies/{company}/finances"), {}},
                {QStringLiteral("/companies/{company}/finances/transactions"), QStringLiteral("New transaction")},
                {QStringLiteral("/companies/{company}/finances/accounts"), QStringLiteral("New account")},
                {QStringLiteral("/companies/{company}/finances/budgets"), {}},
                {QStringLiteral("/companies/{company}/finances/recurring"), QStringLiteral("New recurring")},
                {QStringLiteral("/companies/{company}/finances/reports"), {}},
                {QStringLiteral("/companies/{company}/finances/rules"), QStringLiteral("New rule")}};
    case ScreenId::Products:
        return {{QStringLiteral("/products"), QStringLiteral("New product")}};
    case ScreenId::ProductDetail:
        return {{QStringLiteral("/products/{product}"), {}}};
    case ScreenId::Campaigns:
        return {{QStringLiteral("/campaigns"), {}}};
    case ScreenId::CampaignDetail:
        return {{QStringLiteral("/campaigns/{campaign}"), {}}};
    case ScreenId::Tasks:
        return {{QStringLiteral("/tasks"), QStringLiteral("New task")}, {QStringLiteral("/tasks/{task}"), {}}};
    case ScreenId::Calendar:
        return {{QStringLiteral("/calendar"), {}}};
    case ScreenId::Metrics:
        return {{QStringLiteral("/metrics"), QStringLiteral("Log metric")}};
    case ScreenId::Channels:
        return {{QStringLiteral("/channels"), {}}};
    case ScreenId::Assets:
        return {{QStringLiteral("/assets"), QStringLiteral("Add asset")}};
    case ScreenId::Tools:
        return {{QStringLiteral("/tools"), {}}};
    case ScreenId::Settings:
        return {{QStringLiteral("/settings"), {}}};
    }
    return {};
}

QList<RoutePath> everyPath()
{
    QList<RoutePath> paths;
    for (int screen = int(ScreenId::Dashboard); screen <= int(ScreenId::Settings); ++screen)
        paths.append(pathsOf(ScreenId(screen)));
    return paths;
}

// The visible button named `name` (by its text or, when it shows an icon only, its accessible name).
QAbstractButton* buttonNamed(const QWidget* root, const QString& name)
{
    for (QAbstractButton* button : root->findChildren<QAbstractButton*>()) {
        if (button->isVisibleTo(root->window()) && (button->text() == name || button->accessibleName() == name))
            return button;
    }
    return nullptr;
}

// The cards in a grid that are taller than the tallest content of their row: a row is as high as its tallest card,
// never higher.
QStringList cardsTallerThanTheirContent(const QWidget* root)
{
    QStringList tall;
    for (const CardGrid* grid : root->findChildren<CardGrid*>()) {
        for (const QWidget* card : grid->cards()) {
            int rowNeeds = 0;
            for (const QWidget* other : grid->cards()) {
                if (other->y() == card->y())
                    rowNeeds = std::max(rowNeeds, other->hasHeightForWidth() ? other->heightForWidth(other->width())
                                                                             : other->sizeHint().height());
            }
            if (card->height() > rowNeeds + 2)
                tall.append(QStringLiteral("%1 is %2 px high for %3 px of content")
                                .arg(describe(card))
                                .arg(card->height())
                                .arg(rowNeeds));
        }
    }
    return tall;
}

// The transaction filters and actions wrap onto at most two rows, and "New transaction" never onto a row of its own.
QStringList transactionBarProblems(const QWidget* screen)
{
    const auto* newButton = screen->findChild<QWidget*>(QStringLiteral("newTransaction"));
    const auto* search = screen->findChild<QWidget*>(QStringLiteral("transactionSearch"));
    if (!newButton || !search)
        return {QStringLiteral("no transaction bar")};
    const QWidget* bar = search->parentWidget();
    // Items whose heights overlap share a row (the flow centres items of different heights in their row).
    QList<QRect> items;
    for (const QWidget* item : bar->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (item->isVisibleTo(bar))
            items.append(item->geometry());
    }
    std::sort(items.begin(), items.end(), [](const QRect& a, const QRect& b) { return a.top() < b.top(); });
    int rows = 0;
    int rowBottom = -1;
    for (const QRect& item : std::as_const(items)) {
        if (item.top() > rowBottom)
            ++rows;
        rowBottom = std::max(rowBottom, item.bottom());
    }
    QStringList problems;
    if (rows > 2)
        problems.append(QStringLiteral("the transaction bar takes %1 rows").arg(rows));
    // Beside it in its row: another action or a filter.
    const QRect button = rectIn(newButton, bar);
    bool alone = true;
    for (const QWidget* other : bar->findChildren<QWidget*>()) {
        if (other == newButton || other->isAncestorOf(newButton) || !other->isVisibleTo(bar) ||
            !(other->focusPolicy() & Qt::TabFocus))
            continue;
        const QRect rect = rectIn(other, bar);
        if (rect.top() <= button.bottom() && button.top() <= rect.bottom())
            alone = false;
    }
    if (alone)
        problems.append(QStringLiteral("\"New transaction\" wraps onto a row of its own"));
    return problems;
}

void settleLayouts(UiTestContext& env)
{
    for (int pass = 0; pass < 3; ++pass) {
        env.settle();
        QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QApplication::processEvents();
    }
}

// What does not fit on the screen the host shows now.
QStringList fitProblems(ScreenHost* host, const QString& path, const QString& keyAction)
{
    QWidget* screen = host->currentScreen();
    QStringList problems;
    if (host->horizontalScrollBar()->maximum() > 0)
        problems.append(QStringLiteral("the page scrolls %1 px sideways").arg(host->horizontalScrollBar()->maximum()));
    problems += cutControls(screen);
    problems += controlsCutByTheirParent(screen);
    problems += cardsTallerThanTheirContent(screen);
    if (const int pageScroll = host->verticalScrollBar()->maximum(); pageScroll > 0) {
        for (const QString& nested : nestedVerticalScrolling(screen))
            problems.append(QStringLiteral("%1, in a page that scrolls %2 px").arg(nested).arg(pageScroll));
    }
    if (path.endsWith(QStringLiteral("/transactions")))
        problems += transactionBarProblems(screen);
    if (!keyAction.isEmpty()) {
        const QAbstractButton* key = buttonNamed(screen, keyAction);
        if (!key)
            problems.append(QStringLiteral("no visible \"%1\"").arg(keyAction));
        else if (!host->viewport()->rect().contains(rectIn(key, host->viewport())))
            problems.append(QStringLiteral("\"%1\" is out of view").arg(keyAction));
    }
    return problems;
}

} // namespace

class RouteFitTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { m_clock.install(fixedNow); }
    void cleanup() { m_clock.remove(); }

    void everyRouteFitsTheWindow_data();
    void everyRouteFitsTheWindow();

private:
    test::InstalledClock m_clock;
};

void RouteFitTest::everyRouteFitsTheWindow_data()
{
    QTest::addColumn<QSize>("windowSize");
    QTest::addColumn<bool>("demo");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("keyAction");
    for (const QSize size : {QSize(1360, 860), QSize(960, 600)}) {
        for (const bool demo : {false, true}) {
            for (const RoutePath& route : everyPath()) {
                // Paths to a record exist only over the demo data.
                if (!demo && route.path.contains(u'{'))
                    continue;
                const QString name = QStringLiteral("%1x%2 %3 %4")
                                         .arg(size.width())
                                         .arg(size.height())
                                         .arg(demo ? QStringLiteral("demo") : QStringLiteral("empty"), route.path);
                QTest::newRow(qPrintable(name)) << size << demo << route.path << route.keyAction;
            }
        }
    }
}

void RouteFitTest::everyRouteFitsTheWindow()
{
    QFETCH(QSize, windowSize);
    QFETCH(bool, demo);
    QFETCH(QString, path);
    QFETCH(QString, keyAction);
    UiTestContext env;
    env.context().theme().apply();
    if (demo) {
        const demo::DemoIds ids = env.db([](Connection& c) { return demo::seed_demo(c); });
        path.replace(QStringLiteral("{company}"), ids.companyId)
            .replace(QStringLiteral("{product}"), ids.productId)
            .replace(QStringLiteral("{campaign}"), ids.campaignId)
            .replace(QStringLiteral("{task}"), ids.taskId);
    }
    MainWindow window(env.context(), applicationScreens());
    window.resize(windowSize);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.size(), windowSize);
    window.router().navigate(path);
    QCOMPARE(window.router().path(), path);
    settleLayouts(env);

    ScreenHost* host = window.screenHost();
    QWidget* screen = host->currentScreen();
    QVERIFY(screen);
    QStringList problems = fitProblems(host, path, keyAction);
    // Each tab of the screen's tab widgets, in turn.
    for (QTabWidget* tabs : screen->findChildren<QTabWidget*>()) {
        for (int tab = 1; tab < tabs->count(); ++tab) {
            tabs->setCurrentIndex(tab);
            settleLayouts(env);
            for (const QString& problem : fitProblems(host, path, {}))
                problems.append(QStringLiteral("tab \"%1\": %2").arg(tabs->tabText(tab), problem));
        }
    }
    QVERIFY2(problems.isEmpty(), qPrintable(QStringLiteral("\n  ") + problems.join(QStringLiteral("\n  "))));
}

ZELVO_UI_TEST(RouteFitTest)
#include "RouteFitTest.moc"
