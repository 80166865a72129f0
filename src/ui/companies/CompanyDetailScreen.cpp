#include "CompanyDetailScreen.h"

#include "CardGrid.h"
#include "CompanyForm.h"
#include "DetailLogo.h"
#include "ProductForm.h"
#include "RecordCard.h"
#include "TaskDialogs.h"
#include "records/ValueSets.h"
#include "storage/Clock.h"
#include "ui/AppContext.h"
#include "ui/feedback/ReadFailureView.h"
#include "ui/feedback/WriteFeedback.h"
#include "ui/query/MarketingReads.h"
#include "ui/shell/Router.h"
#include "ui/theme/Density.h"
#include "ui/widgets/AttachedAssetsPanel.h"
#include "ui/widgets/Buttons.h"
#include "ui/widgets/Card.h"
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

QPushButton* makeBackLink(const QString& text, QWidget* parent)
{
    auto* back = makeButton(text, ButtonVariant::Ghost, parent, ButtonSize::Small);
    back->setObjectName(QStringLiteral("backLink"));
    back->setIcon(Icons::icon(IconName::ArrowLeft, IconRole::Muted));
    return back;
}

namespace {

QLabel* tabLine(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setProperty("role", QStringLiteral("muted"));
    label->setWordWrap(true);
    return label;
}

QWidget* tabPage(QVBoxLayout** column)
{
    auto* page = new QWidget;
    *column = new QVBoxLayout(page);
    (*column)->setContentsMargins(0, 16, 0, 0);
    (*column)->setSpacing(14);
    return page;
}

} // namespace

CompanyDetailScreen::CompanyDetailScreen(AppContext& context, Router& router, const QString& companyId, QWidget* parent)
    : QWidget(parent)
    , m_context(context)
    , m_router(router)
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
    for (QueryObserver* read : {m_company.get(), m_products.get(), m_tasks.get()})
        m_failure->watch(read);
    showCompany();
    showProducts();
    showTasks();
}

CompanyDetailScreen::~CompanyDetailScreen() = default;

