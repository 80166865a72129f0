#pragma once

// What every statement a reader returns must hold, whatever bytes it was given.
#include "finance/statements/BankStatement.h"

#include <QDate>

#include <cmath>
#include <cstdlib>

namespace zelvo::fuzz {

// Each entry has a real calendar date and a finite amount; a closing balance is finite. Anything else aborts, so
// the fuzzer reports the input.
inline void checkStatements(const QList<BankStatement>& statements)
{
    for (const BankStatement& statement : statements) {
        for (const BankStatementEntry& entry : statement.entries) {
            if (!QDate::fromString(entry.date, Qt::ISODate).isValid() || entry.date.size() != 10 ||
                !std::isfinite(entry.amount) || entry.line < 1)
                std::abort();
        }
        if (statement.closingBalance && !std::isfinite(*statement.closingBalance))
            std::abort();
    }
}

} // namespace zelvo::fuzz
