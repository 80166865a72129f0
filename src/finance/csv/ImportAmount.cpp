/*
 * Reads a money amount from a cell in two stages. First, splitAmount strips parentheses, DR and CR
 * marks, signs, currency symbols and codes, and keeps only digits, '.', ',' and grouping blanks.
 * Then normalisedNumber checks the grouping against the chosen decimal separator and rewrites the
 * number with '.' as its only separator, ready for std::from_chars. read_import_amount joins the
 * two stages and applies the sign and the size limit. decimal_separator_evidence works separately
 * on a raw cell and reports which separator the cell's marks can only mean.
 */
#include "ImportAmount.h"

#include <QString>

#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

namespace zelvo {

namespace {

bool isAsciiDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// A blank, a no-break space, a narrow no-break space or a thin space can group digits.
bool isGroupingSpace(char16_t c) { return c == u' ' || c == 0x00A0 || c == 0x202F || c == 0x2009; }

bool isApostrophe(char16_t c) { return c == u'\'' || c == 0x2019; }

// An ASCII hyphen, the minus sign U+2212 and an en dash all count as a minus.
bool isMinus(char16_t c) { return c == u'-' || c == 0x2212 || c == 0x2013; }

// The number part of a cell with its sign: the cell without its currency, sign marks and parentheses.
struct AmountParts {
    QString number; // digits, separators and grouping marks only
    bool negative = false;
    bool valid = true;
};

AmountParts splitAmount(QStringView cell)
{
    AmountParts parts;
    QStringView text = cell.trimmed();
    if (text.startsWith(u'(') && text.endsWith(u')')) {
        parts.negative = true;
        text = text.sliced(1, text.size() - 2).trimmed();
    }
    // Debit and credit marks after the number, as card and UK statements write them.
    const auto endsWithMark = [&](QLatin1StringView mark) {
        // The mark must follow a character that is not a letter, so "12.50dr" and "12.50 DR"
        // count. text.size() > 2 keeps at(size - 3) in range.
        return text.size() > 2 && text.endsWith(mark, Qt::CaseInsensitive) && !text.at(text.size() - 3).isLetter();
    };
    if (endsWithMark(QLatin1StringView("dr"))) {
        // Toggles rather than sets the sign, so a debit mark inside parentheses, as in "(12.50
        // DR)", reads as positive.
        parts.negative = !parts.negative;
        text.chop(2);
    } else if (endsWithMark(QLatin1StringView("cr"))) {
        text.chop(2);
    }

    int signs = 0;
    int letters = 0;
    bool inNumber = false;
    bool afterNumber = false;
    parts.number.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        // Both separators are kept as written; normalisedNumber later decides which one is the
        // decimal separator.
        if (isAsciiDigit(c) || c == u'.' || c == u',') {
            if (afterNumber)
                return {{}, false, false}; // two numbers in one cell
            inNumber = true;
            parts.number += QChar(c);
        } else if (inNumber && (isGroupingSpace(c) || isApostrophe(c)) && i + 1 < text.size() &&
                   isAsciiDigit(text[i + 1].unicode())) {
            // Stored as a plain blank so that normalisedNumber treats every grouping mark alike:
            // "1'234" becomes "1 234".
            parts.number += u' '; // a grouping mark between digits
        } else if (isMinus(c) || c == u'+') {
            // At most one sign is allowed. It may stand before or after the number.
            if (++signs > 1)
                return {{}, false, false};
            // Only a minus flips the sign, so a minus inside parentheses cancels them: "(-5)"
            // reads as +5.
            parts.negative = parts.negative != isMinus(c);
            // Any non-number character after the digits closes the number, so a later digit means
            // a second number, as in "12 EUR 34".
            if (inNumber)
                afterNumber = true;
        } else if (c == u'$' || QChar::category(c) == QChar::Symbol_Currency) {
            if (inNumber)
                afterNumber = true;
        } else if (QChar::isLetter(c)) {
            // A currency code or the letters of "US$"; more than three letters is text, not an amount.
            if (++letters > 3)
                return {{}, false, false};
            if (inNumber)
                afterNumber = true;
        } else if (QChar::isSpace(c)) {
            if (inNumber)
                afterNumber = true;
        } else {
            return {{}, false, false};
        }
    }
    // number may still be empty here, for example for "EUR" alone. The caller refuses that.
    return parts;
}

// The number text with '.' as its only separator, or empty when the grouping is not well formed.
std::string normalisedNumber(const QString& number, char16_t decimal)
{
    // The other mark groups. Blanks from splitAmount group as well.
    const char16_t grouping = decimal == u'.' ? u',' : u'.';
    const qsizetype decimalAt = number.indexOf(QChar(decimal));
    // A second decimal separator makes the number unreadable.
    if (decimalAt >= 0 && number.indexOf(QChar(decimal), decimalAt + 1) >= 0)
        return {};
    const qsizetype integerEnd = decimalAt < 0 ? number.size() : decimalAt;
    std::string out;
    out.reserve(std::size_t(number.size()));
    // The first group may have any number of digits, but every later group must have exactly
    // three. With '.' as decimal, "12,345,678" passes and "1,23,456" fails at the second comma,
    // when groupDigits is 2.
    qsizetype groupDigits = -1; // digits since the last grouping mark; -1 before the first mark
    bool sawDigit = false;
    for (qsizetype i = 0; i < integerEnd; ++i) {
        const char16_t c = number[i].unicode();
        if (isAsciiDigit(c)) {
            out.push_back(char(c));
            sawDigit = true;
            if (groupDigits >= 0)
                ++groupDigits;
        } else if (c == grouping || c == u' ') {
            // A mark before any digit, as in ",123", is refused.
            if (!sawDigit || (groupDigits >= 0 && groupDigits != 3))
                return {};
            groupDigits = 0;
        } else {
            return {};
        }
    }
    // The last group, which runs up to the decimal separator or the end, is checked here, so
    // "1,23" fails.
    if (groupDigits >= 0 && groupDigits != 3)
        return {};
    if (decimalAt >= 0) {
        out.push_back('.');
        // Digits only after the decimal separator: read with '.', "1.234,5" fails on the comma.
        for (qsizetype i = decimalAt + 1; i < number.size(); ++i) {
            const char16_t c = number[i].unicode();
            if (!isAsciiDigit(c))
                return {};
            out.push_back(char(c));
            sawDigit = true;
        }
    }
    // Empty when no digit was seen at all, as for "." alone.
    return sawDigit ? out : std::string();
}

} // namespace

