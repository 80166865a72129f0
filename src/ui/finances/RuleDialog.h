#pragma once

#include "finance/Accounts.h"
#include "finance/Transactions.h"
#include "finance/categorize/CategorizationRules.h"
#include "records/Campaigns.h"
#include "records/Products.h"
#include "ui/context/Reads.h"
#include "ui/widgets/FormDialog.h"

class QComboBox;
class QLineEdit;

namespace zelvo {

class AppContext;
class FormSubmit;
class RecordSelect;
class TagPicker;

// The rule form in its dialog ("New rule" / "Edit rule"): the conditions (payee and description, each compared by
// contains, starts with, equals or a regular expression; the amount, equal to one or between two; the direction;
// the account) and the actions (category, new payee, tags, product and campaign). A rule the core would refuse (no
// condition, no action, a regular expression that does not compile) shows why in the error line and is not sent.
// Editing writes only the fields that changed. Closes once the write has succeeded.
class RuleDialog : public FormDialog {
    Q_OBJECT

public:
    RuleDialog(AppContext& context, const QString& companyId, QWidget* parent = nullptr);

    void startNew();
    // A new rule from a transaction: payee contains the transaction's payee, setting its category.
    void startFromTransaction(const TransactionRow& transaction);
    void startEdit(const CategorizationRuleRow& rule);
    bool isEditing() const { return !m_ruleId.isEmpty(); }

    // The rule the form would write now, and its tags.
    CategorizationRule draft() const;
    QStringList draftTagIds() const;

    QComboBox* payeeMatchSelect() const { return m_payeeMatch; }
    QLineEdit* payeePatternInput() const { return m_payeePattern; }
    QComboBox* notesMatchSelect() const { return m_notesMatch; }
    QLineEdit* notesPatternInput() const { return m_notesPattern; }
    QComboBox* amountModeSelect() const { return m_amountMode; }
    QLineEdit* amountFromInput() const { return m_amountFrom; }
    QLineEdit* amountToInput() const { return m_amountTo; }
    QComboBox* directionSelect() const { return m_direction; }
    RecordSelect* accountSelect() const { return m_account; }
    RecordSelect* categorySelect() const { return m_category; }
    QLineEdit* newPayeeInput() const { return m_newPayee; }
    TagPicker* tagPicker() const { return m_tags; }
    RecordSelect* productSelect() const { return m_product; }
    RecordSelect* campaignSelect() const { return m_campaign; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void clearForm();
    void showAmountMode();
    void readCampaigns();
    void submit();

    AppContext& m_context;
    QString m_companyId;
    QString m_ruleId;
    CategorizationRuleRow m_stored;
    FormSubmit* m_submit = nullptr;

    QComboBox* m_payeeMatch = nullptr;
    QLineEdit* m_payeePattern = nullptr;
    QComboBox* m_notesMatch = nullptr;
    QLineEdit* m_notesPattern = nullptr;
    QComboBox* m_amountMode = nullptr;
    QLineEdit* m_amountFrom = nullptr;
    QLineEdit* m_amountTo = nullptr;
    QComboBox* m_direction = nullptr;
    RecordSelect* m_account = nullptr;
    RecordSelect* m_category = nullptr;
    QLineEdit* m_newPayee = nullptr;
    TagPicker* m_tags = nullptr;
    RecordSelect* m_product = nullptr;
    RecordSelect* m_campaign = nullptr;

    Query<QList<AccountRow>> m_accounts;
    Query<QList<TransactionCategory>> m_categories;
    Query<QList<Product>> m_products;
    Query<QList<CampaignRow>> m_campaigns;
};

} // namespace zelvo
