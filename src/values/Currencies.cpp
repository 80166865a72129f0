/*
 * Keeps the fixed list of offered currency codes, checks codes against it, and converts amounts
 * with a rate map in which missing entries count as factor 1.
 */
#include "Currencies.h"

#include "storage/Error.h"

namespace zelvo {

const QStringList& currencyCodes()
{
    // Built once on first use; its order is the order the selects offer.
    static const QStringList codes{
        QStringLiteral("USD"), QStringLiteral("EUR"), QStringLiteral("GBP"), QStringLiteral("AUD"),
        QStringLiteral("CAD"), QStringLiteral("CHF"), QStringLiteral("JPY"), QStringLiteral("CNY"),
        QStringLiteral("NZD"), QStringLiteral("SEK"), QStringLiteral("NOK"), QStringLiteral("DKK"),
        QStringLiteral("SGD"), QStringLiteral("HKD"), QStringLiteral("KRW"), QStringLiteral("INR"),
        QStringLiteral("MXN"), QStringLiteral("BRL"), QStringLiteral("ZAR"), QStringLiteral("TRY"),
        QStringLiteral("PLN"), QStringLiteral("CZK"), QStringLiteral("HUF"), QStringLiteral("RON"),
        QStringLiteral("BGN"), QStringLiteral("ISK"), QStringLiteral("ILS"), QStringLiteral("MYR"),
        QStringLiteral("PHP"), QStringLiteral("THB"), QStringLiteral("IDR"),
    };
    return codes;
}

bool isCurrencyCode(const QString& code) { return currencyCodes().contains(code); }

void checkCurrencyCode(const QString& code, QStringView field)
{
    // The match is exact and case-sensitive, so a lower-case code is rejected.
    if (!isCurrencyCode(code))
        throw ArgumentError(
            QStringLiteral("%1 must be one of %2").arg(field, currencyCodes().join(QStringLiteral(", "))));
}

double conversionFactor(const QString& currency, const QString& targetCurrency, const RateMap& rates)
{
    // The same currency gives 1 even when the map has a rate for it. With rates {EUR: 1.1} into
    // USD, 100 EUR becomes 110, while GBP, which has no entry, stays 100.
    if (currency == targetCurrency)
        return 1.0;
    const auto rate = rates.constFind(currency);
    return rate == rates.constEnd() ? 1.0 : *rate;
}

double convertAmount(double amount, const QString& currency, const QString& targetCurrency, const RateMap& rates)
{
    return amount * conversionFactor(currency, targetCurrency, rates);
}

QStringList distinctCurrencies(const QStringList& codes)
{
    QStringList distinct;
    for (const QString& code : codes) {
        // A linear search per code keeps the first occurrence: EUR, USD, EUR gives EUR, USD.
        if (!distinct.contains(code))
            distinct.append(code);
    }
    return distinct;
}

} // namespace zelvo
