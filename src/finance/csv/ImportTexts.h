#pragma once

#include <QString>

namespace zelvo {

// The import dialog's texts that follow from counts alone.

// The error of the pick step for a file with fewer than two rows: "That file has no data rows."
QString import_no_data_rows_text();

// "{kept} of {total} rows will import", then " (others are missing a date or amount)" when rows were dropped,
// and a full stop.
QString import_count_text(qsizetype keptRows, qsizetype dataRows);
// The same, the parenthesis only when rows are left out for a missing date or amount (not when they are only
// already in the account).
QString import_count_text(qsizetype keptRows, qsizetype dataRows, qsizetype leftOutRows);

// The preview's line when rows already in the account are skipped: "{n} rows are already in the account and will
// be skipped."
QString import_already_imported_text(qsizetype rows);

// The result's line for them: "Skipped {n} rows already in the account."
QString import_skipped_text(qsizetype rows);

// The import button: "Import {n} transactions".
QString import_button_text(qsizetype keptRows);

// The done step: "Imported {n} transactions", then ", {f} failed" when some failed, and a full stop.
QString import_result_text(qsizetype imported, qsizetype failed);

} // namespace zelvo
