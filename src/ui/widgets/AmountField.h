#pragma once

#include "CheckedLineEdit.h"

#include <optional>

namespace zelvo {

// A money field: digits with an optional point and at most two decimals, within the amount limits, typed the
// same way whatever the system's language. Nothing typed is stripped or changed (a keystroke filter would turn
// "1e20" into "120"); a text it cannot read stays as typed and is refused with a problem naming the field
// (CheckedLineEdit), so its form does not save it.
class AmountField : public CheckedLineEdit {
    Q_OBJECT

public:
    enum class Sign { NonNegative, Any };

    // `field` names the field in the problem ("Budget must be ...").
    explicit AmountField(const QString& field, Sign sign = Sign::NonNegative, QWidget* parent = nullptr);

    // The typed amount; none when the field is empty or its text cannot be used.
    std::optional<double> amount() const;
    // True when the text is empty or an amount the field accepts.
    bool isUsable() const { return problemOf(text()).isEmpty(); }

    // The text of an amount as the field shows it ("1250", "12.5").
    static QString amountText(double amount);

protected:
    QString problemOf(const QString& text) const override;

private:
    QString m_field;
    Sign m_sign;
};

} // namespace zelvo
