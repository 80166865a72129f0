// The import's amount reader. Whatever the cell holds, the amount is a finite number or NaN, never infinite.
#include "FuzzInput.h"

#include "finance/csv/ImportAmount.h"

#include <cmath>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const double amount = zelvo::read_import_amount(zelvo::fuzz::utf8Text(data, size));
    if (std::isinf(amount))
        std::abort();
    return 0;
}
