#include "Screens.h"

#include "finance/Recurring.h"
#include "ui/AppContext.h"
#include "ui/calendar/CalendarScreen.h"
#include "ui/dashboard/DashboardScreen.h"
#include "ui/query/InvalidationGraph.h"
#include "ui/shell/MainWindow.h"
#include "ui/tasks/TasksScreen.h"

namespace zelvo {

ScreenFactory applicationScreens()
{
    return [](const Route& route, AppContext& context, Router& router) -> QWidget* {
        switch (route.screen) {
        case ScreenId::Dashboard:
            return new DashboardScreen(context, router);
        case ScreenId::Tasks:
            return new TasksScreen(context);
        case ScreenId::Calendar:
            return new CalendarScreen(context, router);
        default:
            return nullptr;
        }
    };
}

void addApplicationStartupHooks(MainWindow& window)
{
    // The recurring catch-up: every active template whose next due date has come generates its transactions.
    // Lists refresh only when something was created; a failure is not reported and the next start tries again.
    window.addStartupHook([](AppContext& context) {
        QueryClient* queries = &context.queries();
        context.database()
            .run([](Connection& c) { return generate_due_transactions(c); })
            .then(queries,
                  [queries](int created) {
                      if (created > 0)
                          queries->invalidate(invalidatedKeys(Write::GenerateDueTransactions));
                  })
            .onFailed([] {});
    });
}

} // namespace zelvo
