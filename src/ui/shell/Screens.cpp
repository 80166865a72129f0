/*
 * Maps each route to a newly built screen widget and registers the work that runs when the layout
 * is first shown. applicationScreens returns one factory lambda that the shell calls with a route,
 * the shared AppContext and the Router. The lambda switches on the route's screen id, hands
 * route.id or the finance page to the screens that show a single record, and returns null for ids
 * it has no case for. addApplicationStartupHooks adds a hook that runs recurring-transaction
 * generation through the database and, through whenWritten, invalidates the affected queries on
 * success or failure.
 */
#include "Screens.h"

#include "MainWindow.h"
#include "finance/Recurring.h"
#include "ui/assets/AssetsScreen.h"
#include "ui/calendar/CalendarScreen.h"
#include "ui/campaigns/CampaignDetailScreen.h"
#include "ui/campaigns/CampaignFormDialog.h"
#include "ui/campaigns/CampaignsScreen.h"
#include "ui/channels/ChannelsScreen.h"
#include "ui/companies/CompaniesScreen.h"
#include "ui/companies/CompanyDetailScreen.h"
#include "ui/companies/ProductDetailScreen.h"
#include "ui/companies/ProductsScreen.h"
#include "ui/context/AppContext.h"
#include "ui/dashboard/DashboardScreen.h"
#include "ui/feedback/WriteFeedback.h"
#include "ui/finances/ConsolidatedScreen.h"
#include "ui/finances/FinancesScreen.h"
#include "ui/metrics/MetricsScreen.h"
#include "ui/query/InvalidationGraph.h"
#include "ui/settings/SettingsScreen.h"
#include "ui/tasks/TasksScreen.h"
#include "ui/tools/ToolsScreen.h"
#include "ui/widgets/MessageBoxes.h"

namespace zelvo {

ScreenFactory applicationScreens()
{
    // Every matched case constructs a new widget, so no screen is reused between visits.
    return [](const Route& route, AppContext& context, Router& router) -> QWidget* {
        switch (route.screen) {
        case ScreenId::Dashboard:
            return new DashboardScreen(context, router);
        case ScreenId::Tasks: {
            auto* screen = new TasksScreen(context);
            // An empty id opens the list with nothing selected; otherwise the task with route.id
            // is selected at once.
            if (!route.id.isEmpty())
                screen->select(route.id);
            return screen;
        }
        case ScreenId::Calendar:
            return new CalendarScreen(context, router);
        case ScreenId::Campaigns:
            return new CampaignsScreen(context, router);
        case ScreenId::CampaignDetail:
            return new CampaignDetailScreen(context, router, route.id);
        case ScreenId::Settings:
            return new SettingsScreen(context);
        case ScreenId::Companies:
            return new CompaniesScreen(context, router);
        case ScreenId::CompanyDetail:
            return new CompanyDetailScreen(context, router, route.id);
        case ScreenId::Products:
            return new ProductsScreen(context, router);
        case ScreenId::ProductDetail: {
            // The screen only signals a request. The connection below uses the screen as its
            // context object, so it ends when the screen is destroyed.
            auto* screen = new ProductDetailScreen(context, router, route.id);
            // The campaign form lives with the campaign screens; it opens here with the product preset.
            QObject::connect(screen, &ProductDetailScreen::newCampaignRequested, screen,
                             [&context, screen](const QString& productId) {
                                 // The dialog is parented to the screen and deletes itself when
                                 // closed, so repeated requests leave no dialogs behind. open()
                                 // shows it window-modal without blocking this handler.
                                 auto* dialog = new CampaignFormDialog(context, productId, screen);
                                 dialog->setAttribute(Qt::WA_DeleteOnClose);
                                 dialog->open();
                             });
            return screen;
        }
        case ScreenId::Metrics:
            return new MetricsScreen(context);
        case ScreenId::Channels:
            return new ChannelsScreen(context);
        case ScreenId::Finances:
            return new ConsolidatedScreen(context, router);
        case ScreenId::CompanyFinances:
            return new FinancesScreen(context, router, route.id, route.financePage);
        case ScreenId::Assets:
            return new AssetsScreen(context);
        case ScreenId::Tools:
            return new ToolsScreen(context);
        // Routes without a case here yield null, and the caller decides what follows.
        default:
            return nullptr;
        }
    };
}

void addApplicationStartupHooks(MainWindow& window)
{
    // The recurring catch-up: every active template whose next due date has come generates its transactions.
    // Lists refresh only when something was created. A failure is logged and shown once; what was generated before
    // it stays, and the next start tries again.
    window.addStartupHook([](AppContext& context) {
        // The query client is taken once and captured by pointer in both callbacks, which run
        // after the write completes.
        QueryClient* queries = &context.queries();
        whenWritten(
            context.database().run([](Connection& c) { return generate_due_transactions(c); }), queries,
            [queries](int created) {
                if (created > 0)
                    queries->invalidate(invalidatedKeys(Write::GenerateDueTransactions));
            },
            [queries](const QString& message) {
                // Some may have been generated before the failure.
                queries->invalidate(invalidatedKeys(Write::GenerateDueTransactions));
                // The alert has no parent widget, so it is not tied to any window.
                MessageBoxes::alert(nullptr,
                                    QObject::tr("Recurring transactions could not be generated: %1").arg(message));
            });
    });
}

} // namespace zelvo
