/*
 * Builds the product page, with its status badge, head buttons, description and five tabs, and
 * keeps it in step with four observed reads: the product, its campaigns, its tasks and its metrics
 * snapshot. Each read's changed signal redraws only its own part, and each read is handed to the
 * failure view. The four show functions also run once at construction for data already held. The
 * overview tab repeats the first few active campaigns and open tasks. Edit and delete do nothing
 * until the product has loaded.
 */
#include "ProductDetailScreen.h"
#include "finance/Money.h"

#include "DetailLogo.h"
#include "ProductForm.h"
#include "ProductMetricsTab.h"
#include "ProductStatusBadge.h"
#include "records/ValueSets.h"
#include "storage/Clock.h"
#include "ui/context/AppContext.h"
#include "ui/context/MarketingReads.h"
#include "ui/feedback/ReadFailureView.h"
#include "ui/feedback/WriteFeedback.h"
#include "ui/forms/TaskDialogs.h"
#include "ui/navigation/Router.h"
#include "ui/panels/AttachedAssetsPanel.h"
#include "ui/panels/NotesPanel.h"
#include "ui/widgets/Buttons.h"
#include "ui/widgets/CampaignRowWidget.h"
#include "ui/widgets/Card.h"
#include "ui/widgets/ElidedLabel.h"
#include "ui/widgets/FlowLayout.h"
#include "ui/widgets/Icons.h"
#include "ui/widgets/MessageBoxes.h"
#include "ui/widgets/RecordAvatar.h"
#include "ui/widgets/StatusBadge.h"
#include "ui/widgets/TaskListView.h"
#include "ui/widgets/ValueLabels.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace zelvo {

namespace {

// At most four active campaigns and five open tasks appear on the overview; the full lists live in
// their own tabs.
constexpr int overviewCampaigns = 4;
constexpr int overviewTasks = 5;
// Pixel height above which the Tasks tab list stops growing and scrolls inside itself.
constexpr int maxTaskListHeight = 560;

// Builds the wrapped, muted one-line message that the overview cards show when they have nothing
// to list.
QLabel* mutedLine(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QStringLiteral("emptyText"));
    label->setProperty("role", QStringLiteral("muted"));
    label->setWordWrap(true);
    return label;
}

// Rows here may be rebuilt from a click on one of them, so they go through the event loop.
void clearLayoutLater(QLayout* layout)
{
    // takeAt(0) until empty removes every item; widgets are hidden at once, so old rows are not
    // seen beside new ones while their deferred deletion waits.
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
}

// A tile of the overview's metrics snapshot: the type name and its latest value as stored.
QWidget* snapshotTile(const MetricSnapshotRow& row, QWidget* parent)
{
    auto* tile = new QFrame(parent);
    tile->setObjectName(QStringLiteral("snapshotTile"));
    tile->setProperty("role", QStringLiteral("mutedBox"));
    // A minimum width keeps short metric names from squeezing tiles when the flow layout packs
    // them.
    tile->setMinimumWidth(140);
    auto* column = new QVBoxLayout(tile);
    column->setContentsMargins(14, 10, 14, 10);
    column->setSpacing(2);
    auto* name = new ElidedLabel(row.metricTypeName, tile);
    name->setProperty("role", QStringLiteral("small"));
    column->addWidget(name);
    auto* value = new QLabel(format_number(row.latestValue), tile);
    QFont big = value->font();
    big.setPixelSize(18);
    big.setWeight(QFont::DemiBold);
    value->setFont(big);
    column->addWidget(value);
    return tile;
}

} // namespace

