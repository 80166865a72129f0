#pragma once

#include "BenchContext.h"

namespace zelvo::bench {

// Opening, task lists, channel matrix, metric snapshot and history, global search.
void runMarketingBenchmarks(BenchContext& context);
// Accounts with balances, transaction lists, net-worth series, totals, budgets, recurring catch-up.
void runFinanceBenchmarks(BenchContext& context);
// Import and export of a 100,000-row CSV, the naive import, and a 50 MB file.
void runCsvBenchmarks(BenchContext& context);

} // namespace zelvo::bench
