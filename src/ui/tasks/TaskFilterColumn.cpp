/*
 * Builds the task screen's fixed-width filter column and turns its choices into a TaskFilter. A
 * set of checkable status buttons keeps m_status. Record selects for company, product, campaign,
 * channel and tag are filled from observed queries, with the product list scoped by the chosen
 * company and the campaign list by the chosen product. Any change emits filterChanged, and the
 * current choices are read back through filter().
 */
#include "TaskFilterColumn.h"

#include "records/ValueSets.h"
#include "ui/context/AppContext.h"
#include "ui/context/MarketingReads.h"
#include "ui/panels/RecordOptions.h"
#include "ui/widgets/Buttons.h"
#include "ui/widgets/RecordSelect.h"
#include "ui/widgets/ValueLabels.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace zelvo {

namespace {

// Headings share one look: 12 px, demi-bold, upper case with 0.6 px letter spacing, and a "role"
// property that the style sheet can match to mute them.
QLabel* sectionHeading(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    font.setPixelSize(12);
    font.setWeight(QFont::DemiBold);
    font.setCapitalization(QFont::AllUppercase);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.6);
    label->setFont(font);
    label->setProperty("role", QStringLiteral("muted"));
    return label;
}

} // namespace

TaskFilterColumn::TaskFilterColumn(AppContext& context, const QString& startProductId, QWidget* parent)
    : QWidget(parent)
    , m_context(context)
{
    setObjectName(QStringLiteral("taskFilters"));
    setFixedWidth(columnWidth);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    buildStatusSection(column);
    column->addSpacing(16);
    buildFilterSection(column, startProductId);
    column->addStretch(1);
    // Runs after both sections exist, since each observation binds its results to a select built
    // above.
    observeLists();
}

TaskFilterColumn::~TaskFilterColumn() = default;

void TaskFilterColumn::buildStatusSection(QVBoxLayout* column)
{
    column->addWidget(sectionHeading(tr("Status"), this));
    column->addSpacing(2);
    // The empty key stands for All; the other keys are the stored status values, shown by their
    // labels.
    const std::pair<QString, QString> statuses[] = {
        {QString(), tr("All")},
        {QStringLiteral("todo"), shownValueLabel(taskStatusOptions, u"todo")},
        {QStringLiteral("doing"), shownValueLabel(taskStatusOptions, u"doing")},
        {QStringLiteral("blocked"), shownValueLabel(taskStatusOptions, u"blocked")},
        {QStringLiteral("done"), shownValueLabel(taskStatusOptions, u"done")},
    };
    for (const auto& [key, label] : statuses) {
        QPushButton* button = makeButton(label, ButtonVariant::Ghost, this);
        // The object name encodes the key, and chooseStatus finds the chosen button by rebuilding
        // the same name.
        button->setObjectName(QStringLiteral("statusFilter_") + (key.isEmpty() ? QStringLiteral("all") : key));
        button->setStyleSheet(QStringLiteral("text-align: left;"));
        button->setCheckable(true);
        // The key is copied into the lambda, so each button chooses its own status.
        connect(button, &QPushButton::clicked, this, [this, key = key] { chooseStatus(key); });
        column->addWidget(button);
        m_statusButtons.append(button);
    }
    // Marks All as chosen at the start; filterChanged follows only if this differs from m_status.
    chooseStatus(QString());
}

