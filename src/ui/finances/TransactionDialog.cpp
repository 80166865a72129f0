/*
 * A dialog for logging a new transaction. All its fields feed one draft, m_draft. Each control's
 * edit writes into the draft, and edits that affect other fields call showDraft. showDraft
 * rebuilds both account lists and sets labels, field visibility, the problem text and the submit
 * button's state from the draft. Accounts and products are observed for the company, and campaigns
 * for the chosen product. submit turns the draft into a record with transactionFromDraft and
 * writes it with create_transaction. On success the dialog is accepted; on failure it stays open
 * with the button enabled again.
 */
#include "TransactionDialog.h"

#include "CategoryPicker.h"
#include "storage/Clock.h"
#include "ui/context/FinanceReads.h"
#include "ui/context/MarketingReads.h"
#include "ui/feedback/WriteFeedback.h"
#include "ui/panels/RecordOptions.h"
#include "ui/widgets/DateField.h"
#include "ui/widgets/FormFields.h"
#include "ui/widgets/RecordSelect.h"
#include "ui/widgets/SegmentedControl.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zelvo {

TransactionDialog::TransactionDialog(AppContext& context, const QString& companyId, QWidget* parent)
    : FormDialog(tr("New transaction"), parent)
    , m_context(context)
    , m_companyId(companyId)
{
    setObjectName(QStringLiteral("transactionDialog"));
    Database& db = m_context.database();
    // The accounts are observed before the draft is made, so initialTransactionDraft gets the list
    // when it is already loaded and an empty list otherwise.
    m_accounts = observe(m_context, reads::accounts(db, companyId));
    m_products = observe(m_context, reads::products(db, companyId));
    m_draft =
        initialTransactionDraft(m_accounts.data() ? *m_accounts.data() : QList<AccountRow>(), Clock::current().today());
    // build reads the draft's type and date, so the draft must exist before it runs.
    build();
    connect(m_accounts.get(), &QueryObserver::changed, this, &TransactionDialog::showAccounts);
    bindRecordOptions(m_product, m_products);
    // showAccounts chooses a first account if the draft has none, then refreshes the form.
    showAccounts();
    showDraft();
    m_amount->setFocus(Qt::OtherFocusReason);
}

TransactionDialog::~TransactionDialog() = default;

