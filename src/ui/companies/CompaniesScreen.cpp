/*
 * Fills the companies card grid from two observed queries, companies and products. A change to
 * either one rebuilds every card through refresh. CardGridPage supplies the layout, empty state
 * and "New company" action, set up by finishPage with the texts from companiesTexts. The failure
 * view watches both reads. Each card shows how many products carry the company's id, and
 * activating it navigates to that company's route.
 */
#include "CompaniesScreen.h"

#include "CompanyForm.h"
#include "RecordCard.h"
#include "ui/context/AppContext.h"
#include "ui/context/MarketingReads.h"
#include "ui/feedback/ReadFailureView.h"
#include "ui/navigation/Router.h"
#include "ui/widgets/Icons.h"

namespace zelvo {

// %n lets the translation pick the plural form; the count is narrowed to int for tr.
QString productCountText(qsizetype count) { return CompaniesScreen::tr("%n product(s)", nullptr, int(count)); }

namespace {

// Called twice: once for the base-class constructor and once for finishPage.
CardGridPageTexts companiesTexts()
{
    return {CompaniesScreen::tr("Companies"),
            CompaniesScreen::tr("Group your products by the company they belong to."),
            CompaniesScreen::tr("New company"),
            QStringLiteral("newCompany"),
            QStringLiteral("companyGrid"),
            IconName::Building,
            CompaniesScreen::tr("No companies yet"),
            CompaniesScreen::tr("Add a company to organize products across the different businesses you run."),
            CompaniesScreen::tr("Create your first company")};
}

} // namespace

CompaniesScreen::CompaniesScreen(AppContext& context, Router& router, QWidget* parent)
    : CardGridPage(context, router, companiesTexts(), parent)
{
    setObjectName(QStringLiteral("companiesScreen"));
    finishPage(companiesTexts(), [this] { openNewCompany(); });

    Database& db = m_context.database();
    m_companies = observe(m_context, reads::companies(db));
    m_products = observe(m_context, reads::products(db));
    connect(m_companies.get(), &QueryObserver::changed, this, &CompaniesScreen::refresh);
    connect(m_products.get(), &QueryObserver::changed, this, &CompaniesScreen::refresh);
    failureView()->watch(m_companies.get());
    failureView()->watch(m_products.get());
    refresh();
}

CompaniesScreen::~CompaniesScreen() = default;

// The form is set up as a new company before it opens, and it is deleted when closed.
CompanyForm* CompaniesScreen::openNewCompany()
{
    auto* form = new CompanyForm(m_context, this);
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->startNew();
    form->open();
    return form;
}

// Until the products query has data, every card shows 0 products. When products arrive, their
// change signal runs refresh again. Products with company ids a, a, b give company a "2 products".
void CompaniesScreen::refresh()
{
    const auto* companies = m_companies.data();
    if (!companies)
        return; // still loading: nothing, not the empty state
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
        // The path is captured by value, so each card keeps its own route after this loop moves
        // on.
        connect(card, &RecordCard::activated, this, [this, path] { m_router.navigate(path); });
        cards.append(card);
    }
    showCards(cards);
}

} // namespace zelvo
