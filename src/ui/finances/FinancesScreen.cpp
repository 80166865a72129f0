/*
 * Shows one company's finances under a fixed frame. The constructor builds the back link, heading,
 * currency line and tab bar inside a frame that stays hidden, then observes the company query.
 * Each change runs showCompany, which hides the frame while the company is absent, refreshes the
 * back link and currency text, and on first arrival makes the route's page through makePage. The
 * tab bar and pages() share one order, and a tab click becomes a route change rather than a page
 * swap inside this widget.
 */
#include "FinancesScreen.h"

#include "FinanceTabs.h"
#include "OverviewTab.h"
#include "TransactionsTab.h"
#include "ui/context/MarketingReads.h"
#include "ui/feedback/ReadFailureView.h"
#include "ui/navigation/Router.h"
#include "ui/widgets/Buttons.h"
#include "ui/widgets/PageHeading.h"

#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

namespace zelvo {

const QStringList& FinancesScreen::pages()
{
    // The order must match the tab labels added in the constructor, because a tab's index is used
    // as the index into this list; the empty name stands for the frame's own address.
    static const QStringList names{QString(),
                                   QStringLiteral("transactions"),
                                   QStringLiteral("accounts"),
                                   QStringLiteral("budgets"),
                                   QStringLiteral("recurring"),
                                   QStringLiteral("reports"),
                                   QStringLiteral("rules")};
    return names;
}

FinancesScreen::FinancesScreen(AppContext& context, Router& router, const QString& companyId, const QString& page,
                               QWidget* parent)
    : QWidget(parent)
    , m_context(context)
    , m_router(router)
    , m_companyId(companyId)
    , m_pageName(page)
{
    setObjectName(QStringLiteral("financesScreen"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(32, 24, 32, 28);
    m_frame = new QWidget;
    m_frame->setObjectName(QStringLiteral("financesFrame"));
    // The failure view takes the frame as its content and is what the outer layout holds; it is
    // set to watch the company query below.
    m_failure = new ReadFailureView(m_frame, this);
    outer->addWidget(m_failure, 1);

    m_column = new QVBoxLayout(m_frame);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(14);
    m_back = makeBackLink(QString(), m_frame);
    connect(m_back, &QPushButton::clicked, this,
            [this] { m_router.navigate(QStringLiteral("/companies/%1").arg(m_companyId)); });
    m_column->addWidget(m_back, 0, Qt::AlignLeft);

    // The currency line sits under the heading as a page description does, not a whole layout step below it.
    auto* head = new QVBoxLayout;
    head->setSpacing(4);
    head->addWidget(new PageHeading(tr("Finances"), {}, m_frame));
    m_currency = new QLabel(m_frame);
    m_currency->setObjectName(QStringLiteral("reportingCurrencyLine"));
    m_currency->setProperty("role", QStringLiteral("pageDescription"));
    head->addWidget(m_currency);
    m_column->addLayout(head);

    m_tabs = new QTabBar(m_frame);
    m_tabs->setObjectName(QStringLiteral("financeTabs"));
    m_tabs->setDocumentMode(true);
    m_tabs->setDrawBase(false);
    m_tabs->setExpanding(false);
    for (const QString& label : {tr("Dashboard"), tr("Transactions"), tr("Accounts"), tr("Budgets"), tr("Recurring"),
                                 tr("Reports"), tr("Rules")})
        m_tabs->addTab(label);
    // An unknown page name marks no tab: "Dashboard" is active only on the frame's own address.
    const qsizetype index = pages().indexOf(m_pageName);
    m_tabs->setCurrentIndex(index < 0 ? 0 : int(index));
    connect(m_tabs, &QTabBar::tabBarClicked, this, [this](int tab) {
        // Ignores clicks outside the tab range and clicks on the tab already shown, so the current
        // address is not navigated to again.
        if (tab < 0 || tab >= pages().size() || pages().at(tab) == m_pageName)
            return;
        const QString base = QStringLiteral("/companies/%1/finances").arg(m_companyId);
        // Tab 0 leads to the base, e.g. "/companies/42/finances"; tab 2 adds "/accounts", giving
        // "/companies/42/finances/accounts".
        m_router.navigate(pages().at(tab).isEmpty() ? base : base + u'/' + pages().at(tab));
    });
    m_column->addWidget(m_tabs, 0, Qt::AlignLeft);
    // Stays hidden until showCompany finds the company.
    m_frame->hide();

    // The transactions tab needs only the company's id to start reading its list, so it does not wait for the
    // company; it shows, with the frame, once the company has arrived.
    if (m_pageName == u"transactions") {
        Company known;
        known.id = m_companyId;
        m_page = new TransactionsTab(m_context, known, m_frame);
        m_column->addWidget(m_page, 1);
    }
    // The connection and the watch are set up before the explicit showCompany call, which shows
    // the frame at once if the query already has its result.
    m_company = observe(m_context, reads::company(m_context.database(), m_companyId));
    connect(m_company.get(), &QueryObserver::changed, this, &FinancesScreen::showCompany);
    m_failure->watch(m_company.get());
    showCompany();
}

FinancesScreen::~FinancesScreen() = default;

void FinancesScreen::showCompany()
{
    const auto* company = m_company.data();
    // A null pointer means the read has no result yet, and an empty optional means no such
    // company; in either case the frame stays hidden.
    if (!company || !*company) {
        m_frame->hide();
        return;
    }
    const Company& shown = **company;
    m_back->setText(shown.name);
    m_currency->setText(tr("Reporting currency: %1").arg(shown.reportingCurrency));
    // A transactions tab made in the constructor with only the id receives the full company here
    // on every change.
    if (auto* transactions = qobject_cast<TransactionsTab*>(m_page))
        transactions->setCompany(shown);
    // The page is made only on the company's first arrival, so later changes update the header
    // lines but keep the page and its state.
    if (!m_page) {
        m_page = makePage(shown);
        m_column->addWidget(m_page, 1);
    }
    m_frame->show();
}

QWidget* FinancesScreen::makePage(const Company& company)
{
    if (m_pageName.isEmpty())
        return new OverviewTab(m_context, m_router, company, m_frame);
    if (m_pageName == u"transactions")
        return new TransactionsTab(m_context, company, m_frame);
    if (m_pageName == u"accounts")
        return makeAccountsTab(m_context, m_router, m_companyId, m_frame);
    if (m_pageName == u"budgets")
        return makeBudgetsTab(m_context, m_router, m_companyId, m_frame);
    if (m_pageName == u"recurring")
        return makeRecurringTab(m_context, m_router, m_companyId, m_frame);
    if (m_pageName == u"reports")
        return makeReportsTab(m_context, m_router, m_companyId, m_frame);
    if (m_pageName == u"rules")
        return makeRulesTab(m_context, m_router, m_companyId, m_frame);
    // A page name outside pages() gets an empty widget, so showCompany still has a page to add.
    auto* none = new QWidget(m_frame);
    none->setObjectName(QStringLiteral("unknownFinancePage"));
    return none;
}

} // namespace zelvo
