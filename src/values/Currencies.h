#pragma once

#include <QMap>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace zelvo {

// The currencies every currency select offers, in the order offered (31 ISO 4217 codes, USD first).
const QStringList& currencyCodes();
// Whether a code is one of those currencies (exactly, in upper case).
bool isCurrencyCode(const QString& code);
// Throws ArgumentError naming the field and listing the offered codes unless the code is one of them: money in
// another currency could be neither formatted nor converted.
void checkCurrencyCode(const QString& code, QStringView field = u"currency");
// The currency used wherever one is missing.
inline const QString defaultCurrency = QStringLiteral("USD");

// A rate set's factors: source currency code -> how many units of the set's target one unit of it is worth.
using RateMap = QMap<QString, double>;

// The conversion rule: an amount already in the target currency is taken unchanged; otherwise it is multiplied by
// the rate of its currency, or taken as it is (factor 1) when the rates have no entry for it. Nothing is rounded.
double conversionFactor(const QString& currency, const QString& targetCurrency, const RateMap& rates);
double convertAmount(double amount, const QString& currency, const QString& targetCurrency, const RateMap& rates);

// The distinct codes of a list, in order of first appearance (the sources of a rate set).
QStringList distinctCurrencies(const QStringList& codes);

} // namespace zelvo
