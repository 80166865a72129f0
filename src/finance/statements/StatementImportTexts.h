#pragma once

#include "finance/csv/TransactionImport.h"

#include <QString>

namespace zelvo {

// The lines that report an import of a statement, as the dialog and `zelvo-cli import` show them:
// "Imported {n} transactions[, {f} failed].", then "Skipped {n} rows already in the account." when some were, and
// "Left out {n} entries without a usable date or amount." when some were. When every entry was already there the
// first line says so: "Nothing imported: every entry is already in the account."
QString statement_import_result_text(const TransactionImportResult& result);

} // namespace zelvo
