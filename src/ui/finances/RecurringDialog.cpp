/*
 * Builds and runs the recurring-transaction form. The constructor lays out the fields, ties each
 * relevant change to the submit button's enabled check, and subscribes to the company's account
 * read, whose arrivals refill the account and destination selects while keeping the current
 * choices. startNew and startEdit reset every field from a RecurringDraft: a new one from defaults
 * computed from the loaded accounts and today, an edit from the stored row. A non-empty
 * m_templateId is what marks editing. submit reads the form back through draft() and turns it into
 * either a create or a change set against m_loaded, then hands the write to FormSubmit.
 */
#include "RecurringDialog.h"

#include "CategoryPicker.h"
#include "finance/TransactionRules.h"
#include "storage/Clock.h"
#include "ui/context/AppContext.h"
#include "ui/context/FinanceReads.h"
#include "ui/feedback/ReloadRecord.h"
#include "ui/feedback/WriteFeedback.h"
#include "ui/forms/FormSubmit.h"
#include "ui/widgets/AmountField.h"
#include "ui/widgets/DateField.h"
#include "ui/widgets/FormFields.h"
#include "ui/widgets/SegmentedControl.h"
#include "ui/widgets/ValueLabels.h"
#include "values/AmountLimits.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace zelvo {

RecurringDialog::RecurringDialog(AppContext& context, const QString& companyId, QWidget* parent)
    : FormDialog(tr("New recurring transaction"), parent)
    , m_context(context)
    , m_companyId(companyId)
{
    setObjectName(QStringLiteral("recurringDialog"));
    // The predicate rebuilds the whole draft from the widgets each time the button state is
    // checked, so it always judges what the form shows now.
    m_submit = new FormSubmit(this, [this] { return canPressRecurringSubmit(draft(), false); });
    m_type = new SegmentedControl(this);
    m_type->setObjectName(QStringLiteral("recurringType"));
    m_type->addSegment(transactionTypeExpense, tr("Expense"));
    m_type->addSegment(transactionTypeIncome, tr("Income"));
    m_type->addSegment(transactionTypeTransfer, tr("Transfer"));
    body()->addWidget(m_type);

    m_account = new QComboBox(this);
    m_account->setObjectName(QStringLiteral("recurringAccount"));
    m_account->setPlaceholderText(tr("Select account"));
    body()->addWidget(labeledField(tr("Account"), m_account, this, &m_accountLabel));

    m_destination = new QComboBox(this);
    m_destination->setObjectName(QStringLiteral("recurringDestination"));
    m_destination->setPlaceholderText(tr("Select account"));
    m_destinationField = labeledField(tr("To account"), m_destination, this);
    body()->addWidget(m_destinationField);
    m_category = new CategoryPicker(context, this);
    m_categoryField = labeledField(tr("Category"), m_category, this);
    body()->addWidget(m_categoryField);

    m_amount = new AmountField(tr("Amount"), AmountField::Sign::NonNegative, this);
    m_amount->setObjectName(QStringLiteral("recurringAmount"));
    m_payee = new QLineEdit(this);
    m_payee->setObjectName(QStringLiteral("recurringPayee"));
    body()->addLayout(fieldPair(labeledField(tr("Amount"), m_amount, this), labeledField(tr("Payee"), m_payee, this)));

    m_frequency = new QComboBox(this);
    m_frequency->setObjectName(QStringLiteral("recurringFrequency"));
    for (const Frequency& frequency : frequencies())
        m_frequency->addItem(shownCoreLabel(frequencyContext, frequency.label), frequency.key);
    m_dueDate = new DateField(this);
    m_dueDate->setObjectName(QStringLiteral("recurringDueDate"));
    body()->addLayout(fieldPair(labeledField(tr("Frequency"), m_frequency, this),
                                labeledField(tr("Next due date"), m_dueDate, this)));

    addCancelButton();
    addSubmitButton(recurringSubmitLabel(false));

    connect(m_type, &SegmentedControl::chosen, this, &RecurringDialog::typeChosen);
    // Destination options are computed from the chosen source account, so a new account means a
    // new destination list before the button is re-checked.
    connect(m_account, &QComboBox::currentIndexChanged, this, [this] {
        fillDestinations();
        m_submit->updateButton();
    });
    connect(m_destination, &QComboBox::currentIndexChanged, m_submit, &FormSubmit::updateButton);
    connect(m_amount, &QLineEdit::textChanged, m_submit, &FormSubmit::updateButton);
    connect(m_dueDate, &DateField::dateChanged, m_submit, &FormSubmit::updateButton);
    connect(m_dueDate, &QLineEdit::textChanged, m_submit, &FormSubmit::updateButton);
    connect(m_category, &CategoryPicker::failed, this, &FormDialog::showError);
    connect(this, &FormDialog::submitRequested, this, &RecurringDialog::submit);

    Database& db = m_context.database();
    // startNew below runs right away, possibly before this read has data. accountsArrived later
    // fills the selects and gives a new template its first account.
    m_accounts = observe(m_context, reads::accounts(db, companyId, false));
    connect(m_accounts.get(), &QueryObserver::changed, this, &RecurringDialog::accountsArrived);
    startNew();
}

