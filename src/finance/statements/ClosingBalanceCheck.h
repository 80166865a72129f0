#pragma once

#include "BankStatement.h"

#include "storage/Connection.h"

#include <QString>

#include <optional>

namespace zelvo {

// A statement's closing balance set beside what the account shows on the same day.
struct ClosingBalanceDifference {
    double statementBalance = 0;
    double accountBalance = 0;
    QString date; // yyyy-MM-dd
    QString currency;
};

// After an import: none when the statement states no closing balance (or no date for it), the account does not
// exist, or the two agree to the currency's smallest unit; otherwise both balances, in the account's currency
// (the one its transactions are stored in).
std::optional<ClosingBalanceDifference> closing_balance_difference(Connection& connection, const QString& accountId,
                                                                   const QString& accountCurrency,
                                                                   const BankStatement& statement);

// "The statement's closing balance is 1,234.56 EUR; this account shows 1,200.00 EUR on 30 Jun 2024"
QString closing_balance_difference_text(const ClosingBalanceDifference& difference);

} // namespace zelvo
