#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

namespace zelvo {

// Reads a stored date or timestamp as the screens show it: a date without a time is that calendar day in local
// time; a timestamp is its instant shown in local time. Invalid when the text cannot be read.
QDateTime readStoredDate(const QString& stored);

// "MMM d, yyyy" (May 3, 2025). Empty for an empty value; the stored text itself when it cannot be read.
QString displayDate(const QString& stored);
// Other patterns ("MMM d" on chart axes, "MMMM yyyy" as a month title), in US English whatever the system locale.
QString formatDate(QDate date, const QString& pattern);

// The distance from an instant to now in words with a suffix: "3 days ago", "about 1 hour ago", "in 2 days".
QString relativeTime(const QDateTime& then, const QDateTime& now);
// The same for a stored timestamp; empty when it cannot be read.
QString relativeTimeFromStored(const QString& stored, const QDateTime& now);

} // namespace zelvo
