/*
 * Shows one company on a DetailPage, with Finances, Edit and Delete buttons in the header and
 * three tabs: products, company-level tasks and assets. Three observed queries feed it: the
 * company, its products, and tasks filtered by companyId, and each drives one show method. build
 * runs before the queries are set up, so every widget exists by the time the first show calls run.
 * Edits, new products and new tasks open dialogs. Logo changes and deletion go through the shared
 * write helpers, and a deletion navigates back to the companies list.
 */
#include "CompanyDetailScreen.h"

#include "CompanyForm.h"
#include "DetailLogo.h"
#include "ProductForm.h"
#include "RecordCard.h"
#include "records/ValueSets.h"
#include "storage/Clock.h"
#include "ui/context/AppContext.h"
#include "ui/context/MarketingReads.h"
#include "ui/feedback/ReadFailureView.h"
#include "ui/feedback/WriteFeedback.h"
#include "ui/forms/TaskDialogs.h"
#include "ui/navigation/Router.h"
#include "ui/panels/AttachedAssetsPanel.h"
#include "ui/widgets/Buttons.h"
#include "ui/widgets/Card.h"
#include "ui/widgets/CardGrid.h"
#include "ui/widgets/Icons.h"
#include "ui/widgets/MessageBoxes.h"
#include "ui/widgets/RecordAvatar.h"
#include "ui/widgets/TaskListView.h"
#include "ui/widgets/ValueLabels.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace zelvo {

namespace {

// A muted, word-wrapped line that explains what a tab holds.
QLabel* tabLine(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setProperty("role", QStringLiteral("muted"));
    label->setWordWrap(true);
    return label;
}

} // namespace

// The widgets are built first, so the show calls at the end of the constructor always have a
// target.
CompanyDetailScreen::CompanyDetailScreen(AppContext& context, Router& router, const QString& companyId, QWidget* parent)
    : DetailPage(context, router, QStringLiteral("company"), QStringLiteral("companyDescription"), 18, tr("Companies"),
                 QStringLiteral("/companies"), parent)
    , m_companyId(companyId)
{
    setObjectName(QStringLiteral("companyDetailScreen"));
    build();
    Database& db = m_context.database();
    m_company = observe(m_context, reads::company(db, companyId));
    m_products = observe(m_context, reads::products(db, companyId));
    TaskFilter filter;
    filter.companyId = companyId;
    m_tasks = observe(m_context, reads::tasks(db, filter));
    connect(m_company.get(), &QueryObserver::changed, this, &CompanyDetailScreen::showCompany);
    connect(m_products.get(), &QueryObserver::changed, this, &CompanyDetailScreen::showProducts);
    connect(m_tasks.get(), &QueryObserver::changed, this, &CompanyDetailScreen::showTasks);
    // One failure view reports a failure from any of the three reads.
    for (QueryObserver* read : {m_company.get(), m_products.get(), m_tasks.get()})
        m_failure->watch(read);
    showCompany();
    showProducts();
    showTasks();
}

CompanyDetailScreen::~CompanyDetailScreen() = default;