RecurringDialog::~RecurringDialog() = default;

void RecurringDialog::startNew()
{
    // Clearing the id turns isEditing() off. Clearing the extra account drops an archived account
    // left over from an earlier edit before fillAccounts runs.
    m_templateId.clear();
    m_extraAccountId.clear();
    setTitle(tr("New recurring transaction"));
    submitButton()->setText(recurringSubmitLabel(false));
    // data() is null until the read arrives; the initial draft then gets an empty account list.
    const auto* accounts = m_accounts.data();
    const RecurringDraft draft =
        initialRecurringDraft(accounts ? *accounts : QList<AccountRow>(), Clock::current().today());
    m_typeValue = draft.type;
    m_type->setValue(draft.type);
    // fillAccounts leaves no selection and emits nothing, so the draft's account is set
    // explicitly. With no accounts loaded, findData returns -1 and the select stays empty.
    fillAccounts();
    // Signals are live again here, so an index change runs fillDestinations and updateButton
    // through the account handler.
    m_account->setCurrentIndex(m_account->findData(draft.accountId));
    m_category->setValue(QString());
    m_amount->clear();
    m_payee->clear();
    m_frequency->setCurrentIndex(m_frequency->findData(draft.frequency));
    m_dueDate->setDate(draft.nextDueDate);
    // typeChosen sets the account label, shows destination or category, and sets the category kind
    // for the draft's type.
    typeChosen(draft.type);
}

void RecurringDialog::startEdit(const RecurringTemplateRow& existing)
{
    const RecurringDraft draft = recurringDraftFrom(existing);
    m_templateId = existing.id;
    m_loaded = existing;
    // A reload looks the template up again by id among the company's templates. If found, it
    // re-runs startEdit with the stored row, which also resets m_loaded and reinstalls this
    // handler.
    setReloadHandler([this] {
        const auto stored = [companyId = m_companyId](Connection& c,
                                                      const QString& id) -> std::optional<RecurringTemplateRow> {
            // A linear scan of all the company's templates; an id that is gone yields nullopt.
            for (const RecurringTemplateRow& row : list_recurring_templates(c, companyId)) {
                if (row.id == id)
                    return row;
            }
            return std::nullopt;
        };
        reloadRecord<RecurringTemplateRow>(m_context, this, m_templateId, stored,
                                           [this](const RecurringTemplateRow& row) { startEdit(row); });
    });
    setTitle(tr("Edit recurring transaction"));
    submitButton()->setText(recurringSubmitLabel(true));
    // Set before fillAccounts so an account the list no longer offers still appears as an option
    // and can be selected.
    m_extraAccountId = existing.accountId;
    m_extraAccountName = existing.accountName;
    m_typeValue = draft.type;
    m_type->setValue(draft.type);
    fillAccounts();
    m_account->setCurrentIndex(m_account->findData(draft.accountId));
    // Called directly because the index change above may not fire, for example when the index is
    // unchanged; destinations must match this account before the stored destination is looked up.
    fillDestinations();
    m_destination->setCurrentIndex(m_destination->findData(draft.transferAccountId));
    m_category->setValue(draft.categoryId);
    m_amount->setText(draft.amount);
    m_payee->setText(draft.payee);
    const int frequency = m_frequency->findData(draft.frequency);
    // A frequency key not among the options falls back to the first entry rather than leaving the
    // select empty.
    m_frequency->setCurrentIndex(frequency >= 0 ? frequency : 0);
    m_dueDate->setDate(draft.nextDueDate);
    typeChosen(draft.type);
}

void RecurringDialog::showEvent(QShowEvent* event)
{
    FormDialog::showEvent(event);
    // Runs after the base show handling so the amount field ends up with focus.
    m_amount->setFocus(Qt::OtherFocusReason);
}

