#pragma once

#include "finance/Accounts.h"
#include "ui/widgets/FormDialog.h"

class QComboBox;
class QDoubleSpinBox;
class QLineEdit;

namespace zelvo {

class AppContext;
class FormSubmit;
class ColorSwatches;
class CurrencySelect;

// The account form in its dialog ("New account" / "Edit account"): name (required, trimmed), type, currency,
// opening balance and colour. It writes the account itself and closes once the write has succeeded; a failed write
// keeps the dialog open with what was typed and its message.
class AccountDialog : public FormDialog {
    Q_OBJECT

public:
    AccountDialog(AppContext& context, const QString& companyId, QWidget* parent = nullptr);

    // A new account whose currency is preset (the company's reporting currency; USD when empty).
    void startNew(const QString& presetCurrency);
    void startEdit(const Account& account);
    bool isEditing() const { return !m_accountId.isEmpty(); }

    // The input the form would write now: trimmed name, opening balance 0 when not a number.
    Account draft() const;

    QLineEdit* nameInput() const { return m_name; }
    QComboBox* typeSelect() const { return m_type; }
    CurrencySelect* currencySelect() const { return m_currency; }
    QLineEdit* openingBalanceInput() const { return m_opening; }
    ColorSwatches* colorSwatches() const { return m_color; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void submit();

    AppContext& m_context;
    QString m_companyId;
    QString m_accountId;
    Account m_loaded; // as the form was loaded: a save writes only the fields that differ from it
    FormSubmit* m_submit = nullptr;
    QLineEdit* m_name;
    QComboBox* m_type;
    CurrencySelect* m_currency;
    QLineEdit* m_opening;
    ColorSwatches* m_color;
};

// The opening balance typed: the number, or 0 when empty or not a number.
double openingBalanceFromText(const QString& text);

} // namespace zelvo