void TransactionDialog::build()
{
    QVBoxLayout* form = body();

    m_type = new SegmentedControl(this);
    m_type->setObjectName(QStringLiteral("transactionType"));
    m_type->addSegment(transactionTypeExpense, tr("Expense"));
    m_type->addSegment(transactionTypeIncome, tr("Income"));
    m_type->addSegment(transactionTypeTransfer, tr("Transfer"));
    m_type->setValue(m_draft.type);
    form->addWidget(m_type);

    m_account = new QComboBox(this);
    m_account->setObjectName(QStringLiteral("transactionAccount"));
    m_account->setPlaceholderText(tr("Select account"));
    // The label is kept in m_accountLabel so showDraft can retitle it when the type changes.
    form->addWidget(labeledField(accountFieldLabel(m_draft.type), m_account, this, &m_accountLabel));

    m_toAccount = new QComboBox(this);
    m_toAccount->setObjectName(QStringLiteral("transactionToAccount"));
    m_toAccount->setPlaceholderText(tr("Select account"));
    m_toAccountField = labeledField(tr("To account"), m_toAccount, this);
    form->addWidget(m_toAccountField);

    m_category = new CategoryPicker(m_context, this);
    m_category->setObjectName(QStringLiteral("transactionCategory"));
    m_categoryField = labeledField(tr("Category"), m_category, this);
    form->addWidget(m_categoryField);

    m_amount = new QLineEdit(this);
    m_amount->setObjectName(QStringLiteral("transactionAmount"));
    m_amount->setPlaceholderText(QStringLiteral("0.00"));
    m_received = new QLineEdit(this);
    m_received->setObjectName(QStringLiteral("transactionReceived"));
    // m_receivedLabel is kept for the same reason; the whole received field shows only for
    // transfers.
    m_receivedField = labeledField(tr("Received amount"), m_received, this, &m_receivedLabel);
    form->addWidget(labeledField(tr("Amount"), m_amount, this, &m_amountLabel));
    form->addWidget(m_receivedField);
    m_problem = new QLabel(this);
    m_problem->setObjectName(QStringLiteral("transactionProblem"));
    m_problem->setProperty("role", QStringLiteral("error"));
    m_problem->setWordWrap(true);
    form->addWidget(m_problem);

    m_date = new DateField(this);
    m_date->setObjectName(QStringLiteral("transactionDate"));
    m_date->setDate(m_draft.date);
    m_payee = new QLineEdit(this);
    m_payee->setObjectName(QStringLiteral("transactionPayee"));
    m_payee->setPlaceholderText(tr("e.g. Adobe"));
    form->addLayout(fieldPair(labeledField(tr("Date"), m_date, this), labeledField(tr("Payee"), m_payee, this)));

    m_product = new RecordSelect(tr("No product"), this);
    m_product->setObjectName(QStringLiteral("transactionProduct"));
    m_campaign = new RecordSelect(tr("No campaign"), this);
    m_campaign->setObjectName(QStringLiteral("transactionCampaign"));
    m_campaignField = labeledField(tr("Campaign"), m_campaign, this);
    form->addLayout(fieldPair(labeledField(tr("Product"), m_product, this), m_campaignField));

    m_notes = textArea(2, this);
    m_notes->setObjectName(QStringLiteral("transactionNotes"));
    form->addWidget(labeledField(tr("Notes"), m_notes, this));

    addCancelButton();
    QPushButton* submitButton = addSubmitButton(tr("Log transaction"));
    submitButton->setObjectName(QStringLiteral("logTransaction"));

    connect(m_type, &SegmentedControl::chosen, this, &TransactionDialog::chooseType);
    // activated fires only on a user's choice, so the clear and setCurrentIndex calls in showDraft
    // do not write back into the draft.
    connect(m_account, &QComboBox::activated, this, [this](int index) {
        m_draft.accountId = m_account->itemData(index).toString();
        showDraft();
    });
    connect(m_toAccount, &QComboBox::activated, this, [this](int index) {
        m_draft.transferAccountId = m_toAccount->itemData(index).toString();
        showDraft();
    });
    // A category choice changes no other field, so it does not call showDraft.
    connect(m_category, &CategoryPicker::valueChosen, this, [this](const QString& id) { m_draft.categoryId = id; });
    connect(m_category, &CategoryPicker::failed, this, &TransactionDialog::showError);
    // The amount is stored trimmed, and showDraft reruns so the problem text and the submit state
    // follow each keystroke.
    connect(m_amount, &QLineEdit::textEdited, this, [this](const QString& text) {
        m_draft.amount = text.trimmed();
        showDraft();
    });
    connect(m_received, &QLineEdit::textEdited, this, [this](const QString& text) {
        m_draft.receivedAmount = text.trimmed();
        showDraft();
    });
    connect(m_date, &DateField::dateChanged, this, [this](const QString& date) { m_draft.date = date; });
    connect(m_payee, &QLineEdit::textEdited, this, [this](const QString& text) { m_draft.payee = text; });
    // QPlainTextEdit's textChanged carries no text, so the notes are read from the widget.
    connect(m_notes, &QPlainTextEdit::textChanged, this, [this] { m_draft.notes = m_notes->toPlainText(); });
    connect(m_product, &RecordSelect::valueChosen, this, [this](const QString& id) {
        // chooseProduct updates the draft, and followCampaigns then re-observes campaigns for the
        // draft's product before showDraft shows or hides the campaign field.
        chooseProduct(m_draft, id);
        followCampaigns();
        showDraft();
    });
    connect(m_campaign, &RecordSelect::valueChosen, this, [this](const QString& id) { m_draft.campaignId = id; });
    connect(this, &FormDialog::submitRequested, this, &TransactionDialog::submit);
}

void TransactionDialog::chooseType(const QString& type)
{
    // showDraft then switches the category kind and shows or hides To account, Received amount and
    // Category for the new type.
    m_draft.type = type;
    showDraft();
}

void TransactionDialog::showAccounts()
{
    const auto* accounts = m_accounts.data();
    // With no account data yet, only the form is refreshed.
    if (accounts)
        chooseFirstAccountIfNone(m_draft, *accounts);
    showDraft();
}

