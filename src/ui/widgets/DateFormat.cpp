/*
 * Reads stored dates and timestamps and words them for display, always in US English.
 * readStoredDate turns stored text into a local QDateTime, and displayDate and
 * relativeTimeFromStored build on it. relativeTime words the gap between two instants in either
 * direction through distanceInWords, whose texts go through the "RelativeTime" translation
 * context.
 */
#include "DateFormat.h"

#include "storage/RecordValues.h"

#include <QCoreApplication>
#include <QLocale>

#include <cmath>

namespace zelvo {

namespace {

const QLocale& usEnglish()
{
    static const QLocale locale(QLocale::English, QLocale::UnitedStates);
    return locale;
}

// A count of -1 marks a text with no plural form.
QString words(const char* text, qint64 count = -1)
{
    return QCoreApplication::translate("RelativeTime", text, nullptr, int(count));
}

// The words for a distance, the way people say it: minutes to "about" hours, days, months, then years with
// "about", "over" and "almost".
QString distanceInWords(qint64 seconds, const QDateTime& earlier, const QDateTime& later)
{
    // The bands run one after another. For example, 45 minutes gives "about 1 hour" and 150
    // minutes gives about 3 hours, since llround rounds 2.5 up. 3 days gives "3 days", and 50 days
    // gives "about 2 months".
    const double minutes = seconds / 60.0;
    if (seconds < 30)
        return words(QT_TRANSLATE_NOOP("RelativeTime", "less than a minute"));
    if (seconds < 90)
        return words(QT_TRANSLATE_NOOP("RelativeTime", "1 minute"));
    if (minutes < 44.5)
        return words(QT_TRANSLATE_N_NOOP("RelativeTime", "%n minute(s)"), std::llround(minutes));
    if (minutes < 89.5)
        return words(QT_TRANSLATE_NOOP("RelativeTime", "about 1 hour"));
    if (minutes < 1440)
        return words(QT_TRANSLATE_N_NOOP("RelativeTime", "about %n hour(s)"), std::llround(minutes / 60));
    if (minutes < 2490)
        return words(QT_TRANSLATE_NOOP("RelativeTime", "1 day"));
    if (minutes < 43200)
        return words(QT_TRANSLATE_N_NOOP("RelativeTime", "%n day(s)"), std::llround(minutes / 1440));
    if (minutes < 64800)
        return words(QT_TRANSLATE_NOOP("RelativeTime", "about 1 month"));
    if (minutes < 86400)
        return words(QT_TRANSLATE_NOOP("RelativeTime", "about 2 months"));

    // From 60 days on, whole calendar months are counted. Jan 31 to Apr 15 is 3 months less one,
    // because the 15th comes before the 31st, giving 2.
    const QDate from = earlier.date();
    const QDate to = later.date();
    qint64 months = (to.year() - from.year()) * 12 + (to.month() - from.month());
    if (to.day() < from.day())
        --months;
    // Holds the count at one month or more.
    months = std::max<qint64>(months, 1);
    if (months < 12)
        return words(QT_TRANSLATE_N_NOOP("RelativeTime", "%n month(s)"), months);
    // The months left over pick the wording. 26 months gives "about 2 years", 30 months "over 2
    // years", and 33 months "almost 3 years".
    const qint64 years = months / 12;
    const qint64 rest = months % 12;
    if (rest < 3)
        return words(QT_TRANSLATE_N_NOOP("RelativeTime", "about %n year(s)"), years);
    if (rest < 9)
        return words(QT_TRANSLATE_N_NOOP("RelativeTime", "over %n year(s)"), years);
    return words(QT_TRANSLATE_N_NOOP("RelativeTime", "almost %n year(s)"), years + 1);
}

} // namespace

QDateTime readStoredDate(const QString& stored)
{
    const QString text = stored.trimmed();
    if (text.isEmpty())
        return {};
    // Ten characters are taken as a date alone and read as local midnight of that day.
    if (text.size() == 10) {
        const QDate day = parseDateText(text);
        return day.isValid() ? QDateTime(day, QTime(0, 0)) : QDateTime();
    }
    // The form with milliseconds is tried before plain ISO.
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
    // Text that cannot be read is returned unchanged, so it still shows.
    return when.isValid() ? formatDate(when.date(), QStringLiteral("MMM d, yyyy")) : stored;
}

QString relativeTime(const QDateTime& then, const QDateTime& now)
{
    // A positive count means then lies in the past.
    const qint64 seconds = then.secsTo(now);
    if (seconds >= 0)
        return QCoreApplication::translate("RelativeTime", "%1 ago").arg(distanceInWords(seconds, then, now));
    // For a future instant the arguments are swapped, so the month count still runs from the
    // earlier date to the later.
    return QCoreApplication::translate("RelativeTime", "in %1").arg(distanceInWords(-seconds, now, then));
}

QString relativeTimeFromStored(const QString& stored, const QDateTime& now)
{
    const QDateTime when = readStoredDate(stored);
    return when.isValid() ? relativeTime(when, now) : QString();
}

} // namespace zelvo
