#pragma once

#include "BenchContext.h"

namespace zelvo::bench {

// Opening, task lists, channel matrix, metric snapshot and history.
void runMarketingBenchmarks(BenchContext& context);
// Accounts with balances, transaction lists, net-worth series, totals, budgets, recurring catch-up.
void runFinanceBenchmarks(BenchContext& context);
// The campaigns list and a campaign detail read (500 tasks) against hand-written SQL.
void runCampaignBenchmarks(BenchContext& context);
// The campaign screens as widgets, offscreen: from choosing the route to the first painted list or board.
void runScreenBenchmarks(BenchContext& context);
// Import and export of a 100,000-row CSV, the naive import, and a 50 MB file.
void runCsvBenchmarks(BenchContext& context);
// Reading 100,000-transaction OFX, CAMT.053 and MT940 files: against ten reads of a tenth of each (linear), and
// their memory.
void runStatementBenchmarks(BenchContext& context);
// 100,000 statement entries with bank ids stored in one transaction against plain prepared inserts, and the same
// statement imported again.
void runStatementImportBenchmarks(BenchContext& context);
// A 100,000-row import with the company's rules and learned suggestions against the same import without them.
void runCategorizationBenchmarks(BenchContext& context);
// The channels screen, the metrics screen and a product page in a main window drawn offscreen: time from choosing
// the route to the first paint of the screen and to the paint that shows its data.
void runCompanyScreenBenchmarks(BenchContext& context);
// The company finances screens on the busy company: first paint, search keystrokes, memory.
void runFinanceScreenBenchmarks(BenchContext& context);

// The assets screen with 5,000 link and 500 image assets: from choosing the route to the grid's first paint, and the
// worst frame of a scroll through the images.
void runAssetScreenBenchmarks(BenchContext& context);

// The global search on the dataset and on ten times its tasks and transactions, each checked against the scan, and
// the command palette's filtering per keystroke.
void runSearchBenchmarks(BenchContext& context);

// Undoing a 100,000-row import through the undo history against one DELETE of its rows by id.
void runUndoBenchmarks(BenchContext& context);

} // namespace zelvo::bench
