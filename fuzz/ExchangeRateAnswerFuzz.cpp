// The exchange-rate service's answer as the command reads it: either an error with its text, or rates that are
// all positive finite numbers.
#include "FuzzInput.h"

#include "host/commands/ExchangeRateCommand.h"
#include "storage/Error.h"

#include <cmath>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray body(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    try {
        const QJsonObject rates = zelvo::readExchangeRates(body);
        for (auto it = rates.begin(); it != rates.end(); ++it) {
            const double rate = it.value().toDouble();
            if (!std::isfinite(rate) || rate <= 0)
                std::abort();
        }
    } catch (const zelvo::Error& error) {
        if (error.message().isEmpty())
            std::abort();
    }
    return 0;
}
