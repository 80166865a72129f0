#include "ImportDate.h"

#include "storage/RecordValues.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QRegularExpression>
#include <QTime>
#include <QTimeZone>

#include <array>

namespace zelvo {

namespace {

enum class FieldOrder { YearMonthDay, MonthDayYear, DayMonthYear };

struct NumericPattern {
    char16_t separator;
    FieldOrder order;
    qsizetype minYearDigits = 1;
};

// Month and day take one or two digits in every pattern, so M/d/yyyy and d/M/yyyy accept exactly what
// MM/dd/yyyy and dd/MM/yyyy accept; they are kept so the list reads as the rule does.
constexpr NumericPattern kImportPatterns[] = {
    {u'-', FieldOrder::YearMonthDay}, // yyyy-MM-dd
    {u'/', FieldOrder::MonthDayYear}, // MM/dd/yyyy
    {u'/', FieldOrder::DayMonthYear}, // dd/MM/yyyy
    {u'/', FieldOrder::MonthDayYear}, // M/d/yyyy
    {u'/', FieldOrder::DayMonthYear}, // d/M/yyyy
    {u'-', FieldOrder::MonthDayYear}, // MM-dd-yyyy
};

// Numeric forms read only when none of the patterns above fits.
constexpr NumericPattern kFurtherPatterns[] = {
    {u'/', FieldOrder::YearMonthDay, 4}, // yyyy/M/d
    {u'.', FieldOrder::YearMonthDay, 4}, // yyyy.M.d
    {u'.', FieldOrder::DayMonthYear}, // d.M.y
};

// The text as a number when it is one to maxDigits ASCII digits.
std::optional<int> digitsValue(QStringView text, qsizetype maxDigits, qsizetype minDigits = 1)
{
    if (text.size() < minDigits || text.size() > maxDigits)
        return std::nullopt;
    int value = 0;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

// A date of the years 1 to 9999 that exists on the (proleptic Gregorian) calendar. QDate has no year 0, so
// that year is ruled out before asking it.
std::optional<QDate> realDate(int year, int month, int day)
{
    if (year < 1 || year > 9999 || !QDate::isValid(year, month, day))
        return std::nullopt;
    return QDate(year, month, day);
}

std::optional<QDate> fitPattern(QStringView text, const NumericPattern& pattern)
{
    const qsizetype first = text.indexOf(pattern.separator);
    const qsizetype second = first < 0 ? -1 : text.indexOf(pattern.separator, first + 1);
    if (second < 0 || text.indexOf(pattern.separator, second + 1) >= 0)
        return std::nullopt;
    const std::array<QStringView, 3> parts = {text.first(first), text.sliced(first + 1, second - first - 1),
                                              text.sliced(second + 1)};
    int yearIndex = 0;
    int monthIndex = 1;
    int dayIndex = 2;
    if (pattern.order == FieldOrder::MonthDayYear) {
        monthIndex = 0;
        dayIndex = 1;
        yearIndex = 2;
    } else if (pattern.order == FieldOrder::DayMonthYear) {
        dayIndex = 0;
        monthIndex = 1;
        yearIndex = 2;
    }
    const auto year = digitsValue(parts[yearIndex], 4, pattern.minYearDigits);
    const auto month = digitsValue(parts[monthIndex], 2);
    const auto day = digitsValue(parts[dayIndex], 2);
    if (!year || !month || !day)
        return std::nullopt;
    return realDate(*year, *month, *day);
}

std::optional<QDate> fitImportPatterns(QStringView text)
{
    for (const NumericPattern& pattern : kImportPatterns) {
        if (const auto date = fitPattern(text, pattern))
            return date;
    }
    return std::nullopt;
}

std::optional<QDate> fitAnyNumericForm(QStringView text)
{
    if (const auto date = fitImportPatterns(text))
        return date;
    for (const NumericPattern& pattern : kFurtherPatterns) {
        if (const auto date = fitPattern(text, pattern))
            return date;
    }
    // ISO 8601 basic form yyyyMMdd.
    if (text.size() == 8 && digitsValue(text, 8))
        return realDate(text.first(4).toInt(), text.sliced(4, 2).toInt(), text.sliced(6, 2).toInt());
    return std::nullopt;
}

std::optional<int> monthFromName(const QString& name)
{
    static const QString months[] = {QStringLiteral("january"), QStringLiteral("february"), QStringLiteral("march"),
                                     QStringLiteral("april"),   QStringLiteral("may"),      QStringLiteral("june"),
                                     QStringLiteral("july"),    QStringLiteral("august"),   QStringLiteral("september"),
                                     QStringLiteral("october"), QStringLiteral("november"), QStringLiteral("december")};
    const QString lower = name.toLower();
    if (lower == u"sept")
        return 9;
    for (int index = 0; index < 12; ++index) {
        if (lower == months[index] || lower == QStringView(months[index]).first(3))
            return index + 1;
    }
    return std::nullopt;
}

bool isWeekdayName(const QString& name)
{
    static const QString weekdays[] = {
        QStringLiteral("monday"), QStringLiteral("tuesday"),  QStringLiteral("wednesday"), QStringLiteral("thursday"),
        QStringLiteral("friday"), QStringLiteral("saturday"), QStringLiteral("sunday")};
    const QString lower = name.toLower();
    for (const QString& weekday : weekdays) {
        if (lower == weekday || lower == QStringView(weekday).first(3))
            return true;
    }
    return false;
}

// A time of day written after a date, with the zone it is given in, if any.
struct TimeOfDay {
    QTime time;
    std::optional<int> utcOffsetSeconds;
};

std::optional<int> zoneOffsetSeconds(const QString& zone)
{
    static const QHash<QString, int> namedZoneHours = {
        {QStringLiteral("z"), 0},    {QStringLiteral("ut"), 0},   {QStringLiteral("utc"), 0},
        {QStringLiteral("gmt"), 0},  {QStringLiteral("est"), -5}, {QStringLiteral("edt"), -4},
        {QStringLiteral("cst"), -6}, {QStringLiteral("cdt"), -5}, {QStringLiteral("mst"), -7},
        {QStringLiteral("mdt"), -6}, {QStringLiteral("pst"), -8}, {QStringLiteral("pdt"), -7}};
    const QString lower = zone.toLower();
    if (const auto named = namedZoneHours.constFind(lower); named != namedZoneHours.constEnd())
        return *named * 3600;

    static const QRegularExpression offset(QStringLiteral("^(?:gmt|utc|ut)?([+-])(\\d{1,2})(?::?(\\d{2}))?$"));
    const QRegularExpressionMatch match = offset.match(lower);
    if (!match.hasMatch())
        return std::nullopt;
    const int hours = match.captured(2).toInt();
    const int minutes = match.hasCaptured(3) ? match.captured(3).toInt() : 0;
    if (hours > 14 || minutes > 59)
        return std::nullopt;
    const int seconds = hours * 3600 + minutes * 60;
    return match.captured(1) == u"-" ? -seconds : seconds;
}

// Reads what follows a date: nothing, or a time of day with an optional zone. None when it is anything else.
std::optional<TimeOfDay> parseTimeSuffix(QStringView suffix)
{
    if (suffix.trimmed().isEmpty())
        return TimeOfDay{QTime(0, 0), std::nullopt};
    static const QRegularExpression pattern(
        QStringLiteral("^(?:\\s*,\\s*|\\s+|t)(?:at\\s+)?(\\d{1,2}):(\\d{2})(?::(\\d{2})(?:[.,]\\d+)?)?"
                       "(?:\\s*([ap])\\.?m\\.?)?"
                       "(?:\\s*(z|ut|utc|gmt|[ecmp][sd]t|(?:gmt|utc|ut)?[+-]\\d{1,2}(?::?\\d{2})?))?\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = pattern.match(suffix);
    if (!match.hasMatch())
        return std::nullopt;

    int hour = match.captured(1).toInt();
    const int minute = match.captured(2).toInt();
    const int second = match.hasCaptured(3) ? match.captured(3).toInt() : 0;
    if (match.hasCaptured(4)) {
        if (hour < 1 || hour > 12)
            return std::nullopt;
        const bool afternoon = match.captured(4).compare(u"p", Qt::CaseInsensitive) == 0;
        hour = hour % 12 + (afternoon ? 12 : 0);
    }
    const QTime time(hour, minute, second);
    if (!time.isValid())
        return std::nullopt;

    TimeOfDay result{time, std::nullopt};
    if (match.hasCaptured(5)) {
        result.utcOffsetSeconds = zoneOffsetSeconds(match.captured(5));
        if (!result.utcOffsetSeconds)
            return std::nullopt;
    }
    return result;
}

// The local calendar date of a date and time of day: the date as written without a zone, else the local date of
// the instant they name.
std::optional<QDate> localDate(QDate date, const TimeOfDay& timeOfDay)
{
    if (!timeOfDay.utcOffsetSeconds)
        return date;
    const QTimeZone zone(*timeOfDay.utcOffsetSeconds);
    const QDateTime instant(date, timeOfDay.time, zone);
    if (!zone.isValid() || !instant.isValid())
        return std::nullopt;
    const QDate local = instant.toLocalTime().date();
    return realDate(local.year(), local.month(), local.day());
}

// A date written with digits and one of - / . (or as yyyyMMdd), then maybe a time of day.
std::optional<QDate> parseNumericDateTime(QStringView text)
{
    qsizetype end = 0;
    const auto isDatePart = [](QChar c) { return (c >= u'0' && c <= u'9') || c == u'-' || c == u'/' || c == u'.'; };
    while (end < text.size() && isDatePart(text[end]))
        ++end;
    if (end == 0)
        return std::nullopt;
    const auto date = fitAnyNumericForm(text.first(end));
    const auto timeOfDay = date ? parseTimeSuffix(text.sliced(end)) : std::nullopt;
    return timeOfDay ? localDate(*date, *timeOfDay) : std::nullopt;
}

// An English date with the month's name, then maybe a time of day.
std::optional<QDate> parseWrittenDateTime(QStringView text)
{
    static const QRegularExpression pattern(
        QStringLiteral("^(?:(?<weekday>[a-z]+)\\.?,?\\s+)?"
                       "(?:(?<monthFirst>[a-z]+)\\.?[\\s-]+(?<dayAfter>\\d{1,2})(?:st|nd|rd|th)?"
                       "|(?<dayFirst>\\d{1,2})(?:st|nd|rd|th)?[\\s-]+(?<monthAfter>[a-z]+)\\.?)"
                       "(?:\\s*,\\s*|[\\s-]+)(?<year>\\d{1,4})(?<rest>.*)$"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    if (match.hasCaptured(u"weekday") && !isWeekdayName(match.captured(u"weekday")))
        return std::nullopt;
    const bool monthFirst = match.hasCaptured(u"monthFirst");
    const auto month = monthFromName(match.captured(monthFirst ? u"monthFirst" : u"monthAfter"));
    const int day = match.captured(monthFirst ? u"dayAfter" : u"dayFirst").toInt();
    const auto date = month ? realDate(match.captured(u"year").toInt(), *month, day) : std::nullopt;
    const auto timeOfDay = date ? parseTimeSuffix(match.capturedView(u"rest")) : std::nullopt;
    return timeOfDay ? localDate(*date, *timeOfDay) : std::nullopt;
}

} // namespace

std::optional<QString> parse_import_date(QStringView text)
{
    const QStringView trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    std::optional<QDate> date = fitImportPatterns(trimmed);
    if (!date)
        date = parseNumericDateTime(trimmed);
    if (!date)
        date = parseWrittenDateTime(trimmed);
    return date ? std::optional<QString>(dateText(*date)) : std::nullopt;
}

} // namespace zelvo
