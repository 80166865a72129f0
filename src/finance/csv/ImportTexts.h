#pragma once

#include <QString>

namespace zelvo {

// The import dialog's texts that follow from counts alone.

// The error of the pick step for a file with fewer than two rows: "That file has no data rows."
QString import_no_data_rows_text();

// "{kept} of {total} rows will import", then " (others are missing a date or amount)" when rows were dropped,
// and a full stop.
QString import_count_text(qsizetype keptRows, qsizetype dataRows);

// The import button: "Import {n} transactions".
QString import_button_text(qsizetype keptRows);

// The done step: "Imported {n} transactions", then ", {f} failed" when some failed, and a full stop.
QString import_result_text(qsizetype imported, qsizetype failed);

} // namespace zelvo
