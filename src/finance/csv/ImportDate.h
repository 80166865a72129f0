#pragma once

#include <QDate>
#include <QString>
#include <QStringView>

#include <optional>

namespace zelvo {

// The order of day and month (and year) in a column of numeric dates. Detected stands for the order the statement
// analysis found; the readers below treat it as "day first only when the first number cannot be a month".
enum class DateOrder { Detected, DayFirst, MonthFirst, YearFirst };

// Reads the date cell of an imported row, the whole column being written in one order. Accepted forms:
// - numbers with one of - / . or a blank between them: a four-digit first number is the year (2024-03-05,
//   2019.04.19.), otherwise the order decides (05/03/2024 is 5 March day first and 3 May month first); YearFirst
//   also reads a two-digit first number as the year (24-03-05);
// - eight digits: yyyyMMdd (20200213), or in the column's order when that is no date (13022020);
// - a month's name or its abbreviation in English, German, French, Spanish, Italian, Dutch, Portuguese, Polish or
//   Hungarian, before or after the day: "05-Mar-2024", "March 5, 2024", "5. März 2024", "13 févr. 2024",
//   optionally after an English weekday;
// - any of these followed by a time of day and a zone: the date is taken as written, in the file's own offset
//   ("2018-02-25 23:30:00 +0000" is 25 February), never moved to this machine's zone.
// A two-digit year falls in the hundred years that end 20 years after referenceYear (in 2025: 1946 to 2045).
// Only real dates of the years 1 to 9999 are read: 31/04/2024 is none.
std::optional<QDate> read_import_date(QStringView text, DateOrder order, int referenceYear);

// read_import_date as "yyyy-MM-dd" text, with this year (from the program's clock) as the reference year.
std::optional<QString> parse_import_date(QStringView text, DateOrder order = DateOrder::Detected);

// What a date cell says about its column's order.
struct DateEvidence {
    // The cell reads as a date in some order.
    bool isDate = false;
    // The cell is numeric with day and month both possible in either place (03/04/2024): only then the order
    // matters; dayFirst and monthFirst hold its two readings.
    bool ambiguous = false;
    // The first number is larger than 12 (a day) or the second is (so the first is the month).
    bool provesDayFirst = false;
    bool provesMonthFirst = false;
    // Every reading is year first (a four-digit first number, or eight digits yyyyMMdd).
    bool yearFirst = false;
    // The two readings (equal when the cell is not ambiguous).
    QDate dayFirst;
    QDate monthFirst;
};

DateEvidence date_evidence(QStringView text, int referenceYear);

} // namespace zelvo
