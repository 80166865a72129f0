#include "Money.h"

#include <unicode/locid.h>
#include <unicode/numberformatter.h>
#include <unicode/ucurr.h>
#include <unicode/unistr.h>

#include <map>
#include <memory>
#include <mutex>

namespace zelvo {

namespace {

namespace number = icu::number;

// Spelled out rather than left to ICU's defaults: money and plain numbers both round half away from zero, and a
// value that rounds to zero (or a negative zero from arithmetic) shows no minus sign.
number::UnlocalizedNumberFormatter baseFormatter()
{
    return number::NumberFormatter::with().roundingMode(UNUM_ROUND_HALFUP).sign(UNUM_SIGN_NEGATIVE);
}

const icu::Locale& enUs()
{
    static const icu::Locale locale("en", "US");
    return locale;
}

QString toQString(const icu::UnicodeString& text)
{
    return QString(reinterpret_cast<const QChar*>(text.getBuffer()), text.length());
}

QString formatWith(const number::LocalizedNumberFormatter& formatter, double value)
{
    UErrorCode status = U_ZERO_ERROR;
    const number::FormattedNumber formatted = formatter.formatDouble(value, status);
    const icu::UnicodeString text = formatted.toString(status);
    if (U_FAILURE(status))
        return QString::number(value, 'f', 2);
    return toQString(text);
}

bool isCurrencyCode(const QString& code)
{
    if (code.size() != 3)
        return false;
    for (const QChar c : code) {
        const char16_t u = c.unicode();
        if (!((u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z')))
            return false;
    }
    return true;
}

// Building a formatter loads CLDR data, and ICU compiles a formatter that is used repeatedly; lists format many
// amounts in few currencies, so formatters are built once per code and shared. Formatting with a
// LocalizedNumberFormatter is thread-safe; only the map needs the lock.
class CurrencyFormatters {
public:
    using Formatter = std::shared_ptr<const number::LocalizedNumberFormatter>;

    Formatter forCode(const QString& upperCode)
    {
        std::lock_guard lock(m_mutex);
        if (const auto found = m_formatters.find(upperCode); found != m_formatters.end())
            return found->second;
        UErrorCode status = U_ZERO_ERROR;
        const icu::CurrencyUnit unit(reinterpret_cast<const char16_t*>(upperCode.utf16()), status);
        if (U_FAILURE(status))
            return nullptr;
        auto formatter =
            std::make_shared<const number::LocalizedNumberFormatter>(baseFormatter().unit(unit).locale(enUs()));
        if (m_formatters.size() >= maxCached) // codes come from stored data: keep the map bounded
            m_formatters.clear();
        m_formatters.emplace(upperCode, formatter);
        return formatter;
    }

private:
    static constexpr std::size_t maxCached = 64;
    std::mutex m_mutex;
    std::map<QString, Formatter> m_formatters;
};

} // namespace

QString format_number(double value)
{
    static const number::LocalizedNumberFormatter formatter =
        baseFormatter().precision(number::Precision::maxFraction(2)).locale(enUs());
    return formatWith(formatter, value);
}

QString format_money(double amount, const QString& currencyCode)
{
    static CurrencyFormatters formatters;
    if (isCurrencyCode(currencyCode)) {
        if (const auto formatter = formatters.forCode(currencyCode.toUpper()))
            return formatWith(*formatter, amount);
    }
    return format_number(amount) + u' ' + currencyCode;
}

int currency_fraction_digits(const QString& currencyCode)
{
    if (!isCurrencyCode(currencyCode))
        return 2;
    const QString upper = currencyCode.toUpper();
    UErrorCode status = U_ZERO_ERROR;
    const int32_t digits = ucurr_getDefaultFractionDigits(reinterpret_cast<const char16_t*>(upper.utf16()), &status);
    return U_FAILURE(status) || digits < 0 ? 2 : int(digits);
}

QString format_amount_with_code(double amount, const QString& currencyCode)
{
    const int digits = currency_fraction_digits(currencyCode);
    const number::LocalizedNumberFormatter formatter =
        baseFormatter().precision(number::Precision::fixedFraction(digits)).locale(enUs());
    return formatWith(formatter, amount) + u' ' + currencyCode;
}

} // namespace zelvo
