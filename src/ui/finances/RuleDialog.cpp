/*
 * Provides a form dialog that creates or edits a categorization rule, with conditions on payee,
 * description, amount, direction and account and with actions that set a category, a payee, tags,
 * a product and a campaign. Each of startNew, startFromTransaction and startEdit fills the form
 * after clearing it with clearForm. draft reads the form back into a CategorizationRule, and
 * submit checks it with categorization_rule_problem. A new rule is created whole, while an edit
 * writes only the fields that differ from the row startEdit kept. The campaign choices depend on
 * the chosen product and are read again whenever the product changes.
 */
#include "RuleDialog.h"

#include "storage/RecordValues.h"
#include "ui/context/AppContext.h"
#include "ui/context/FinanceReads.h"
#include "ui/context/MarketingReads.h"
#include "ui/feedback/ReloadRecord.h"
#include "ui/feedback/WriteFeedback.h"
#include "ui/forms/FormSubmit.h"
#include "ui/panels/RecordOptions.h"
#include "ui/panels/TagPicker.h"
#include "ui/widgets/FormFields.h"
#include "ui/widgets/RecordSelect.h"
#include "values/AmountLimits.h"

#include <QComboBox>
#include <QDoubleValidator>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace zelvo {

namespace {

// Stored as int data in the amount combo. Any leaves both bounds unset, Equals uses "Amount from"
// for both bounds, and Between uses both fields.
enum class AmountMode { Any, Equals, Between };

QComboBox* matchSelect(const QString& name, QWidget* parent)
{
    auto* select = new QComboBox(parent);
    select->setObjectName(name);
    // "Any" carries an empty string, which draft reads as no condition; it then stores an empty
    // pattern whatever the text field holds.
    select->addItem(QObject::tr("Any"), QString());
    select->addItem(QObject::tr("contains"), ruleMatchContains);
    select->addItem(QObject::tr("starts with"), ruleMatchStartsWith);
    select->addItem(QObject::tr("equals"), ruleMatchEquals);
    select->addItem(QObject::tr("matches the regular expression"), ruleMatchRegex);
    return select;
}

QLineEdit* amountInput(const QString& name, QWidget* parent)
{
    auto* input = new QLineEdit(parent);
    input->setObjectName(name);
    // The validator allows 0 to maxAmount with two decimals in the C locale, so the decimal point
    // is always '.', the same as amountOf parses and amountText writes.
    auto* validator = new QDoubleValidator(0, maxAmount, 2, input);
    validator->setNotation(QDoubleValidator::StandardNotation);
    validator->setLocale(QLocale::c());
    input->setValidator(validator);
    input->setPlaceholderText(QStringLiteral("0.00"));
    return input;
}

std::optional<double> amountOf(const QLineEdit* input)
{
    bool ok = false;
    // Empty or unparsable text gives nullopt, and so does a value that is not finite, which leaves
    // that bound unset.
    const double value = QLocale::c().toDouble(input->text().trimmed(), &ok);
    return ok && std::isfinite(value) ? std::optional(value) : std::nullopt;
}

QString amountText(const std::optional<double>& value)
{
    // Writes up to 15 significant digits in the C locale. For example, 12.5 becomes "12.5" and
    // 1000000 becomes "1000000", while an unset bound becomes empty text.
    return value ? QLocale::c().toString(*value, 'g', 15) : QString();
}

void chooseData(QComboBox* select, const QString& data)
{
    const int index = select->findData(data);
    // When no item carries the data, the combo falls back to its first item, which is "Any" or
    // "Expense or income".
    select->setCurrentIndex(index < 0 ? 0 : index);
}

QLabel* sectionLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setProperty("role", QStringLiteral("cardTitle"));
    return label;
}

} // namespace

