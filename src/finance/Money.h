#pragma once

#include <QString>

namespace zelvo {

// An amount in the en-US currency format of the CLDR data: the currency's symbol (or its code where en-US has no
// symbol), comma grouping, the minus sign before the symbol, the currency's ISO 4217 fraction digits (none for
// JPY, KRW, ISK), rounded half away from zero. A code of three ASCII letters in any case is a currency code; any
// other code cannot use the currency format and gives format_number(amount) + " " + code. A value that rounds
// to zero shows no minus sign.
QString format_money(double amount, const QString& currencyCode);

// The amount in the en-US decimal format with the currency's ISO 4217 fraction digits, followed by a blank and the
// code: "1,234.56 EUR", "-1,200 JPY". Where the currency's symbol could be read as another's (a statement of a
// bank abroad) the code says it plainly. Two fraction digits for a code ICU does not know.
QString format_amount_with_code(double amount, const QString& currencyCode);

// The ISO 4217 fraction digits of a currency (2 for EUR, 0 for JPY, 3 for KWD); 2 for a code that is not one.
int currency_fraction_digits(const QString& currencyCode);

// A plain number in the en-US decimal format: comma grouping, at most two fraction digits, half away from zero.
QString format_number(double value);

} // namespace zelvo