void CompanyDetailScreen::build()
{
    m_finances = addHeadButton(tr("Finances"), ButtonVariant::Outline, IconName::PiggyBank, IconRole::Foreground,
                               QStringLiteral("companyFinances"));
    m_edit = addHeadButton(tr("Edit"), ButtonVariant::Outline, IconName::Pencil, IconRole::Foreground,
                           QStringLiteral("editCompany"));
    m_delete = addHeadButton(tr("Delete"), ButtonVariant::Destructive, IconName::Trash, IconRole::PrimaryForeground,
                             QStringLiteral("deleteCompany"));
    QTabWidget* tabs = addTabs();

    // makeTabPage returns the page and fills in its layout through the pointer.
    QVBoxLayout* products = nullptr;
    QWidget* productsPage = makeTabPage(&products);
    auto* productsBar = new QHBoxLayout;
    productsBar->addStretch(1);
    m_newProduct = makeButton(tr("New product"), ButtonVariant::Primary, productsPage, ButtonSize::Small);
    m_newProduct->setObjectName(QStringLiteral("newProduct"));
    m_newProduct->setIcon(Icons::icon(IconName::Plus, IconRole::PrimaryForeground));
    productsBar->addWidget(m_newProduct);
    products->addLayout(productsBar);
    m_productGrid = new CardGrid(2, 240, productsPage);
    m_productGrid->setObjectName(QStringLiteral("companyProducts"));
    products->addWidget(m_productGrid);
    m_noProducts = new EmptyState(IconName::ShoppingBag, tr("No products under this company yet"), {}, productsPage);
    m_noProducts->hide();
    products->addWidget(m_noProducts);
    products->addStretch(1);
    tabs->addTab(productsPage, tr("Products"));

    QVBoxLayout* tasks = nullptr;
    QWidget* tasksPage = makeTabPage(&tasks);
    auto* tasksBar = new QHBoxLayout;
    tasksBar->addWidget(
        tabLine(tr("Company-level work not tied to a specific product — e.g. setting up a new website."), tasksPage),
        1);
    m_newTask = makeButton(tr("New task"), ButtonVariant::Primary, tasksPage, ButtonSize::Small);
    m_newTask->setObjectName(QStringLiteral("newTask"));
    m_newTask->setIcon(Icons::icon(IconName::Plus, IconRole::PrimaryForeground));
    tasksBar->addWidget(m_newTask, 0, Qt::AlignTop);
    tasks->addLayout(tasksBar);
    m_taskList = new TaskListView(tasksPage);
    m_taskList->setObjectName(QStringLiteral("companyTasks"));
    m_taskList->setFitToContents(true);
    m_taskList->setShowProduct(true);
    // The date used by the task list is read once, when the page is built.
    m_taskList->setToday(Clock::current().today());
    tasks->addWidget(m_taskList);
    m_noTasks = new EmptyState(IconName::TodoList, tr("No company-level tasks yet"), {}, tasksPage);
    m_noTasks->hide();
    tasks->addWidget(m_noTasks);
    tasks->addStretch(1);
    tabs->addTab(tasksPage, tr("Tasks"));

    QVBoxLayout* assets = nullptr;
    QWidget* assetsPage = makeTabPage(&assets);
    assets->addWidget(tabLine(
        tr("Files tied to the company itself, not a specific product — logos, brand assets, etc."), assetsPage));
    // The filter and the scope are both limited to this company.
    AssetFilter filter;
    filter.companyId = m_companyId;
    AssetScope scope;
    scope.companyId = m_companyId;
    m_assets = new AttachedAssetsPanel(m_context, filter, scope, assetsPage);
    m_assets->setObjectName(QStringLiteral("companyAssets"));
    assets->addWidget(m_assets);
    assets->addStretch(1);
    tabs->addTab(assetsPage, tr("Assets"));

    connect(m_finances, &QPushButton::clicked, this,
            [this] { m_router.navigate(QStringLiteral("/companies/%1/finances").arg(m_companyId)); });
    connect(m_edit, &QPushButton::clicked, this, &CompanyDetailScreen::openEdit);
    connect(m_delete, &QPushButton::clicked, this, &CompanyDetailScreen::deleteCompany);
    connect(m_newProduct, &QPushButton::clicked, this, &CompanyDetailScreen::openNewProduct);
    // Each new task is proposed with this company already filled in.
    connect(m_newTask, &QPushButton::clicked, this, [this] {
        TaskForm::Proposal proposal;
        proposal.companyId = m_companyId;
        openNewTaskDialog(m_context, this, proposal);
    });
    connect(m_taskList, &TaskListView::doneToggled, this,
            [this](const QString& id, bool done) { toggleTaskDone(m_context, this, id, done); });
    // Finds the task by id in the current query data. If the tasks are not loaded yet, or the id
    // is no longer among them, nothing opens.
    connect(m_taskList, &TaskListView::taskActivated, this, [this](const QString& id) {
        if (const auto* tasks = m_tasks.data()) {
            for (const TaskRow& task : *tasks) {
                if (task.id == id) {
                    openEditTaskDialog(m_context, this, task);
                    return;
                }
            }
        }
    });
    // Reads the company before the update, then stores the path, turning an empty path into a null
    // QString. It returns the previous logoPath to the helper, or an empty string when the company
    // does not exist. Both upload and remove use it.
    const auto saveLogo = [](Connection& c, const QString& id, const QString& path) {
        const std::optional<Company> before = get_company(c, id);
        update_company(c, id, ChangeSet<Company>().set(&Company::logoPath, path.isEmpty() ? QString() : path));
        return before ? before->logoPath : QString();
    };
    connect(avatar(), &RecordAvatar::uploadRequested, this,
            [this, saveLogo] { uploadLogoNow(m_context, this, Write::UpdateCompany, m_companyId, saveLogo); });
    connect(avatar(), &RecordAvatar::removeRequested, this,
            [this, saveLogo] { removeLogoNow(m_context, this, Write::UpdateCompany, m_companyId, saveLogo); });
}