RuleDialog::RuleDialog(AppContext& context, const QString& companyId, QWidget* parent)
    : FormDialog(tr("New rule"), parent)
    , m_context(context)
    , m_companyId(companyId)
{
    setObjectName(QStringLiteral("ruleDialog"));
    // The submit gate's own check always passes, and the rule is validated in submit instead.
    m_submit = new FormSubmit(this, [] { return true; });
    body()->addWidget(sectionLabel(tr("When a transaction matches"), this));

    m_payeeMatch = matchSelect(QStringLiteral("rulePayeeMatch"), this);
    m_payeePattern = new QLineEdit(this);
    m_payeePattern->setObjectName(QStringLiteral("rulePayeePattern"));
    m_payeePattern->setPlaceholderText(tr("e.g. AMZN"));
    // The limit matches the cut that startFromTransaction applies to a prefilled payee.
    m_payeePattern->setMaxLength(int(maxRulePatternLength));
    body()->addLayout(
        fieldPair(labeledField(tr("Payee"), m_payeeMatch, this), labeledField(tr("Payee text"), m_payeePattern, this)));

    m_notesMatch = matchSelect(QStringLiteral("ruleNotesMatch"), this);
    m_notesPattern = new QLineEdit(this);
    m_notesPattern->setObjectName(QStringLiteral("ruleNotesPattern"));
    m_notesPattern->setMaxLength(int(maxRulePatternLength));
    body()->addLayout(fieldPair(labeledField(tr("Description"), m_notesMatch, this),
                                labeledField(tr("Description text"), m_notesPattern, this)));

    m_amountMode = new QComboBox(this);
    m_amountMode->setObjectName(QStringLiteral("ruleAmountMode"));
    m_amountMode->addItem(tr("Any amount"), int(AmountMode::Any));
    m_amountMode->addItem(tr("Equals"), int(AmountMode::Equals));
    m_amountMode->addItem(tr("Between"), int(AmountMode::Between));
    m_amountFrom = amountInput(QStringLiteral("ruleAmountFrom"), this);
    m_amountTo = amountInput(QStringLiteral("ruleAmountTo"), this);
    auto* amounts = new QHBoxLayout;
    amounts->setSpacing(12);
    amounts->addWidget(labeledField(tr("Amount"), m_amountMode, this), 1);
    amounts->addWidget(labeledField(tr("Amount from"), m_amountFrom, this), 1);
    amounts->addWidget(labeledField(tr("Amount to"), m_amountTo, this), 1);
    body()->addLayout(amounts);

    m_direction = new QComboBox(this);
    m_direction->setObjectName(QStringLiteral("ruleDirection"));
    m_direction->addItem(tr("Expense or income"), QString());
    m_direction->addItem(tr("Expense"), transactionTypeExpense);
    m_direction->addItem(tr("Income"), transactionTypeIncome);
    m_account = new RecordSelect(tr("Any account"), this);
    m_account->setObjectName(QStringLiteral("ruleAccount"));
    body()->addLayout(
        fieldPair(labeledField(tr("Direction"), m_direction, this), labeledField(tr("Account"), m_account, this)));

    body()->addWidget(sectionLabel(tr("Then"), this));
    m_category = new RecordSelect(tr("No category"), this);
    m_category->setObjectName(QStringLiteral("ruleCategory"));
    m_newPayee = new QLineEdit(this);
    m_newPayee->setObjectName(QStringLiteral("ruleNewPayee"));
    m_newPayee->setPlaceholderText(tr("e.g. Amazon"));
    body()->addLayout(fieldPair(labeledField(tr("Set category"), m_category, this),
                                labeledField(tr("Rename payee to"), m_newPayee, this)));
    m_tags = new TagPicker(m_context, this);
    m_tags->setObjectName(QStringLiteral("ruleTags"));
    body()->addWidget(labeledField(tr("Add tags"), m_tags, this));
    m_product = new RecordSelect(tr("No product"), this);
    m_product->setObjectName(QStringLiteral("ruleProduct"));
    m_campaign = new RecordSelect(tr("No campaign"), this);
    m_campaign->setObjectName(QStringLiteral("ruleCampaign"));
    body()->addLayout(fieldPair(labeledField(tr("Link product"), m_product, this),
                                labeledField(tr("Link campaign"), m_campaign, this)));

    addCancelButton();
    addSubmitButton(tr("Create rule"));

    Database& db = m_context.database();
    m_accounts = observe(m_context, reads::accounts(db, companyId));
    m_categories = observe(m_context, reads::transactionCategories(db));
    m_products = observe(m_context, reads::products(db, companyId));
    bindRecordOptions(m_account, m_accounts);
    bindRecordOptions(m_category, m_categories);
    bindRecordOptions(m_product, m_products);

    connect(m_amountMode, &QComboBox::currentIndexChanged, this, &RuleDialog::showAmountMode);
    connect(m_tags, &TagPicker::selectionChanged, m_tags, &TagPicker::setSelectedIds);
    // A new product clears the campaign, because a campaign belongs to one product, and then binds
    // the campaign list to that product.
    connect(m_product, &RecordSelect::valueChosen, this, [this] {
        m_campaign->setValue(QString());
        readCampaigns();
    });
    connect(this, &FormDialog::submitRequested, this, &RuleDialog::submit);
    // The dialog opens in the state for a new rule until one of the start methods is called.
    startNew();
}

