#pragma once

#include <QString>

namespace zelvo {

class LeftOutCounts;

// The import dialog's texts that follow from counts alone. Counted words agree with their number ("1 row",
// "2 rows"); each form goes through translation with the count as %n.

// The English singular or plural form of a counted text, translated in the context "ImportTexts" with the count
// put in for %n. The core has no catalogue of its own to take plural forms from, so callers pass both English
// forms, each marked with QT_TRANSLATE_NOOP("ImportTexts", ...) so that lupdate files it.
QString import_counted_text(qsizetype count, const char* one, const char* many);

// The error of the pick step for a file with fewer than two rows: "That file has no data rows."
QString import_no_data_rows_text();

// "{kept} of {total} rows will import", then " (others are missing a date or amount)" when rows were dropped,
// and a full stop.
QString import_count_text(qsizetype keptRows, qsizetype dataRows);
// The same, the parenthesis only when rows are left out for a missing date or amount (not when they are only
// already in the account).
QString import_count_text(qsizetype keptRows, qsizetype dataRows, qsizetype leftOutRows);
// The same with the true reasons: " (others are missing a date or amount)" while that is all there is to say,
// otherwise "; left out: 2 without an amount that can be read, 1 transfer (record it between two accounts)".
QString import_count_text(qsizetype keptRows, qsizetype dataRows, const LeftOutCounts& leftOut);

// The rows left out of an import, by reason, for its result: "Left out 3 rows: 2 without an amount that can be
// read, 1 with an amount of 0." Empty when none were (rows already in the account are not counted here).
QString import_left_out_text(const LeftOutCounts& leftOut);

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
