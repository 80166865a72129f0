#pragma once

#include "finance/Accounts.h"
#include "finance/Recurring.h"
#include "finance/RecurringRules.h"
#include "finance/Transactions.h"
#include "ui/context/Reads.h"
#include "ui/widgets/FormDialog.h"

class QComboBox;
class QLabel;
class QLineEdit;

namespace zelvo {

class AppContext;
class FormSubmit;
class DateField;
class CategoryPicker;
class SegmentedControl;

// The recurring form in its dialog ("New recurring transaction" / "Edit recurring transaction"): type, account,
// destination or category, amount, payee, frequency and next due date. It writes the template itself and closes
// once the write has succeeded; a failed write keeps the dialog open with what was typed and its message.
class RecurringDialog : public FormDialog {
    Q_OBJECT

public:
    RecurringDialog(AppContext& context, const QString& companyId, QWidget* parent = nullptr);
    ~RecurringDialog() override;

    void startNew();
    void startEdit(const RecurringTemplateRow& existing);
    bool isEditing() const { return !m_templateId.isEmpty(); }

    // What the form holds now.
    RecurringDraft draft() const;

    SegmentedControl* typeControl() const { return m_type; }
    QComboBox* accountSelect() const { return m_account; }
    QLabel* accountLabel() const { return m_accountLabel; }
    QComboBox* destinationSelect() const { return m_destination; }
    CategoryPicker* categoryPicker() const { return m_category; }
    QLineEdit* amountInput() const { return m_amount; }
    QLineEdit* payeeInput() const { return m_payee; }
    QComboBox* frequencySelect() const { return m_frequency; }
    DateField* dueDateField() const { return m_dueDate; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void accountsArrived();
    void typeChosen(const QString& type);
    void fillAccounts();
    void fillDestinations();
    void submit();

    AppContext& m_context;
    QString m_companyId;
    RecurringTemplate m_loaded; // as the form was loaded: a save writes only the fields that differ from it
    QString m_templateId;
    QString m_typeValue = QStringLiteral("expense");
    // The account of an edited template that the list no longer offers (archived): kept as an option of its own.
    QString m_extraAccountId;
    QString m_extraAccountName;
    FormSubmit* m_submit = nullptr;
    SegmentedControl* m_type;
    QLabel* m_accountLabel = nullptr;
    QComboBox* m_account;
    QWidget* m_destinationField;
    QComboBox* m_destination;
    QWidget* m_categoryField;
    CategoryPicker* m_category;
    QLineEdit* m_amount;
    QLineEdit* m_payee;
    QComboBox* m_frequency;
    DateField* m_dueDate;
    Query<QList<AccountRow>> m_accounts;
};

} // namespace zelvo