void RecurringDialog::accountsArrived()
{
    // Both choices are read before the rebuild, because fillAccounts clears the select and leaves
    // it at -1.
    const QString account = m_account->currentData().toString();
    const QString destination = m_destination->currentData().toString();
    fillAccounts();
    // An account that left the list gives -1. A new template then falls back to the first account;
    // an edit stays empty unless that id is the extra account.
    m_account->setCurrentIndex(m_account->findData(account));
    // A new template takes the first account as soon as the list arrives.
    if (m_account->currentIndex() < 0 && !isEditing() && m_account->count() > 0)
        m_account->setCurrentIndex(0);
    // Destinations are rebuilt for the restored account; the previous destination comes back only
    // if it is still offered.
    fillDestinations();
    m_destination->setCurrentIndex(m_destination->findData(destination));
    // Both rebuilds ran with signals blocked, so the button has to be re-checked explicitly.
    m_submit->updateButton();
}

void RecurringDialog::fillAccounts()
{
    // Blocked so clear() and addItem() don't fire currentIndexChanged, which would rebuild
    // destinations mid-fill.
    m_account->blockSignals(true);
    m_account->clear();
    const auto* accounts = m_accounts.data();
    if (accounts) {
        for (const AccountRow& account : *accounts)
            m_account->addItem(accountOptionLabel(account), account.id);
    }
    // The extra account is appended only when the loaded list lacks it, so it never appears twice.
    if (!m_extraAccountId.isEmpty() && m_account->findData(m_extraAccountId) < 0)
        m_account->addItem(m_extraAccountName, m_extraAccountId);
    // Leaves no selection; every caller sets the index afterwards.
    m_account->setCurrentIndex(-1);
    m_account->blockSignals(false);
}

void RecurringDialog::fillDestinations()
{
    // The choice is captured before clearing and restored only if the new option list still holds
    // it; otherwise the select ends at -1.
    const QString chosen = m_destination->currentData().toString();
    m_destination->blockSignals(true);
    m_destination->clear();
    if (const auto* accounts = m_accounts.data()) {
        for (const AccountRow& account : destinationOptions(*accounts, m_account->currentData().toString()))
            m_destination->addItem(accountOptionLabel(account), account.id);
    }
    m_destination->setCurrentIndex(m_destination->findData(chosen));
    m_destination->blockSignals(false);
}

void RecurringDialog::typeChosen(const QString& type)
{
    m_typeValue = type;
    // Transfer shows the destination and hides the category; any other type does the reverse.
    const bool transfer = type == transactionTypeTransfer;
    m_accountLabel->setText(accountFieldLabel(type));
    m_destinationField->setVisible(transfer);
    m_categoryField->setVisible(!transfer);
    m_category->setKind(categoryKindFor(type));
    m_submit->updateButton();
}

// The amount is trimmed; the payee is taken exactly as typed.
RecurringDraft RecurringDialog::draft() const
{
    RecurringDraft draft;
    draft.type = m_typeValue;
    draft.accountId = m_account->currentData().toString();
    draft.transferAccountId = m_destination->currentData().toString();
    draft.categoryId = m_category->value();
    draft.amount = m_amount->text().trimmed();
    draft.payee = m_payee->text();
    draft.frequency = m_frequency->currentData().toString();
    draft.nextDueDate = m_dueDate->date();
    return draft;
}

void RecurringDialog::submit()
{
    const RecurringDraft state = draft();
    // The draft is validated only after FormSubmit agrees to start, so its error message shows
    // only for a real attempt.
    if (!m_submit->canStart())
        return;
    if (!isEditing()) {
        // nullopt means the draft can't form a template; the dialog stays open with
        // recurringDraftProblem's message.
        const std::optional<RecurringTemplate> input = recurringTemplateFromDraft(state, m_companyId);
        if (!input) {
            showError(recurringDraftProblem(state));
            return;
        }
        // The lambda holds its own copy of the template, so later edits to the form don't change
        // this write.
        m_submit->run(runWrite(m_context, Write::CreateRecurringTemplate,
                               [input](Connection& c) { return create_recurring_template(c, *input); }));
        return;
    }
    std::optional<ChangeSet<RecurringTemplate>> changes = recurringChangesFromDraft(state);
    if (!changes) {
        showError(recurringDraftProblem(state));
        return;
    }
    // The change set shrinks to the fields that differ from the row as loaded.
    changes = changes->editedSince(m_loaded);
    const QString id = m_templateId;
    // id and changes are captured by value, so a later startNew or reload that changes
    // m_templateId does not affect this write.
    m_submit->run(runWrite(m_context, Write::UpdateRecurringTemplate, id,
                           [id, changes](Connection& c) { update_recurring_template(c, id, *changes); }));
}

} // namespace zelvo