void TransactionDialog::followCampaigns()
{
    // The previous product's campaign query is dropped and its options cleared, so no campaign of
    // another product stays listed.
    m_campaigns.reset();
    m_campaign->setOptions({});
    m_campaign->setValue(m_draft.campaignId);
    // With no product, the campaign select stays empty, and showDraft hides its field.
    if (m_draft.productId.isEmpty())
        return;
    m_campaigns = observe(m_context, reads::campaigns(m_context.database(), m_draft.productId));
    bindRecordOptions(m_campaign, m_campaigns);
}

void TransactionDialog::showDraft()
{
    const QList<AccountRow> accounts = m_accounts.data() ? *m_accounts.data() : QList<AccountRow>();
    const bool transfer = m_draft.type == transactionTypeTransfer;

    m_account->clear();
    for (const AccountRow& account : accounts)
        m_account->addItem(accountOptionLabel(account), account.id);
    // An account id not in the list gives findData -1, which leaves the "Select account"
    // placeholder showing.
    m_account->setCurrentIndex(m_account->findData(m_draft.accountId));
    m_accountLabel->setText(accountFieldLabel(m_draft.type));

    m_toAccount->clear();
    // destinationOptions is given the source account's id; the chosen destination is then selected
    // by its id, or the placeholder shows.
    for (const AccountRow& account : destinationOptions(accounts, m_draft.accountId))
        m_toAccount->addItem(accountOptionLabel(account), account.id);
    m_toAccount->setCurrentIndex(m_toAccount->findData(m_draft.transferAccountId));
    m_toAccountField->setVisible(transfer);

    // setKind rebuilds the picker only when the kind changes, while setValue always rebuilds it.
    m_category->setKind(categoryKindFor(m_draft.type));
    m_category->setValue(m_draft.categoryId);
    // A transfer hides the category field, but the draft keeps its categoryId.
    m_categoryField->setVisible(!transfer);

    m_amountLabel->setText(zelvo::amountLabel(m_draft, accounts));
    m_receivedLabel->setText(receivedAmountLabel(m_draft, accounts));
    m_received->setPlaceholderText(receivedAmountPlaceholder(m_draft));
    m_receivedField->setVisible(transfer);

    // An empty string means the draft has no problem, and the label is then hidden.
    const QString problem = transactionDraftProblem(m_draft);
    m_problem->setText(problem);
    m_problem->setVisible(!problem.isEmpty());

    m_campaignField->setVisible(!m_draft.productId.isEmpty());
    m_product->setValue(m_draft.productId);
    // An amount that cannot be used is said above and cannot be logged.
    if (QPushButton* button = submitButton())
        button->setEnabled(canPressLogTransaction(m_draft, m_saving) && problem.isEmpty());
}

void TransactionDialog::submit()
{
    // The date field counts a typed date before it loses focus.
    m_draft.date = m_date->date();
    // Read after the date is taken from the field, so the draft that is checked includes a date
    // typed just before submitting.
    const QList<AccountRow> accounts = m_accounts.data() ? *m_accounts.data() : QList<AccountRow>();
    // m_saving stops a second write while the first is still running.
    if (m_saving || !canPressLogTransaction(m_draft, m_saving))
        return;
    const std::optional<TransactionRecord> input = transactionFromDraft(m_draft, accounts, m_companyId);
    // The messages are checked in order: a missing date first, then a transfer, and otherwise a
    // general message.
    if (!input) {
        // Never a submit that does nothing without a word.
        if (m_draft.date.isEmpty())
            showError(tr("Date is required."));
        else if (m_draft.type == transactionTypeTransfer)
            showError(tr("Choose another account for the transfer to go to."));
        else
            showError(tr("The transaction cannot be logged as it stands."));
        return;
    }
    // Set before showDraft, so canPressLogTransaction sees a write in progress and the button is
    // disabled.
    m_saving = true;
    showDraft();
    whenWrittenInDialog(
        runWrite(m_context, Write::CreateTransaction,
                 [record = *input](Connection& c) { return create_transaction(c, record); }),
        this, [this] { accept(); },
        [this] {
            // A failed write clears m_saving, and showDraft enables the button again if the draft
            // can still be logged.
            m_saving = false;
            showDraft();
        });
}

TransactionDialog* openNewTransactionDialog(AppContext& context, const QString& companyId, QWidget* parent)
{
    auto* dialog = new TransactionDialog(context, companyId, parent);
    // The dialog deletes itself once closed, so the returned pointer is good only until then.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
    return dialog;
}

} // namespace zelvo
