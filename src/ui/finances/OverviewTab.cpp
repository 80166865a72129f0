/*
 * Shows a company's finance overview: net worth, this month's income and expenses, the net-worth
 * chart, up to five budgets and up to six recent transactions. Four observed reads feed these
 * sections, each change signal calls its show method, and the constructor calls them once for data
 * that is already there. Net worth and the chart need a rate set: loadRates runs when accounts
 * change, and applyRates stores the set and refreshes both. readSeries replaces the series
 * observer for the current range and rates. Read failures of every observer go to the
 * ReadFailureView that wraps the content.
 */
#include "OverviewTab.h"

#include "NetWorthCard.h"
#include "NetWorthChart.h"
#include "ScreenRateSet.h"
#include "TransactionDialog.h"
#include "TransactionTexts.h"
#include "finance/Money.h"
#include "finance/RateLoader.h"
#include "storage/Clock.h"
#include "storage/Logging.h"
#include "ui/context/FinanceReads.h"
#include "ui/feedback/ReadFailureView.h"
#include "ui/navigation/Router.h"
#include "ui/theme/ThemeManager.h"
#include "ui/widgets/Buttons.h"
#include "ui/widgets/Card.h"
#include "ui/widgets/ClearLayout.h"
#include "ui/widgets/DateFormat.h"
#include "ui/widgets/Icons.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace zelvo {

namespace {

// Makes a 24 px demibold value label; a non-empty role such as "success" or "destructive" is set
// as a property for styling.
QLabel* bigValue(const QString& name, const QString& role, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    if (!role.isEmpty())
        label->setProperty("role", role);
    QFont font = label->font();
    font.setPixelSize(24);
    font.setWeight(QFont::DemiBold);
    label->setFont(font);
    return label;
}

QLabel* mutedLine(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setProperty("role", QStringLiteral("muted"));
    label->setWordWrap(true);
    return label;
}

// The text is HTML-escaped before wrapping; color.name() gives the "#rrggbb" form.
QString coloured(const QString& text, const QColor& color)
{
    return QStringLiteral("<span style=\"color:%1\">%2</span>").arg(color.name(), text.toHtmlEscaped());
}

} // namespace

// The month window is computed once from today's date and is not recomputed here, so the totals
// and budgets stay on that month for the life of the tab.
OverviewTab::OverviewTab(AppContext& context, Router& router, const Company& company, QWidget* parent)
    : QWidget(parent)
    , m_context(context)
    , m_router(router)
    , m_company(company)
    , m_month(month_window(Clock::current().today()))
{
    setObjectName(QStringLiteral("financeOverview"));
    // build() has to run before the reads are observed, because it creates m_failure and the
    // chart, which the watches and the show methods use.
    build();
    Database& db = m_context.database();
    m_accounts = observe(m_context, reads::accounts(db, company.id));
    m_totals = observe(m_context, reads::typeTotals(db, company.id, m_month.start, m_month.end));
    m_budgetRead = observe(m_context, reads::budgets(db, company.id, m_month.start, m_month.end));
    TransactionFilter filter;
    filter.companyId = company.id;
    // Only the six it shows are read.
    m_transactions = observe(m_context, reads::transactionsFirst(db, filter, 6));
    // Both handlers run on each accounts change in this order, so loadRates can start a reload
    // before showNetWorth shows the sum with the rates already held.
    connect(m_accounts.get(), &QueryObserver::changed, this, &OverviewTab::loadRates);
    connect(m_accounts.get(), &QueryObserver::changed, this, &OverviewTab::showNetWorth);
    connect(m_totals.get(), &QueryObserver::changed, this, &OverviewTab::showTotals);
    connect(m_budgetRead.get(), &QueryObserver::changed, this, &OverviewTab::showBudgets);
    connect(m_transactions.get(), &QueryObserver::changed, this, &OverviewTab::showRecent);
    // The series observer is not in this list, because readSeries watches each new one as it is
    // created.
    for (QueryObserver* read : {m_accounts.get(), m_totals.get(), m_budgetRead.get(), m_transactions.get()})
        m_failure->watch(read);
    // The budget and recent rows carry theme colours in their text: drawn again when the theme changes.
    connect(&m_context.theme(), &ThemeManager::themeChanged, this, [this] {
        showBudgets();
        showRecent();
    });
    // These calls show what the reads already hold; each show method copes with data that is still
    // null.
    loadRates();
    showNetWorth();
    showTotals();
    showBudgets();
    showRecent();
}

