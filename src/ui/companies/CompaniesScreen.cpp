#include "CompaniesScreen.h"

#include "CardGrid.h"
#include "CompanyForm.h"
#include "RecordCard.h"
#include "ui/AppContext.h"
#include "ui/feedback/ReadFailureView.h"
#include "ui/query/MarketingReads.h"
#include "ui/shell/Router.h"
#include "ui/theme/Density.h"
#include "ui/widgets/Buttons.h"
#include "ui/widgets/Card.h"
#include "ui/widgets/Icons.h"
#include "ui/widgets/PageHeading.h"

#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace zelvo {

QString productCountText(qsizetype count) { return CompaniesScreen::tr("%n product(s)", nullptr, int(count)); }

CompaniesScreen::CompaniesScreen(AppContext& context, Router& router, QWidget* parent)
    : QWidget(parent)
    , m_context(context)
    , m_router(router)
{
    setObjectName(QStringLiteral("companiesScreen"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(density::pageMargins());
    column->setSpacing(20);
    auto* heading = new PageHeading(tr("Companies"), tr("Group your products by the company they belong to."), this);
    m_new = makeButton(tr("New company"), ButtonVariant::Primary, heading);
    m_new->setObjectName(QStringLiteral("newCompany"));
    m_new->setIcon(Icons::icon(IconName::Plus, IconRole::PrimaryForeground));
    heading->addAction(m_new);
    column->addWidget(heading);

    m_stack = new QStackedWidget;
    m_grid = new CardGrid(3, 260, m_stack);
    m_grid->setObjectName(QStringLiteral("companyGrid"));
    m_empty =
        new EmptyState(IconName::Building, tr("No companies yet"),
                       tr("Add a company to organize products across the different businesses you run."), m_stack);
    QPushButton* first = m_empty->addAction(tr("Create your first company"));
    m_stack->addWidget(m_grid);
    m_stack->addWidget(m_empty);
    m_failure = new ReadFailureView(m_stack, this);
    column->addWidget(m_failure);
    column->addStretch(1);

    connect(m_new, &QPushButton::clicked, this, &CompaniesScreen::openNewCompany);
    connect(first, &QPushButton::clicked, this, &CompaniesScreen::openNewCompany);

    Database& db = m_context.database();
    m_companies = observe(m_context, reads::companies(db));
    m_products = observe(m_context, reads::products(db));
    connect(m_companies.get(), &QueryObserver::changed, this, &CompaniesScreen::refresh);
    connect(m_products.get(), &QueryObserver::changed, this, &CompaniesScreen::refresh);
    m_failure->watch(m_companies.get());
    m_failure->watch(m_products.get());
    refresh();
}

CompaniesScreen::~CompaniesScreen() = default;

CompanyForm* CompaniesScreen::openNewCompany()
{
    auto* form = new CompanyForm(m_context, this);
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->startNew();
    form->open();
    return form;
}

void CompaniesScreen::refresh()
{
    const auto* companies = m_companies.data();
    if (!companies)
        return; // still loading: nothing, not the empty state
    if (companies->isEmpty()) {
        m_grid->setCards({});
        m_stack->setCurrentWidget(m_empty);
        return;
    }
    const auto* products = m_products.data();
    QList<QWidget*> cards;
    for (const Company& company : *companies) {
        qsizetype count = 0;
        if (products) {
            count = std::count_if(products->begin(), products->end(),
                                  [&](const Product& product) { return product.companyId == company.id; });
        }
        auto* card = new RecordCard(
            {company.name, company.color, company.logoPath, productCountText(count), company.description}, false);
        card->setObjectName(QStringLiteral("companyCard"));
        const QString path = QStringLiteral("/companies/") + company.id;
        connect(card, &RecordCard::activated, this, [this, path] { m_router.navigate(path); });
        cards.append(card);
    }
    m_grid->setCards(cards);
    m_stack->setCurrentWidget(m_grid);
}

} // namespace zelvo
