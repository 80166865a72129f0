/*
 * Reads and checks money text for a CheckedLineEdit, using parseFormAmount and formAmountProblem
 * on unsigned text. For Sign::Any, the minus sign is split off here and put back on the value.
 * problemOf decides what is accepted. amount() calls isUsable first, so it returns a value only
 * for text that problemOf accepts.
 */
#include "AmountField.h"

#include "finance/FieldRules.h"
#include "values/AmountLimits.h"

#include <QLocale>

namespace zelvo {

namespace {

// The text without a leading minus sign, and whether it had one.
QString unsigned_(const QString& text, bool* negative)
{
    const QString trimmed = text.trimmed();
    *negative = trimmed.startsWith(u'-');
    return *negative ? trimmed.mid(1) : trimmed;
}

} // namespace

AmountField::AmountField(const QString& field, Sign sign, QWidget* parent)
    : CheckedLineEdit(parent)
    , m_field(field)
    , m_sign(sign)
{
    setPlaceholderText(QStringLiteral("0.00"));
    setInputMethodHints(Qt::ImhFormattedNumbersOnly);
}

QString AmountField::amountText(double amount)
{
    // Uses the C locale with the shortest digits that read back the same, so 1250.0 gives "1250"
    // and 12.5 gives "12.5" whatever the system language.
    return QLocale::c().toString(amount, 'f', QLocale::FloatingPointShortest);
}

std::optional<double> AmountField::amount() const
{
    // Runs the same check the user sees, so no value comes back for text marked as wrong.
    if (!isUsable())
        return std::nullopt;
    bool negative = false;
    // Only Sign::Any strips the minus; with NonNegative, "-5" is passed on whole.
    const QString digits = m_sign == Sign::Any ? unsigned_(text(), &negative) : text();
    const std::optional<double> value = parseFormAmount(digits);
    if (!value)
        return std::nullopt;
    return negative ? -*value : *value;
}

QString AmountField::problemOf(const QString& text) const
{
    if (text.trimmed().isEmpty())
        return {};
    bool negative = false;
    const QString digits = m_sign == Sign::Any ? unsigned_(text, &negative) : text;
    // A lone "-" leaves no digits to check, so it gets the number message at once instead of
    // counting as empty.
    if (m_sign == Sign::Any && negative && digits.trimmed().isEmpty())
        return tr("%1 must be a number with at most two decimals.").arg(m_field);
    QString problem = formAmountProblem(digits, m_field);
    if (problem.isEmpty())
        return {};
    // With the minus split off, a message about "at least 0" would mislead for a signed field, so
    // unreadable text gets the plain number message instead.
    if (m_sign == Sign::Any && !parseFormAmount(digits) && problem.contains(QLatin1String("at least 0")))
        problem = tr("%1 must be a number with at most two decimals").arg(m_field);
    // When the rules report a problem for a non-negative field with a leading minus, the lower
    // bound is named: "-1.5" reads "Budget must be a number of at least 0."
    if (m_sign == Sign::NonNegative && text.trimmed().startsWith(u'-'))
        problem = tr("%1 must be a number of at least 0").arg(m_field);
    // Adds the closing full stop to whichever message was chosen.
    return problem + u'.';
}

} // namespace zelvo
