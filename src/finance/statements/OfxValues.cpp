#include "OfxValues.h"

#include "finance/csv/ImportAmount.h"

#include <QDate>

#include <cmath>

namespace zelvo {

namespace {

bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// Callers check that every character is an ASCII digit; the value is built in base ten, so "06"
// gives 6.
int digitsValue(QStringView digits)
{
    int value = 0;
    for (const QChar c : digits)
        value = value * 10 + (c.unicode() - u'0');
    return value;
}

} // namespace

std::optional<QString> read_ofx_date(QStringView text)
{
    text = text.trimmed();
    if (text.size() < 8)
        return std::nullopt;
    for (qsizetype i = 0; i < 8; ++i) {
        if (!isDigit(text[i]))
            return std::nullopt;
    }
    // What follows the date is its time (digits, fraction, zone); anything else makes it no OFX date.
    if (text.size() > 8) {
        const QChar after = text[8];
        // "20160601120000" goes on at its ninth character '1', while "20160601x" gives none.
        if (!isDigit(after) && after != u'.' && after != u'[' && after != u':' && !after.isSpace())
            return std::nullopt;
    }
    const int year = digitsValue(text.first(4));
    const int month = digitsValue(text.sliced(4, 2));
    const int day = digitsValue(text.sliced(6, 2));
    // QDate::isValid refuses impossible dates such as month 13, and "20160231" gives none.
    if (year < 1900 || !QDate::isValid(year, month, day))
        return std::nullopt;
    // Built from the written digits, not from a QDate, so "20160601" becomes "2016-06-01" with its
    // zeros kept.
    QString date;
    date.reserve(10);
    date += text.first(4);
    date += u'-';
    date += text.sliced(4, 2);
    date += u'-';
    date += text.sliced(6, 2);
    return date;
}

std::optional<double> read_ofx_amount(QStringView text)
{
    text = text.trimmed();
    QByteArray number;
    number.reserve(text.size());
    qsizetype i = 0;
    // A leading '+' is dropped and only '-' is copied.
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) {
        if (text[i] == u'-')
            number += '-';
        ++i;
    }
    bool digits = false;
    bool mark = false;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (isDigit(c)) {
            digits = true;
            number += char(c.unicode());
        } else if ((c == u'.' || c == u',') && !mark) {
            mark = true;
            number += '.';
        } else {
            return std::nullopt;
        }
    }
    // A sign or mark on its own ("-", "."), or empty text, has no digits.
    if (!digits)
        return std::nullopt;
    bool ok = false;
    const double value = number.toDouble(&ok);
    if (!ok || !std::isfinite(value) || std::abs(value) > kMaxImportAmount)
        return std::nullopt;
    // "-0.00" compares equal to zero and comes back as positive 0.0.
    return value == 0 ? 0.0 : value; // no negative zero
}

QString read_ofx_currency(QStringView text)
{
    text = text.trimmed();
    // Only the shape is checked: any three ASCII letters pass, and "usd" gives "USD".
    if (text.size() != 3)
        return {};
    for (const QChar c : text) {
        if (!((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z')))
            return {};
    }
    return text.toString().toUpper();
}

} // namespace zelvo
