#pragma once

#include <QString>

namespace zelvo {

// An amount in the en-US currency format of the CLDR data: the currency's symbol (or its code where en-US has no
// symbol), comma grouping, the minus sign before the symbol, the currency's ISO 4217 fraction digits (none for
// JPY, KRW, ISK), rounded half away from zero. A code of three ASCII letters in any case is a currency code; any
// other code cannot use the currency format and gives format_number(amount) + " " + code. A value that rounds
// to zero shows no minus sign.
QString format_money(double amount, const QString& currencyCode);

// A plain number in the en-US decimal format: comma grouping, at most two fraction digits, half away from zero.
QString format_number(double value);

} // namespace zelvo
