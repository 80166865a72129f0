#pragma once

#include <QChar>
#include <QStringView>

#include <optional>

namespace zelvo {

// The decimal separator an amount column is read with.
enum class DecimalSeparator { Detected, FullStop, Comma };

// The largest amount an import accepts: beyond it a cell is no amount of money (an account number, a reference).
inline constexpr double kMaxImportAmount = 1e13;
// The smallest magnitude an imported row keeps: half a cent, the least that rounds to 0.01. Smaller amounts round to
// 0.00 and are left out as a 0 is.
inline constexpr double kSmallestImportAmount = 0.005;

// Reads the amount cell of an imported row with the given decimal separator (FullStop or Comma; Detected reads as
// FullStop). Blank text reads 0. Otherwise none unless the cell is one amount:
// - digits with at most one decimal separator, grouped (before it) by the other mark, a blank, a narrow or
//   no-break space or an apostrophe ("1,234.56", "1.234,56", "1 234,56", "1'234.50"), groups of three digits;
// - a sign before or after the number or its currency, or parentheses around it: "-12.50", "12.50-", "(12.50)",
//   "-$1,234.56", "$-5", "+3"; a trailing "DR" (debit) makes it negative, "CR" is positive;
// - currency symbols and three-letter codes around the number: "€ 1.234,56", "1234.56 EUR", "US$5".
// The magnitude must be finite and at most kMaxImportAmount.
std::optional<double> read_import_amount(QStringView cell, DecimalSeparator separator);

// What one amount cell says about the decimal separator of its column.
enum class SeparatorEvidence { None, FullStop, Comma };

// The separator a cell proves: both marks present (the last one is the decimal separator), one mark twice (it
// groups, so the other is the decimal separator), or one mark once not followed by exactly three digits (it is the
// decimal separator). "1,234" and "1.234" prove nothing.
SeparatorEvidence decimal_separator_evidence(QStringView cell);

} // namespace zelvo