OverviewTab::~OverviewTab() = default;

void OverviewTab::build()
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 8, 0, 0);
    auto* content = new QWidget;
    m_failure = new ReadFailureView(content, this);
    outer->addWidget(m_failure);
    outer->addStretch(1);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);

    auto* summary = new QHBoxLayout;
    summary->setSpacing(14);
    const auto summaryCard = [&](const QString& title, const QString& icon, QLabel* value) {
        auto* card = new Card(title, icon, IconRole::Muted, content);
        card->body()->addWidget(value);
        summary->addWidget(card, 1);
    };
    m_netWorth = bigValue(QStringLiteral("netWorthValue"), {}, content);
    m_income = bigValue(QStringLiteral("incomeValue"), QStringLiteral("success"), content);
    m_expense = bigValue(QStringLiteral("expenseValue"), QStringLiteral("destructive"), content);
    summaryCard(tr("Net worth"), QStringLiteral("wallet"), m_netWorth);
    summaryCard(tr("Income this month"), IconName::TrendUp, m_income);
    summaryCard(tr("Expenses this month"), IconName::TrendDown, m_expense);
    column->addLayout(summary);

    auto* chartCard = new NetWorthCard(content);
    connect(chartCard, &NetWorthCard::rangeChosen, this, &OverviewTab::chooseRange);
    m_netWorthCard = chartCard;
    m_chart = chartCard->chart();
    m_missingRates = mutedLine(QString(), chartCard);
    m_missingRates->setObjectName(QStringLiteral("missingRates"));
    m_missingRates->hide();
    chartCard->body()->addWidget(m_missingRates);
    column->addWidget(chartCard);

    auto* lower = new QHBoxLayout;
    lower->setSpacing(14);
    auto* budgetCard = new Card(tr("Budget progress"), IconName::PiggyBank, IconRole::Muted, content);
    m_budgets = new QWidget(budgetCard);
    m_budgets->setObjectName(QStringLiteral("budgetProgress"));
    m_budgetRows = new QVBoxLayout(m_budgets);
    m_budgetRows->setContentsMargins(0, 0, 0, 0);
    m_budgetRows->setSpacing(10);
    budgetCard->body()->addWidget(m_budgets);
    budgetCard->body()->addStretch(1);
    lower->addWidget(budgetCard, 1);

    auto* recentCard = new Card(tr("Recent transactions"), IconName::Receipt, IconRole::Muted, content);
    m_add = makeButton(tr("Add"), ButtonVariant::Outline, recentCard, ButtonSize::Small);
    m_add->setObjectName(QStringLiteral("addTransaction"));
    m_add->setIcon(Icons::icon(IconName::Plus));
    recentCard->addHeadAction(m_add);
    m_recent = new QWidget(recentCard);
    m_recent->setObjectName(QStringLiteral("recentTransactions"));
    m_recentRows = new QVBoxLayout(m_recent);
    m_recentRows->setContentsMargins(0, 0, 0, 0);
    m_recentRows->setSpacing(2);
    recentCard->body()->addWidget(m_recent);
    recentCard->body()->addStretch(1);
    lower->addWidget(recentCard, 1);
    column->addLayout(lower);

    connect(m_add, &QPushButton::clicked, this, [this] { openNewTransactionDialog(m_context, m_company.id, this); });
    chooseRange(m_range);
}

void OverviewTab::chooseRange(NetWorthRange range)
{
    m_range = range;
    m_netWorthCard->showRange(range);
    readSeries();
}

