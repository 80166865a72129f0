#include "DateFormat.h"

#include "storage/RecordValues.h"

#include <QLocale>

#include <cmath>

namespace zelvo {

namespace {

const QLocale& usEnglish()
{
    static const QLocale locale(QLocale::English, QLocale::UnitedStates);
    return locale;
}

QString plural(qint64 count, const char* unit)
{
    return QStringLiteral("%1 %2%3").arg(count).arg(QLatin1String(unit)).arg(count == 1 ? "" : "s");
}

// The words for a distance, the way people say it: minutes to "about" hours, days, months, then years with
// "about", "over" and "almost".
QString distanceInWords(qint64 seconds, const QDateTime& earlier, const QDateTime& later)
{
    const double minutes = seconds / 60.0;
    if (seconds < 30)
        return QStringLiteral("less than a minute");
    if (seconds < 90)
        return QStringLiteral("1 minute");
    if (minutes < 44.5)
        return plural(std::llround(minutes), "minute");
    if (minutes < 89.5)
        return QStringLiteral("about 1 hour");
    if (minutes < 1440)
        return QStringLiteral("about ") + plural(std::llround(minutes / 60), "hour");
    if (minutes < 2490)
        return QStringLiteral("1 day");
    if (minutes < 43200)
        return plural(std::llround(minutes / 1440), "day");
    if (minutes < 64800)
        return QStringLiteral("about 1 month");
    if (minutes < 86400)
        return QStringLiteral("about 2 months");

    const QDate from = earlier.date();
    const QDate to = later.date();
    qint64 months = (to.year() - from.year()) * 12 + (to.month() - from.month());
    if (to.day() < from.day())
        --months;
    months = std::max<qint64>(months, 1);
    if (months < 12)
        return plural(months, "month");
    const qint64 years = months / 12;
    const qint64 rest = months % 12;
    if (rest < 3)
        return QStringLiteral("about ") + plural(years, "year");
    if (rest < 9)
        return QStringLiteral("over ") + plural(years, "year");
    return QStringLiteral("almost ") + plural(years + 1, "year");
}

} // namespace

QDateTime readStoredDate(const QString& stored)
{
    const QString text = stored.trimmed();
    if (text.isEmpty())
        return {};
    if (text.size() == 10) {
        const QDate day = parseDateText(text);
        return day.isValid() ? QDateTime(day, QTime(0, 0)) : QDateTime();
    }
    QDateTime instant = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!instant.isValid())
        instant = QDateTime::fromString(text, Qt::ISODate);
    return instant.isValid() ? instant.toLocalTime() : QDateTime();
}

QString formatDate(QDate date, const QString& pattern) { return usEnglish().toString(date, pattern); }

QString displayDate(const QString& stored)
{
    if (stored.trimmed().isEmpty())
        return {};
    const QDateTime when = readStoredDate(stored);
    return when.isValid() ? formatDate(when.date(), QStringLiteral("MMM d, yyyy")) : stored;
}

QString relativeTime(const QDateTime& then, const QDateTime& now)
{
    const qint64 seconds = then.secsTo(now);
    if (seconds >= 0)
        return distanceInWords(seconds, then, now) + QStringLiteral(" ago");
    return QStringLiteral("in ") + distanceInWords(-seconds, now, then);
}

QString relativeTimeFromStored(const QString& stored, const QDateTime& now)
{
    const QDateTime when = readStoredDate(stored);
    return when.isValid() ? relativeTime(when, now) : QString();
}

} // namespace zelvo
