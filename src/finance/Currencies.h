#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

namespace zelvo {

// The currencies every currency select offers, in the order offered (31 ISO 4217 codes, USD first).
const QStringList& currencyCodes();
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
