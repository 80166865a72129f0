#pragma once

#include <QStringView>

namespace zelvo {

// Reads the amount cell of an imported row. Every character other than the ASCII digits, the full stop and the
// hyphen-minus is removed and the rest read as a decimal number: empty text reads 0, and text that is not one
// number (1.2.3, 5-, a lone "-" or ".") gives NaN.
//
// So thousands separators and currency signs vanish ("-1,234.56" reads -1234.56), a decimal comma vanishes
// like any other sign ("1.234,56" reads 1.23456) and parentheses do not make an amount negative ("(12.00)"
// reads 12). A number too large for a double (hundreds of digits) gives NaN rather than infinity, so it can
// never reach the database; one too small to tell from zero reads as zero.
double read_import_amount(QStringView cell);

} // namespace zelvo
