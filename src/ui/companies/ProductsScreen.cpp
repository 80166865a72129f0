/*
 * Lists products as cards in a grid page, with a company filter above them. The constructor builds
 * the filter, subscribes to companies and calls observeProducts. Choosing a company replaces the
 * products query with one filtered by that company's id. Both queries trigger refresh, which
 * rebuilds every card from the current products and looks up each product's company name in the
 * companies list.
 */
#include "ProductsScreen.h"

#include "ProductForm.h"
#include "ProductStatusBadge.h"
#include "RecordCard.h"
#include "records/ValueSets.h"
#include "ui/context/AppContext.h"
#include "ui/context/MarketingReads.h"
#include "ui/feedback/ReadFailureView.h"
#include "ui/navigation/Router.h"
#include "ui/panels/RecordOptions.h"
#include "ui/widgets/Icons.h"
#include "ui/widgets/RecordSelect.h"
#include "ui/widgets/ValueLabels.h"

#include <QHash>
#include <QVBoxLayout>

namespace zelvo {

QString productSubtitle(const Product& product, const QString& companyName)
{
    const QString type = shownValueLabel(productTypeOptions, product.type);
    // The result is the type label alone when companyName is empty; otherwise it is the label, " ·
    // " and the company name.
    return companyName.isEmpty() ? type : type + QStringLiteral(" · ") + companyName;
}

namespace {

CardGridPageTexts productsTexts()
{
    return {ProductsScreen::tr("Products"),
            ProductsScreen::tr("Everything you market lives under a product."),
            ProductsScreen::tr("New product"),
            QStringLiteral("newProduct"),
            QStringLiteral("productGrid"),
            IconName::ShoppingBag,
            ProductsScreen::tr("No products yet"),
            ProductsScreen::tr(
                "Add your first product — a book, app, course, or service — to start organizing campaigns around it."),
            ProductsScreen::tr("Create your first product")};
}

} // namespace

ProductsScreen::ProductsScreen(AppContext& context, Router& router, QWidget* parent)
    : CardGridPage(context, router, productsTexts(), parent)
{
    setObjectName(QStringLiteral("productsScreen"));
    m_filter = new RecordSelect(tr("All companies"), this);
    m_filter->setObjectName(QStringLiteral("companyFilter"));
    m_filter->setAccessibleName(tr("Company"));
    m_filter->setMinimumWidth(220);
    // The filter stays hidden until refresh finds at least one company.
    m_filter->hide();
    column()->addWidget(m_filter, 0, Qt::AlignLeft);

    finishPage(productsTexts(), [this] { openNewProduct(); });

    connect(m_filter, &RecordSelect::valueChosen, this, &ProductsScreen::observeProducts);

    m_companies = observe(m_context, reads::companies(m_context.database()));
    bindRecordOptions(m_filter, m_companies);
    connect(m_companies.get(), &QueryObserver::changed, this, &ProductsScreen::refresh);
    observeProducts();
}

ProductsScreen::~ProductsScreen() = default;

void ProductsScreen::observeProducts()
{
    // Each choice replaces m_products with a newly filtered query. The failure view is then reset
    // to watch only the companies query and this new one.
    m_products = observe(m_context, reads::products(m_context.database(), m_filter->value()));
    connect(m_products.get(), &QueryObserver::changed, this, &ProductsScreen::refresh);
    failureView()->clearWatched();
    failureView()->watch(m_companies.get());
    failureView()->watch(m_products.get());
    refresh();
}

ProductForm* ProductsScreen::openNewProduct()
{
    auto* form = new ProductForm(m_context, this);
    // The form deletes itself when closed, so no caller keeps ownership of it.
    form->setAttribute(Qt::WA_DeleteOnClose);
    // The company currently in the filter is proposed; an empty value means no company.
    form->startNew(m_filter->value());
    form->open();
    return form;
}

void ProductsScreen::refresh()
{
    const auto* companies = m_companies.data();
    // The filter is visible only once companies have loaded and the list is non-empty.
    m_filter->setVisible(companies && !companies->isEmpty());
    const auto* products = m_products.data();
    // Nothing is rebuilt until products have loaded. If companies have not loaded yet, each
    // subtitle shows the type only.
    if (!products)
        return;
    QHash<QString, QString> companyNames;
    if (companies) {
        for (const Company& company : *companies)
            companyNames.insert(company.id, company.name);
    }
    QList<QWidget*> cards;
    for (const Product& product : *products) {
        auto* card =
            new RecordCard({product.name, product.color, product.logoPath,
                            productSubtitle(product, companyNames.value(product.companyId)), product.description},
                           false);
        card->setObjectName(QStringLiteral("productCard"));
        card->addBadge(new ProductStatusBadge(product.status));
        const QString path = QStringLiteral("/products/") + product.id;
        // Each card captures its own path, so activating the card navigates to that product's
        // page.
        connect(card, &RecordCard::activated, this, [this, path] { m_router.navigate(path); });
        cards.append(card);
    }
    showCards(cards);
}

} // namespace zelvo
