/*
 * Undo and redo run in the database; each result is chained so that, on success, every query key
 * for the changed tables is invalidated before the result passes on.
 */
#include "UndoSteps.h"

#include "AppContext.h"
#include "storage/Database.h"
#include "ui/query/InvalidationGraph.h"

namespace zelvo {

namespace {

QFuture<UndoHistory::Applied> refreshAfter(AppContext& context, QFuture<UndoHistory::Applied> applied)
{
    QueryClient* queries = &context.queries();
    // With queries as the context, the continuation runs on its thread; a failed future skips it,
    // so nothing is invalidated.
    return applied.then(queries, [queries](const UndoHistory::Applied& done) {
        queries->invalidate(invalidatedKeysForTables(done.tables));
        return done;
    });
}

} // namespace

QFuture<UndoHistory::Applied> undoStep(AppContext& context, const QString& expectedLabel)
{
    return refreshAfter(context, context.database().undo(expectedLabel));
}

QFuture<UndoHistory::Applied> redoStep(AppContext& context) { return refreshAfter(context, context.database().redo()); }

} // namespace zelvo
