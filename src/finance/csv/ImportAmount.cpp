#include "ImportAmount.h"

#include <charconv>
#include <limits>
#include <string>
#include <system_error>

namespace zelvo {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Whether text is one decimal number: an optional minus, then digits with at most one full stop, at least one
// digit in all.
bool isDecimalNumber(const std::string& text)
{
    std::size_t position = text.starts_with('-') ? 1 : 0;
    bool sawDigit = false;
    bool sawPoint = false;
    for (; position < text.size(); ++position) {
        if (isDigit(text[position])) {
            sawDigit = true;
        } else if (text[position] == '.' && !sawPoint) {
            sawPoint = true;
        } else {
            return false;
        }
    }
    return sawDigit;
}

} // namespace

double read_import_amount(QStringView cell)
{
    std::string kept;
    kept.reserve(std::size_t(cell.size()));
    for (const QChar c : cell) {
        const char16_t unit = c.unicode();
        if ((unit >= u'0' && unit <= u'9') || unit == u'.' || unit == u'-')
            kept.push_back(char(unit));
    }
    if (kept.empty())
        return 0;
    if (!isDecimalNumber(kept))
        return std::numeric_limits<double>::quiet_NaN();

    double value = 0;
    const char* const end = kept.data() + kept.size();
    const auto [stop, error] = std::from_chars(kept.data(), end, value, std::chars_format::fixed);
    if (error == std::errc::result_out_of_range) {
        // Too large is not a usable amount; too small to tell from zero is zero.
        const std::size_t firstDigit = kept.find_first_not_of("-0");
        const bool tooLarge = firstDigit != std::string::npos && kept[firstDigit] != '.';
        return tooLarge ? std::numeric_limits<double>::quiet_NaN() : 0.0;
    }
    if (error != std::errc() || stop != end)
        return std::numeric_limits<double>::quiet_NaN();
    return value;
}

} // namespace zelvo