void RuleDialog::clearForm()
{
    m_ruleId.clear();
    // Forgets the edited rule, so that a later submit has nothing left from an earlier edit to
    // compare against.
    m_stored = {};
    m_payeeMatch->setCurrentIndex(0);
    m_payeePattern->clear();
    m_notesMatch->setCurrentIndex(0);
    m_notesPattern->clear();
    m_amountMode->setCurrentIndex(0);
    m_amountFrom->clear();
    m_amountTo->clear();
    m_direction->setCurrentIndex(0);
    m_account->setValue(QString());
    m_category->setValue(QString());
    m_newPayee->clear();
    m_tags->setSelectedIds({});
    m_product->setValue(QString());
    m_campaign->setValue(QString());
    clearError();
    // Called directly because setCurrentIndex(0) emits no signal when the combo is already at
    // index 0, which would leave the amount fields' enabled state stale.
    showAmountMode();
    // With no product chosen, this empties and disables the campaign select.
    readCampaigns();
}

void RuleDialog::startNew()
{
    clearForm();
    setTitle(tr("New rule"));
    submitButton()->setText(tr("Create rule"));
}

void RuleDialog::startFromTransaction(const TransactionRow& transaction)
{
    startNew();
    // The payee becomes a "contains" pattern, trimmed and cut to maxRulePatternLength characters.
    // A blank payee leaves the payee condition at "Any".
    if (!transaction.payee.trimmed().isEmpty()) {
        chooseData(m_payeeMatch, ruleMatchContains);
        m_payeePattern->setText(transaction.payee.trimmed().left(maxRulePatternLength));
    }
    // Only an expense or an income sets the direction; any other type keeps "Expense or income".
    if (transaction.type == transactionTypeExpense || transaction.type == transactionTypeIncome)
        chooseData(m_direction, transaction.type);
    m_category->setValue(transaction.categoryId);
}

void RuleDialog::startEdit(const CategorizationRuleRow& rule)
{
    clearForm();
    m_ruleId = rule.id;
    m_stored = rule;
    // On reload, the rule is fetched again by its id and startEdit runs again with the fresh row,
    // which also replaces the kept copy.
    setReloadHandler([this] {
        reloadRecord<CategorizationRuleRow>(m_context, this, m_ruleId, get_categorization_rule,
                                            [this](const CategorizationRuleRow& row) { startEdit(row); });
    });
    setTitle(tr("Edit rule"));
    submitButton()->setText(tr("Save changes"));
    chooseData(m_payeeMatch, rule.payeeMatch);
    m_payeePattern->setText(rule.payeePattern);
    chooseData(m_notesMatch, rule.notesMatch);
    m_notesPattern->setText(rule.notesPattern);
    // If both bounds are unset, the mode is Any; if they are equal, it is Equals; otherwise it is
    // Between. For example, 5 and 5 gives Equals and shows "5" once, while 10 with no maximum
    // gives Between with "Amount to" left empty.
    const AmountMode mode = !rule.amountMin && !rule.amountMax ? AmountMode::Any
                            : rule.amountMin == rule.amountMax ? AmountMode::Equals
                                                               : AmountMode::Between;
    m_amountMode->setCurrentIndex(m_amountMode->findData(int(mode)));
    m_amountFrom->setText(amountText(rule.amountMin));
    m_amountTo->setText(mode == AmountMode::Between ? amountText(rule.amountMax) : QString());
    chooseData(m_direction, rule.amountSign);
    m_account->setValue(rule.accountId);
    m_category->setValue(rule.categoryId);
    m_newPayee->setText(rule.setPayee);
    m_tags->setSelectedIds(rule.tagIds());
    m_product->setValue(rule.productId);
    // The campaign list is bound to this rule's product before the campaign is chosen, so that the
    // choice exists among the options.
    readCampaigns();
    m_campaign->setValue(rule.campaignId);
    // Enables or disables the amount fields to match the mode just chosen.
    showAmountMode();
}

void RuleDialog::showEvent(QShowEvent* event)
{
    FormDialog::showEvent(event);
    // Focus goes to the payee condition each time the dialog is shown.
    m_payeeMatch->setFocus(Qt::OtherFocusReason);
}

void RuleDialog::showAmountMode()
{
    const auto mode = AmountMode(m_amountMode->currentData().toInt());
    m_amountFrom->setEnabled(mode != AmountMode::Any);
    m_amountTo->setEnabled(mode == AmountMode::Between);
}

