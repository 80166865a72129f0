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
class CompanyForm;
class EmptyState;
class ReadFailureView;
class Router;

// /companies: every company as a card (avatar, name, product count, description), a "New company" dialog, and an
// empty-state panel while there are none. A card opens the company's page.
class CompaniesScreen : public QWidget {
    Q_OBJECT

public:
    CompaniesScreen(AppContext& context, Router& router, QWidget* parent = nullptr);
    ~CompaniesScreen() override;

    QPushButton* newButton() const { return m_new; }
    CardGrid* grid() const { return m_grid; }
    EmptyState* emptyState() const { return m_empty; }
    ReadFailureView* failureView() const { return m_failure; }
    // Opens the "New company" dialog (not modal to the program: it stays above this screen).
    CompanyForm* openNewCompany();

private:
    void refresh();

    AppContext& m_context;
    Router& m_router;
    QPushButton* m_new = nullptr;
    QStackedWidget* m_stack = nullptr;
    CardGrid* m_grid = nullptr;
    EmptyState* m_empty = nullptr;
    ReadFailureView* m_failure = nullptr;
    Query<QList<Company>> m_companies;
    Query<QList<Product>> m_products;
};

// "1 product", "0 products", "3 products".
QString productCountText(qsizetype count);

} // namespace zelvo
