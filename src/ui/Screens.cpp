#include "Screens.h"

#include "finance/Recurring.h"
#include "ui/AppContext.h"
#include "ui/query/InvalidationGraph.h"
#include "ui/shell/MainWindow.h"

namespace zelvo {

ScreenFactory applicationScreens()
{
    return [](const Route&, AppContext&, Router&) -> QWidget* { return nullptr; };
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
