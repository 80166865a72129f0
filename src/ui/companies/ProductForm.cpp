/*
 * Builds a Product from the dialog's inputs and writes it, either creating a new record or
 * updating an existing one. The constructor builds the fields, binds the company select to a live
 * companies query and ends by calling startNew. startEdit fills the same fields from a loaded
 * product and keeps a copy of it, so a save sends only the fields that were edited. submit turns
 * the fields into a draft, hands the write to FormSubmit and, on success, calls m_logo->saved()
 * and emits saved. The logo field is cancelled on reject or destruction only when no write is
 * running.
 */
#include "ProductForm.h"

#include "LogoField.h"
#include "records/ValueSets.h"
#include "storage/RecordValues.h"
#include "ui/context/AppContext.h"
#include "ui/context/MarketingReads.h"
#include "ui/feedback/ReloadRecord.h"
#include "ui/feedback/WriteFeedback.h"
#include "ui/forms/FormSubmit.h"
#include "ui/panels/RecordOptions.h"
#include "ui/widgets/ColorSwatches.h"
#include "ui/widgets/FormFields.h"
#include "ui/widgets/RecordSelect.h"
#include "ui/widgets/ValueLabels.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zelvo {

namespace {

// Adds one item per option, with the shown label as its text and the option key as its item data,
// so currentData() yields the stored key rather than the label.
QComboBox* valueSetSelect(ValueSet set, QWidget* parent)
{
    auto* combo = new QComboBox(parent);
    for (const ValueOption& option : set)
        combo->addItem(shownLabel(option), QString::fromLatin1(option.key));
    return combo;
}

// A non-empty key that is missing from the set is appended, using the key as both text and data,
// and then selected. An empty key that is missing gives index -1, which is clamped to 0, so the
// first option is selected.
void selectKey(QComboBox* combo, const QString& key)
{
    int index = combo->findData(key);
    if (index < 0 && !key.isEmpty()) {
        // A stored value outside the set stays as it is, shown as stored.
        combo->addItem(key, key);
        index = combo->count() - 1;
    }
    combo->setCurrentIndex(std::max(index, 0));
}

// Returns a null QString when the text is empty or only whitespace. Any other text is kept exactly
// as typed, untrimmed: "  plan " stays "  plan ".
QString emptyAsNull(const QString& text) { return text.trimmed().isEmpty() ? QString() : text; }

} // namespace

ProductForm::ProductForm(AppContext& context, QWidget* parent)
    : FormDialog(tr("New product"), parent)
    , m_context(context)
{
    setObjectName(QStringLiteral("productForm"));
    // The submit button is enabled only while the trimmed name is non-empty. The name's
    // textChanged handler below calls updateButton() to re-run this check.
    m_submit = new FormSubmit(this, [this] { return !m_name->text().trimmed().isEmpty(); });
    m_logo = new LogoField(context, this);
    body()->addWidget(m_logo);
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("productName"));
    m_name->setPlaceholderText(tr("e.g. Atlas — Habit Tracker"));
    body()->addWidget(labeledField(tr("Name"), m_name, this));
    m_company = new RecordSelect(tr("No company"), this);
    m_company->setObjectName(QStringLiteral("productCompany"));
    body()->addWidget(labeledField(tr("Company"), m_company, this));
    m_type = valueSetSelect(productTypeOptions, this);
    m_type->setObjectName(QStringLiteral("productType"));
    m_status = valueSetSelect(productStatusOptions, this);
    m_status->setObjectName(QStringLiteral("productStatus"));
    body()->addLayout(fieldPair(labeledField(tr("Type"), m_type, this), labeledField(tr("Status"), m_status, this)));
    m_color = new ColorSwatches(this);
    m_color->setObjectName(QStringLiteral("productColor"));
    body()->addWidget(labeledField(tr("Accent color"), m_color, this));
    m_audience = new QLineEdit(this);
    m_audience->setObjectName(QStringLiteral("productAudience"));
    m_audience->setPlaceholderText(tr("Who is this for?"));
    body()->addWidget(labeledField(tr("Target audience"), m_audience, this));
    m_description = textArea(3, this);
    m_description->setObjectName(QStringLiteral("productDescription"));
    m_description->setPlaceholderText(tr("What is it, and what's the goal?"));
    body()->addWidget(labeledField(tr("Description"), m_description, this));
    addCancelButton();
    addSubmitButton(tr("Create product"));

    // m_companies keeps the query alive, so the company options keep following the companies list
    // for as long as the form exists.
    m_companies = observe(m_context, reads::companies(m_context.database()));
    bindRecordOptions(m_company, m_companies);

    connect(m_name, &QLineEdit::textChanged, this, [this](const QString& name) {
        m_logo->setName(name);
        m_submit->updateButton();
    });
    connect(m_color, &ColorSwatches::colorChanged, m_logo, &LogoField::setColor);
    connect(m_logo, &LogoField::failed, this, &FormDialog::showError);
    connect(this, &FormDialog::submitRequested, this, &ProductForm::submit);
    // Puts the form into the new-product state: empty id, default type and status, and no company.
    startNew();
}

