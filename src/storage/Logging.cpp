/*
 * Defines the categories declared in the header, each bound to its dotted name for filtering
 * rules.
 */
#include "Logging.h"

namespace zelvo {

Q_LOGGING_CATEGORY(lcDb, "zelvo.db")
Q_LOGGING_CATEGORY(lcRates, "zelvo.rates")
Q_LOGGING_CATEGORY(lcFiles, "zelvo.files")
Q_LOGGING_CATEGORY(lcCsv, "zelvo.csv")
Q_LOGGING_CATEGORY(lcUi, "zelvo.ui")
Q_LOGGING_CATEGORY(lcWeb, "zelvo.web")

} // namespace zelvo
