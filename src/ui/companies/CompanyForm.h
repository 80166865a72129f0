#pragma once

#include "records/Companies.h"
#include "ui/widgets/FormDialog.h"

class QLineEdit;
class QPlainTextEdit;

namespace zelvo {

class AppContext;
class FormSubmit;
class ColorSwatches;
class CurrencySelect;
class LogoField;

// The company form in its dialog ("New company" / "Edit company"): logo, name (required, trimmed), accent colour,
// reporting currency and description. It writes the company itself and closes once the write has succeeded; a
// failed write keeps the dialog open with what was typed and its message. Used by the companies screens and by
// quick create.
class CompanyForm : public FormDialog {
    Q_OBJECT

public:
    explicit CompanyForm(AppContext& context, QWidget* parent = nullptr);
    ~CompanyForm() override;

    void startNew();
    void startEdit(const Company& company);
    bool isEditing() const { return !m_companyId.isEmpty(); }

    // The input the form would write now: trimmed name, empty description as none.
    Company draft() const;

    LogoField* logo() const { return m_logo; }
    QLineEdit* nameInput() const { return m_name; }
    ColorSwatches* colorSwatches() const { return m_color; }
    CurrencySelect* currencySelect() const { return m_currency; }
    QPlainTextEdit* descriptionInput() const { return m_description; }

    void reject() override;

Q_SIGNALS:
    void saved(const zelvo::Company& company);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void submit();

    AppContext& m_context;
    QString m_companyId;
    Company m_loaded; // as the form was loaded: a save writes only the fields that differ from it
    FormSubmit* m_submit = nullptr;
    LogoField* m_logo;
    QLineEdit* m_name;
    ColorSwatches* m_color;
    CurrencySelect* m_currency;
    QPlainTextEdit* m_description;
};

} // namespace zelvo
