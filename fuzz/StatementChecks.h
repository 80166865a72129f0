#pragma once

#include "finance/csv/ImportAmount.h"
#include "finance/statements/BankStatement.h"

#include <QDate>

#include <cmath>
#include <cstdlib>

namespace zelvo::fuzz {

// What every statement reader promises of what it returns: real dates, finite amounts within the import's
// limit, a closing balance only with its date. A broken promise aborts, which the fuzzer reports.
inline void checkStatements(const QList<BankStatement>& statements)
{
    const auto isDate = [](const QString& text) {
        return text.size() == 10 && QDate::fromString(text, Qt::ISODate).isValid();
    };
    const auto isAmount = [](double amount) { return std::isfinite(amount) && std::abs(amount) <= kMaxImportAmount; };
    for (const BankStatement& statement : statements) {
        for (const BankStatementEntry& entry : statement.entries) {
            if (!isDate(entry.date) || !isAmount(entry.amount) || entry.line < 1)
                std::abort();
        }
        if (statement.closingBalance && (!isAmount(*statement.closingBalance) || !isDate(statement.closingDate)))
            std::abort();
        for (const SkippedStatementEntry& skipped : statement.skipped) {
            if (skipped.reason.isEmpty() || skipped.line < 1)
                std::abort();
        }
    }
}

} // namespace zelvo::fuzz
