/*
 * Builds the page for one campaign and keeps it up to date. The constructor lays out a back link,
 * the head and the tabs. It then opens live reads for the campaign, its tasks and its metrics;
 * each read's changed signal calls the matching show method, and each show method is also called
 * once at the end. showCampaign copies the row into m_campaign, which every action method checks.
 * When the product differs, showCampaign starts a product read, and that read leads to a company
 * read, so the meta line can show the budget in the company's reporting currency. No write
 * callback here redraws anything; the page changes only through the show methods.
 */
#include "CampaignDetailScreen.h"

#include "CampaignFormDialog.h"
#include "finance/Money.h"
#include "records/ValueSets.h"
#include "storage/Clock.h"
#include "ui/context/AppContext.h"
#include "ui/context/MarketingReads.h"
#include "ui/feedback/ReadFailureView.h"
#include "ui/feedback/WriteFeedback.h"
#include "ui/forms/TaskForm.h"
#include "ui/navigation/Router.h"
#include "ui/panels/AttachedAssetsPanel.h"
#include "ui/panels/NotesPanel.h"
#include "ui/templates/ApplyTemplateDialog.h"
#include "ui/theme/Density.h"
#include "ui/widgets/Buttons.h"
#include "ui/widgets/Card.h"
#include "ui/widgets/DateFormat.h"
#include "ui/widgets/MessageBoxes.h"
#include "ui/widgets/StatusBadge.h"
#include "ui/widgets/TaskListView.h"
#include "ui/widgets/ValueLabels.h"
#include "ui/widgets/ValueSetColors.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMap>
#include <QPushButton>
#include <QSet>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace zelvo {

namespace {

constexpr int tileColumns = 3;

// A heading label whose look comes from its "role" property rather than from a font set here.
QLabel* sectionHeading(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setProperty("role", QStringLiteral("cardTitle"));
    return label;
}

// A wrapping secondary-text label with an object name, so it can be found by that name.
QLabel* mutedText(const QString& text, const QString& name, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setProperty("role", QStringLiteral("muted"));
    label->setWordWrap(true);
    return label;
}

} // namespace

