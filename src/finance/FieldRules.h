#pragma once

#include <QString>

#include <optional>

namespace zelvo {

// The number of a money field that accepts non-negative values in steps of 0.01: digits with an optional decimal
// point and at most two decimals that are not zero ("12", "12.5", "12.50", ".5", "12.500"); surrounding blanks
// are ignored. None for empty text, a sign, an exponent, other characters, or a third decimal such as 12.345.
std::optional<double> parseFormAmount(const QString& text);

// Free text as typed: empty text, not null, when left blank.
QString typedText(const QString& text);

} // namespace zelvo