void OverviewTab::loadRates()
{
    const auto* accounts = m_accounts.data();
    if (!accounts)
        return;
    QStringList sources;
    for (const AccountRow& account : *accounts)
        sources.append(account.currency);
    // The accounts' currencies reduced to distinct ones; accounts in USD, EUR and USD give the two
    // sources USD and EUR.
    sources = distinctCurrencies(sources);
    // Rates are reloaded only when no set is held yet or the set of currencies has changed, so an
    // account edit that keeps the same currencies starts no load.
    if (m_rates && sources == m_rateSources)
        return;
    m_rateSources = sources;
    const QString target = m_company.reportingCurrency;
    // The stored rates first (one short read), so the cards and the chart show at once; then the service's,
    // off the window's thread, which replace them when they differ.
    m_context.rates().loadStoredRateSet(target, sources).then(this, [this, sources](RateSet stored) {
        // A stored result is dropped if the currencies changed in the meantime or any set is
        // already held. Stored rates therefore serve only the first display, and a later change of
        // currencies waits for the service's set.
        if (sources != m_rateSources || m_rates)
            return;
        applyRates(std::move(stored));
    });
    m_context.rates().loadRateSet(target, sources).then(this, [this, sources](RateSet set) {
        // A service result for an earlier set of currencies is stale and is dropped.
        if (sources != m_rateSources)
            return;
        if (!set.missing.isEmpty())
            qCWarning(lcRates) << "no rate for" << set.missing << "into" << m_company.reportingCurrency;
        // A result equal to the set already held is not applied, which avoids re-reading the
        // series for nothing.
        if (m_rates && m_rates->rates == set.rates && m_rates->missing == set.missing)
            return;
        applyRates(std::move(set));
    });
}

void OverviewTab::applyRates(RateSet set)
{
    // Storing the set comes first, because both showNetWorth and readSeries read m_rates.
    m_rates = std::move(set);
    showNetWorth();
    readSeries();
}

void OverviewTab::readSeries()
{
    // The series is converted with the rates, so without a set it is not read and the chart shows
    // loading.
    if (!m_rates) {
        m_chart->setLoading();
        return;
    }
    // Assigning a new observer replaces the previous series read, so a new range or rate set
    // starts a fresh query.
    m_series = observe(m_context, reads::netWorthSeries(m_context.database(), m_company.id, m_range,
                                                        m_company.reportingCurrency, m_rates->rates, true));
    connect(m_series.get(), &QueryObserver::changed, this, &OverviewTab::showSeries);
    m_failure->watch(m_series.get());
    showSeries();
}

void OverviewTab::showSeries()
{
    const auto* points = m_series.data();
    if (!points) {
        m_chart->setLoading();
        return;
    }
    m_chart->setSeries(*points, m_range, m_company.reportingCurrency);
}

void OverviewTab::showNetWorth()
{
    const auto* accounts = m_accounts.data();
    // With no rate set an empty map is passed, and with no accounts yet the card shows zero.
    const RateMap rates = m_rates ? m_rates->rates : RateMap();
    const double value = accounts ? current_net_worth(*accounts, m_company.reportingCurrency, rates) : 0;
    m_netWorth->setText(format_money(value, m_company.reportingCurrency));
    // A currency counts as missing only once a rate set has been loaded; before that the note
    // stays hidden.
    const bool missing = m_rates && !m_rates->missing.isEmpty();
    // A currency without any rate counts at 1 to 1: the card says so rather than showing a wrong sum silently.
    m_missingRates->setText(missing ? missingRateText(m_rates->missing, m_company.reportingCurrency) : QString());
    m_missingRates->setVisible(missing);
}

void OverviewTab::showTotals()
{
    const auto* totals = m_totals.data();
    // While the totals are still null, income and expenses show zero in the reporting currency.
    const TypeTotals shown = totals ? *totals : TypeTotals{};
    m_income->setText(format_money(shown.income, m_company.reportingCurrency));
    m_expense->setText(format_money(shown.expense, m_company.reportingCurrency));
}

