#pragma once

#include "records/Companies.h"
#include "records/Products.h"
#include "ui/context/Reads.h"
#include "ui/widgets/FormDialog.h"

class QComboBox;
class QLineEdit;
class QPlainTextEdit;

namespace zelvo {

class AppContext;
class FormSubmit;
class ColorSwatches;
class LogoField;
class RecordSelect;

// The product form in its dialog ("New product" / "Edit product"): logo, name (required, trimmed), company,
// type, status, accent colour, target audience and description. It writes the product itself (a new one with no
// links, an edited one with the links it had) and closes once the write has succeeded; a failed write keeps the
// dialog open with what was typed and its message. Used by the products and company screens and by quick create.
class ProductForm : public FormDialog {
    Q_OBJECT

public:
    explicit ProductForm(AppContext& context, QWidget* parent = nullptr);
    ~ProductForm() override;

    // A new product, proposed under the company the opening screen names (empty for none).
    void startNew(const QString& companyId = {});
    void startEdit(const Product& product);
    bool isEditing() const { return !m_productId.isEmpty(); }

    Product draft() const;

    LogoField* logo() const { return m_logo; }
    QLineEdit* nameInput() const { return m_name; }
    RecordSelect* companySelect() const { return m_company; }
    QComboBox* typeSelect() const { return m_type; }
    QComboBox* statusSelect() const { return m_status; }
    ColorSwatches* colorSwatches() const { return m_color; }
    QLineEdit* audienceInput() const { return m_audience; }
    QPlainTextEdit* descriptionInput() const { return m_description; }

    void reject() override;

Q_SIGNALS:
    void saved(const zelvo::Product& product);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void submit();

    AppContext& m_context;
    QString m_productId;
    Product m_loaded; // as the form was loaded: a save writes only the fields that differ from it
    QString m_linksJson;
    FormSubmit* m_submit = nullptr;
    LogoField* m_logo;
    QLineEdit* m_name;
    RecordSelect* m_company;
    QComboBox* m_type;
    QComboBox* m_status;
    ColorSwatches* m_color;
    QLineEdit* m_audience;
    QPlainTextEdit* m_description;
    Query<QList<Company>> m_companies;
};

} // namespace zelvo