ProductDetailScreen::ProductDetailScreen(AppContext& context, Router& router, const QString& productId, QWidget* parent)
    : DetailPage(context, router, QStringLiteral("product"), QStringLiteral("productSubtitle"), 16, tr("Products"),
                 QStringLiteral("/products"), parent)
    , m_productId(productId)
{
    setObjectName(QStringLiteral("productDetailScreen"));
    // build runs before the reads are observed, so every widget the show functions touch already
    // exists.
    build();
    Database& db = m_context.database();
    m_product = observe(m_context, reads::product(db, productId));
    m_campaigns = observe(m_context, reads::campaigns(db, productId));
    TaskFilter filter;
    // The task read is narrowed to this product alone.
    filter.productId = productId;
    m_tasks = observe(m_context, reads::tasks(db, filter));
    m_snapshot = observe(m_context, reads::metricSnapshot(db, productId));
    connect(m_product.get(), &QueryObserver::changed, this, &ProductDetailScreen::showProduct);
    connect(m_campaigns.get(), &QueryObserver::changed, this, &ProductDetailScreen::showCampaigns);
    connect(m_tasks.get(), &QueryObserver::changed, this, &ProductDetailScreen::showTasks);
    connect(m_snapshot.get(), &QueryObserver::changed, this, &ProductDetailScreen::showSnapshot);
    // One failure view covers all four reads, so any of them failing is shown in the same place.
    for (QueryObserver* read : {m_product.get(), m_campaigns.get(), m_tasks.get(), m_snapshot.get()})
        m_failure->watch(read);
    // Draws whatever the reads already hold; the changed signals cover results that arrive later.
    showProduct();
    showCampaigns();
    showTasks();
    showSnapshot();
}

ProductDetailScreen::~ProductDetailScreen() = default;

void ProductDetailScreen::build()
{
    // The badge starts with no status; showProduct fills it once the product is read.
    m_status = new ProductStatusBadge(QString(), page());
    addTitleBadge(m_status);
    m_edit = addHeadButton(tr("Edit"), ButtonVariant::Outline, IconName::Pencil, IconRole::Foreground,
                           QStringLiteral("editProduct"));
    m_delete = addHeadButton(tr("Delete"), ButtonVariant::Destructive, IconName::Trash, IconRole::PrimaryForeground,
                             QStringLiteral("deleteProduct"));
    m_description = new QLabel(page());
    m_description->setObjectName(QStringLiteral("productDescriptionText"));
    m_description->setWordWrap(true);
    m_description->setTextInteractionFlags(Qt::TextSelectableByMouse);
    column()->addWidget(m_description);

    QTabWidget* tabs = addTabs();
    tabs->addTab(buildOverview(), tr("Overview"));
    tabs->addTab(buildCampaigns(), tr("Campaigns"));
    tabs->addTab(buildTasks(), tr("Tasks"));
    // The metrics tab is built without a parent; addTab reparents it into the tab widget.
    m_metrics = new ProductMetricsTab(m_context, m_productId);
    tabs->addTab(m_metrics, tr("Metrics"));
    tabs->addTab(buildNotes(), tr("Notes && assets"));

    connect(m_edit, &QPushButton::clicked, this, &ProductDetailScreen::openEdit);
    connect(m_delete, &QPushButton::clicked, this, &ProductDetailScreen::deleteProduct);
    // Reads the current logo before writing the new one in the same connection step, then returns
    // that previous path so DetailLogo deletes the right file; a missing product yields an empty
    // previous path, so nothing is deleted.
    const auto saveLogo = [](Connection& c, const QString& id, const QString& path) {
        const std::optional<Product> before = get_product(c, id);
        update_product(c, id, ChangeSet<Product>().set(&Product::logoPath, path.isEmpty() ? QString() : path));
        return before ? before->logoPath : QString();
    };
    connect(avatar(), &RecordAvatar::uploadRequested, this,
            [this, saveLogo] { uploadLogoNow(m_context, this, Write::UpdateProduct, m_productId, saveLogo); });
    connect(avatar(), &RecordAvatar::removeRequested, this,
            [this, saveLogo] { removeLogoNow(m_context, this, Write::UpdateProduct, m_productId, saveLogo); });
}

