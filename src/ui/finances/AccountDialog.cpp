/*
 * Builds the account form and turns its fields into an Account, which is written through
 * FormSubmit. startNew and startEdit reset the same widgets; whether m_accountId is empty decides
 * between a create and an update. m_loaded keeps the record as it was loaded, so an update sends
 * only the fields edited since. An edit also installs a reload handler that reads the account
 * again and runs startEdit on what is stored.
 */
#include "AccountDialog.h"

#include "ui/context/AppContext.h"
#include "ui/context/Reads.h"
#include "ui/feedback/ReloadRecord.h"
#include "ui/feedback/WriteFeedback.h"
#include "ui/forms/FormSubmit.h"
#include "ui/widgets/AmountField.h"
#include "ui/widgets/ColorSwatches.h"
#include "ui/widgets/CurrencySelect.h"
#include "ui/widgets/FormFields.h"
#include "ui/widgets/ValueLabels.h"
#include "values/AmountLimits.h"

#include <QComboBox>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace zelvo {

// The C locale makes a dot the decimal separator whatever the user's locale, so " 12.50 " gives
// 12.5; empty or non-numeric text fails to parse and gives 0, and a non-finite result such as
// infinity is also turned into 0.
double openingBalanceFromText(const QString& text)
{
    bool ok = false;
    const double value = QLocale::c().toDouble(text.trimmed(), &ok);
    return ok && std::isfinite(value) ? value : 0.0;
}

AccountDialog::AccountDialog(AppContext& context, const QString& companyId, QWidget* parent)
    : FormDialog(tr("New account"), parent)
    , m_context(context)
    , m_companyId(companyId)
{
    setObjectName(QStringLiteral("accountDialog"));
    // The predicate enables the submit button only for a name that is non-empty after trimming; it
    // reads m_name when called, so it must not run before the next line creates m_name.
    m_submit = new FormSubmit(this, [this] { return !m_name->text().trimmed().isEmpty(); });
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("accountName"));
    m_name->setPlaceholderText(tr("e.g. Business checking"));
    body()->addWidget(labeledField(tr("Name"), m_name, this));

    m_type = new QComboBox(this);
    m_type->setObjectName(QStringLiteral("accountType"));
    for (const AccountType& type : accountTypes())
        m_type->addItem(shownCoreLabel(accountTypeContext, type.label), type.key);
    m_currency = new CurrencySelect(this);
    m_currency->setObjectName(QStringLiteral("accountCurrency"));
    body()->addLayout(
        fieldPair(labeledField(tr("Type"), m_type, this), labeledField(tr("Currency"), m_currency, this)));

    // A number in steps of 0.01 with no minimum; the text may be left empty (read as 0).
    m_opening = new AmountField(tr("Opening balance"), AmountField::Sign::Any, this);
    m_opening->setObjectName(QStringLiteral("accountOpeningBalance"));
    m_opening->setPlaceholderText(QString());
    body()->addWidget(labeledField(tr("Opening balance"), m_opening, this));

    m_color = new ColorSwatches(this);
    m_color->setObjectName(QStringLiteral("accountColor"));
    body()->addWidget(labeledField(tr("Color"), m_color, this));

    addCancelButton();
    addSubmitButton(tr("Create account"));
    // Re-evaluates the predicate on each keystroke, so the button follows the name.
    connect(m_name, &QLineEdit::textChanged, m_submit, &FormSubmit::updateButton);
    connect(this, &FormDialog::submitRequested, this, &AccountDialog::submit);
    // An empty preset makes startNew fall back to defaultCurrency.
    startNew(QString());
}

void AccountDialog::startNew(const QString& presetCurrency)
{
    // An empty id makes isEditing() false, so the next submit creates rather than updates.
    m_accountId.clear();
    setTitle(tr("New account"));
    submitButton()->setText(tr("Create account"));
    m_name->clear();
    m_type->setCurrentIndex(0);
    m_currency->setCurrency(presetCurrency.isEmpty() ? defaultCurrency : presetCurrency);
    m_opening->setText(QStringLiteral("0"));
    m_color->setColor(QString());
    m_submit->updateButton();
}

void AccountDialog::startEdit(const Account& account)
{
    m_accountId = account.id;
    m_loaded = account;
    // The handler reads the account by its current id and runs startEdit with the stored record,
    // replacing both the typed fields and m_loaded; a record that is gone leaves the form showing
    // the deleted-elsewhere message instead.
    setReloadHandler([this] {
        reloadRecord<Account>(m_context, this, m_accountId, get_account, [this](const Account& a) { startEdit(a); });
    });
    setTitle(tr("Edit account"));
    submitButton()->setText(tr("Save changes"));
    m_name->setText(account.name);
    // Items carry the type key as their data. A second startEdit with the same unknown type finds
    // the item added below, so it is not added twice.
    const int type = m_type->findData(account.type);
    if (type >= 0) {
        m_type->setCurrentIndex(type);
    } else {
        // A stored type the program does not offer stays as it is.
        m_type->addItem(account.type, account.type);
        m_type->setCurrentIndex(m_type->count() - 1);
    }
    m_currency->setCurrency(account.currency.isEmpty() ? defaultCurrency : account.currency);
    m_opening->setText(AmountField::amountText(account.openingBalance));
    m_color->setColor(account.color);
    m_submit->updateButton();
}

void AccountDialog::showEvent(QShowEvent* event)
{
    FormDialog::showEvent(event);
    // Focus goes to the name on every show, including a dialog reused for another account.
    m_name->setFocus(Qt::OtherFocusReason);
}

Account AccountDialog::draft() const
{
    Account account;
    // Empty for a new account.
    account.id = m_accountId;
    account.companyId = m_companyId;
    account.name = m_name->text().trimmed();
    account.type = m_type->currentData().toString();
    account.currency = m_currency->currency();
    account.openingBalance = openingBalanceFromText(m_opening->text());
    account.color = m_color->color();
    return account;
}

void AccountDialog::submit()
{
    const Account input = draft();
    // A blank name, or FormSubmit refusing to start, ends here with nothing written.
    if (input.name.isEmpty() || !m_submit->canStart())
        return;
    if (!isEditing()) {
        m_submit->run(
            runWrite(m_context, Write::CreateAccount, [input](Connection& c) { return create_account(c, input); }));
        return;
    }
    // Every editable field goes in, then editedSince drops those equal to m_loaded: renaming
    // "Checking" to "Main checking" and touching nothing else leaves only the name to write.
    ChangeSet<Account> changes;
    changes.set(&Account::name, input.name)
        .set(&Account::type, input.type)
        .set(&Account::currency, input.currency)
        .set(&Account::openingBalance, input.openingBalance)
        .set(&Account::color, input.color);
    changes = changes.editedSince(m_loaded);
    // The write lambda captures copies of the id and changes, not `this`, so it reads nothing from
    // the dialog while it runs.
    const QString id = m_accountId;
    m_submit->run(runWrite(m_context, Write::UpdateAccount, id,
                           [id, changes](Connection& c) { update_account(c, id, changes); }));
}

} // namespace zelvo
