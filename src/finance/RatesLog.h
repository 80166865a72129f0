#pragma once

#include <QLoggingCategory>

namespace zelvo {

// "zelvo.rates": every failed exchange-rate lookup, store or stored-rate read, and every pair left without a rate.
Q_DECLARE_LOGGING_CATEGORY(lcRates)

} // namespace zelvo
