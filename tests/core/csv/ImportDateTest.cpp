/*
 * Checks how date cells are read under a column's date order and a reference year, and what
 * evidence a single cell gives about that order. The local read helper turns each result into ISO
 * text, so the table can compare optional strings. The cases cover numeric and compact forms,
 * named months in several languages, and trailing times and zones. A sliding window for two-digit
 * years and the fields of DateEvidence are tested separately.
 */
#include "QStringPrinter.h"

#include "finance/csv/ImportDate.h"

#include <gtest/gtest.h>

using namespace zelvo;

namespace {

constexpr auto DayFirst = DateOrder::DayFirst;
constexpr auto MonthFirst = DateOrder::MonthFirst;
constexpr auto YearFirst = DateOrder::YearFirst;
// Reference year for the two-digit year window: with 2025, "45" is still ahead and "46" falls back
// a century.
constexpr int kYear = 2025;

// Returns the date as YYYY-MM-DD text, or no value when the cell is not a date, so EXPECT_EQ can
// compare it directly with the table's strings.
std::optional<QString> read(const char* text, DateOrder order)
{
    const auto date = read_import_date(QString::fromUtf8(text), order, kYear);
    return date ? std::optional<QString>(date->toString(Qt::ISODate)) : std::nullopt;
}

} // namespace

TEST(ImportDate, ReadsEachFormInTheColumnsOrder)
{
    // The order applies only where a form is ambiguous. "13/02/2018" read month first is refused
    // rather than swapped, while "2018-02-10" reads the same under any order. Impossible days such
    // as 31 April or 29 February 2023 are refused, and so is a three-digit year.
    const struct {
        const char* text;
        DateOrder order;
        std::optional<QString> date;
    } cases[] = {
        {"10/02/2018", DayFirst, "2018-02-10"},
        {"10/02/2018", MonthFirst, "2018-10-02"},
        {"13/02/2018", MonthFirst, std::nullopt},
        {"02/13/2018", DayFirst, std::nullopt},
        {"2018-02-10", MonthFirst, "2018-02-10"},
        {"2019.04.19.", DayFirst, "2019-04-19"},
        {"19.04.2019", DayFirst, "2019-04-19"},
        {"20200213", MonthFirst, "2020-02-13"},
        {"13022020", DayFirst, "2020-02-13"},
        {"24-03-05", YearFirst, "2024-03-05"},
        {"6/12/15", MonthFirst, "2015-06-12"},
        {"1/5/24", DayFirst, "2024-05-01"},
        {"05-Mar-2024", MonthFirst, "2024-03-05"},
        {"March 5, 2024", DayFirst, "2024-03-05"},
        {"Tue, 05 Mar 2024", DayFirst, "2024-03-05"},
        {"5th March 2024", MonthFirst, "2024-03-05"},
        {"5. März 2024", DayFirst, "2024-03-05"},
        {"13 févr. 2024", DayFirst, "2024-02-13"},
        {"3 maart 2024", DayFirst, "2024-03-03"},
        {"12 października 2024", DayFirst, "2024-10-12"},
        {"2024. március 3.", YearFirst, "2024-03-03"},
        // A time and a zone never move the date: it is the date as written, in the file's own offset.
        {"2018-02-25 23:30:00 +0000", DayFirst, "2018-02-25"},
        {"2018-02-25T23:30:00-08:00", DayFirst, "2018-02-25"},
        {"03/05/2024 2:22 PM", MonthFirst, "2024-03-05"},
        {"2024-03-05 at 14:00", DayFirst, "2024-03-05"},
        // Not dates.
        {"", DayFirst, std::nullopt},
        {"31/04/2024", DayFirst, std::nullopt},
        {"29/02/2023", DayFirst, std::nullopt},
        {"pending", DayFirst, std::nullopt},
        {"12.50", DayFirst, std::nullopt},
        {"1/5/124", DayFirst, std::nullopt},
        {"Jui 5 2024", DayFirst, std::nullopt},
        {"2024-03-05T", DayFirst, std::nullopt},
    };
    // Each cell is read with the reference year kYear through the helper above, so a failure
    // prints both texts.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(read(c.text, c.order), c.date);
    }
}

TEST(ImportDate, TwoDigitYearsFallInASlidingWindow)
{
    // Twenty years ahead of the reference year and eighty back.
    EXPECT_EQ(read("1/1/45", DayFirst), "2045-01-01");
    // With the reference 2025 the window ends at 2045, so 46 lands in 1946.
    EXPECT_EQ(read("1/1/46", DayFirst), "1946-01-01");
    EXPECT_EQ(read("1/1/99", DayFirst), "1999-01-01");
    EXPECT_EQ(read("1/1/00", DayFirst), "2000-01-01");
    // A reference of 2030 moves the window's end to 2050, so the same 46 now lands in 2046.
    EXPECT_EQ(read_import_date(u"1/1/46", DayFirst, 2030)->year(), 2046);
}

TEST(ImportDate, EvidenceTellsWhichOrderAValueProves)
{
    // 13 cannot be a month, so this value proves day first.
    const DateEvidence dayFirst = date_evidence(u"13/02/2018", kYear);
    EXPECT_TRUE(dayFirst.provesDayFirst);
    EXPECT_FALSE(dayFirst.provesMonthFirst);
    const DateEvidence monthFirst = date_evidence(u"02/13/2018", kYear);
    EXPECT_TRUE(monthFirst.provesMonthFirst);
    // Both readings are valid dates, so neither order is proven and both candidate dates are kept.
    const DateEvidence ambiguous = date_evidence(u"03/04/2018", kYear);
    EXPECT_TRUE(ambiguous.ambiguous);
    EXPECT_FALSE(ambiguous.provesDayFirst || ambiguous.provesMonthFirst);
    EXPECT_EQ(ambiguous.dayFirst, QDate(2018, 4, 3));
    EXPECT_EQ(ambiguous.monthFirst, QDate(2018, 3, 4));
    EXPECT_TRUE(date_evidence(u"2018-04-03", kYear).yearFirst);
    // With day and month equal, both readings give the same date, so the value is not ambiguous.
    EXPECT_FALSE(date_evidence(u"03/03/2018", kYear).ambiguous);
    EXPECT_FALSE(date_evidence(u"Invoice 12", kYear).isDate);
}
