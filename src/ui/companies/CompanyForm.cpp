/*
 * Builds the company dialog's fields, keeps the logo avatar in step with the typed name and chosen
 * colour, and turns a submit into either a create or an update write. startNew and startEdit each
 * reset every field. startEdit also records the loaded company in m_loaded and installs a reload
 * handler that refills the form from a fresh read. In edit mode a submit sends only the fields
 * that differ from m_loaded; on success the logo draft is told it was saved and saved() is
 * emitted. Closing or destroying the form while no save is running drops any image imported
 * meanwhile.
 */
#include "CompanyForm.h"

#include "LogoField.h"
#include "storage/RecordValues.h"
#include "ui/context/AppContext.h"
#include "ui/context/Reads.h"
#include "ui/feedback/ReloadRecord.h"
#include "ui/feedback/WriteFeedback.h"
#include "ui/forms/FormSubmit.h"
#include "ui/widgets/ColorSwatches.h"
#include "ui/widgets/CurrencySelect.h"
#include "ui/widgets/FormFields.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zelvo {

CompanyForm::CompanyForm(AppContext& context, QWidget* parent)
    : FormDialog(tr("New company"), parent)
    , m_context(context)
{
    setObjectName(QStringLiteral("companyForm"));
    // The submit button is enabled only while the trimmed name is non-empty; a name of three
    // spaces keeps it disabled.
    m_submit = new FormSubmit(this, [this] { return !m_name->text().trimmed().isEmpty(); });
    m_logo = new LogoField(context, this);
    body()->addWidget(m_logo);
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("companyName"));
    m_name->setPlaceholderText(tr("e.g. Zelvo Apps"));
    body()->addWidget(labeledField(tr("Name"), m_name, this));
    m_color = new ColorSwatches(this);
    m_color->setObjectName(QStringLiteral("companyColor"));
    body()->addWidget(labeledField(tr("Accent color"), m_color, this));
    m_currency = new CurrencySelect(this);
    m_currency->setObjectName(QStringLiteral("companyCurrency"));
    body()->addWidget(labeledField(tr("Reporting currency"), m_currency, this));
    m_description = textArea(3, this);
    m_description->setObjectName(QStringLiteral("companyDescription"));
    m_description->setPlaceholderText(tr("What is this company?"));
    body()->addWidget(labeledField(tr("Description"), m_description, this));
    addCancelButton();
    addSubmitButton(tr("Create company"));

    // Each keystroke refreshes the avatar's name and re-evaluates the enable rule above.
    connect(m_name, &QLineEdit::textChanged, this, [this](const QString& name) {
        m_logo->setName(name);
        m_submit->updateButton();
    });
    connect(m_color, &ColorSwatches::colorChanged, m_logo, &LogoField::setColor);
    connect(m_logo, &LogoField::failed, this, &FormDialog::showError);
    connect(this, &FormDialog::submitRequested, this, &CompanyForm::submit);
    // Leaves a freshly built dialog in its new-company state, so callers that only create need not
    // call startNew themselves.
    startNew();
}

CompanyForm::~CompanyForm()
{
    // Closed without a save (or torn down with its screen): an image imported here must not stay behind. A save
    // under way owns the image now.
    if (!m_submit->busy())
        m_logo->cancel();
}

void CompanyForm::startNew()
{
    m_companyId.clear();
    setTitle(tr("New company"));
    submitButton()->setText(tr("Create company"));
    // Opening on an empty path means any image imported from here on belongs to the form, so
    // cancel deletes it.
    m_logo->open(QString());
    m_name->clear();
    m_color->setColor(QString());
    // The logo takes the colour the swatches report after the reset, not the empty string passed
    // to them.
    m_logo->setColor(m_color->color());
    m_currency->setCurrency(QStringLiteral("USD"));
    m_description->clear();
    m_logo->setName(QString());
    m_submit->updateButton();
}

void CompanyForm::startEdit(const Company& company)
{
    m_companyId = company.id;
    m_loaded = company;
    // The handler captures m_companyId rather than the company, so a reload fetches the current
    // stored row for the record being edited and refills the form through startEdit again.
    setReloadHandler([this] {
        reloadRecord<Company>(m_context, this, m_companyId, get_company, [this](const Company& c) { startEdit(c); });
    });
    setTitle(tr("Edit company"));
    submitButton()->setText(tr("Save changes"));
    // The record's own logo becomes the draft's stored path; it is deleted only after a save has
    // replaced it.
    m_logo->open(company.logoPath);
    m_name->setText(company.name);
    m_color->setColor(company.color);
    m_logo->setColor(m_color->color());
    // An empty stored currency shows as USD; because m_loaded keeps the empty value, the next save
    // writes USD for that field.
    m_currency->setCurrency(company.reportingCurrency.isEmpty() ? QStringLiteral("USD") : company.reportingCurrency);
    m_description->setPlainText(company.description);
    m_logo->setName(company.name);
    m_submit->updateButton();
}

void CompanyForm::showEvent(QShowEvent* event)
{
    FormDialog::showEvent(event);
    m_name->setFocus(Qt::OtherFocusReason);
}

void CompanyForm::reject()
{
    // A running save owns the imported image, so only an idle form discards it before closing.
    if (!m_submit->busy())
        m_logo->cancel();
    FormDialog::reject();
}

Company CompanyForm::draft() const
{
    Company company;
    company.id = m_companyId;
    company.name = m_name->text().trimmed();
    company.color = m_color->color();
    company.logoPath = nullWhenEmpty(m_logo->path());
    // A description of only whitespace becomes none; any other description is kept as typed,
    // untrimmed.
    company.description = m_description->toPlainText().trimmed().isEmpty() ? QString() : m_description->toPlainText();
    company.reportingCurrency = m_currency->currency();
    return company;
}

void CompanyForm::submit()
{
    const Company input = draft();
    // Stops a submit whose name was emptied after the button check, and any submit that FormSubmit
    // refuses to start.
    if (input.name.isEmpty() || !m_submit->canStart())
        return;
    // Shared by both branches: the logo draft adopts the written path, deleting the record's
    // previous image if it changed, before listeners hear of the save.
    const auto done = [this](const Company& written) {
        m_logo->saved();
        Q_EMIT saved(written);
    };

    if (!isEditing()) {
        m_submit->run(runWrite(
                          m_context, Write::CreateCompany, [input](Connection& c) { return create_company(c, input); },
                          stepLabel(tr("New company"), input.name)),
                      done);
        return;
    }
    // Every editable field is listed, then narrowed to those that differ from m_loaded; changing
    // only the colour writes just color.
    ChangeSet<Company> changes;
    changes.set(&Company::name, input.name)
        .set(&Company::color, input.color)
        .set(&Company::logoPath, input.logoPath)
        .set(&Company::description, input.description)
        .set(&Company::reportingCurrency, input.reportingCurrency);
    changes = changes.editedSince(m_loaded);
    // The id, changes and input are captured by value, so the write does not read the form's
    // members while it runs.
    const QString id = m_companyId;
    m_submit->run(runWrite(m_context, Write::UpdateCompany, id,
                           [id, changes, input](Connection& c) {
                               update_company(c, id, changes);
                               // The draft input is reported as the written company for the done
                               // callback.
                               return input;
                           }),
                  done);
}

} // namespace zelvo
