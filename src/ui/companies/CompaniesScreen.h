#pragma once

#include "records/Companies.h"
#include "records/Products.h"
#include "ui/context/Reads.h"
#include "ui/panels/CardGridPage.h"

namespace zelvo {

class CompanyForm;

// /companies: every company as a card (avatar, name, product count, description), a "New company" dialog, and an
// empty-state panel while there are none. A card opens the company's page.
class CompaniesScreen : public CardGridPage {
    Q_OBJECT

public:
    CompaniesScreen(AppContext& context, Router& router, QWidget* parent = nullptr);
    ~CompaniesScreen() override;

    // Opens the "New company" dialog (not modal to the program: it stays above this screen).
    CompanyForm* openNewCompany();

private:
    void refresh();

    Query<QList<Company>> m_companies;
    Query<QList<Product>> m_products;
};

// "1 product", "0 products", "3 products".
QString productCountText(qsizetype count);

} // namespace zelvo
