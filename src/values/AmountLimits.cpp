/*
 * Validates amounts against ±maxAmount and rejects non-finite values, either as a message naming
 * the field or as a thrown ArgumentError.
 */
#include "AmountLimits.h"

#include "storage/Error.h"

#include <cmath>

namespace zelvo {

namespace {

const QString limitText = QStringLiteral("10,000,000,000,000");

} // namespace

bool isUsableAmount(double value) { return std::isfinite(value) && std::abs(value) <= maxAmount; }

QString amountProblem(double value, QStringView field)
{
    // NaN goes first because every comparison with it is false; infinities fall into the two range
    // checks.
    if (std::isnan(value))
        return QStringLiteral("%1 must be a number").arg(field);
    if (value > maxAmount)
        return QStringLiteral("%1 must be at most %2").arg(field, limitText);
    if (value < -maxAmount)
        return QStringLiteral("%1 must be at least -%2").arg(field, limitText);
    return {};
}

QString nonNegativeAmountProblem(double value, QStringView field)
{
    // The sign is checked first, so -1e20 reports "at least 0" rather than the limit; NaN is not
    // below 0 and reaches the NaN check.
    if (value < 0)
        return QStringLiteral("%1 must be a number of at least 0").arg(field);
    return amountProblem(value, field);
}

void checkAmount(double value, QStringView field)
{
    const QString problem = amountProblem(value, field);
    if (!problem.isEmpty())
        throw ArgumentError(problem);
}

void checkNonNegativeAmount(double value, QStringView field)
{
    const QString problem = nonNegativeAmountProblem(value, field);
    if (!problem.isEmpty())
        throw ArgumentError(problem);
}

} // namespace zelvo
