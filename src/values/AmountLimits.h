#pragma once

// The amounts the program can keep. A double holds every cent exactly up to about 9e13 (2^53 cents), so amounts
// within 1e13 either way keep their cents and sums of thousands of them stay finite and printable; an infinity or
// NaN, or 1e308 twice, would turn every total it enters into nothing a report or JSON can show.
//
// Every road by which an amount comes in checks it here: the form rules, the repositories (transactions, accounts'
// opening balances, budgets, recurring templates, campaign budgets), and so the command line and the CSV import.

#include <QString>
#include <QStringView>

namespace zelvo {

inline constexpr double maxAmount = 1e13;

// A finite number from -1e13 to 1e13.
bool isUsableAmount(double value);

// Empty when the value is a usable amount; otherwise the message, naming the field ("amount must be at most
// 10,000,000,000,000").
QString amountProblem(double value, QStringView field = u"amount");
// The same for an amount that must not be negative (transaction and template amounts, budget limits): a negative
// value gives "<field> must be a number of at least 0".
QString nonNegativeAmountProblem(double value, QStringView field = u"amount");

// Throw ArgumentError with the message above.
void checkAmount(double value, QStringView field = u"amount");
void checkNonNegativeAmount(double value, QStringView field = u"amount");

} // namespace zelvo
