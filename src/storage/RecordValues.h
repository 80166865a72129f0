#pragma once

// The value formats every record shares: ids, timestamps, calendar dates and the tag names of list rows.

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

namespace zelvo {

// A new record id: a random UUID version 4, lower-case canonical form (36 characters).
QString newRecordId();

// A timestamp "YYYY-MM-DDTHH:MM:SS.sssZ" (UTC, milliseconds, 24 characters).
QString timestampText(const QDateTime& instant);
// The current instant of the installed clock as a timestamp.
QString nowTimestamp();

// A calendar date "YYYY-MM-DD".
QString dateText(QDate date);
// Today's local calendar date of the installed clock.
QString todayText();
// Reads "YYYY-MM-DD" strictly; an invalid QDate when the text is not a real date in that form.
QDate parseDateText(QStringView text);
// A calendar date moved by whole days; months and years roll over as on a calendar.
QString addDaysText(QStringView date, qint64 days);

// The tag names of a list row, whose statement joins them with group_concat(name, '||'): none for null (no tags)
// or empty text.
QStringList splitTagNames(const QString& tagsConcat);

// Null when empty: empty text would name no row and fail a reference. Optional texts that a blank should leave
// unset (an imported payee or note) go through it too.
QString nullWhenEmpty(const QString& text);

} // namespace zelvo