ProductForm::~ProductForm()
{
    // While a write is running the logo is not cancelled, because the write's completion handler
    // calls m_logo->saved() instead.
    if (!m_submit->busy())
        m_logo->cancel();
}

void ProductForm::startNew(const QString& companyId)
{
    // Clearing the id makes isEditing() false, so submit creates a record. Clearing the links
    // leaves the new product's linksJson null.
    m_productId.clear();
    m_linksJson.clear();
    setTitle(tr("New product"));
    submitButton()->setText(tr("Create product"));
    m_logo->open(QString());
    m_name->clear();
    m_company->setValue(companyId);
    selectKey(m_type, defaultProductType);
    selectKey(m_status, defaultProductStatus);
    // The swatches are reset to an empty colour. The logo then receives the colour the swatches
    // actually report, not the empty string.
    m_color->setColor(QString());
    m_logo->setColor(m_color->color());
    m_audience->clear();
    m_description->clear();
    m_logo->setName(QString());
    m_submit->updateButton();
}

void ProductForm::startEdit(const Product& product)
{
    m_productId = product.id;
    // m_loaded is the baseline that editedSince compares against in submit.
    m_loaded = product;
    // A reload fetches the product again by id with get_product and refills the whole form through
    // startEdit.
    setReloadHandler([this] {
        reloadRecord<Product>(m_context, this, m_productId, get_product, [this](const Product& p) { startEdit(p); });
    });
    // The links are not shown in the form. They are kept here so that an edit writes them back
    // unchanged.
    m_linksJson = product.linksJson;
    setTitle(tr("Edit product"));
    submitButton()->setText(tr("Save changes"));
    m_logo->open(product.logoPath);
    m_name->setText(product.name);
    m_company->setValue(product.companyId);
    selectKey(m_type, product.type);
    selectKey(m_status, product.status);
    m_color->setColor(product.color);
    m_logo->setColor(m_color->color());
    m_audience->setText(product.targetAudience);
    m_description->setPlainText(product.description);
    m_logo->setName(product.name);
    m_submit->updateButton();
}

void ProductForm::showEvent(QShowEvent* event)
{
    FormDialog::showEvent(event);
    // Focus moves to the name field every time the dialog is shown.
    m_name->setFocus(Qt::OtherFocusReason);
}

void ProductForm::reject()
{
    // Same rule as the destructor: the logo is cancelled only when no write is running.
    if (!m_submit->busy())
        m_logo->cancel();
    FormDialog::reject();
}

// Type and status come from the items' key data, not their labels. Company and logo become null
// when empty, and description and audience become null when blank.
Product ProductForm::draft() const
{
    Product product;
    product.id = m_productId;
    product.companyId = nullWhenEmpty(m_company->value());
    product.name = m_name->text().trimmed();
    product.type = m_type->currentData().toString();
    product.status = m_status->currentData().toString();
    product.color = m_color->color();
    product.logoPath = nullWhenEmpty(m_logo->path());
    product.description = emptyAsNull(m_description->toPlainText());
    product.targetAudience = emptyAsNull(m_audience->text());
    product.linksJson = m_linksJson; // null for a new product; an edit writes back what it read
    return product;
}

void ProductForm::submit()
{
    const Product input = draft();
    // Nothing is written when the trimmed name is empty or when FormSubmit's canStart() returns
    // false.
    if (input.name.isEmpty() || !m_submit->canStart())
        return;
    const auto done = [this](const Product& written) {
        m_logo->saved();
        Q_EMIT saved(written);
    };

    // When creating, the product returned by create_product is the value passed to done.
    if (!isEditing()) {
        m_submit->run(runWrite(
                          m_context, Write::CreateProduct, [input](Connection& c) { return create_product(c, input); },
                          stepLabel(tr("New product"), input.name)),
                      done);
        return;
    }
    // Every editable field is set here. editedSince then drops each field equal to its value in
    // m_loaded, so an edit that changes only the name writes only the name.
    ChangeSet<Product> changes;
    changes.set(&Product::companyId, input.companyId)
        .set(&Product::name, input.name)
        .set(&Product::type, input.type)
        .set(&Product::status, input.status)
        .set(&Product::color, input.color)
        .set(&Product::logoPath, input.logoPath)
        .set(&Product::description, input.description)
        .set(&Product::targetAudience, input.targetAudience)
        .set(&Product::linksJson, input.linksJson);
    changes = changes.editedSince(m_loaded);
    const QString id = m_productId;
    // The lambda captures the id, the change set and the draft by value. After update_product it
    // returns the draft itself, and that draft is what saved emits.
    m_submit->run(runWrite(m_context, Write::UpdateProduct, id,
                           [id, changes, input](Connection& c) {
                               update_product(c, id, changes);
                               return input;
                           }),
                  done);
}

} // namespace zelvo
