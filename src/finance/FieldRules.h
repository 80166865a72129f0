#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace zelvo {

// The number of a money field that accepts non-negative values in steps of 0.01: digits with an optional decimal
// point and at most two decimals that are not zero ("12", "12.5", "12.50", ".5", "12.500"); surrounding blanks
// are ignored. None for empty text, a sign, an exponent, other characters, a third decimal such as 12.345, and a
// number beyond the amount limits (AmountLimits.h).
std::optional<double> parseFormAmount(const QString& text);

// Why parseFormAmount refuses a money field's text, for the form to show: empty for empty text (the field is
// merely not filled in yet) and for a usable amount; otherwise "<label> must be a number of at least 0 with at most
// two decimals", or "<label> must be at most 10,000,000,000,000".
QString formAmountProblem(const QString& text, QStringView label);

// Free text as typed: empty text, not null, when left blank.
QString typedText(const QString& text);

} // namespace zelvo