void RuleDialog::readCampaigns()
{
    const QString productId = m_product->value();
    m_campaign->setEnabled(!productId.isEmpty());
    if (productId.isEmpty()) {
        m_campaigns = {};
        m_campaign->setOptions({});
        return;
    }
    m_campaigns = observe(m_context, reads::campaigns(m_context.database(), productId));
    bindRecordOptions(m_campaign, m_campaigns);
}

CategorizationRule RuleDialog::draft() const
{
    CategorizationRule rule;
    rule.id = m_ruleId;
    rule.companyId = m_companyId;
    rule.payeeMatch = m_payeeMatch->currentData().toString();
    // The pattern is kept only with a match kind, so text left in a field set to "Any" is never
    // saved.
    rule.payeePattern = rule.payeeMatch.isEmpty() ? QString() : m_payeePattern->text();
    rule.notesMatch = m_notesMatch->currentData().toString();
    rule.notesPattern = rule.notesMatch.isEmpty() ? QString() : m_notesPattern->text();
    // The mode decides which fields count. For example, text left in "Amount to" under Equals is
    // ignored, and the maximum copies the minimum.
    switch (AmountMode(m_amountMode->currentData().toInt())) {
    case AmountMode::Any:
        break;
    case AmountMode::Equals:
        rule.amountMin = amountOf(m_amountFrom);
        rule.amountMax = rule.amountMin;
        break;
    case AmountMode::Between:
        rule.amountMin = amountOf(m_amountFrom);
        rule.amountMax = amountOf(m_amountTo);
        break;
    }
    rule.amountSign = m_direction->currentData().toString();
    rule.accountId = m_account->value();
    rule.categoryId = m_category->value();
    rule.setPayee = m_newPayee->text().trimmed();
    rule.productId = m_product->value();
    // The campaign is stored only together with a product.
    rule.campaignId = rule.productId.isEmpty() ? QString() : m_campaign->value();
    return rule;
}

QStringList RuleDialog::draftTagIds() const { return m_tags->selectedIds(); }

void RuleDialog::submit()
{
    // When the submit gate refuses to start, the press does nothing.
    if (!m_submit->canStart())
        return;
    const CategorizationRule input = draft();
    const QStringList tagIds = draftTagIds();
    if (const QString problem = categorization_rule_problem(input, tagIds); !problem.isEmpty()) {
        showError(problem);
        return;
    }
    clearError();
    // A new rule is written whole, with its tags, in one write.
    if (!isEditing()) {
        m_submit->run(runWrite(m_context, Write::CreateCategorizationRule,
                               [input, tagIds](Connection& c) { create_categorization_rule(c, input, tagIds); }));
        return;
    }
    // Only what the user changed: another writer's change to the other fields stays.
    ChangeSet<CategorizationRule> changes;
    const CategorizationRule& was = m_stored;
    for (QString CategorizationRule::*member :
         {&CategorizationRule::payeeMatch, &CategorizationRule::payeePattern, &CategorizationRule::notesMatch,
          &CategorizationRule::notesPattern, &CategorizationRule::amountSign, &CategorizationRule::accountId,
          &CategorizationRule::categoryId, &CategorizationRule::setPayee, &CategorizationRule::productId,
          &CategorizationRule::campaignId}) {
        // Empty and null read alike here; an emptied field is stored as null.
        if (input.*member != was.*member)
            changes.set(member, nullWhenEmpty(input.*member));
    }
    // Optional amounts are compared directly, so going from a value to unset, or from unset to a
    // value, counts as a change.
    if (input.amountMin != was.amountMin)
        changes.set(&CategorizationRule::amountMin, input.amountMin);
    if (input.amountMax != was.amountMax)
        changes.set(&CategorizationRule::amountMax, input.amountMax);
    // Refused, not written over, when another writer changed one of these fields or deleted the rule meanwhile.
    changes = changes.editedSince(m_stored);
    // Tags are compared as sorted lists, so a different order alone is not a change. In that case
    // newTags stays nullopt and the stored tags are left as they are; for example, stored {b, a}
    // and chosen {a, b} give nullopt.
    QStringList storedTags = m_stored.tagIds();
    QStringList chosenTags = tagIds;
    storedTags.sort();
    chosenTags.sort();
    const std::optional<QStringList> newTags = storedTags == chosenTags ? std::nullopt : std::optional(tagIds);
    // The id is copied by value into the write, so the write doesn't read the dialog's members
    // when it runs.
    const QString id = m_ruleId;
    m_submit->run(runWrite(m_context, Write::UpdateCategorizationRule, id, [id, changes, newTags](Connection& c) {
        update_categorization_rule(c, id, changes, newTags);
    }));
}

} // namespace zelvo
