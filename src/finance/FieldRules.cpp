/*
 * Parses and checks the text typed into money fields. readAmountText classifies the text once, and
 * parseFormAmount and formAmountProblem both apply the amount limits to the number it reads. The
 * value accepted and the message shown therefore come from the same reading.
 */
#include "FieldRules.h"

#include "values/AmountLimits.h"

#include <QRegularExpression>

#include <limits>

namespace zelvo {

namespace {

enum class AmountText { Empty, Malformed, Number };

// Reads the text of a money field: its form, and the number when it is one (infinite when too long for a double).
AmountText readAmountText(const QString& text, double& value)
{
    static const QRegularExpression pattern(QStringLiteral("^(\\d*)(?:\\.(\\d*))?$"));
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return AmountText::Empty;
    const QRegularExpressionMatch match = pattern.match(trimmed);
    if (!match.hasMatch())
        return AmountText::Malformed;
    const QString whole = match.captured(1);
    QString fraction = match.captured(2);
    // Rejects a lone decimal point such as ".".
    if (whole.isEmpty() && fraction.isEmpty())
        return AmountText::Malformed;
    // Trailing zeros are dropped before decimals are counted: "12.500" keeps "5" and passes, while
    // "12.345" keeps three and fails.
    while (fraction.endsWith(u'0'))
        fraction.chop(1);
    if (fraction.size() > 2)
        return AmountText::Malformed;
    bool ok = false;
    value = trimmed.toDouble(&ok);
    if (!ok)
        value = std::numeric_limits<double>::infinity(); // only digits, so only an overflow fails
    return AmountText::Number;
}

} // namespace

std::optional<double> parseFormAmount(const QString& text)
{
    double value = 0;
    if (readAmountText(text, value) != AmountText::Number || !isUsableAmount(value))
        return std::nullopt;
    return value;
}

QString formAmountProblem(const QString& text, QStringView label)
{
    double value = 0;
    switch (readAmountText(text, value)) {
    case AmountText::Empty:
        return {};
    case AmountText::Malformed:
        return QStringLiteral("%1 must be a number of at least 0 with at most two decimals").arg(label);
    case AmountText::Number:
        break;
    }
    // An infinite value from an overflow is left to amountProblem like any other number.
    return amountProblem(value, label);
}

// A null QString becomes an empty, non-null one, so callers see empty text rather than null.
QString typedText(const QString& text) { return text.isNull() ? QStringLiteral("") : text; }

} // namespace zelvo