std::optional<double> read_import_amount(QStringView cell, DecimalSeparator separator)
{
    // A blank cell is an amount of 0, not a failure.
    if (cell.trimmed().isEmpty())
        return 0.0;
    const AmountParts parts = splitAmount(cell);
    if (!parts.valid || parts.number.isEmpty())
        return std::nullopt;
    // Only Comma selects ','. Detected reads with '.' like FullStop.
    const std::string number = normalisedNumber(parts.number, separator == DecimalSeparator::Comma ? u',' : u'.');
    if (number.empty())
        return std::nullopt;
    double value = 0;
    // chars_format::fixed takes digits with one optional point and no exponent, which is all that
    // normalisedNumber produces.
    const auto [end, error] =
        std::from_chars(number.data(), number.data() + number.size(), value, std::chars_format::fixed);
    // An out-of-range result is an overflow when a non-zero digit stands before the point.
    // Otherwise it is an underflow, which reads as 0.
    if (error == std::errc::result_out_of_range) {
        // Too small to tell from zero is zero; too large is no amount.
        if (number.find_first_of("123456789") < number.find('.'))
            return std::nullopt;
        value = 0;
    } else if (error != std::errc() || end != number.data() + number.size()) {
        return std::nullopt;
    }
    if (!std::isfinite(value) || value > kMaxImportAmount)
        return std::nullopt;
    // Zero is never negated, so "-0.00" gives 0.0, not -0.0.
    return parts.negative && value != 0 ? -value : value;
}

SeparatorEvidence decimal_separator_evidence(QStringView cell)
{
    const qsizetype lastPoint = cell.lastIndexOf(u'.');
    const qsizetype lastComma = cell.lastIndexOf(u',');
    // With both marks present, the later one is the decimal separator: "1.234,56" proves Comma.
    if (lastPoint >= 0 && lastComma >= 0)
        return lastPoint > lastComma ? SeparatorEvidence::FullStop : SeparatorEvidence::Comma;
    const qsizetype mark = std::max(lastPoint, lastComma);
    if (mark < 0)
        return SeparatorEvidence::None;
    const QChar markChar = cell[mark];
    const bool point = markChar == u'.';
    // The only mark appears more than once, so it groups: "1,234,567" proves FullStop.
    if (cell.indexOf(markChar) != mark)
        return point ? SeparatorEvidence::Comma : SeparatorEvidence::FullStop; // the mark groups
    // For a single mark, count the digits directly after and before it. "0.500" has three after
    // and only a 0 before, so it cannot be grouping and proves FullStop.
    qsizetype digitsAfter = 0;
    while (mark + 1 + digitsAfter < cell.size() && isAsciiDigit(cell[mark + 1 + digitsAfter].unicode()))
        ++digitsAfter;
    qsizetype digitsBefore = 0;
    while (mark - 1 - digitsBefore >= 0 && isAsciiDigit(cell[mark - 1 - digitsBefore].unicode()))
        ++digitsBefore;
    // "1,234" and "1.234" could be either; ",50" or "0.500" or "1234.567" cannot group.
    if (digitsAfter == 3 && digitsBefore >= 1 && digitsBefore <= 3 && !(digitsBefore == 1 && cell[mark - 1] == u'0'))
        return SeparatorEvidence::None;
    // A mark with no digit after it, as in "12.", proves nothing.
    if (digitsAfter == 0)
        return SeparatorEvidence::None;
    return point ? SeparatorEvidence::FullStop : SeparatorEvidence::Comma;
}

} // namespace zelvo
