#pragma once

#include "records/Companies.h"
#include "records/Products.h"
#include "ui/context/Reads.h"
#include "ui/panels/CardGridPage.h"

class QPushButton;
class QStackedWidget;

namespace zelvo {

class AppContext;
class CardGrid;
class EmptyState;
class ProductForm;
class ReadFailureView;
class RecordSelect;
class Router;

// /products: every product as a card (avatar, name, type and company, status badge, description), filtered by a
// company drop-down shown once a company exists; "New product" proposes the filtered company. The filter starts
// at "All companies" whenever the screen opens and does not follow the header's active product.
class ProductsScreen : public CardGridPage {
    Q_OBJECT

public:
    ProductsScreen(AppContext& context, Router& router, QWidget* parent = nullptr);
    ~ProductsScreen() override;

    RecordSelect* companyFilter() const { return m_filter; }
    ProductForm* openNewProduct();

private:
    void observeProducts();
    void refresh();

    RecordSelect* m_filter = nullptr;
    Query<QList<Company>> m_companies;
    Query<QList<Product>> m_products;
};

// The line under a product's name: the type label, then " · " and the company name when it has one.
QString productSubtitle(const Product& product, const QString& companyName);

} // namespace zelvo