void CompanyDetailScreen::build()
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(density::pageMargins());
    m_page = new QWidget;
    m_page->setObjectName(QStringLiteral("companyPage"));
    m_failure = new ReadFailureView(m_page, this);
    outer->addWidget(m_failure);
    outer->addStretch(1);

    auto* column = new QVBoxLayout(m_page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(18);
    QPushButton* back = makeBackLink(tr("Companies"), m_page);
    connect(back, &QPushButton::clicked, this, [this] { m_router.navigate(QStringLiteral("/companies")); });
    column->addWidget(back, 0, Qt::AlignLeft);

    auto* head = new QHBoxLayout;
    head->setSpacing(14);
    m_avatar = new RecordAvatar(AvatarSize::Large, m_page);
    m_avatar->setEditable(true);
    head->addWidget(m_avatar, 0, Qt::AlignTop);
    auto* names = new QVBoxLayout;
    names->setSpacing(4);
    m_title = new QLabel(m_page);
    m_title->setObjectName(QStringLiteral("companyTitle"));
    m_title->setProperty("role", QStringLiteral("pageTitle"));
    m_title->setWordWrap(true);
    names->addWidget(m_title);
    m_description = new QLabel(m_page);
    m_description->setObjectName(QStringLiteral("companyDescription"));
    m_description->setProperty("role", QStringLiteral("muted"));
    m_description->setWordWrap(true);
    names->addWidget(m_description);
    head->addLayout(names, 1);
    m_finances = makeButton(tr("Finances"), ButtonVariant::Outline, m_page);
    m_finances->setObjectName(QStringLiteral("companyFinances"));
    m_finances->setIcon(Icons::icon(IconName::PiggyBank));
    m_edit = makeButton(tr("Edit"), ButtonVariant::Outline, m_page);
    m_edit->setObjectName(QStringLiteral("editCompany"));
    m_edit->setIcon(Icons::icon(IconName::Pencil));
    m_delete = makeButton(tr("Delete"), ButtonVariant::Destructive, m_page);
    m_delete->setObjectName(QStringLiteral("deleteCompany"));
    m_delete->setIcon(Icons::icon(IconName::Trash, IconRole::PrimaryForeground));
    for (QPushButton* button : {m_finances, m_edit, m_delete})
        head->addWidget(button, 0, Qt::AlignTop);
    column->addLayout(head);

    m_tabs = new QTabWidget(m_page);
    m_tabs->setObjectName(QStringLiteral("companyTabs"));
    m_tabs->setDocumentMode(true);

    QVBoxLayout* products = nullptr;
    QWidget* productsPage = tabPage(&products);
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
    m_tabs->addTab(productsPage, tr("Products"));

    QVBoxLayout* tasks = nullptr;
    QWidget* tasksPage = tabPage(&tasks);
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
    m_taskList->setToday(Clock::current().today());
    tasks->addWidget(m_taskList);
    m_noTasks = new EmptyState(IconName::TodoList, tr("No company-level tasks yet"), {}, tasksPage);
    m_noTasks->hide();
    tasks->addWidget(m_noTasks);
    tasks->addStretch(1);
    m_tabs->addTab(tasksPage, tr("Tasks"));

    QVBoxLayout* assets = nullptr;
    QWidget* assetsPage = tabPage(&assets);
    assets->addWidget(tabLine(
        tr("Files tied to the company itself, not a specific product — logos, brand assets, etc."), assetsPage));
    AssetFilter filter;
    filter.companyId = m_companyId;
    AssetScope scope;
    scope.companyId = m_companyId;
    m_assets = new AttachedAssetsPanel(m_context, filter, scope, assetsPage);
    m_assets->setObjectName(QStringLiteral("companyAssets"));
    assets->addWidget(m_assets);
    assets->addStretch(1);
    m_tabs->addTab(assetsPage, tr("Assets"));
    column->addWidget(m_tabs);
    m_page->hide();

    connect(m_finances, &QPushButton::clicked, this,
            [this] { m_router.navigate(QStringLiteral("/companies/%1/finances").arg(m_companyId)); });
    connect(m_edit, &QPushButton::clicked, this, &CompanyDetailScreen::openEdit);
    connect(m_delete, &QPushButton::clicked, this, &CompanyDetailScreen::deleteCompany);
    connect(m_newProduct, &QPushButton::clicked, this, &CompanyDetailScreen::openNewProduct);
    connect(m_newTask, &QPushButton::clicked, this, [this] {
        TaskForm::Proposal proposal;
        proposal.companyId = m_companyId;
        openNewTaskDialog(m_context, this, proposal);
    });
    connect(m_taskList, &TaskListView::doneToggled, this,
            [this](const QString& id, bool done) { toggleTaskDone(m_context, this, id, done); });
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
    const auto saveLogo = [](Connection& c, const QString& id, const QString& path) {
        const std::optional<Company> before = get_company(c, id);
        update_company(c, id, ChangeSet<Company>().set(&Company::logoPath, path.isEmpty() ? QString() : path));
        return before ? before->logoPath : QString();
    };
    connect(m_avatar, &RecordAvatar::uploadRequested, this,
            [this, saveLogo] { uploadLogoNow(m_context, this, Write::UpdateCompany, m_companyId, saveLogo); });
    connect(m_avatar, &RecordAvatar::removeRequested, this,
            [this, saveLogo] { removeLogoNow(m_context, this, Write::UpdateCompany, m_companyId, saveLogo); });
}

void CompanyDetailScreen::showCompany()
{
    const auto* company = m_company.data();
    if (!company || !*company) {
        m_page->hide();
        return;
    }
    const Company& shown = **company;
    m_avatar->setRecord(shown.name, shown.color, shown.logoPath);
    m_avatar->setEditable(true);
    m_title->setText(shown.name);
    m_description->setText(shown.description);
    m_description->setVisible(!shown.description.isEmpty());
    m_page->show();
}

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

void CompanyDetailScreen::showTasks()
{
    const auto* tasks = m_tasks.data();
    if (!tasks)
        return;
    m_taskList->setTasks(*tasks);
    m_taskList->setVisible(!tasks->isEmpty());
    m_noTasks->setVisible(tasks->isEmpty());
}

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

ProductForm* CompanyDetailScreen::openNewProduct()
{
    auto* form = new ProductForm(m_context, this);
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->startNew(m_companyId);
    form->open();
    return form;
}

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