void OverviewTab::showBudgets()
{
    const auto* budgets = m_budgetRead.data();
    // Null data returns before clearing, so rows already shown stay until there is data to replace
    // them.
    if (!budgets)
        return;
    // The rows are cleared first because both a data change and a theme change rebuild them from
    // scratch.
    clearLayout(m_budgetRows);
    if (budgets->isEmpty()) {
        auto* none = mutedLine(tr("No budgets set for this month."), m_budgets);
        none->setObjectName(QStringLiteral("noBudgets"));
        m_budgetRows->addWidget(none);
        return;
    }
    const ThemePalette& palette = ThemeManager::currentPalette();
    // At most five budgets are shown; a shorter list shows all of them.
    for (const BudgetRow& budget : budgets->mid(0, 5)) {
        auto* row = new QWidget(m_budgets);
        row->setObjectName(QStringLiteral("budgetRow"));
        auto* rowColumn = new QVBoxLayout(row);
        rowColumn->setContentsMargins(0, 0, 0, 0);
        rowColumn->setSpacing(4);
        auto* line = new QHBoxLayout;
        line->addWidget(new QLabel(budget.categoryName, row), 1);
        const bool over = isOverBudget(budget.spent, budget.monthlyAmount);
        const QString spent = format_money(budget.spent, m_company.reportingCurrency);
        auto* amounts = new QLabel(row);
        amounts->setObjectName(QStringLiteral("budgetAmounts"));
        amounts->setProperty("over", over);
        // When over budget, the spent amount is wrapped in the destructive colour and followed by
        // " / " and the monthly amount.
        amounts->setText((over ? coloured(spent, palette.destructive) : spent.toHtmlEscaped()) + QStringLiteral(" / ") +
                         format_money(budget.monthlyAmount, m_company.reportingCurrency).toHtmlEscaped());
        line->addWidget(amounts);
        rowColumn->addLayout(line);
        auto* bar = new QProgressBar(row);
        bar->setObjectName(QStringLiteral("budgetBar"));
        bar->setTextVisible(false);
        bar->setFixedHeight(6);
        // The range 0 to 1000 with the percentage times ten gives tenths of a percent: 72.35 %
        // becomes 723.
        bar->setRange(0, 1000);
        bar->setValue(int(budgetPercentage(budget.spent, budget.monthlyAmount) * 10));
        // An over-budget bar gets its chunk painted in the destructive colour through its own
        // style sheet.
        if (over)
            bar->setStyleSheet(
                QStringLiteral("QProgressBar::chunk { background: %1; }").arg(palette.destructive.name()));
        rowColumn->addWidget(bar);
        m_budgetRows->addWidget(row);
    }
}

void OverviewTab::showRecent()
{
    const auto* rows = m_transactions.data();
    if (!rows)
        return;
    clearLayout(m_recentRows);
    if (rows->isEmpty()) {
        auto* none = mutedLine(tr("No transactions logged yet."), m_recent);
        none->setObjectName(QStringLiteral("noTransactions"));
        m_recentRows->addWidget(none);
        return;
    }
    const ThemePalette& palette = ThemeManager::currentPalette();
    // Every row leads to the company's transactions list, not to the single transaction it shows.
    const QString path = QStringLiteral("/companies/%1/finances/transactions").arg(m_company.id);
    // At most six rows, matching the six the read fetches.
    for (const TransactionRow& transaction : rows->mid(0, 6)) {
        auto* button = new QPushButton(m_recent);
        button->setObjectName(QStringLiteral("recentTransaction"));
        styleButton(button, ButtonVariant::Ghost);
        // 44 px high (30 + 2 × 6 padding + 2 × 1 border): the theme's minimum for buttons is applied over a minimum
        // set here, and would leave the title and date 36 px, too low for both lines.
        button->setStyleSheet(QStringLiteral("QPushButton { min-height: 30px; }"));
        auto* layout = new QHBoxLayout(button);
        layout->setContentsMargins(8, 4, 8, 4);
        auto* names = new QVBoxLayout;
        names->setSpacing(0);
        auto* title = new QLabel(transactionTitle(transaction), button);
        title->setObjectName(QStringLiteral("recentTitle"));
        auto* date = new QLabel(displayDate(transaction.date), button);
        date->setProperty("role", QStringLiteral("small"));
        names->addWidget(title);
        names->addWidget(date);
        layout->addLayout(names, 1);
        auto* amount =
            new QLabel(coloured(signedAmountText(transaction), amountColor(transaction.type, palette)), button);
        amount->setObjectName(QStringLiteral("recentAmount"));
        layout->addWidget(amount);
        // The labels let mouse events through, so a click anywhere on the row reaches the button.
        for (QLabel* label : {title, date, amount})
            label->setAttribute(Qt::WA_TransparentForMouseEvents);
        connect(button, &QPushButton::clicked, this, [this, path] { m_router.navigate(path); });
        m_recentRows->addWidget(button);
    }
}

} // namespace zelvo
