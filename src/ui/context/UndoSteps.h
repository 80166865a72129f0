#pragma once

#include "storage/UndoHistory.h"

#include <QFuture>
#include <QString>

namespace zelvo {

class AppContext;

// Takes back the newest step of the undo history (or makes the newest undone one again) and, once that has
// succeeded, refreshes every kind of read that shows the tables it changed. A refusal (the rows changed since) or
// an empty history reaches the future as its failure, with the text to show.
//
// With `expectedLabel`, only the step of that name is taken back: a dialog offering to undo its own write must not
// undo another one.
[[nodiscard]] QFuture<UndoHistory::Applied> undoStep(AppContext& context, const QString& expectedLabel = {});
[[nodiscard]] QFuture<UndoHistory::Applied> redoStep(AppContext& context);

} // namespace zelvo
