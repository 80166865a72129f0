#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace zelvo {

// Reads the date cell of an imported row as a calendar date "yyyy-MM-dd" (the year always written with four
// digits, e.g. "0024-01-05"), or none.
//
// 1. The text is trimmed; empty text gives none.
// 2. Six numeric patterns are tried in order, the first that fits winning: yyyy-MM-dd, MM/dd/yyyy, dd/MM/yyyy,
//    M/d/yyyy, d/M/yyyy, MM-dd-yyyy. Month and day take one or two ASCII digits, the year one to four digits,
//    read as written (1/5/24 is 5 January of the year 24). A pattern fits only a real date of the years 1 to
//    9999: 31/04/2024 and 29/02/2023 fit none. So 03/04/2024 is 4 March, and 13/04/2024 is 13 April.
// 3. Failing those, these forms are read as well (letters in any case):
//    - ISO 8601: a date-time yyyy-MM-ddTHH:mm[:ss[.fff]] (a blank may stand for the T), optionally followed by
//      Z or an offset (+01:00, +0100, +01), and the basic date yyyyMMdd;
//    - any of the six patterns above followed by a time of day, e.g. "03/05/2024 14:22" or "5/3/2024 2:22 PM";
//    - yyyy/M/d, and dotted dates: d.M.y (day first, as every locale writing dates with dots reads them) or,
//      with a four-digit first part, yyyy.M.d;
//    - English dates with the month's name (full, three letters, or "Sept"), optionally after a weekday and
//      with an ordinal day: "March 5, 2024", "Mar 5 2024", "5 March 2024", "05-Mar-2024", "March 5th, 2024",
//      "Tue, 05 Mar 2024"; the year again one to four digits read as written;
//    - after any date but the bare ISO basic one, a time of day H:mm[:ss[.fff]] with optional AM/PM and then
//      an optional zone: Z, UT, UTC, GMT, the North American EST, EDT, CST, CDT, MST, MDT, PST, PDT, or an
//      offset such as +0100, +01:00 or GMT+01:00.
//    A date-time with a zone names an instant and gives that instant's calendar date in the local time zone;
//    without a zone the date is taken as written.
// 4. Otherwise none.
std::optional<QString> parse_import_date(QStringView text);

} // namespace zelvo
