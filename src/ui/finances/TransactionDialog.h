#pragma once

#include "finance/Accounts.h"
#include "finance/TransactionRules.h"
#include "records/Campaigns.h"
#include "records/Products.h"
#include "ui/context/Reads.h"
#include "ui/widgets/FormDialog.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace zelvo {

class AppContext;
class DateField;
class RecordSelect;
class SegmentedControl;
class CategoryPicker;

// "New transaction": logs an expense, an income or a transfer on one of the company's accounts. The form keeps a
// TransactionDraft and leaves every rule (labels, what may be submitted, what is saved) to the finance core. A
// saved transaction closes the dialog; a failed one keeps it open with what was typed and the error's message.
class TransactionDialog : public FormDialog {
    Q_OBJECT

public:
    TransactionDialog(AppContext& context, const QString& companyId, QWidget* parent = nullptr);
    ~TransactionDialog() override;

    const TransactionDraft& draft() const { return m_draft; }

    SegmentedControl* typeControl() const { return m_type; }
    QComboBox* accountSelect() const { return m_account; }
    QLabel* accountLabel() const { return m_accountLabel; }
    QComboBox* toAccountSelect() const { return m_toAccount; }
    CategoryPicker* categoryPicker() const { return m_category; }
    QLineEdit* amountInput() const { return m_amount; }
    QLabel* amountLabel() const { return m_amountLabel; }
    QLineEdit* receivedInput() const { return m_received; }
    QLabel* receivedLabel() const { return m_receivedLabel; }
    DateField* dateInput() const { return m_date; }
    QLineEdit* payeeInput() const { return m_payee; }
    RecordSelect* productSelect() const { return m_product; }
    RecordSelect* campaignSelect() const { return m_campaign; }
    QPlainTextEdit* notesInput() const { return m_notes; }
    QLabel* problemLine() const { return m_problem; }

private:
    void build();
    void showAccounts();
    void showDraft();
    void chooseType(const QString& type);
    void followCampaigns();
    void submit();

    AppContext& m_context;
    QString m_companyId;
    TransactionDraft m_draft;
    bool m_saving = false;

    SegmentedControl* m_type = nullptr;
    QLabel* m_accountLabel = nullptr;
    QComboBox* m_account = nullptr;
    QWidget* m_toAccountField = nullptr;
    QComboBox* m_toAccount = nullptr;
    QWidget* m_categoryField = nullptr;
    CategoryPicker* m_category = nullptr;
    QLabel* m_amountLabel = nullptr;
    QLineEdit* m_amount = nullptr;
    QWidget* m_receivedField = nullptr;
    QLabel* m_receivedLabel = nullptr;
    QLineEdit* m_received = nullptr;
    QLabel* m_problem = nullptr;
    DateField* m_date = nullptr;
    QLineEdit* m_payee = nullptr;
    RecordSelect* m_product = nullptr;
    QWidget* m_campaignField = nullptr;
    RecordSelect* m_campaign = nullptr;
    QPlainTextEdit* m_notes = nullptr;

    Query<QList<AccountRow>> m_accounts;
    Query<QList<Product>> m_products;
    Query<QList<CampaignRow>> m_campaigns;
};

// Opens "New transaction" for the company (deleted when closed) and returns it.
TransactionDialog* openNewTransactionDialog(AppContext& context, const QString& companyId, QWidget* parent);

} // namespace zelvo
