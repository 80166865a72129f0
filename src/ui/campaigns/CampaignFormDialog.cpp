/*
 * The dialog that creates or edits a campaign. A shared constructor builds the fields, the submit
 * guard and a live product list for the product picker. The new-campaign constructor then
 * preselects a product and the default status, and the edit constructor fills the fields from a
 * campaign and can reload it. submit turns the fields into a Campaign with draft. It then either
 * creates that campaign or, when editing, writes only the fields changed since the campaign was
 * loaded, and emits saved with the written campaign either way.
 */
#include "CampaignFormDialog.h"

#include "records/ValueSets.h"
#include "storage/RecordValues.h"
#include "ui/context/AppContext.h"
#include "ui/context/MarketingReads.h"
#include "ui/feedback/ReloadRecord.h"
#include "ui/feedback/WriteFeedback.h"
#include "ui/forms/FormSubmit.h"
#include "ui/panels/RecordOptions.h"
#include "ui/theme/Density.h"
#include "ui/widgets/AmountField.h"
#include "ui/widgets/DateField.h"
#include "ui/widgets/FormFields.h"
#include "ui/widgets/RecordSelect.h"
#include "ui/widgets/ValueLabels.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zelvo {

namespace {

// No budget shows as an empty field.
QString budgetText(std::optional<double> budget) { return budget ? AmountField::amountText(*budget) : QString(); }

} // namespace

CampaignFormDialog::CampaignFormDialog(AppContext& context, QWidget* parent)
    : FormDialog(QString(), parent)
    , m_context(context)
{
    setObjectName(QStringLiteral("campaignFormDialog"));
    // Created before buildFields, which connects the name field to it. The predicate enables the
    // button only while the trimmed name is not empty.
    m_submit = new FormSubmit(this, [this] { return !m_name->text().trimmed().isEmpty(); });
    setMinimumWidth(560);
    buildFields();
    m_products = observe(m_context, reads::products(m_context.database()));
    // The product picker's options follow the live product read.
    bindRecordOptions(m_product, m_products);
}

CampaignFormDialog::CampaignFormDialog(AppContext& context, const QString& productId, QWidget* parent)
    : CampaignFormDialog(context, parent)
{
    setTitle(tr("New campaign"));
    addCancelButton();
    addSubmitButton(tr("Create campaign"));
    connect(this, &FormDialog::submitRequested, this, &CampaignFormDialog::submit);
    m_product->setValue(productId);
    m_status->setCurrentIndex(m_status->findData(defaultCampaignStatus));
    // Refreshes the button once the fields hold their first values.
    m_submit->updateButton();
}

CampaignFormDialog::CampaignFormDialog(AppContext& context, const Campaign& campaign, QWidget* parent)
    : CampaignFormDialog(context, parent)
{
    // Kept for the update and the reload, and draft copies it into the campaign it builds.
    m_campaignId = campaign.id;
    setTitle(tr("Edit campaign"));
    addCancelButton();
    addSubmitButton(tr("Save changes"));
    connect(this, &FormDialog::submitRequested, this, &CampaignFormDialog::submit);
    // A reload fetches the campaign by id again and refills every field through fill, which also
    // resets m_loaded.
    setReloadHandler([this] {
        reloadRecord<Campaign>(m_context, this, m_campaignId, get_campaign, [this](const Campaign& c) { fill(c); });
    });
    fill(campaign);
}

void CampaignFormDialog::fill(const Campaign& campaign)
{
    // Kept as the baseline that submit compares against with editedSince.
    m_loaded = campaign;
    m_name->setText(campaign.name);
    m_product->setValue(campaign.productId);
    const int status = m_status->findData(campaign.status);
    // A status not in the list falls back to the first option.
    m_status->setCurrentIndex(status < 0 ? 0 : status);
    m_goal->setText(campaign.goal);
    // Only the first ten characters of each stored date go to the date field.
    m_startDate->setDate(campaign.startDate.left(10));
    m_endDate->setDate(campaign.endDate.left(10));
    m_budget->setText(budgetText(campaign.budget));
    m_notes->setPlainText(campaign.notes);
    m_submit->updateButton();
}

