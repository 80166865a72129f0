/*
 * Reads dates written in many forms. It first turns a cell into every reading the cell allows,
 * then picks one by the requested order. readings trims the text, cuts off a trailing time of day,
 * splits the rest into word and number tokens, and drops a leading weekday name. It then
 * recognises an eight-digit compact date, three numbers, or a month name with a day and a year.
 * Two-digit years are placed relative to a reference year. read_import_date picks a date from
 * these readings for a DateOrder, while date_evidence reports what they prove about day and month
 * order.
 */
#include "ImportDate.h"

#include "storage/Clock.h"
#include "storage/RecordValues.h"

#include <array>

namespace zelvo {

namespace {

bool isAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// Commas and white space separate tokens just as '-', '/' and '.' do, so "March 5, 2024" gives
// three tokens.
bool isSeparator(QChar c) { return c == u'-' || c == u'/' || c == u'.' || c == u',' || c.isSpace(); }

// Lower case without accents, for matching month names written in any language.
QString folded(QStringView word)
{
    QString out;
    out.reserve(word.size());
    // NFD splits accented letters into a base letter and non-spacing marks, which the loop drops:
    // "März" becomes "marz" and "février" becomes "fevrier".
    for (const QChar c : QString(word.toString().toLower()).normalized(QString::NormalizationForm_D)) {
        if (c.category() == QChar::Mark_NonSpacing)
            continue;
        // ł and ß do not decompose under NFD, so they are mapped by hand.
        out += c == u'ł' ? QChar(u'l') : c == u'ß' ? QChar(u's') : c;
    }
    return out;
}

// Full month names; a word names a month when it is one of them or an abbreviation of at least three letters of
// names of that month alone ("mar" is March in every language here, "jui" could be juin or juillet).
struct MonthName {
    const char* name;
    int month;
};

// Entries are written in folded form. A name repeated with the same month does not make a prefix
// ambiguous in monthFromName.
constexpr MonthName kMonthNames[] = {
    // English
    {"january", 1},
    {"february", 2},
    {"march", 3},
    {"april", 4},
    {"may", 5},
    {"june", 6},
    {"july", 7},
    {"august", 8},
    {"september", 9},
    {"october", 10},
    {"november", 11},
    {"december", 12},
    {"sept", 9},
    // German
    {"januar", 1},
    {"jaenner", 1},
    {"februar", 2},
    {"marz", 3},
    {"maerz", 3},
    {"mai", 5},
    {"juni", 6},
    {"juli", 7},
    {"oktober", 10},
    {"dezember", 12},
    // French
    {"janvier", 1},
    {"fevrier", 2},
    {"mars", 3},
    {"avril", 4},
    {"juin", 6},
    {"juillet", 7},
    {"aout", 8},
    {"septembre", 9},
    {"octobre", 10},
    {"novembre", 11},
    {"decembre", 12},
    // Spanish
    {"enero", 1},
    {"febrero", 2},
    {"marzo", 3},
    {"abril", 4},
    {"mayo", 5},
    {"junio", 6},
    {"julio", 7},
    {"agosto", 8},
    {"septiembre", 9},
    {"setiembre", 9},
    {"octubre", 10},
    {"noviembre", 11},
    {"diciembre", 12},
    // Italian
    {"gennaio", 1},
    {"febbraio", 2},
    {"aprile", 4},
    {"maggio", 5},
    {"giugno", 6},
    {"luglio", 7},
    {"settembre", 9},
    {"ottobre", 10},
    {"dicembre", 12},
    // Dutch
    {"januari", 1},
    {"februari", 2},
    {"maart", 3},
    {"mei", 5},
    {"augustus", 8},
    // Portuguese
    {"janeiro", 1},
    {"fevereiro", 2},
    {"marco", 3},
    {"maio", 5},
    {"junho", 6},
    {"julho", 7},
    {"setembro", 9},
    {"outubro", 10},
    {"novembro", 11},
    {"dezembro", 12},
    // Polish (nominative and genitive)
    {"styczen", 1},
    {"stycznia", 1},
    {"luty", 2},
    {"lutego", 2},
    {"marzec", 3},
    {"marca", 3},
    {"kwiecien", 4},
    {"kwietnia", 4},
    {"maj", 5},
    {"maja", 5},
    {"czerwiec", 6},
    {"czerwca", 6},
    {"lipiec", 7},
    {"lipca", 7},
    {"sierpien", 8},
    {"sierpnia", 8},
    {"wrzesien", 9},
    {"wrzesnia", 9},
    {"pazdziernik", 10},
    {"pazdziernika", 10},
    {"listopad", 11},
    {"listopada", 11},
    {"grudzien", 12},
    {"grudnia", 12},
    // Hungarian
    {"januar", 1},
    {"februar", 2},
    {"marcius", 3},
    {"aprilis", 4},
    {"majus", 5},
    {"junius", 6},
    {"julius", 7},
    {"augusztus", 8},
    {"szeptember", 9},
    {"oktober", 10},
};

std::optional<int> monthFromName(QStringView word)
{
    const QString name = folded(word);
    // A word shorter than three letters never names a month, so "ma" is refused before any
    // matching.
    if (name.size() < 3)
        return std::nullopt;
    int found = 0;
    for (const MonthName& month : kMonthNames) {
        const QLatin1StringView full(month.name);
        // Any prefix of a full name matches: "dec" hits december and decembre, both month 12.
        if (!full.startsWith(name))
            continue;
        // Two different months under one prefix make the word no month: "jui" hits juin and
        // juillet.
        if (found != 0 && found != month.month)
            return std::nullopt;
        found = month.month;
    }
    return found != 0 ? std::optional<int>(found) : std::nullopt;
}

bool isWeekdayName(QStringView word)
{
    static const char* const weekdays[] = {"monday", "tuesday",  "wednesday", "thursday",
                                           "friday", "saturday", "sunday"};
    const QString name = word.toString().toLower();
    if (name.size() < 2)
        return false;
    for (const char* weekday : weekdays) {
        // Abbreviations of three or more letters count, such as "mon" or "tues"; "mo" does not.
        if (QLatin1StringView(weekday).startsWith(name) && name.size() >= 3)
            return true;
    }
    return false;
}

// Where a time of day starts after a date: a blank, "T" or a comma, then H:mm. The date part ends there.
qsizetype timeStart(QStringView text)
{
    // Only the first colon is looked at. Text without a colon is all date.
    const qsizetype colon = text.indexOf(u':');
    if (colon < 0)
        return text.size();
    qsizetype start = colon;
    while (start > 0 && isAsciiDigit(text[start - 1]))
        --start;
    // Not a date when that colon is not preceded by one or two digits, or is not followed by a
    // digit and at least one more character.
    if (colon - start < 1 || colon - start > 2 || colon + 2 >= text.size() || !isAsciiDigit(text[colon + 1]))
        return -1;
    // "at" between the date and the time, as some exports write it.
    qsizetype dateEnd = start;
    while (dateEnd > 0 && (text[dateEnd - 1].isSpace() || text[dateEnd - 1] == u','))
        --dateEnd;
    // "at" counts only as a word of its own, with a blank before it: "5 March 2024 at 14:30".
    if (dateEnd >= 2 && text.sliced(dateEnd - 2, 2).compare(u"at", Qt::CaseInsensitive) == 0 && dateEnd - 2 > 0 &&
        text[dateEnd - 3].isSpace()) {
        dateEnd -= 2;
        while (dateEnd > 0 && text[dateEnd - 1].isSpace())
            --dateEnd;
    } else if (dateEnd == start && start > 0 && (text[start - 1] == u'T' || text[start - 1] == u't')) {
        dateEnd = start - 1;
    } else if (dateEnd == start) {
        // A time joined to the date by anything but white space, a comma or T, as in
        // "2024-03-05-14:30", makes the text no date.
        return -1; // the time is glued to the date
    }
    return dateEnd;
}

struct Token {
    QStringView text;
    bool digits;
};

// The date part split into words and numbers; an ordinal ending ("5th") goes with its number. Empty when the
// text holds anything else.
QList<Token> tokens(QStringView text)
{
    QList<Token> result;
    qsizetype i = 0;
    while (i < text.size()) {
        if (isSeparator(text[i])) {
            ++i;
            continue;
        }
        const qsizetype start = i;
        if (isAsciiDigit(text[i])) {
            while (i < text.size() && isAsciiDigit(text[i]))
                ++i;
            result.append({text.sliced(start, i - start), true});
            // An ordinal ending.
            if (i + 2 <= text.size() && text[i].isLetter()) {
                const QString suffix = text.sliced(i, 2).toString().toLower();
                if ((suffix == u"st" || suffix == u"nd" || suffix == u"rd" || suffix == u"th") &&
                    (i + 2 == text.size() || !text[i + 2].isLetter()))
                    i += 2;
            }
        } else if (text[i].isLetter()) {
            while (i < text.size() && text[i].isLetter())
                ++i;
            result.append({text.sliced(start, i - start), false});
        } else {
            // Any character that is not a separator, a digit or a letter empties the result, so
            // readings recognises nothing.
            return {};
        }
    }
    return result;
}

std::optional<int> number(QStringView digits, qsizetype minLength, qsizetype maxLength)
{
    // The length bounds make each form strict: a day or a month written with three digits is
    // refused.
    if (digits.size() < minLength || digits.size() > maxLength)
        return std::nullopt;
    int value = 0;
    for (const QChar c : digits)
        value = value * 10 + (c.unicode() - u'0');
    return value;
}

// A four-digit year as written; a two-digit year in the window that ends 20 years after the reference year.
std::optional<int> year(QStringView digits, int referenceYear)
{
    if (digits.size() == 4)
        return number(digits, 4, 4);
    if (digits.size() != 2)
        return std::nullopt;
    // The size was checked above, so this number always has a value.
    const int twoDigits = *number(digits, 2, 2);
    const int windowEnd = referenceYear + 20;
    // With reference year 2024 the window ends in 2044: "44" gives 2044, while "45" gives 2045,
    // which is past the end, so it becomes 1945.
    int result = windowEnd / 100 * 100 + twoDigits;
    if (result > windowEnd)
        result -= 100;
    return result;
}

QDate realDate(std::optional<int> y, std::optional<int> m, std::optional<int> d)
{
    // Years outside 1 to 9999 are refused, along with impossible days such as 31 April.
    if (!y || !m || !d || *y < 1 || *y > 9999 || !QDate::isValid(*y, *m, *d))
        return {};
    return QDate(*y, *m, *d);
}

// dayFirst and monthFirst are equal whenever the form leaves no choice: year-first numbers, month
// names, or a valid yyyyMMdd.
struct Readings {
    bool recognised = false; // the text has the shape of a date
    bool ambiguous = false;  // day and month could be swapped
    bool yearFirst = false;
    QDate dayFirst;
    QDate monthFirst;
    QDate yearFirstTwoDigit; // yy-MM-dd, only for YearFirst with a two-digit first number
};

Readings readings(QStringView text, int referenceYear)
{
    Readings r;
    QStringView trimmed = text.trimmed();
    const qsizetype dateEnd = timeStart(trimmed);
    if (dateEnd < 0)
        return r;
    const QList<Token> parts = tokens(trimmed.first(dateEnd));
    qsizetype first = 0;
    // A leading weekday name is skipped, so "Tue 5 Mar 2024" reads as three tokens.
    if (!parts.isEmpty() && !parts[0].digits && isWeekdayName(parts[0].text))
        first = 1;
    const qsizetype count = parts.size() - first;

    // Eight digits alone are tried as yyyyMMdd first, then as ddMMyyyy and MMddyyyy. "05032024"
    // fails as yyyyMMdd because of month 20, then reads as 5 March or 3 May.
    if (count == 1 && parts[first].digits && parts[first].text.size() == 8) {
        const QStringView d = parts[first].text;
        r.recognised = true;
        const QDate ymd = realDate(number(d.first(4), 4, 4), number(d.sliced(4, 2), 2, 2), number(d.sliced(6), 2, 2));
        if (ymd.isValid()) {
            r.yearFirst = true;
            r.dayFirst = r.monthFirst = ymd;
            return r;
        }
        r.dayFirst = realDate(number(d.sliced(4), 4, 4), number(d.sliced(2, 2), 2, 2), number(d.first(2), 2, 2));
        r.monthFirst = realDate(number(d.sliced(4), 4, 4), number(d.first(2), 2, 2), number(d.sliced(2, 2), 2, 2));
        r.ambiguous = r.dayFirst.isValid() && r.monthFirst.isValid();
        return r;
    }
    if (count != 3)
        return r;
    const Token& a = parts[first];
    const Token& b = parts[first + 1];
    const Token& c = parts[first + 2];
    if (a.digits && b.digits && c.digits) {
        r.recognised = true;
        // A four-digit first number fixes the order to year, month, day, so both readings are the
        // same date.
        if (a.text.size() == 4) {
            r.yearFirst = true;
            r.dayFirst = r.monthFirst = realDate(number(a.text, 4, 4), number(b.text, 1, 2), number(c.text, 1, 2));
            return r;
        }
        // Otherwise the last number is the year. "05/03/24" reads as 5 March for dayFirst and 3
        // May for monthFirst.
        const std::optional<int> y = year(c.text, referenceYear);
        r.dayFirst = realDate(y, number(b.text, 1, 2), number(a.text, 1, 2));
        r.monthFirst = realDate(y, number(a.text, 1, 2), number(b.text, 1, 2));
        // Equal readings, as in "05/05/24", are not ambiguous.
        r.ambiguous = r.dayFirst.isValid() && r.monthFirst.isValid() && r.dayFirst != r.monthFirst;
        // Kept only for YearFirst: "24/03/05" read as yy/MM/dd.
        if (a.text.size() == 2)
            r.yearFirstTwoDigit = realDate(year(a.text, referenceYear), number(b.text, 1, 2), number(c.text, 1, 2));
        return r;
    }
    // A month's name with a day and a year, in either order around it.
    QDate date;
    // Name first: "March 5 2024" is month, day, year.
    if (!a.digits && b.digits && c.digits) {
        if (const auto month = monthFromName(a.text))
            date = realDate(year(c.text, referenceYear), month, number(b.text, 1, 2));
    } else if (a.digits && !b.digits && c.digits) {
        // Name in the middle: "5 March 2024", or "2024 March 5" when the first number has four
        // digits.
        if (const auto month = monthFromName(b.text))
            date = a.text.size() == 4 ? realDate(number(a.text, 4, 4), month, number(c.text, 1, 2))
                                      : realDate(year(c.text, referenceYear), month, number(a.text, 1, 2));
    }
    if (date.isValid()) {
        r.recognised = true;
        r.dayFirst = r.monthFirst = date;
    }
    return r;
}

} // namespace

std::optional<QDate> read_import_date(QStringView text, DateOrder order, int referenceYear)
{
    const Readings r = readings(text, referenceYear);
    if (!r.recognised)
        return std::nullopt;
    QDate date;
    switch (order) {
    case DateOrder::DayFirst:
        date = r.dayFirst;
        break;
    case DateOrder::MonthFirst:
        date = r.monthFirst;
        break;
    case DateOrder::YearFirst:
        // Year-first forms and readings that leave no choice use the shared reading. Otherwise
        // only the yy-MM-dd reading counts, and it is invalid unless the first number has two
        // digits.
        if (r.yearFirst || r.dayFirst == r.monthFirst)
            date = r.dayFirst;
        else
            date = r.yearFirstTwoDigit;
        break;
    case DateOrder::Detected:
        // Prefers month-first and falls back to day-first: "05/03/24" gives 3 May, while
        // "25/03/24" gives 25 March.
        date = r.monthFirst.isValid() ? r.monthFirst : r.dayFirst;
        break;
    }
    // A text shaped like a date that gives no valid date under this order reads as no date.
    return date.isValid() ? std::optional<QDate>(date) : std::nullopt;
}

std::optional<QString> parse_import_date(QStringView text, DateOrder order)
{
    // The reference year is the current year by the program's clock, so a two-digit year falls in
    // the hundred years that end 20 years from now.
    const auto date = read_import_date(text, order, Clock::current().today().year());
    return date ? std::optional<QString>(dateText(*date)) : std::nullopt;
}

DateEvidence date_evidence(QStringView text, int referenceYear)
{
    const Readings r = readings(text, referenceYear);
    DateEvidence evidence;
    // A date shape with no valid reading, such as "31/31/24", is not a date.
    evidence.isDate = r.recognised && (r.dayFirst.isValid() || r.monthFirst.isValid());
    if (!evidence.isDate)
        return evidence;
    evidence.ambiguous = r.ambiguous;
    evidence.yearFirst = r.yearFirst;
    evidence.dayFirst = r.dayFirst;
    evidence.monthFirst = r.monthFirst;
    // Only a cell where exactly one of the two readings is valid proves an order: "25/03/24"
    // proves day-first and "03/25/24" proves month-first.
    if (!r.yearFirst && r.dayFirst != r.monthFirst) {
        evidence.provesDayFirst = r.dayFirst.isValid() && !r.monthFirst.isValid();
        evidence.provesMonthFirst = r.monthFirst.isValid() && !r.dayFirst.isValid();
    }
    return evidence;
}

} // namespace zelvo