QWidget* ProductDetailScreen::buildOverview()
{
    QVBoxLayout* column = nullptr;
    QWidget* overview = makeTabPage(&column);
    auto* boxes = new QHBoxLayout;
    boxes->setSpacing(16);
    m_activeBox = new Card(tr("Active campaigns"), IconName::Megaphone, IconRole::Muted, overview);
    m_activeBox->setObjectName(QStringLiteral("activeCampaignsBox"));
    m_activeRows = new QVBoxLayout;
    m_activeRows->setSpacing(6);
    m_activeBox->body()->addLayout(m_activeRows);
    m_noActive = mutedLine(tr("No active campaigns."), m_activeBox);
    m_noActive->hide();
    m_activeBox->body()->addWidget(m_noActive);
    m_activeBox->body()->addStretch(1);
    m_openBox = new Card(tr("Open tasks"), IconName::TodoList, IconRole::Muted, overview);
    m_openBox->setObjectName(QStringLiteral("openTasksBox"));
    m_openTasks = new TaskListView(m_openBox);
    m_openTasks->setObjectName(QStringLiteral("openTaskList"));
    m_openTasks->setFitToContents(true);
    m_openTasks->setShowProduct(false);
    // Today's date lets the list judge each task's due date.
    m_openTasks->setToday(Clock::current().today());
    m_openBox->body()->addWidget(m_openTasks);
    m_noOpen = mutedLine(tr("Nothing outstanding."), m_openBox);
    m_noOpen->hide();
    m_openBox->body()->addWidget(m_noOpen);
    m_openBox->body()->addStretch(1);
    boxes->addWidget(m_activeBox, 1);
    boxes->addWidget(m_openBox, 1);
    column->addLayout(boxes);
    m_snapshotBox = new Card(tr("Metrics snapshot"), IconName::TrendUp, IconRole::Muted, overview);
    m_snapshotBox->setObjectName(QStringLiteral("snapshotBox"));
    m_snapshotTiles = new QWidget(m_snapshotBox);
    new FlowLayout(m_snapshotTiles, 12);
    m_snapshotBox->body()->addWidget(m_snapshotTiles);
    m_snapshotBox->hide();
    column->addWidget(m_snapshotBox);
    column->addStretch(1);

    connect(m_openTasks, &TaskListView::doneToggled, this,
            [this](const QString& id, bool done) { toggleTaskDone(m_context, this, id, done); });
    connect(m_openTasks, &TaskListView::taskActivated, this, [this](const QString& id) {
        // Activation looks the id up in the current task read; if the read has no data or the id
        // is no longer present, nothing opens.
        if (const auto* tasks = m_tasks.data()) {
            for (const TaskRow& task : *tasks) {
                if (task.id == id)
                    openEditTaskDialog(m_context, this, task);
            }
        }
    });
    return overview;
}

QWidget* ProductDetailScreen::buildCampaigns()
{
    QVBoxLayout* column = nullptr;
    QWidget* campaigns = makeTabPage(&column);
    auto* bar = new QHBoxLayout;
    bar->addStretch(1);
    m_newCampaign = makeButton(tr("New campaign"), ButtonVariant::Primary, campaigns, ButtonSize::Small);
    m_newCampaign->setObjectName(QStringLiteral("newCampaign"));
    m_newCampaign->setIcon(Icons::icon(IconName::Plus, IconRole::PrimaryForeground));
    bar->addWidget(m_newCampaign);
    column->addLayout(bar);
    m_campaignRows = new QVBoxLayout;
    m_campaignRows->setSpacing(6);
    column->addLayout(m_campaignRows);
    m_noCampaigns = new EmptyState(IconName::Megaphone, tr("No campaigns for this product yet"), {}, campaigns);
    m_noCampaigns->hide();
    column->addWidget(m_noCampaigns);
    column->addStretch(1);
    // The screen does not create campaigns itself; it emits the product id for whoever listens.
    connect(m_newCampaign, &QPushButton::clicked, this, [this] { Q_EMIT newCampaignRequested(m_productId); });
    return campaigns;
}

