#pragma once

#include "records/Campaigns.h"
#include "records/Products.h"
#include "ui/context/Reads.h"
#include "ui/widgets/FormDialog.h"

class QComboBox;
class QLineEdit;
class QPlainTextEdit;

namespace zelvo {

class AmountField;
class AppContext;
class FormSubmit;
class DateField;
class RecordSelect;

// The dialog "New campaign" or "Edit campaign" with the campaign form: name, product and status, goal, start and
// end date and budget, notes. Submitting creates the campaign or updates the fields the user changed; the dialog closes
// on success and stays open with what was typed and the failure's message otherwise.
class CampaignFormDialog : public FormDialog {
    Q_OBJECT

public:
    // A new campaign under the product the opening screen proposes (none when empty).
    CampaignFormDialog(AppContext& context, const QString& productId, QWidget* parent = nullptr);
    // An existing campaign, filled in.
    CampaignFormDialog(AppContext& context, const Campaign& campaign, QWidget* parent = nullptr);

    bool isEditing() const { return !m_campaignId.isEmpty(); }

    QLineEdit* nameInput() const { return m_name; }
    RecordSelect* productSelect() const { return m_product; }
    QComboBox* statusSelect() const { return m_status; }
    QLineEdit* goalInput() const { return m_goal; }
    DateField* startDateField() const { return m_startDate; }
    DateField* endDateField() const { return m_endDate; }
    AmountField* budgetInput() const { return m_budget; }
    QPlainTextEdit* notesInput() const { return m_notes; }

    // The campaign the form would write now: trimmed name, empty texts and dates as null, the budget as a number
    // or null when empty. Nothing while a field refuses its text (a budget or date that cannot be read).
    std::optional<Campaign> draft() const;

Q_SIGNALS:
    // The write succeeded; the campaign as written (with its id).
    void saved(const zelvo::Campaign& campaign);

protected:
    void showEvent(QShowEvent* event) override;

private:
    CampaignFormDialog(AppContext& context, QWidget* parent);
    void buildFields();
    void fill(const Campaign& campaign);
    void submit();

    AppContext& m_context;
    QString m_campaignId;
    Campaign m_loaded; // as the form was loaded: a save writes only the fields that differ from it
    FormSubmit* m_submit = nullptr;

    QLineEdit* m_name = nullptr;
    RecordSelect* m_product = nullptr;
    QComboBox* m_status = nullptr;
    QLineEdit* m_goal = nullptr;
    DateField* m_startDate = nullptr;
    DateField* m_endDate = nullptr;
    AmountField* m_budget = nullptr;
    QPlainTextEdit* m_notes = nullptr;

    Query<QList<Product>> m_products;
};

} // namespace zelvo
