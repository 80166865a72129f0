// The import's date reader. Whatever the cell holds and whichever order is assumed, a date it returns is a real
// calendar day.
#include "FuzzInput.h"

#include "finance/csv/ImportDate.h"

#include <QDate>

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace zelvo;
    const QString cell = fuzz::utf8Text(data, size);
    for (const DateOrder order :
         {DateOrder::Detected, DateOrder::DayFirst, DateOrder::MonthFirst, DateOrder::YearFirst}) {
        const std::optional<QDate> date = read_import_date(cell, order, 2026);
        if (date && !date->isValid())
            std::abort();
    }
    return 0;
}