QWidget* ProductDetailScreen::buildTasks()
{
    QVBoxLayout* column = nullptr;
    QWidget* tasks = makeTabPage(&column);
    auto* bar = new QHBoxLayout;
    bar->addStretch(1);
    m_newTask = makeButton(tr("New task"), ButtonVariant::Primary, tasks, ButtonSize::Small);
    m_newTask->setObjectName(QStringLiteral("newTask"));
    m_newTask->setIcon(Icons::icon(IconName::Plus, IconRole::PrimaryForeground));
    bar->addWidget(m_newTask);
    column->addLayout(bar);
    m_taskList = new TaskListView(tasks);
    m_taskList->setObjectName(QStringLiteral("productTasks"));
    m_taskList->setShowProduct(false);
    m_taskList->setToday(Clock::current().today());
    column->addWidget(m_taskList);
    connect(m_newTask, &QPushButton::clicked, this, [this] {
        TaskForm::Proposal proposal;
        proposal.productId = m_productId;
        // The new task's company comes from the loaded product; before the product loads, only the
        // product id is proposed.
        if (const auto* product = m_product.data(); product && *product)
            proposal.companyId = (*product)->companyId;
        openNewTaskDialog(m_context, this, proposal);
    });
    connect(m_taskList, &TaskListView::doneToggled, this,
            [this](const QString& id, bool done) { toggleTaskDone(m_context, this, id, done); });
    // Same lookup as on the overview: a task missing from the current read opens no dialog.
    connect(m_taskList, &TaskListView::taskActivated, this, [this](const QString& id) {
        if (const auto* tasks = m_tasks.data()) {
            for (const TaskRow& task : *tasks) {
                if (task.id == id)
                    openEditTaskDialog(m_context, this, task);
            }
        }
    });
    return tasks;
}

QWidget* ProductDetailScreen::buildNotes()
{
    QVBoxLayout* column = nullptr;
    QWidget* notes = makeTabPage(&column);
    column->setSpacing(20);
    column->addWidget(new NotesPanel(m_context, NotesPanel::Owner::Product, m_productId, notes));
    auto* heading = new QLabel(tr("Assets"), notes);
    heading->setProperty("role", QStringLiteral("cardTitle"));
    column->addWidget(heading);
    AssetFilter filter;
    filter.productId = m_productId;
    AssetScope scope;
    scope.productId = m_productId;
    // Both the filter and the scope carry only this product's id.
    auto* assets = new AttachedAssetsPanel(m_context, filter, scope, notes);
    assets->setObjectName(QStringLiteral("productAssets"));
    column->addWidget(assets);
    column->addStretch(1);
    return notes;
}

QList<QWidget*> ProductDetailScreen::overviewCampaignRows() const
{
    QList<QWidget*> rows;
    // Only widget items are collected; rows awaiting deferred deletion were already taken out by
    // clearLayoutLater, so just the current rows come back.
    for (int i = 0; i < m_activeRows->count(); ++i) {
        if (QWidget* widget = m_activeRows->itemAt(i)->widget())
            rows.append(widget);
    }
    return rows;
}

QList<QWidget*> ProductDetailScreen::campaignRows() const
{
    QList<QWidget*> rows;
    for (int i = 0; i < m_campaignRows->count(); ++i) {
        if (QWidget* widget = m_campaignRows->itemAt(i)->widget())
            rows.append(widget);
    }
    return rows;
}

void ProductDetailScreen::showProduct()
{
    const auto* product = m_product.data();
    // Both cases, no read result yet and a read that found no product, hide the page content.
    if (!product || !*product) {
        page()->hide();
        return;
    }
    const Product& shown = **product;
    m_status->setStatus(shown.status);
    const QString type = shownValueLabel(productTypeOptions, shown.type);
    // The subtitle shows the type label alone, or the type label, a middle dot and the target
    // audience when one is set.
    subtitleLabel()->setText(shown.targetAudience.isEmpty() ? type
                                                            : type + QStringLiteral(" · ") + shown.targetAudience);
    m_description->setText(shown.description);
    m_description->setVisible(!shown.description.isEmpty());
    showRecord(shown.name, shown.color, shown.logoPath);
}

