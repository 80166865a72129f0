/*
 * Times three campaign screen transitions in offscreen widgets: routing to the campaign list,
 * switching that list to the board, and routing to a campaign's detail screen with 500 tasks. The
 * setup callable given to medianMs rebuilds everything through Screens::start, so each measurement
 * begins from an empty query cache. Each timed body waits in settleAndPaint until the expected
 * rows have arrived, then paints once. Every result carries a 100 ms goal and a flag saying
 * whether the count shown matched the data.
 */
#include "Benchmarks.h"

#include "records/Campaigns.h"
#include "records/Tasks.h"
#include "storage/RecordValues.h"
#include "ui/campaigns/CampaignDetailScreen.h"
#include "ui/campaigns/CampaignListView.h"
#include "ui/campaigns/CampaignsScreen.h"
#include "ui/context/AppContext.h"
#include "ui/navigation/Router.h"
#include "ui/shell/ScreenHost.h"
#include "ui/shell/Screens.h"
#include "ui/theme/ThemeManager.h"
#include "ui/widgets/StatusBoard.h"
#include "ui/widgets/TaskListView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QListView>

#include <functional>
#include <memory>

namespace zelvo::bench {

namespace {

// A fresh start of the screens: a new application context (so the query cache is empty, as on the first visit of a
// screen), the database already open (it is by the time a user picks a route), the screen host at the window's
// content size, showing the dashboard's route "/".
struct Screens {
    std::unique_ptr<AppContext> app;
    std::unique_ptr<Router> router;
    std::unique_ptr<ScreenHost> host;

    void start()
    {
        // The host is built from references to the router and context, so it goes first, before
        // the objects it refers to are replaced.
        host.reset();
        router.reset();
        app = std::make_unique<AppContext>();
        app->theme().apply();
        // An empty job, waited on, makes the database open finish here instead of inside a timed
        // run.
        app->database().run([](Connection&) { return 0; }).waitForFinished();
        router = std::make_unique<Router>();
        router->navigate(QStringLiteral("/settings")); // a light screen to leave from
        host = std::make_unique<ScreenHost>(*app, *router, applicationScreens());
        // 1140 × 804 pixels: the window's 1360 × 860 less 220 across and 56 down.
        host->resize(1360 - 220, 860 - 56);
        host->show();
        // Lets showing and the first layout finish before anything is timed.
        QApplication::processEvents();
    }

    void stop()
    {
        // The same order as in start: the host before the router and context it refers to.
        host.reset();
        router.reset();
        app.reset();
    }
};

// Runs the event loop until `ready` holds (the reads have arrived), then paints the screen once.
void settleAndPaint(QWidget* screen, const std::function<bool()>& ready)
{
    // Each pass processes events for at most 5 ms, then checks again.
    while (!ready())
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    // One last full pass handles events queued by the final batch. repaint then paints at once,
    // unlike update, so the paint falls inside the timing.
    QApplication::processEvents();
    screen->repaint();
}

} // namespace

void runScreenBenchmarks(BenchContext& context)
{
    context.section(QStringLiteral("Campaign screens, offscreen widgets"));
    Screens screens;
    const qsizetype campaignCount = context.data.campaignIds.size();

    const QString listName = QStringLiteral("/campaigns: route to first painted list");
    if (context.wanted(listName)) {
        qsizetype shown = 0;
        const double ms = medianMs(
            context.runs,
            [&] {
                screens.router->navigate(QStringLiteral("/campaigns"));
                auto* screen = qobject_cast<CampaignsScreen*>(screens.host->currentScreen());
                // The list counts as ready only once it holds every campaign.
                settleAndPaint(screen, [&] { return screen->list()->campaigns().size() == campaignCount; });
                shown = screen->list()->campaigns().size();
            },
            [&] { screens.start(); });
        // The check is true only when the last run showed all campaignCount rows.
        context.add({listName + QStringLiteral(" (%L1 campaigns)").arg(shown), ms, std::nullopt, Goal::atMostMs(100),
                     shown == campaignCount});
    }

    const QString boardName = QStringLiteral("/campaigns: switch to first painted board");
    if (context.wanted(boardName)) {
        // Only the setup callable assigns screen, and the timed body dereferences it.
        CampaignsScreen* screen = nullptr;
        int cards = 0;
        const double ms = medianMs(
            context.runs,
            [&] {
                screen->setView(CampaignsScreen::View::Board);
                // Nothing is awaited, so only pending events and one paint are timed.
                settleAndPaint(screen, [] { return true; });
                cards = 0;
                // The total counts the cards in every column; it must equal campaignCount for the
                // check to pass.
                for (int c = 0; c < screen->board()->columnCount(); ++c)
                    cards += screen->board()->countIn(c);
            },
            [&] {
                screens.start();
                screens.router->navigate(QStringLiteral("/campaigns"));
                screen = qobject_cast<CampaignsScreen*>(screens.host->currentScreen());
                // The setup leaves the list fully loaded, so the timed part is the switch alone.
                settleAndPaint(screen, [&] { return screen->list()->campaigns().size() == campaignCount; });
            });
        context.add({boardName + QStringLiteral(" (%L1 cards)").arg(cards), ms, std::nullopt, Goal::atMostMs(100),
                     cards == campaignCount});
    }

    const QString detailName = QStringLiteral("/campaigns/:id: route to first painted task list");
    if (context.wanted(detailName)) {
        // A campaign with 500 tasks, written for this measurement and deleted (with its tasks) afterwards.
        Campaign input;
        // QList::value returns a default id when there are fewer than six products.
        input.productId = context.data.productIds.value(5);
        input.name = QStringLiteral("Screen benchmark campaign");
        input.status = QStringLiteral("in_progress");
        input.startDate = QStringLiteral("2025-06-10");
        const Campaign campaign = create_campaign(context.connection, input);
        for (int i = 0; i < 500; ++i) {
            Task task;
            task.productId = campaign.productId;
            task.campaignId = campaign.id;
            task.title = QStringLiteral("Task %1").arg(i);
            task.status = QStringLiteral("todo");
            task.priority = QStringLiteral("medium");
            // i % 90 spreads due dates over 90 days. For example, task 95 gets the same date as
            // task 5.
            task.dueDate = QDate(2025, 6, 1).addDays(i % 90).toString(Qt::ISODate);
            create_task(context.connection, task);
        }
        qsizetype shown = 0;
        const double ms = medianMs(
            context.runs,
            [&] {
                screens.router->navigate(QStringLiteral("/campaigns/") + campaign.id);
                auto* screen = qobject_cast<CampaignDetailScreen*>(screens.host->currentScreen());
                settleAndPaint(screen, [&] { return screen->taskList()->tasks().size() == 500; });
                shown = screen->taskList()->tasks().size();
            },
            [&] { screens.start(); });
        // The screens are torn down before the campaign and its tasks are deleted, so no screen is
        // showing them.
        screens.stop();
        delete_campaign(context.connection, campaign.id);
        context.add({detailName + QStringLiteral(" (%L1 tasks)").arg(shown), ms, std::nullopt, Goal::atMostMs(100),
                     shown == 500});
    }
    // This also stops the screens when the detail measurement was skipped. Resetting empty
    // pointers does nothing, so a second stop is harmless.
    screens.stop();
}

} // namespace zelvo::bench
