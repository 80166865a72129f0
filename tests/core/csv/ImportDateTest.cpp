#include "QStringPrinter.h"

#include "finance/csv/ImportDate.h"

#include <QByteArray>
#include <QList>
#include <QtGlobal>

#include <gtest/gtest.h>

#include <ctime>

using namespace zelvo;

namespace {

struct DateCase {
    QString text;
    std::optional<QString> date;
};

constexpr std::nullopt_t none = std::nullopt;

void expectDates(const QList<DateCase>& cases)
{
    for (const DateCase& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(parse_import_date(c.text), c.date);
    }
}

// Sets the process's local time zone (a POSIX TZ value) for the guard's lifetime.
class ScopedLocalZone {
public:
    explicit ScopedLocalZone(const char* zone)
        : m_hadZone(qEnvironmentVariableIsSet("TZ"))
        , m_previous(qgetenv("TZ"))
    {
        qputenv("TZ", zone);
        tzset();
    }
    ~ScopedLocalZone()
    {
        if (m_hadZone)
            qputenv("TZ", m_previous);
        else
            qunsetenv("TZ");
        tzset();
    }
    ScopedLocalZone(const ScopedLocalZone&) = delete;
    ScopedLocalZone& operator=(const ScopedLocalZone&) = delete;

private:
    bool m_hadZone;
    QByteArray m_previous;
};

} // namespace

TEST(ImportDate, ReadsTheSixPatternsInOrder)
{
    expectDates({
        {"2024-03-05", "2024-03-05"},
        {"  2024-03-05\t", "2024-03-05"},
        {"2024-3-5", "2024-03-05"},
        {"12/31/2024", "2024-12-31"},
        {"31/12/2024", "2024-12-31"},
        {"3/4/2024", "2024-03-04"},
        {"03-05-2024", "2024-03-05"},
        {"3-5-2024", "2024-03-05"},
        // Ambiguous: month first. Day first only when the first number cannot be a month.
        {"03/04/2024", "2024-03-04"},
        {"13/04/2024", "2024-04-13"},
        // There is no day-first pattern with hyphens.
        {"13-04-2024", none},
    });
}

TEST(ImportDate, ReadsYearsAsWritten)
{
    expectDates({
        {"1/5/24", "0024-01-05"},
        {"24-01-05", "0024-01-05"},
        {"1/1/1", "0001-01-01"},
        {"0001-01-01", "0001-01-01"},
        {"9999-12-31", "9999-12-31"},
        {"12/31/999", "0999-12-31"},
        // yyyy-MM-dd comes first, so a two-digit first number is a year when the rest fits.
        {"03-05-24", "0003-05-24"},
    });
}

TEST(ImportDate, AcceptsOnlyRealDates)
{
    expectDates({
        {"31/04/2024", none},         {"04/31/2024", none},         {"29/02/2023", none},         {"2023-02-29", none},
        {"29/02/2024", "2024-02-29"}, {"02/29/2024", "2024-02-29"}, {"2000-02-29", "2000-02-29"}, {"1900-02-29", none},
        {"0004-02-29", "0004-02-29"}, {"0100-02-29", none},         {"0000-01-01", none},         {"1/1/0", none},
        {"10000-01-01", none},        {"2024-00-10", none},         {"2024-13-10", none},         {"2024-01-00", none},
        {"2024-01-32", none},         {"00/01/2024", none},         {"123/1/2024", none},         {"1/123/2024", none},
    });
}

TEST(ImportDate, ReadsIsoDateTimes)
{
    const ScopedLocalZone tokyo("JST-9");
    expectDates({
        {"2024-03-05T10:00:00", "2024-03-05"},
        {"2024-03-05T23:59", "2024-03-05"},
        {"2024-03-05 23:59:59.999", "2024-03-05"},
        {"2024-03-05t10:00", "2024-03-05"},
        // With a zone: the local (here UTC+9) date of the instant.
        {"2024-03-05T14:59:59Z", "2024-03-05"},
        {"2024-03-05T15:00:00Z", "2024-03-06"},
        {"2024-03-05T15:00:00.123z", "2024-03-06"},
        {"2024-03-05T20:00:00-05:00", "2024-03-06"},
        {"2024-03-05T05:59:00-0300", "2024-03-05"},
        {"2024-03-05T23:30:00+09:00", "2024-03-05"},
        {"2024-03-06T08:00:00+10", "2024-03-06"},
        {"2024-03-06T08:00:00+11", "2024-03-06"},
        {"2024-03-06T02:00:00+14:00", "2024-03-05"},
        {"2024-03-05 20:00:00 +0000", "2024-03-06"},
        {"9999-12-31T23:00:00Z", none},
        {"20240305", "2024-03-05"},
        {"20240230", none},
        {"2024-03-05T24:00", none},
        {"2024-03-05T10:60", none},
        {"2024-02-30T10:00", none},
        {"2024-03-05T10:00+15:00", none},
        {"2024-03-05T10:00+05:75", none},
        {"2024-03-05T", none},
    });
}