void ProductDetailScreen::showCampaigns()
{
    const auto* campaigns = m_campaigns.data();
    // Until the read has data, the previous rows stay as they are.
    if (!campaigns)
        return;
    clearLayoutLater(m_activeRows);
    clearLayoutLater(m_campaignRows);
    int active = 0;
    for (const CampaignRow& campaign : *campaigns) {
        // Every campaign gets a row in the Campaigns tab; only the first four not marked done also
        // get an overview row. Six campaigns with one done give four overview rows and six tab
        // rows.
        if (campaign.status != doneStatus && active < overviewCampaigns) {
            auto* row = new CampaignRowWidget(campaign, m_activeBox);
            connect(row, &CampaignRowWidget::openRequested, &m_router, &Router::navigate);
            m_activeRows->addWidget(row);
            ++active;
        }
        // A separate widget is built for the tab, because one widget cannot sit in two layouts.
        auto* row = new CampaignRowWidget(campaign, m_campaignRows->parentWidget());
        connect(row, &CampaignRowWidget::openRequested, &m_router, &Router::navigate);
        m_campaignRows->addWidget(row);
    }
    m_noActive->setVisible(active == 0);
    // The overview message appears even when campaigns exist but all are done.
    m_noCampaigns->setVisible(campaigns->isEmpty());
}

void ProductDetailScreen::showTasks()
{
    const auto* tasks = m_tasks.data();
    if (!tasks)
        return;
    QList<TaskRow> open;
    for (const TaskRow& task : *tasks) {
        // Keeps the first five not-done tasks in read order; the Tasks tab still gets the whole
        // list.
        if (task.status != doneStatus && open.size() < overviewTasks)
            open.append(task);
    }
    m_openTasks->setTasks(open);
    m_openTasks->setVisible(!open.isEmpty());
    m_noOpen->setVisible(open.isEmpty());
    // As high as its rows up to a screenful; a longer list scrolls inside itself.
    m_taskList->setFitToContents(true);
    m_taskList->setTasks(*tasks);
    if (m_taskList->maximumHeight() > maxTaskListHeight) {
        m_taskList->setFitToContents(false);
        m_taskList->setFixedHeight(maxTaskListHeight);
    }
}

void ProductDetailScreen::showSnapshot()
{
    const auto* snapshot = m_snapshot.data();
    // buildOverview gave the tiles widget a FlowLayout, which is what makes this cast hold.
    auto* flow = static_cast<FlowLayout*>(m_snapshotTiles->layout());
    // Old tiles are cleared before the empty check, so a snapshot that became empty leaves none
    // behind.
    clearLayoutLater(flow);
    if (!snapshot || snapshot->isEmpty()) {
        m_snapshotBox->hide();
        return;
    }
    for (const MetricSnapshotRow& row : *snapshot)
        flow->addWidget(snapshotTile(row, m_snapshotTiles));
    m_snapshotBox->show();
}

ProductForm* ProductDetailScreen::openEdit()
{
    const auto* product = m_product.data();
    if (!product || !*product)
        return nullptr;
    auto* form = new ProductForm(m_context, this);
    // The dialog deletes itself on close, so the returned pointer is valid only until then.
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->startEdit(**product);
    form->open();
    return form;
}

void ProductDetailScreen::deleteProduct()
{
    const auto* product = m_product.data();
    if (!product || !*product)
        return;
    // Nothing is written unless the user confirms.
    if (!MessageBoxes::confirmDelete(this, tr("Delete \"%1\" and everything under it?").arg((*product)->name)))
        return;
    // The id and router pointer are copied, so the completion lambda does not capture this.
    const QString id = m_productId;
    Router* router = &m_router;
    const QString label = stepLabel(tr("Delete product"), (*product)->name);
    // Once the delete succeeds, the app navigates to the products list.
    whenWrittenOrAlert(runWrite(
                           m_context, Write::DeleteProduct, id, [id](Connection& c) { delete_product(c, id); }, label),
                       this, [router] { router->navigate(QStringLiteral("/products")); });
}

} // namespace zelvo