// The drop-downs; choosing a company clears the product and campaign, choosing a product clears the campaign.
void TaskFilterColumn::buildFilterSection(QVBoxLayout* column, const QString& startProductId)
{
    column->addWidget(sectionHeading(tr("Filters"), this));
    column->addSpacing(4);
    m_company = new RecordSelect(tr("All companies"), this);
    m_company->setObjectName(QStringLiteral("filterCompany"));
    m_company->setAccessibleName(tr("Company"));
    m_product = new RecordSelect(tr("All products"), this);
    m_product->setObjectName(QStringLiteral("filterProduct"));
    m_product->setAccessibleName(tr("Product"));
    // The starting product is set before any list is observed, so the first campaign observation
    // is already scoped to it.
    m_product->setValue(startProductId);
    m_campaign = new RecordSelect(tr("All campaigns"), this);
    m_campaign->setObjectName(QStringLiteral("filterCampaign"));
    m_campaign->setAccessibleName(tr("Campaign"));
    m_channel = new RecordSelect(tr("All channels"), this);
    m_channel->setObjectName(QStringLiteral("filterChannel"));
    m_channel->setAccessibleName(tr("Channel"));
    m_tag = new RecordSelect(tr("All tags"), this);
    m_tag->setObjectName(QStringLiteral("filterTag"));
    m_tag->setAccessibleName(tr("Tag"));
    m_tagBox = m_tag;
    for (RecordSelect* select : {m_company, m_product, m_campaign, m_channel, m_tag}) {
        column->addWidget(select);
        column->addSpacing(4);
    }
    // The tag select stays hidden until the tag query reports at least one tag.
    m_tag->hide();

    connect(m_company, &RecordSelect::valueChosen, this, [this] {
        // Clearing product and campaign before re-observing matters: observeCampaigns reads
        // m_product's value, which must already be empty for the new company.
        m_product->setValue(QString());
        m_campaign->setValue(QString());
        observeProducts();
        observeCampaigns();
        Q_EMIT filterChanged();
    });
    connect(m_product, &RecordSelect::valueChosen, this, [this] {
        // The campaign list is re-read for the newly chosen product.
        m_campaign->setValue(QString());
        observeCampaigns();
        Q_EMIT filterChanged();
    });
    connect(m_campaign, &RecordSelect::valueChosen, this, &TaskFilterColumn::filterChanged);
    connect(m_channel, &RecordSelect::valueChosen, this, &TaskFilterColumn::filterChanged);
    connect(m_tag, &RecordSelect::valueChosen, this, &TaskFilterColumn::filterChanged);
}

void TaskFilterColumn::observeLists()
{
    Database& db = m_context.database();
    m_companies = observe(m_context, reads::companies(db));
    bindRecordOptions(m_company, m_companies);
    m_channels = observe(m_context, reads::channels(db));
    bindRecordOptions(m_channel, m_channels);
    m_tags = observe(m_context, reads::tags(db));
    bindRecordOptions(m_tag, m_tags);
    const auto showTagSelect = [this] {
        // Before the first result, data() is null and the select keeps its current visibility.
        if (const auto* tags = m_tags.data())
            m_tag->setVisible(!tags->isEmpty());
    };
    connect(m_tags.get(), &QueryObserver::changed, this, showTagSelect);
    // Called once directly in case the result is already available when observing starts.
    showTagSelect();
    observeProducts();
    observeCampaigns();
}

TaskFilter TaskFilterColumn::filter(bool withStatus) const
{
    TaskFilter filter;
    filter.companyId = m_company->value();
    filter.productId = m_product->value();
    filter.campaignId = m_campaign->value();
    filter.channelId = m_channel->value();
    filter.tagId = m_tag->value();
    // Without status, filter.status stays as TaskFilter leaves it and is then normalised like the
    // other members.
    if (withStatus)
        filter.status = m_status;
    // Unchosen members are left out of the filter (and so of its query key).
    for (QString* member :
         {&filter.companyId, &filter.productId, &filter.campaignId, &filter.channelId, &filter.tagId, &filter.status}) {
        // A select's empty value may be an empty but non-null string. Replacing it with a null
        // QString makes every unchosen member the same value.
        if (member->isEmpty())
            *member = QString();
    }
    return filter;
}

void TaskFilterColumn::chooseStatus(const QString& status)
{
    // The comparison happens before storing, so choosing the current status again still restyles
    // the buttons but emits nothing.
    const bool changed = status != m_status;
    m_status = status;
    const QString chosen = QStringLiteral("statusFilter_") + (status.isEmpty() ? QStringLiteral("all") : status);
    for (QPushButton* button : std::as_const(m_statusButtons)) {
        // For example, status "doing" gives "statusFilter_doing", and the empty status gives
        // "statusFilter_all".
        const bool on = button->objectName() == chosen;
        button->setChecked(on);
        // Only the chosen button takes the Secondary look; all the others return to Ghost.
        styleButton(button, on ? ButtonVariant::Secondary : ButtonVariant::Ghost);
        button->setAccessibleDescription(on ? tr("Chosen") : QString());
    }
    if (changed)
        Q_EMIT filterChanged();
}

void TaskFilterColumn::observeProducts()
{
    // Replaces the held product observer with one for the current company and rebinds the select
    // to it.
    m_products = observe(m_context, reads::products(m_context.database(), m_company->value()));
    bindRecordOptions(m_product, m_products);
}

void TaskFilterColumn::observeCampaigns()
{
    // Replaces the held campaign observer with one for the current product, which may be empty,
    // and rebinds the select.
    m_campaigns = observe(m_context, reads::campaigns(m_context.database(), m_product->value()));
    bindRecordOptions(m_campaign, m_campaigns);
}

} // namespace zelvo