TEST(ImportDate, ReadsANumericDateFollowedByATime)
{
    const ScopedLocalZone newYork("EST5");
    expectDates({
        {"03/05/2024 14:22", "2024-03-05"},
        {"13/04/2024 10:00:05", "2024-04-13"},
        {"5/3/2024 2:22 PM", "2024-05-03"},
        {"5/3/2024 12:00 am", "2024-05-03"},
        {"5/3/2024, 11:59 p.m.", "2024-05-03"},
        {"5/3/2024 23:00 UTC", "2024-05-03"},
        {"5/3/2024 23:00 +0100", "2024-05-03"},
        {"5/3/2024 03:00 GMT", "2024-05-02"},
        {"3/5/2024 13:00 PM", none},
        {"3/5/2024 0:30 AM", none},
        {"3/5/2024 later", none},
    });
}

TEST(ImportDate, ReadsFurtherNumericForms)
{
    expectDates({
        {"2024/03/05", "2024-03-05"},
        {"2024/3/5", "2024-03-05"},
        {"05.03.2024", "2024-03-05"},
        {"5.3.24", "0024-03-05"},
        {"2024.03.05", "2024-03-05"},
        {"31.04.2024", none},
        {"24/03/05", "0005-03-24"},
    });
}

TEST(ImportDate, ReadsEnglishWrittenDates)
{
    const ScopedLocalZone tokyo("JST-9");
    expectDates({
        {"March 5, 2024", "2024-03-05"},
        {"march 5 2024", "2024-03-05"},
        {"Mar 5 2024", "2024-03-05"},
        {"Mar. 5, 2024", "2024-03-05"},
        {"MAR 05, 2024", "2024-03-05"},
        {"March 5th, 2024", "2024-03-05"},
        {"Sept 1, 2024", "2024-09-01"},
        {"Sep 1 2024", "2024-09-01"},
        {"5 March 2024", "2024-03-05"},
        {"5th March, 2024", "2024-03-05"},
        {"05-Mar-2024", "2024-03-05"},
        {"5 Mar 24", "0024-03-05"},
        {"Tuesday, March 5, 2024", "2024-03-05"},
        {"Tue, 05 Mar 2024", "2024-03-05"},
        {"March 5, 2024 at 10:30 AM", "2024-03-05"},
        // With a zone: the local (here UTC+9) date of the instant.
        {"Tue, 05 Mar 2024 10:00:00 GMT", "2024-03-05"},
        {"Tue, 05 Mar 2024 15:00:00 GMT", "2024-03-06"},
        {"Tue, 05 Mar 2024 20:00:00 +0000", "2024-03-06"},
        {"March 5, 2024 10:30 PM EST", "2024-03-06"},
        {"Mar 5 2024 09:00 GMT+0100", "2024-03-05"},
        {"February 30, 2024", none},
        {"February 29, 2023", none},
        {"Marchy 5, 2024", none},
        {"Ma 5, 2024", none},
        {"Funday, 05 Mar 2024", none},
        {"March 2024", none},
        {"March 5", none},
        {"Mar 5 20245", none},
        {"Tue, 05 Mar 2024 25:00:00 GMT", none},
        {"Tue, 05 Mar 2024 10:00:00 XYZ", none},
    });
}

TEST(ImportDate, RejectsAnythingElse)
{
    expectDates({
        {"", none},
        {"   ", none},
        {"N/A", none},
        {"-", none},
        {"abc", none},
        {"2024", none},
        {"12/2024", none},
        {"1/2/3/4", none},
        {"2024--03-05", none},
        {"2024-03-05 garbage", none},
        {"2024-03-05T10:00 garbage", none},
        {"1,234.56", none},
        // Only ASCII digits are digits.
        {QString::fromUtf8("\u0662\u0660\u0662\u0664-\u0660\u0663-\u0660\u0665"), none},
        {QString::fromUtf8("\uff12\uff10\uff12\uff14-03-05"), none},
    });
}
