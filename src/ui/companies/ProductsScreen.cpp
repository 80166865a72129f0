#include "ProductsScreen.h"

#include "CardGrid.h"
#include "ProductForm.h"
#include "ProductStatusBadge.h"
#include "RecordCard.h"
#include "records/ValueSets.h"
#include "ui/AppContext.h"
#include "ui/feedback/ReadFailureView.h"
#include "ui/query/MarketingReads.h"
#include "ui/shell/Router.h"
#include "ui/theme/Density.h"
#include "ui/widgets/Buttons.h"
#include "ui/widgets/Card.h"
#include "ui/widgets/Icons.h"
#include "ui/widgets/PageHeading.h"
#include "ui/widgets/RecordOptions.h"
#include "ui/widgets/RecordSelect.h"
#include "ui/widgets/ValueLabels.h"

#include <QHash>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace zelvo {

QString productSubtitle(const Product& product, const QString& companyName)
{
    const QString type = shownValueLabel(productTypeOptions, product.type);
    return companyName.isEmpty() ? type : type + QStringLiteral(" · ") + companyName;
}

ProductsScreen::ProductsScreen(AppContext& context, Router& router, QWidget* parent)
    : QWidget(parent)
    , m_context(context)
    , m_router(router)
{
    setObjectName(QStringLiteral("productsScreen"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(density::pageMargins());
    column->setSpacing(20);
    auto* heading = new PageHeading(tr("Products"), tr("Everything you market lives under a product."), this);
    m_new = makeButton(tr("New product"), ButtonVariant::Primary, heading);
    m_new->setObjectName(QStringLiteral("newProduct"));
    m_new->setIcon(Icons::icon(IconName::Plus, IconRole::PrimaryForeground));
    heading->addAction(m_new);
    column->addWidget(heading);

    m_filter = new RecordSelect(tr("All companies"), this);
    m_filter->setObjectName(QStringLiteral("companyFilter"));
    m_filter->setAccessibleName(tr("Company"));
    m_filter->setMinimumWidth(220);
    m_filter->hide();
    column->addWidget(m_filter, 0, Qt::AlignLeft);

    m_stack = new QStackedWidget;
    m_grid = new CardGrid(3, 260, m_stack);
    m_grid->setObjectName(QStringLiteral("productGrid"));
    m_empty = new EmptyState(
        IconName::ShoppingBag, tr("No products yet"),
        tr("Add your first product — a book, app, course, or service — to start organizing campaigns around it."),
        m_stack);
    QPushButton* first = m_empty->addAction(tr("Create your first product"));
    m_stack->addWidget(m_grid);
    m_stack->addWidget(m_empty);
    m_failure = new ReadFailureView(m_stack, this);
    column->addWidget(m_failure);
    column->addStretch(1);

    connect(m_new, &QPushButton::clicked, this, &ProductsScreen::openNewProduct);
    connect(first, &QPushButton::clicked, this, &ProductsScreen::openNewProduct);
    connect(m_filter, &RecordSelect::valueChosen, this, &ProductsScreen::observeProducts);

    m_companies = observe(m_context, reads::companies(m_context.database()));
    bindRecordOptions(m_filter, m_companies);
    connect(m_companies.get(), &QueryObserver::changed, this, &ProductsScreen::refresh);
    observeProducts();
}

ProductsScreen::~ProductsScreen() = default;

void ProductsScreen::observeProducts()
{
    m_products = observe(m_context, reads::products(m_context.database(), m_filter->value()));
    connect(m_products.get(), &QueryObserver::changed, this, &ProductsScreen::refresh);
    m_failure->clearWatched();
    m_failure->watch(m_companies.get());
    m_failure->watch(m_products.get());
    refresh();
}

ProductForm* ProductsScreen::openNewProduct()
{
    auto* form = new ProductForm(m_context, this);
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->startNew(m_filter->value());
    form->open();
    return form;
}

void ProductsScreen::refresh()
{
    const auto* companies = m_companies.data();
    m_filter->setVisible(companies && !companies->isEmpty());
    const auto* products = m_products.data();
    if (!products)
        return;
    if (products->isEmpty()) {
        m_grid->setCards({});
        m_stack->setCurrentWidget(m_empty);
        return;
    }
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
        connect(card, &RecordCard::activated, this, [this, path] { m_router.navigate(path); });
        cards.append(card);
    }
    m_grid->setCards(cards);
    m_stack->setCurrentWidget(m_grid);
}

} // namespace zelvo