void CampaignFormDialog::buildFields()
{
    QVBoxLayout* column = body();
    column->setSpacing(density::metrics().formSpacing);

    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("campaignName"));
    m_name->setPlaceholderText(tr("e.g. Atlas 2.0 launch"));
    column->addWidget(labeledField(tr("Campaign name"), m_name, this));

    auto* pair = new QHBoxLayout;
    pair->setSpacing(12);
    m_product = new RecordSelect(tr("No product"), this);
    m_product->setObjectName(QStringLiteral("campaignProduct"));
    m_status = new QComboBox(this);
    m_status->setObjectName(QStringLiteral("campaignStatus"));
    for (const ValueOption& option : campaignStatusOptions)
        m_status->addItem(shownLabel(option), QString::fromLatin1(option.key));
    pair->addWidget(labeledField(tr("Product"), m_product, this), 1);
    pair->addWidget(labeledField(tr("Status"), m_status, this), 1);
    column->addLayout(pair);

    m_goal = new QLineEdit(this);
    m_goal->setObjectName(QStringLiteral("campaignGoal"));
    m_goal->setPlaceholderText(tr("What does success look like?"));
    column->addWidget(labeledField(tr("Goal"), m_goal, this));

    auto* triple = new QHBoxLayout;
    triple->setSpacing(12);
    m_startDate = new DateField(this);
    m_startDate->setObjectName(QStringLiteral("campaignStartDate"));
    m_endDate = new DateField(this);
    m_endDate->setObjectName(QStringLiteral("campaignEndDate"));
    m_budget = new AmountField(tr("Budget"), AmountField::Sign::NonNegative, this);
    m_budget->setObjectName(QStringLiteral("campaignBudget"));
    triple->addWidget(labeledField(tr("Start date"), m_startDate, this), 1);
    triple->addWidget(labeledField(tr("End date"), m_endDate, this), 1);
    triple->addWidget(labeledField(tr("Budget"), m_budget, this), 1);
    column->addLayout(triple);

    m_notes = new QPlainTextEdit(this);
    m_notes->setObjectName(QStringLiteral("campaignNotes"));
    m_notes->setTabChangesFocus(true);
    // Three text lines tall, plus 18 px for the frame and margins.
    m_notes->setFixedHeight(m_notes->fontMetrics().lineSpacing() * 3 + 18);
    column->addWidget(labeledField(tr("Notes"), m_notes, this));

    // The button is checked again on every edit of the name.
    connect(m_name, &QLineEdit::textChanged, m_submit, &FormSubmit::updateButton);
}

void CampaignFormDialog::showEvent(QShowEvent* event)
{
    FormDialog::showEvent(event);
    // Focus is set after the base show, so the name field has it each time the dialog opens.
    m_name->setFocus(Qt::OtherFocusReason);
}

std::optional<Campaign> CampaignFormDialog::draft() const
{
    Campaign campaign;
    campaign.id = m_campaignId;
    // Empty text is stored as null rather than as an empty string, as are the goal, dates and
    // notes below.
    campaign.productId = nullWhenEmpty(m_product->value());
    campaign.name = m_name->text().trimmed();
    campaign.goal = nullWhenEmpty(m_goal->text());
    campaign.status = m_status->currentData().toString();
    campaign.startDate = nullWhenEmpty(m_startDate->date());
    campaign.endDate = nullWhenEmpty(m_endDate->date());
    campaign.notes = nullWhenEmpty(m_notes->toPlainText());
    // A budget that cannot be used, or a date with a problem, gives no draft at all; the budget is
    // read only after that check.
    if (!m_budget->isUsable() || !m_startDate->problem().isEmpty() || !m_endDate->problem().isEmpty())
        return std::nullopt;
    campaign.budget = m_budget->amount();
    return campaign;
}

void CampaignFormDialog::submit()
{
    // Stops unless the submit guard allows a start and every field passes checkFields.
    if (!m_submit->canStart() || !checkFields())
        return;
    const std::optional<Campaign> input = draft();
    if (!input)
        return;
    // Both paths emit saved with the campaign their write returns.
    const auto done = [this](const Campaign& written) { Q_EMIT saved(written); };

    if (!isEditing()) {
        m_submit->run(runWrite(
                          m_context, Write::CreateCampaign,
                          [campaign = *input](Connection& c) { return create_campaign(c, campaign); },
                          stepLabel(tr("New campaign"), input->name)),
                      done);
        return;
    }
    ChangeSet<Campaign> changes;
    changes.set(&Campaign::productId, input->productId)
        .set(&Campaign::name, input->name)
        .set(&Campaign::goal, input->goal)
        .set(&Campaign::status, input->status)
        .set(&Campaign::startDate, input->startDate)
        .set(&Campaign::endDate, input->endDate)
        .set(&Campaign::budget, input->budget)
        .set(&Campaign::notes, input->notes);
    // Keeps only the fields that differ from m_loaded; changing just the status sends just the
    // status.
    changes = changes.editedSince(m_loaded);
    const QString id = m_campaignId;
    m_submit->run(runWrite(m_context, Write::UpdateCampaign, id,
                           [id, changes, campaign = *input](Connection& c) {
                               update_campaign(c, id, changes);
                               // After an update, saved reports the drafted campaign.
                               return campaign;
                           }),
                  done);
}

} // namespace zelvo
