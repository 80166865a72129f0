/*
 * Builds the /campaigns page: a heading with "New campaign", a toolbar with product filter, status
 * filter and a list/board toggle, and a stacked body holding the list, the status board and an
 * empty state, all placed under a ReadFailureView. The product filter decides which campaign query
 * is observed. Both that query's changes and the status filter end in showCampaigns, which fills
 * whichever view is current and shows the empty state when there is nothing to show. Clicking a
 * row or a card navigates to "/campaigns/" plus the id through the router, and dropping a card in
 * another column writes only the new status.
 */
#include "CampaignsScreen.h"

#include "CampaignCardRenderer.h"
#include "CampaignFormDialog.h"
#include "CampaignListView.h"
#include "records/ValueSets.h"
#include "ui/context/AppContext.h"
#include "ui/context/MarketingReads.h"
#include "ui/feedback/ReadFailureView.h"
#include "ui/feedback/WriteFeedback.h"
#include "ui/navigation/Router.h"
#include "ui/panels/RecordOptions.h"
#include "ui/prefs/UiPreferences.h"
#include "ui/theme/Density.h"
#include "ui/widgets/Buttons.h"
#include "ui/widgets/Card.h"
#include "ui/widgets/PageHeading.h"
#include "ui/widgets/RecordSelect.h"
#include "ui/widgets/StatusBoard.h"
#include "ui/widgets/ValueLabels.h"
#include "ui/widgets/ValueSetColors.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace zelvo {

namespace {

// One column for each campaign status option, in the options' order, keyed by the option key and
// carrying its shown label and its status color.
QList<BoardColumn> campaignStatusColumns()
{
    QList<BoardColumn> columns;
    for (const ValueOption& option : campaignStatusOptions)
        columns.append({QString::fromLatin1(option.key), shownLabel(option),
                        campaignStatusColor(QString::fromLatin1(option.key))});
    return columns;
}

} // namespace

