#pragma once

// The translation context of the statement readers' messages: `BankStatements::tr("...")`, so that lupdate files
// them where the program looks them up.

#include <QCoreApplication>

namespace zelvo {

struct BankStatements {
    Q_DECLARE_TR_FUNCTIONS(BankStatements)
};

} // namespace zelvo
