#include "RatesLog.h"

namespace zelvo {

Q_LOGGING_CATEGORY(lcRates, "zelvo.rates")

} // namespace zelvo
