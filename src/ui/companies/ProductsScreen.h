#pragma once

#include "records/Companies.h"
#include "records/Products.h"
#include "ui/context/Reads.h"

#include <QWidget>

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
class ProductsScreen : public QWidget {
    Q_OBJECT

public:
    ProductsScreen(AppContext& context, Router& router, QWidget* parent = nullptr);
    ~ProductsScreen() override;

    RecordSelect* companyFilter() const { return m_filter; }
    QPushButton* newButton() const { return m_new; }
    CardGrid* grid() const { return m_grid; }
    EmptyState* emptyState() const { return m_empty; }
    ProductForm* openNewProduct();

private:
    void observeProducts();
    void refresh();

    AppContext& m_context;
    Router& m_router;
    RecordSelect* m_filter = nullptr;
    QPushButton* m_new = nullptr;
    QStackedWidget* m_stack = nullptr;
    CardGrid* m_grid = nullptr;
    EmptyState* m_empty = nullptr;
    ReadFailureView* m_failure = nullptr;
    Query<QList<Company>> m_companies;
    Query<QList<Product>> m_products;
};

// The line under a product's name: the type label, then " · " and the company name when it has one.
QString productSubtitle(const Product& product, const QString& companyName);

} // namespace zelvo