// While the company is loading or no longer exists, the whole page is hidden. The description
// subtitle is shown only when it is not empty.
void CompanyDetailScreen::showCompany()
{
    const auto* company = m_company.data();
    if (!company || !*company) {
        page()->hide();
        return;
    }
    const Company& shown = **company;
    subtitleLabel()->setText(shown.description);
    subtitleLabel()->setVisible(!shown.description.isEmpty());
    showRecord(shown.name, shown.color, shown.logoPath);
}

// The cards are rebuilt on every change. Each shows the product type's label, and the empty state
// replaces the grid when there are no products.
void CompanyDetailScreen::showProducts()
{
    const auto* products = m_products.data();
    if (!products)
        return;
    QList<QWidget*> cards;
    for (const Product& product : *products) {
        auto* card = new RecordCard(
            {product.name, product.color, product.logoPath, shownValueLabel(productTypeOptions, product.type), {}},
            true);
        card->setObjectName(QStringLiteral("productTile"));
        const QString path = QStringLiteral("/products/") + product.id;
        connect(card, &RecordCard::activated, this, [this, path] { m_router.navigate(path); });
        cards.append(card);
    }
    m_productGrid->setCards(cards);
    m_productGrid->setVisible(!products->isEmpty());
    m_noProducts->setVisible(products->isEmpty());
}

// Returns while the tasks are still loading. An empty list shows the empty state instead of the
// list.
void CompanyDetailScreen::showTasks()
{
    const auto* tasks = m_tasks.data();
    if (!tasks)
        return;
    m_taskList->setTasks(*tasks);
    m_taskList->setVisible(!tasks->isEmpty());
    m_noTasks->setVisible(tasks->isEmpty());
}

// Returns nullptr, with no dialog, until the company has loaded.
CompanyForm* CompanyDetailScreen::openEdit()
{
    const auto* company = m_company.data();
    if (!company || !*company)
        return nullptr;
    auto* form = new CompanyForm(m_context, this);
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->startEdit(**company);
    form->open();
    return form;
}

// The new product form starts with this company already chosen.
ProductForm* CompanyDetailScreen::openNewProduct()
{
    auto* form = new ProductForm(m_context, this);
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->startNew(m_companyId);
    form->open();
    return form;
}

// Nothing happens until the company has loaded and the user confirms. The write lambda captures
// only the id. The navigation back to /companies is passed to whenWrittenOrAlert together with the
// write.
void CompanyDetailScreen::deleteCompany()
{
    const auto* company = m_company.data();
    if (!company || !*company)
        return;
    const QString name = (*company)->name;
    if (!MessageBoxes::confirmDelete(this,
                                     tr("Delete \"%1\"? Products under it will be kept, just unassigned.").arg(name)))
        return;
    const QString id = m_companyId;
    Router* router = &m_router;
    whenWrittenOrAlert(runWrite(
                           m_context, Write::DeleteCompany, id, [id](Connection& c) { delete_company(c, id); },
                           stepLabel(tr("Delete company"), name)),
                       this, [router] { router->navigate(QStringLiteral("/companies")); });
}

} // namespace zelvo
