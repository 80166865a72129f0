/*
 * Turns ids, instants and calendar dates into the fixed text forms stored in records, and reads
 * dates back. "Now" and "today" come from Clock::current(), so whichever clock is installed
 * decides them. Tag lists are split from the joined text a list statement returns.
 */
#include "RecordValues.h"

#include "Clock.h"

#include <QUuid>

namespace zelvo {

QString newRecordId() { return QUuid::createUuid().toString(QUuid::WithoutBraces); }

QString timestampText(const QDateTime& instant) { return instant.toUTC().toString(Qt::ISODateWithMs); }

QString nowTimestamp() { return timestampText(Clock::current().now()); }

QString dateText(QDate date) { return date.toString(Qt::ISODate); }

QString todayText() { return dateText(Clock::current().today()); }

QDate parseDateText(QStringView text)
{
    // Only the exact shape "YYYY-MM-DD" passes this check; "2024-1-05" is rejected for its length
    // before any digit is looked at.
    if (text.size() != 10 || text[4] != u'-' || text[7] != u'-')
        return {};
    for (int i : {0, 1, 2, 3, 5, 6, 8, 9}) {
        // isDigit() also accepts digits of other scripts, so the unicode() bound keeps only ASCII
        // 0 to 9, which toInt() below reads as intended.
        if (!text[i].isDigit() || text[i].unicode() > u'9')
            return {};
    }
    // QDate gives an invalid date for an impossible day, so "2023-02-30" passes the shape checks
    // yet still returns invalid.
    return QDate(text.first(4).toInt(), text.sliced(5, 2).toInt(), text.sliced(8, 2).toInt());
}

QString addDaysText(QStringView date, qint64 days)
{
    const QDate parsed = parseDateText(date);
    // A date that does not parse gives a null QString rather than throwing, and callers see
    // nothing moved.
    return parsed.isValid() ? dateText(parsed.addDays(days)) : QString();
}

QStringList splitTagNames(const QString& tagsConcat)
{
    if (tagsConcat.isEmpty())
        return {};
    return tagsConcat.split(QStringLiteral("||"));
}

QString nullWhenEmpty(const QString& text) { return text.isEmpty() ? QString() : text; }

} // namespace zelvo