CampaignsScreen::CampaignsScreen(AppContext& context, Router& router, QWidget* parent)
    : QWidget(parent)
    , m_context(context)
    , m_router(router)
    , m_cards(std::make_shared<CampaignCardRenderer>())
{
    setObjectName(QStringLiteral("campaignsScreen"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(density::pageMargins());
    column->setSpacing(16);

    auto* heading = new PageHeading(tr("Campaigns"),
                                    tr("Every push you run, launch, or promotion — with a goal and a result."), this);
    m_newCampaign = makeButton(tr("New campaign"), ButtonVariant::Primary, this);
    m_newCampaign->setObjectName(QStringLiteral("newCampaign"));
    m_newCampaign->setIcon(Icons::icon(IconName::Plus, IconRole::PrimaryForeground));
    heading->addAction(m_newCampaign);
    column->addWidget(heading);
    connect(m_newCampaign, &QPushButton::clicked, this, [this] { openNewCampaign(); });

    buildToolbar(column);

    auto* content = new QWidget(this);
    auto* contentColumn = new QVBoxLayout(content);
    contentColumn->setContentsMargins(0, 0, 0, 0);
    // Stack order is list, board, empty state; showCampaigns switches by widget, never by index.
    m_body = new QStackedWidget(content);
    m_list = new CampaignListView(m_body);
    m_board = new StatusBoard(campaignStatusColumns(), m_cards, m_body);
    m_empty = new EmptyState(IconName::Megaphone, tr("No campaigns yet"),
                             tr("Create a campaign to group the tasks, metrics, and assets behind a launch or push."),
                             m_body);
    m_empty->setObjectName(QStringLiteral("campaignsEmpty"));
    QPushButton* createFirst = m_empty->addAction(tr("Create your first campaign"));
    createFirst->setObjectName(QStringLiteral("createFirstCampaign"));
    m_body->addWidget(m_list);
    m_body->addWidget(m_board);
    m_body->addWidget(m_empty);
    contentColumn->addWidget(m_body);
    // The content widget reaches the page through m_failure, which is given it and watches the
    // current campaign query (see observeCampaigns); stretch 1 lets it take the page's remaining
    // height.
    m_failure = new ReadFailureView(content, this);
    column->addWidget(m_failure, 1);

    connect(createFirst, &QPushButton::clicked, this, [this] { openNewCampaign(); });
    // The list already emits full paths, so it connects straight to the router; the board only
    // gives ids, so the path is built here with the same "/campaigns/" prefix.
    connect(m_list, &CampaignListView::openRequested, &m_router, &Router::navigate);
    connect(m_board, &StatusBoard::cardClicked, this,
            [this](const QString& id) { m_router.navigate(QStringLiteral("/campaigns/") + id); });
    // The board asks for a move with the card's id and the target column's key, which is a status
    // key.
    connect(m_board, &StatusBoard::moveRequested, this, &CampaignsScreen::moveOnBoard);

    // Runs last because it reads the product and status filters and uses m_failure, m_body, m_list
    // and m_board.
    observeCampaigns();
}

CampaignsScreen::~CampaignsScreen() = default;

void CampaignsScreen::buildToolbar(QVBoxLayout* column)
{
    auto* toolbar = new QHBoxLayout;
    toolbar->setSpacing(8);
    m_productFilter = new RecordSelect(tr("All products"), this);
    m_productFilter->setObjectName(QStringLiteral("campaignProductFilter"));
    m_productFilter->setAccessibleName(tr("Product"));
    m_productFilter->setMinimumWidth(200);
    // The product query is kept in a member so the filter's options stay bound to it for the
    // screen's lifetime.
    m_products = observe(m_context, reads::products(m_context.database()));
    bindRecordOptions(m_productFilter, m_products);
    // The header's active product at the moment the screen opens; afterwards only the user's choice here.
    m_productFilter->setValue(m_context.preferences().activeProductId());
    toolbar->addWidget(m_productFilter);

    m_statusFilter = new QComboBox(this);
    m_statusFilter->setObjectName(QStringLiteral("campaignStatusFilter"));
    m_statusFilter->setAccessibleName(tr("Status"));
    // The empty data under "All statuses" is what showCampaigns takes as "no status filter".
    m_statusFilter->addItem(tr("All statuses"), QString());
    for (const ValueOption& option : campaignStatusOptions)
        m_statusFilter->addItem(shownLabel(option), QString::fromLatin1(option.key));
    m_statusFilter->setMinimumWidth(160);
    toolbar->addWidget(m_statusFilter);
    toolbar->addStretch(1);

    m_listButton = makeButton(tr("List"), ButtonVariant::Secondary, this, ButtonSize::Small);
    m_listButton->setObjectName(QStringLiteral("listView"));
    m_listButton->setIcon(Icons::icon(IconName::List));
    m_boardButton = makeButton(tr("Board"), ButtonVariant::Ghost, this, ButtonSize::Small);
    m_boardButton->setObjectName(QStringLiteral("boardView"));
    m_boardButton->setIcon(Icons::icon(IconName::Board));
    toolbar->addWidget(m_listButton);
    toolbar->addWidget(m_boardButton);
    column->addLayout(toolbar);

    // A product choice builds a new query, whereas a status choice only filters the rows already
    // loaded.
    connect(m_productFilter, &RecordSelect::valueChosen, this, &CampaignsScreen::observeCampaigns);
    connect(m_statusFilter, &QComboBox::currentIndexChanged, this, &CampaignsScreen::showCampaigns);
    connect(m_listButton, &QPushButton::clicked, this, [this] { setView(View::List); });
    connect(m_boardButton, &QPushButton::clicked, this, [this] { setView(View::Board); });
}

void CampaignsScreen::setView(View view)
{
    // Choosing the view already shown changes nothing: no restyling and no refill.
    if (view == m_view)
        return;
    m_view = view;
    styleButton(m_listButton, view == View::List ? ButtonVariant::Secondary : ButtonVariant::Ghost, ButtonSize::Small);
    styleButton(m_boardButton, view == View::Board ? ButtonVariant::Secondary : ButtonVariant::Ghost,
                ButtonSize::Small);
    // The board already splits campaigns into status columns, so the status filter shows only with
    // the list.
    m_statusFilter->setVisible(view == View::List);
    showCampaigns();
}

void CampaignsScreen::observeCampaigns()
{
    m_campaigns = observe(m_context, reads::campaigns(m_context.database(), m_productFilter->value()));
    // Connected for each new query, since showCampaigns reads whatever m_campaigns currently
    // holds.
    connect(m_campaigns.get(), &QueryObserver::changed, this, &CampaignsScreen::showCampaigns);
    // The failure view follows only the current query, so an error from a previous product's query
    // no longer shows.
    m_failure->clearWatched();
    m_failure->watch(m_campaigns.get());
    // Shows the result at once in case the query already has data; otherwise the changed signal
    // brings it later.
    showCampaigns();
}

void CampaignsScreen::showCampaigns()
{
    const auto* campaigns = m_campaigns.data();
    QWidget* view = m_view == View::List ? static_cast<QWidget*>(m_list) : m_board;
    // No data yet: the chosen view is shown as it is, without the empty state, so "No campaigns
    // yet" does not appear before the first answer.
    if (!campaigns) {
        m_body->setCurrentWidget(view);
        return;
    }
    bool empty = false;
    // For example, with 5 campaigns of which 2 have the chosen status, the list gets those 2; with
    // none matching, the empty state shows even though campaigns exist.
    if (m_view == View::List) {
        // The status filter applies to the list only.
        const QString status = m_statusFilter->currentData().toString();
        QList<CampaignRow> shown;
        if (status.isEmpty()) {
            shown = *campaigns;
        } else {
            for (const CampaignRow& campaign : *campaigns) {
                if (campaign.status == status)
                    shown.append(campaign);
            }
        }
        empty = shown.isEmpty();
        m_list->setCampaigns(std::move(shown));
    } else {
        m_cards->setCampaigns(*campaigns);
        QList<BoardItem> items;
        items.reserve(campaigns->size());
        for (const CampaignRow& campaign : *campaigns)
            items.append({campaign.id, campaign.status, QVariantMap{{QStringLiteral("title"), campaign.name}}});
        m_board->setItems(items);
        // The board counts as empty only when the product has no campaigns at all.
        empty = campaigns->isEmpty();
    }
    m_body->setCurrentWidget(empty ? static_cast<QWidget*>(m_empty) : view);
}

CampaignFormDialog* CampaignsScreen::openNewCampaign()
{
    // The new campaign is proposed under the product filter's current value, which may be empty.
    auto* dialog = new CampaignFormDialog(m_context, m_productFilter->value(), this);
    // Deleted when it closes; the pointer returned below is only valid until then.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
    return dialog;
}

void CampaignsScreen::moveOnBoard(const QString& id, const QString& status)
{
    // The status alone; a failed move leaves the card in its old column and says why.
    whenWrittenOrAlert(runWrite(
                           m_context, Write::UpdateCampaign, id,
                           [id, status](Connection& c) {
                               // The change set names only the status, so no other field of the
                               // campaign is written; id and status are captured by value, so the
                               // lambda holds its own copies.
                               update_campaign(c, id, ChangeSet<Campaign>().set(&Campaign::status, status));
                           },
                           tr("Move campaign")),
                       this);
}

} // namespace zelvo
