// The exchange-rate service's answer as the command reads it: either an error with its text, or a rate that is a
// positive finite number.
#include "FuzzInput.h"

#include "host/commands/ExchangeRateCommand.h"
#include "storage/Error.h"

#include <cmath>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray body(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    try {
        const double rate = zelvo::readExchangeRate(body, QStringLiteral("EUR"));
        if (!std::isfinite(rate) || rate <= 0)
            std::abort();
    } catch (const zelvo::Error& error) {
        if (error.message().isEmpty())
            std::abort();
    }
    return 0;
}
