// The import's amount reader. Whatever the cell holds and whichever decimal separator is assumed, an amount it
// returns is finite and within the import's limit.
#include "FuzzInput.h"

#include "finance/csv/ImportAmount.h"

#include <cmath>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace zelvo;
    const QString cell = fuzz::utf8Text(data, size);
    for (const DecimalSeparator separator :
         {DecimalSeparator::Detected, DecimalSeparator::FullStop, DecimalSeparator::Comma}) {
        const std::optional<double> amount = read_import_amount(cell, separator);
        if (amount && (!std::isfinite(*amount) || std::abs(*amount) > kMaxImportAmount))
            std::abort();
    }
    return 0;
}
