#include "ClosingBalanceCheck.h"

#include "finance/Accounts.h"
#include "finance/Money.h"
#include "storage/RecordValues.h"

#include <QCoreApplication>

#include <cmath>

namespace zelvo {

std::optional<ClosingBalanceDifference> closing_balance_difference(Connection& connection, const QString& accountId,
                                                                   const QString& accountCurrency,
                                                                   const BankStatement& statement)
{
    if (!statement.closingBalance || !std::isfinite(*statement.closingBalance) ||
        !parseDateText(statement.closingDate).isValid())
        return std::nullopt;
    const std::optional<double> balance = account_balance_on(connection, accountId, statement.closingDate);
    if (!balance)
        return std::nullopt;
    // Compared in the currency's smallest unit, so the sums' floating-point noise never counts as a difference.
    const double unit = std::pow(10.0, currency_fraction_digits(accountCurrency));
    if (std::llround(*statement.closingBalance * unit) == std::llround(*balance * unit))
        return std::nullopt;
    return ClosingBalanceDifference{*statement.closingBalance, *balance, statement.closingDate, accountCurrency};
}

QString closing_balance_difference_text(const ClosingBalanceDifference& difference)
{
    // The day as statements print it, so it reads the same as the paper the user compares it with.
    const QString day = parseDateText(difference.date).toString(QStringLiteral("d MMM yyyy"));
    return QCoreApplication::translate("BankStatements",
                                       "The statement's closing balance is %1; this account shows %2 on %3")
        .arg(format_amount_with_code(difference.statementBalance, difference.currency),
             format_amount_with_code(difference.accountBalance, difference.currency), day);
}

} // namespace zelvo