CampaignDetailScreen::CampaignDetailScreen(AppContext& context, Router& router, const QString& campaignId,
                                           QWidget* parent)
    : QWidget(parent)
    , m_context(context)
    , m_router(router)
    , m_campaignId(campaignId)
{
    setObjectName(QStringLiteral("campaignDetailScreen"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(density::pageMargins());
    outer->setSpacing(12);

    auto* back = makeButton(tr("Campaigns"), ButtonVariant::Link, this);
    back->setObjectName(QStringLiteral("backToCampaigns"));
    back->setIcon(Icons::icon(IconName::ArrowLeft, IconRole::Primary));
    connect(back, &QPushButton::clicked, this, [this] { m_router.navigate(QStringLiteral("/campaigns")); });
    outer->addWidget(back, 0, Qt::AlignLeft);

    // The page holds either m_content or m_missing, and showCampaign shows exactly one of them
    // once the campaign read has a result.
    auto* page = new QWidget(this);
    auto* pageColumn = new QVBoxLayout(page);
    pageColumn->setContentsMargins(0, 0, 0, 0);
    m_content = new QWidget(page);
    m_content->setObjectName(QStringLiteral("campaignContent"));
    auto* column = new QVBoxLayout(m_content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    // buildHead runs before buildTabs so the head sits above the tabs in the column; both put
    // their widgets under m_content.
    buildHead(column);
    buildTabs(column);
    // Stays hidden until showCampaign has a row, so an unloaded campaign shows nothing.
    m_content->hide();
    pageColumn->addWidget(m_content);
    m_missing = mutedText(tr("This campaign no longer exists."), QStringLiteral("campaignMissing"), page);
    m_missing->hide();
    pageColumn->addWidget(m_missing);
    pageColumn->addStretch(1);
    m_failure = new ReadFailureView(page, this);
    outer->addWidget(m_failure, 1);

    Database& db = m_context.database();
    // Each read is kept as a member so its changed signal stays connected for the screen's life.
    m_read = observe(m_context, reads::campaign(db, m_campaignId));
    connect(m_read.get(), &QueryObserver::changed, this, &CampaignDetailScreen::showCampaign);
    TaskFilter taskFilter;
    taskFilter.campaignId = m_campaignId;
    m_tasks = observe(m_context, reads::tasks(db, taskFilter));
    connect(m_tasks.get(), &QueryObserver::changed, this, &CampaignDetailScreen::showTasks);
    MetricFilter metricFilter;
    metricFilter.campaignId = m_campaignId;
    m_metrics = observe(m_context, reads::metrics(db, metricFilter));
    connect(m_metrics.get(), &QueryObserver::changed, this, &CampaignDetailScreen::showMetrics);
    m_failure->watch(m_read.get());
    m_failure->watch(m_tasks.get());
    m_failure->watch(m_metrics.get());
    // Called once directly so results the reads already hold are shown without waiting for a
    // change.
    showCampaign();
    showTasks();
    showMetrics();
}

CampaignDetailScreen::~CampaignDetailScreen() = default;

void CampaignDetailScreen::buildHead(QVBoxLayout* column)
{
    auto* head = new QHBoxLayout;
    head->setSpacing(12);
    auto* titleColumn = new QVBoxLayout;
    titleColumn->setSpacing(4);
    auto* titleRow = new QHBoxLayout;
    titleRow->setSpacing(10);
    m_title = new QLabel(m_content);
    m_title->setObjectName(QStringLiteral("campaignTitle"));
    m_title->setProperty("role", QStringLiteral("pageTitle"));
    m_title->setWordWrap(true);
    m_title->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_badge = new StatusBadge(QString(), {}, m_content);
    m_badge->setObjectName(QStringLiteral("campaignStatusBadge"));
    titleRow->addWidget(m_title, 0);
    titleRow->addWidget(m_badge, 0, Qt::AlignVCenter);
    titleRow->addStretch(1);
    titleColumn->addLayout(titleRow);
    m_meta = new QLabel(m_content);
    m_meta->setObjectName(QStringLiteral("campaignMeta"));
    m_meta->setProperty("role", QStringLiteral("muted"));
    m_meta->setWordWrap(true);
    titleColumn->addWidget(m_meta);
    head->addLayout(titleColumn, 1);

    m_status = new QComboBox(m_content);
    m_status->setObjectName(QStringLiteral("campaignStatusSelect"));
    m_status->setAccessibleName(tr("Status"));
    // Each item's data is the status key, which showCampaign and chooseStatus look up with
    // findData and itemData.
    for (const ValueOption& option : campaignStatusOptions)
        m_status->addItem(shownLabel(option), QString::fromLatin1(option.key));
    m_status->setMinimumWidth(150);
    // activated fires only for user choices, not for the setCurrentIndex calls in showCampaign, so
    // showing a row never triggers a write.
    connect(m_status, &QComboBox::activated, this, &CampaignDetailScreen::chooseStatus);
    m_edit = makeButton(tr("Edit"), ButtonVariant::Outline, m_content);
    m_edit->setObjectName(QStringLiteral("editCampaign"));
    m_edit->setIcon(Icons::icon(IconName::Pencil));
    connect(m_edit, &QPushButton::clicked, this, [this] { openEdit(); });
    m_delete = makeButton(tr("Delete"), ButtonVariant::Outline, m_content);
    m_delete->setObjectName(QStringLiteral("deleteCampaign"));
    m_delete->setIcon(Icons::icon(IconName::Trash, IconRole::Destructive));
    connect(m_delete, &QPushButton::clicked, this, &CampaignDetailScreen::deleteCampaign);
    head->addWidget(m_status, 0, Qt::AlignTop);
    head->addWidget(m_edit, 0, Qt::AlignTop);
    head->addWidget(m_delete, 0, Qt::AlignTop);
    column->addLayout(head);

    auto* goalBox = new QFrame(m_content);
    goalBox->setObjectName(QStringLiteral("campaignGoalBox"));
    goalBox->setProperty("role", QStringLiteral("mutedBox"));
    auto* goalRow = new QVBoxLayout(goalBox);
    goalRow->setContentsMargins(14, 10, 14, 10);
    m_goal = new QLabel(goalBox);
    m_goal->setObjectName(QStringLiteral("campaignGoal"));
    m_goal->setWordWrap(true);
    m_goal->setTextFormat(Qt::RichText);
    goalRow->addWidget(m_goal);
    m_goalBox = goalBox;
    m_goalBox->hide();
    column->addWidget(m_goalBox);
}

void CampaignDetailScreen::buildTabs(QVBoxLayout* column)
{
    m_tabs = new QTabWidget(m_content);
    m_tabs->setObjectName(QStringLiteral("campaignTabs"));
    m_tabs->setDocumentMode(true);

    // Tasks.
    auto* tasksPage = new QWidget(m_tabs);
    tasksPage->setObjectName(QStringLiteral("campaignTasksTab"));
    auto* tasksColumn = new QVBoxLayout(tasksPage);
    tasksColumn->setContentsMargins(0, 12, 0, 0);
    tasksColumn->setSpacing(12);
    auto* actions = new QHBoxLayout;
    actions->setSpacing(8);
    m_applyTemplate = makeButton(tr("Apply template"), ButtonVariant::Outline, tasksPage, ButtonSize::Small);
    m_applyTemplate->setObjectName(QStringLiteral("applyTemplate"));
    m_applyTemplate->setIcon(Icons::icon(IconName::Checklist));
    m_newTask = makeButton(tr("New task"), ButtonVariant::Primary, tasksPage, ButtonSize::Small);
    m_newTask->setObjectName(QStringLiteral("newCampaignTask"));
    m_newTask->setIcon(Icons::icon(IconName::Plus, IconRole::PrimaryForeground));
    actions->addWidget(m_applyTemplate);
    actions->addWidget(m_newTask);
    actions->addStretch(1);
    tasksColumn->addLayout(actions);
    connect(m_applyTemplate, &QPushButton::clicked, this, [this] { openApplyTemplate(); });
    connect(m_newTask, &QPushButton::clicked, this, [this] { openNewTask(); });
    m_tasksList = new TaskListView(tasksPage);
    m_tasksList->setObjectName(QStringLiteral("campaignTaskList"));
    // Every task in this list is filtered to this campaign, and the head already names the
    // product.
    m_tasksList->setShowProduct(false);
    // Today is taken once, when the screen is built.
    m_tasksList->setToday(Clock::current().today());
    m_tasksList->setFitToContents(true);
    tasksColumn->addWidget(m_tasksList);
    m_noTasks = mutedText(tr("No tasks for this campaign yet."), QStringLiteral("noCampaignTasks"), tasksPage);
    m_noTasks->hide();
    tasksColumn->addWidget(m_noTasks);
    tasksColumn->addStretch(1);
    // Ticking a task writes at once through toggleDone; activating a row opens an edit dialog.
    connect(m_tasksList, &TaskListView::doneToggled, this, &CampaignDetailScreen::toggleDone);
    connect(m_tasksList, &TaskListView::taskActivated, this, &CampaignDetailScreen::editTask);
    m_tabs->addTab(tasksPage, tr("Tasks"));

    // Metrics.
    m_metricsPage = new QWidget(m_tabs);
    m_metricsPage->setObjectName(QStringLiteral("campaignMetricsTab"));
    auto* metricsColumn = new QVBoxLayout(m_metricsPage);
    metricsColumn->setContentsMargins(0, 12, 0, 0);
    m_noMetrics = mutedText(tr("No metrics logged yet."), QStringLiteral("noCampaignMetrics"), m_metricsPage);
    m_noMetrics->hide();
    metricsColumn->addWidget(m_noMetrics);
    // showMetrics rebuilds the tiles inside this widget's grid layout.
    m_tileGrid = new QWidget(m_metricsPage);
    m_tileGrid->setObjectName(QStringLiteral("metricTiles"));
    auto* grid = new QGridLayout(m_tileGrid);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(12);
    metricsColumn->addWidget(m_tileGrid);
    metricsColumn->addStretch(1);
    m_tabs->addTab(m_metricsPage, tr("Metrics"));

    // Notes & assets: the panels need the campaign's product, so they are built once it has loaded.
    auto* notesPage = new QWidget(m_tabs);
    notesPage->setObjectName(QStringLiteral("campaignNotesTab"));
    // Left empty here; showCampaign fills it on the first load and refills it whenever the product
    // changes.
    m_notesColumn = new QVBoxLayout(notesPage);
    m_notesColumn->setContentsMargins(0, 12, 0, 0);
    m_notesColumn->setSpacing(16);
    // "&&" shows one ampersand (a single one would mark a shortcut letter).
    m_tabs->addTab(notesPage, tr("Notes && assets"));

    column->addWidget(m_tabs, 1);
}

void CampaignDetailScreen::showCampaign()
{
    // When the read has no result yet, the screen is left as it is. An empty optional means the
    // campaign is gone, so the stored row is dropped and the missing notice replaces the content.
    const auto* read = m_read.data();
    if (!read)
        return;
    if (!*read) {
        m_campaign.reset();
        m_content->hide();
        m_missing->show();
        return;
    }
    // Worked out before m_campaign is overwritten. It is true on the first load, so the panels and
    // the currency reads are built then.
    const bool productChanged = !m_campaign || m_campaign->productId != (*read)->productId;
    m_campaign = **read;
    const CampaignRow& campaign = *m_campaign;
    m_missing->hide();
    m_content->show();

    m_title->setText(campaign.name);
    m_badge->setLabel(shownValueLabel(campaignStatusOptions, campaign.status));
    m_badge->setDotColor(campaignStatusColor(campaign.status));
    // A status not among the options gives index -1, which clears the drop-down's selection.
    m_status->setCurrentIndex(m_status->findData(campaign.status));
    if (campaign.goal.isEmpty()) {
        m_goalBox->hide();
    } else {
        // Both parts are escaped because the label renders rich text; only the bold tags are
        // markup.
        m_goal->setText(QStringLiteral("<b>%1</b>%2").arg(tr("Goal: ").toHtmlEscaped(), campaign.goal.toHtmlEscaped()));
        m_goalBox->show();
    }

    if (productChanged) {
        observeBudgetCurrency();
        // New assets belong to the campaign and its product; a changed product means a new scope.
        while (QLayoutItem* item = m_notesColumn->takeAt(0)) {
            if (QWidget* widget = item->widget())
                widget->deleteLater();
            delete item;
        }
        auto* notes =
            new NotesPanel(m_context, NotesPanel::Owner::Campaign, m_campaignId, m_notesColumn->parentWidget());
        notes->setObjectName(QStringLiteral("campaignNotes"));
        m_notesColumn->addWidget(notes);
        m_notesColumn->addWidget(sectionHeading(tr("Assets"), m_notesColumn->parentWidget()));
        AssetFilter filter;
        filter.campaignId = m_campaignId;
        AssetScope scope;
        scope.campaignId = m_campaignId;
        // The scope carries the product, which is why a product change rebuilds the panels.
        scope.productId = campaign.productId;
        auto* assets = new AttachedAssetsPanel(m_context, filter, scope, m_notesColumn->parentWidget());
        assets->setObjectName(QStringLiteral("campaignAssets"));
        m_notesColumn->addWidget(assets);
        m_notesColumn->addStretch(1);
    }
    showMeta();
}

void CampaignDetailScreen::observeBudgetCurrency()
{
    // The budget is shown in the reporting currency of the company the product belongs to, USD without one.
    m_product =
        observe(m_context, reads::product(m_context.database(), m_campaign ? m_campaign->productId : QString()));
    // The new product read is connected each time, so a product moved to another company also
    // changes the currency.
    connect(m_product.get(), &QueryObserver::changed, this, &CampaignDetailScreen::observeCompany);
    observeCompany();
}

void CampaignDetailScreen::observeCompany()
{
    const auto* product = m_product.data();
    const QString companyId = product && *product ? (*product)->companyId : QString();
    // If the company stays the same, the existing company read is kept. The first call always
    // observes, because m_company is still empty then.
    if (m_company && companyId == m_companyId)
        return;
    m_companyId = companyId;
    // Observed even when companyId is empty; showMeta falls back to USD whenever no company with a
    // reporting currency comes back.
    m_company = observe(m_context, reads::company(m_context.database(), companyId));
    connect(m_company.get(), &QueryObserver::changed, this, &CampaignDetailScreen::showMeta);
    showMeta();
}

void CampaignDetailScreen::showMeta()
{
    if (!m_campaign)
        return;
    const CampaignRow& campaign = *m_campaign;
    // Built as the product, then " · " and the start date, " – " and the end date, then " · " and
    // the budget. An end date appears only after a start date, so a campaign with a product and a
    // budget but no start date shows the product, a dot and the budget.
    QString meta = campaign.productName.isEmpty() ? tr("No product") : campaign.productName;
    if (!campaign.startDate.isEmpty()) {
        meta += QStringLiteral(" · ") + displayDate(campaign.startDate);
        if (!campaign.endDate.isEmpty())
            meta += QStringLiteral(" – ") + displayDate(campaign.endDate);
    }
    if (campaign.budget) {
        const auto* company = m_company ? m_company.data() : nullptr;
        // Stays USD while the company read has no result, so the text can change once the company
        // loads.
        const QString currency = company && *company && !(*company)->reportingCurrency.isEmpty()
                                     ? (*company)->reportingCurrency
                                     : QStringLiteral("USD");
        meta += QStringLiteral(" · ") + format_money(*campaign.budget, currency);
    }
    m_meta->setText(meta);
}

void CampaignDetailScreen::showTasks()
{
    const auto* tasks = m_tasks.data();
    if (!tasks)
        return;
    m_tasksList->setTasks(*tasks);
    // The list and the empty notice are always shown as opposites.
    m_tasksList->setVisible(!tasks->isEmpty());
    m_noTasks->setVisible(tasks->isEmpty());
}

QList<QWidget*> CampaignDetailScreen::metricTiles() const
{
    // Only direct children named metricTile count: the tiles themselves, not the labels inside
    // them.
    return m_tileGrid->findChildren<QWidget*>(QStringLiteral("metricTile"), Qt::FindDirectChildrenOnly);
}

void CampaignDetailScreen::showMetrics()
{
    const auto* metrics = m_metrics.data();
    if (!metrics)
        return;
    // The list comes newest first (by date, then by creation), so the first entry of a type is its latest.
    QMap<QString, const MetricRow*> latest; // by type name: the tiles' order
    // Duplicates are skipped by type id rather than by the map key, so the first entry of each
    // type, its latest value, is the one that wins.
    QSet<QString> seenTypes;
    for (const MetricRow& metric : *metrics) {
        if (seenTypes.contains(metric.metricTypeId))
            continue;
        seenTypes.insert(metric.metricTypeId);
        // The key is the type name, a NUL and the id, so tiles sort by name and two types with the
        // same name still get separate tiles. For entries Clicks (new), Reach, Clicks (old), the
        // tiles are Clicks (new), then Reach.
        latest.insert(metric.metricTypeName + QChar(0) + metric.metricTypeId, &metric);
    }
    auto* grid = static_cast<QGridLayout*>(m_tileGrid->layout());
    // Old tiles are deleted through the event loop, while takeAt empties the layout at once, so
    // new tiles are placed from row 0, column 0.
    for (QWidget* tile : metricTiles())
        tile->deleteLater();
    while (QLayoutItem* item = grid->takeAt(0))
        delete item;
    int index = 0;
    for (const MetricRow* metric : std::as_const(latest)) {
        auto* tile = new Card(m_tileGrid);
        tile->setObjectName(QStringLiteral("metricTile"));
        auto* name = new QLabel(metric->metricTypeName, tile);
        name->setObjectName(QStringLiteral("metricTileName"));
        name->setProperty("role", QStringLiteral("muted"));
        auto* value = new QLabel(format_number(metric->value), tile);
        value->setObjectName(QStringLiteral("metricTileValue"));
        QFont big = value->font();
        big.setPixelSize(24);
        big.setWeight(QFont::Bold);
        value->setFont(big);
        tile->body()->addWidget(name);
        tile->body()->addWidget(value);
        // Fills rows of three: index 4 goes to row 1, column 1.
        grid->addWidget(tile, index / tileColumns, index % tileColumns);
        ++index;
    }
    // Equal stretch keeps tiles the same width even when the last row is only partly filled.
    for (int c = 0; c < tileColumns; ++c)
        grid->setColumnStretch(c, 1);
    m_noMetrics->setVisible(latest.isEmpty());
    m_tileGrid->setVisible(!latest.isEmpty());
}

void CampaignDetailScreen::chooseStatus(int index)
{
    // Nothing to change before the campaign has loaded.
    if (!m_campaign)
        return;
    const QString status = m_status->itemData(index).toString();
    // activated also fires when the current item is picked again, so an unchanged status writes
    // nothing.
    if (status == m_campaign->status)
        return;
    // The id and the new status are captured by value, so the write lambda does not read from the
    // screen.
    const QString id = m_campaignId;
    // The status alone; a failed change puts the drop-down back on the stored status and says why.
    whenWrittenOrAlert(runWrite(
                           m_context, Write::UpdateCampaign, id,
                           [id, status](Connection& c) {
                               update_campaign(c, id, ChangeSet<Campaign>().set(&Campaign::status, status));
                           },
                           stepLabel(tr("Change status of"), m_campaign->name)),
                       this, NoAction{}, [this] {
                           // m_campaign may have been cleared by the time the failure is reported,
                           // so it is checked again.
                           if (m_campaign)
                               m_status->setCurrentIndex(m_status->findData(m_campaign->status));
                       });
}

CampaignFormDialog* CampaignDetailScreen::openEdit()
{
    if (!m_campaign)
        return nullptr;
    // A new dialog each time, deleted when it closes; the returned pointer reaches it only while
    // it is open.
    auto* dialog = new CampaignFormDialog(m_context, static_cast<const Campaign&>(*m_campaign), this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
    return dialog;
}

ApplyTemplateDialog* CampaignDetailScreen::openApplyTemplate()
{
    if (!m_campaign)
        return nullptr;
    // A fresh dialog for each opening: it always starts at its first step.
    auto* dialog = new ApplyTemplateDialog(m_context, *m_campaign, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
    return dialog;
}

FormDialog* CampaignDetailScreen::openNewTask()
{
    if (!m_campaign)
        return nullptr;
    auto* dialog = new FormDialog(tr("New task"), this);
    dialog->setObjectName(QStringLiteral("newTaskDialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setMinimumWidth(560);
    auto* form = new TaskForm(m_context, TaskForm::Layout::Dialog, dialog);
    // The campaign's product and this campaign; no company is proposed.
    form->startNew({QString(), m_campaign->productId, m_campaignId});
    dialog->body()->addWidget(form);
    connect(form, &TaskForm::saved, dialog, &QDialog::accept);
    connect(form, &TaskForm::cancelled, dialog, &QDialog::reject);
    dialog->open();
    return dialog;
}

void CampaignDetailScreen::editTask(const QString& id)
{
    const auto* tasks = m_tasks.data();
    if (!tasks)
        return;
    // Looks the id up in the current task list; if the task is no longer there, nothing opens.
    const auto it = std::find_if(tasks->begin(), tasks->end(), [&](const TaskRow& task) { return task.id == id; });
    if (it == tasks->end())
        return;
    auto* dialog = new FormDialog(tr("Edit task"), this);
    dialog->setObjectName(QStringLiteral("editTaskDialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setMinimumWidth(560);
    auto* form = new TaskForm(m_context, TaskForm::Layout::Dialog, dialog);
    form->startEdit(*it);
    dialog->body()->addWidget(form);
    connect(form, &TaskForm::saved, dialog, &QDialog::accept);
    connect(form, &TaskForm::cancelled, dialog, &QDialog::reject);
    dialog->open();
}

void CampaignDetailScreen::toggleDone(const QString& id, bool done)
{
    // Only a failure is reported to the user; no success action is given.
    whenWrittenOrAlert(runWrite(
                           m_context, Write::UpdateTask, id, [id, done](Connection& c) { set_task_done(c, id, done); },
                           done ? tr("Mark task done") : tr("Mark task not done")),
                       this);
}

void CampaignDetailScreen::deleteCampaign()
{
    if (!m_campaign)
        return;
    // Nothing is written unless the user confirms.
    if (!MessageBoxes::confirmDelete(this, tr("Delete \"%1\"?").arg(m_campaign->name)))
        return;
    const QString id = m_campaignId;
    // The success callback captures the router, not the screen, and goes back to the campaign list
    // once the delete has been written.
    Router* router = &m_router;
    whenWrittenOrAlert(runWrite(
                           m_context, Write::DeleteCampaign, id, [id](Connection& c) { delete_campaign(c, id); },
                           stepLabel(tr("Delete campaign"), m_campaign->name)),
                       this, [router] { router->navigate(QStringLiteral("/campaigns")); });
}

} // namespace zelvo
