// The import's date reader. Whatever the cell holds, a date it returns is a real calendar day written yyyy-MM-dd.
#include "FuzzInput.h"

#include "finance/csv/ImportDate.h"

#include <QDate>

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::optional<QString> date = zelvo::parse_import_date(zelvo::fuzz::utf8Text(data, size));
    if (date && !QDate::fromString(*date, QStringLiteral("yyyy-MM-dd")).isValid())
        std::abort();
    return 0;
}
