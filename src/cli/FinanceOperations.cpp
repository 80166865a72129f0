#include "OperationRegistry.h"

namespace zelvo::cli {

void addFinanceOperations(OperationRegistry& /*registry*/) {}

} // namespace zelvo::cli
