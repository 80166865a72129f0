#pragma once

#include "StatementAnalysis.h"
#include "StatementTable.h"

#include <QList>

namespace zelvo {

// The columns among candidates (numeric columns of the table) that hold a running balance of another of them:
// from one row to the next, the balance moves by that column's amount. The balance may be written after the
// transaction or before it, and the rows may run oldest or newest first; on most pairs of rows (nine in ten)
// one of these readings must hold exactly, and the balance must move on at least half of them. Reads the first
// rows of the table only, so it costs the same on any size of file.
QList<qsizetype> running_balance_columns(const StatementTable& table, const QList<ColumnProfile>& profiles,
                                         const QList<qsizetype>& candidates);

} // namespace zelvo
