/*
 * Shows finances rolled up across every company: three summary figures, the net-worth chart and
 * one clickable row per company. The companies read sets the subtitle and decides whether the
 * empty text or the body shows. The report read depends on the picked currency and range, and
 * readFigures replaces it whenever either changes; showFigures then redraws everything from it.
 * Rates are fetched once per currency; while that fetch is pending and rates are missing, the
 * figures show a dash. When the fetch ends, the consolidated query is invalidated and read again.
 * The report is also invalidated when its companies differ from the companies read.
 */
#include "ConsolidatedScreen.h"

#include "NetWorthCard.h"
#include "NetWorthChart.h"
#include "ScreenRateSet.h"
#include "TransactionTexts.h"
#include "finance/Money.h"
#include "finance/RateLoader.h"
#include "storage/Logging.h"
#include "ui/context/AppContext.h"
#include "ui/context/FinanceReads.h"
#include "ui/context/MarketingReads.h"
#include "ui/feedback/ReadFailureView.h"
#include "ui/navigation/Router.h"
#include "ui/theme/Density.h"
#include "ui/widgets/Buttons.h"
#include "ui/widgets/Card.h"
#include "ui/widgets/ClearLayout.h"
#include "ui/widgets/ColorDot.h"
#include "ui/widgets/CurrencySelect.h"
#include "ui/widgets/Icons.h"
#include "ui/widgets/PageHeading.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace zelvo {

namespace {

// Shown before figures arrive, while rates are awaited, and for a company with no month totals.
constexpr char dash[] = "—";

QLabel* figure(const QString& name, const QString& tone, QWidget* parent)
{
    auto* label = new QLabel(QString::fromUtf8(dash), parent);
    label->setObjectName(name);
    label->setProperty("role", QStringLiteral("figure"));
    if (!tone.isEmpty())
        label->setProperty("tone", tone);
    return label;
}

// A label inside a row button: the button takes the pointer and the focus.
QLabel* rowLabel(const QString& text, const QString& tone, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    if (!tone.isEmpty())
        label->setProperty("tone", tone);
    return label;
}

QString companyCountLine(qsizetype count)
{
    // %n picks the singular or plural form from the count.
    return ConsolidatedScreen::tr("Rolled up across all %n company(s)", nullptr, int(count));
}

} // namespace

ConsolidatedScreen::ConsolidatedScreen(AppContext& context, Router& router, QWidget* parent)
    : QWidget(parent)
    , m_context(context)
    , m_router(router)
{
    setObjectName(QStringLiteral("consolidatedScreen"));
    // The widgets are built first because chooseRange and showCompanies use them. chooseRange then
    // creates the first report read.
    build();
    m_companies = observe(m_context, reads::companies(m_context.database()));
    connect(m_companies.get(), &QueryObserver::changed, this, &ConsolidatedScreen::showCompanies);
    m_failure->watch(m_companies.get());
    chooseRange(m_range);
    showCompanies();
}

ConsolidatedScreen::~ConsolidatedScreen() = default;

void ConsolidatedScreen::build()
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(density::pageMargins());
    outer->setSpacing(16);

    // The subtitle is looked up as the heading's child; when it is not found, a muted label of the
    // screen's own stands in.
    auto* heading = new PageHeading(tr("Consolidated Finances"), QStringLiteral(" "), this);
    m_subtitle = heading->findChild<QLabel*>(QStringLiteral("pageDescription"));
    m_currency = new CurrencySelect(heading);
    m_currency->setObjectName(QStringLiteral("consolidatedCurrency"));
    m_currency->setAccessibleName(tr("Currency"));
    // activated comes only from user choices, so the setCurrency call in showFigures does not loop
    // back into chooseCurrency.
    connect(m_currency, &QComboBox::activated, this, [this] { chooseCurrency(m_currency->currency()); });
    heading->addAction(m_currency);
    outer->addWidget(heading);
    if (!m_subtitle) {
        m_subtitle = new QLabel(this);
        m_subtitle->setProperty("role", QStringLiteral("muted"));
        outer->addWidget(m_subtitle);
    }

    m_empty = new QLabel(tr("No companies yet — create one to start tracking finances."), this);
    m_empty->setObjectName(QStringLiteral("consolidatedEmpty"));
    m_empty->setProperty("role", QStringLiteral("muted"));
    m_empty->hide();
    outer->addWidget(m_empty);

    m_body = new QWidget;
    // m_body goes to the failure view, which the outer layout holds, so the body shows only
    // through that view.
    m_failure = new ReadFailureView(m_body, this);
    outer->addWidget(m_failure);
    outer->addStretch(1);
    auto* column = new QVBoxLayout(m_body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);

    auto* summary = new QHBoxLayout;
    summary->setSpacing(14);
    // Each card takes one figure label and an equal share of the summary line.
    const auto summaryCard = [&](const QString& title, const QString& icon, QLabel* value) {
        auto* card = new Card(title, icon, IconRole::Muted, m_body);
        card->body()->addWidget(value);
        summary->addWidget(card, 1);
    };
    m_netWorth = figure(QStringLiteral("totalNetWorth"), {}, m_body);
    m_income = figure(QStringLiteral("incomeThisMonth"), QStringLiteral("success"), m_body);
    m_expense = figure(QStringLiteral("expensesThisMonth"), QStringLiteral("destructive"), m_body);
    summaryCard(tr("Total net worth"), QStringLiteral("wallet"), m_netWorth);
    summaryCard(tr("Income this month"), IconName::TrendUp, m_income);
    summaryCard(tr("Expenses this month"), IconName::TrendDown, m_expense);
    column->addLayout(summary);

    m_missingRates = new QLabel(m_body);
    m_missingRates->setObjectName(QStringLiteral("missingRates"));
    m_missingRates->setProperty("tone", QStringLiteral("destructive"));
    m_missingRates->setWordWrap(true);
    m_missingRates->hide();
    column->addWidget(m_missingRates);

    auto* chartCard = new NetWorthCard(m_body);
    connect(chartCard, &NetWorthCard::rangeChosen, this, &ConsolidatedScreen::chooseRange);
    m_netWorthCard = chartCard;
    m_chart = chartCard->chart();
    column->addWidget(chartCard);

    auto* companiesCard = new Card(tr("By company"), IconName::Building, IconRole::Muted, m_body);
    auto* rows = new QWidget(companiesCard);
    m_rows = new QVBoxLayout(rows);
    m_rows->setContentsMargins(0, 0, 0, 0);
    m_rows->setSpacing(0);
    companiesCard->body()->addWidget(rows);
    column->addWidget(companiesCard);
}

QPushButton* ConsolidatedScreen::companyRow(const QString& companyId) const
{
    // A linear search; there is no row until figures have been shown.
    for (const auto& [id, button] : m_companyRows) {
        if (id == companyId)
            return button;
    }
    return nullptr;
}

void ConsolidatedScreen::chooseRange(NetWorthRange range)
{
    m_range = range;
    m_netWorthCard->showRange(range);
    // Every range choice starts a new report read.
    readFigures();
}

void ConsolidatedScreen::chooseCurrency(const QString& code)
{
    // Picking the same currency again does not read again.
    if (code == m_picked)
        return;
    m_picked = code;
    readFigures();
}

void ConsolidatedScreen::readFigures()
{
    // The new observer replaces the old one, so the old report no longer triggers showFigures.
    m_report = observe(m_context, reads::consolidatedFinances(m_context.database(), m_picked, m_range));
    connect(m_report.get(), &QueryObserver::changed, this, &ConsolidatedScreen::showFigures);
    // The watch list is rebuilt so the failure view no longer watches the replaced report.
    m_failure->clearWatched();
    m_failure->watch(m_companies.get());
    m_failure->watch(m_report.get());
    // The chart shows loading until a report with a series arrives; showFigures returns early
    // while there is none.
    m_chart->setLoading();
    showFigures();
}

void ConsolidatedScreen::showCompanies()
{
    const auto* companies = m_companies.data();
    // Nothing until the company list has arrived.
    m_failure->setVisible(companies && !companies->isEmpty());
    // While the list has not arrived, the body, the empty text and the currency select are all
    // hidden.
    m_empty->setVisible(companies && companies->isEmpty());
    m_currency->setVisible(companies != nullptr);
    m_subtitle->setText(companies ? companyCountLine(companies->size()) : QString());
    refreshWhenCompaniesDiffer();
}

// The figures' key follows account and transaction writes only: a company added or deleted since they were read
// (here or on another screen) reads them again.
void ConsolidatedScreen::refreshWhenCompaniesDiffer()
{
    const auto* companies = m_companies.data();
    const auto* report = m_report.data();
    if (!companies || !report)
        return;
    // Both id lists are sorted, so only membership counts. Listed [a, b, c] against figured [a, b]
    // invalidates; the new report then compares equal and the loop stops.
    QStringList listed;
    for (const Company& company : *companies)
        listed.append(company.id);
    QStringList figured;
    for (const CompanyConsolidation& entry : report->consolidation.companies)
        figured.append(entry.company.id);
    listed.sort();
    figured.sort();
    if (listed != figured)
        m_context.queries().invalidate(QueryKey{QString::fromLatin1(keys::accounts), QStringLiteral("consolidated")});
}

void ConsolidatedScreen::showFigures()
{
    const auto* report = m_report.data();
    if (!report)
        return;
    refreshWhenCompaniesDiffer();
    const Consolidation& figures = report->consolidation;
    const QString& currency = figures.currency;
    // The combo follows the currency the report actually used.
    if (m_currency->currency() != currency)
        m_currency->setCurrency(currency);
    fetchFreshRates(*report);

    // A currency without any rate counts at 1:1 in the figures; while fresh rates may still bring it, the figures
    // wait with a dash rather than show a wrong number.
    const QStringList& missing = report->rateSet.missing;
    // Example: missing [X] with a fetch pending shows dashes. After the fetch, if X is still
    // missing, the numbers show with the warning line.
    const bool waiting = !missing.isEmpty() && m_fetching.contains(currency);
    m_netWorth->setText(waiting ? QString::fromUtf8(dash) : format_money(figures.totalNetWorth, currency));
    m_income->setText(waiting ? QString::fromUtf8(dash) : format_money(figures.income, currency));
    m_expense->setText(waiting ? QString::fromUtf8(dash) : format_money(figures.expense, currency));
    m_missingRates->setText(missingRateText(missing, currency));
    m_missingRates->setVisible(!missing.isEmpty() && !waiting);
    for (QLabel* value : {m_netWorth, m_income, m_expense})
        value->setToolTip(missing.isEmpty() || waiting ? QString() : m_missingRates->text());

    if (figures.series)
        m_chart->setSeries(*figures.series, m_range, currency);
    else
        m_chart->setLoading();

    clearLayout(m_rows);
    // Rows are rebuilt from scratch, and the id-to-button list is cleared to match.
    m_companyRows.clear();
    for (qsizetype i = 0; i < figures.companies.size(); ++i) {
        if (i > 0) {
            auto* line = new QFrame;
            line->setProperty("role", QStringLiteral("divider"));
            m_rows->addWidget(line);
        }
        // While waiting, an empty currency makes the row's net worth a dash. Income and expense
        // use the company's own currency and are unaffected.
        m_rows->addWidget(makeCompanyRow(figures.companies.at(i), waiting ? QString() : currency));
    }
    alignRowColumns();
}

// Each row lays out on its own; giving every row's figure the widest width of its column lines them up.
void ConsolidatedScreen::alignRowColumns()
{
    for (const char* column : {"companyIncome", "companyExpense", "companyNetWorth"}) {
        // findChildren searches recursively, so it reaches the labels of every row. Widths 80, 95
        // and 70 all become 95.
        const QList<QLabel*> figures = m_body->findChildren<QLabel*>(QLatin1String(column));
        int width = 0;
        for (const QLabel* figure : figures)
            width = std::max(width, figure->sizeHint().width());
        for (QLabel* figure : figures)
            figure->setMinimumWidth(width);
    }
}

QPushButton* ConsolidatedScreen::makeCompanyRow(const CompanyConsolidation& entry, const QString& currency)
{
    const Company& company = entry.company;
    // The button has no parent until showFigures adds it to the rows layout.
    auto* row = new QPushButton;
    row->setObjectName(QStringLiteral("companyRow_") + company.id);
    row->setProperty("role", QStringLiteral("companyRow"));
    row->setFlat(true);
    row->setCursor(Qt::PointingHandCursor);
    row->setAccessibleName(company.name);
    row->setMinimumHeight(44);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(8, 6, 8, 6);
    layout->setSpacing(10);

    auto* dot = rowLabel(QString(), {}, row);
    dot->setPixmap(colorDotIcon(QColor(company.color)).pixmap(10, 10));
    layout->addWidget(dot);
    auto* name = rowLabel(QString(), {}, row);
    name->setMinimumWidth(60);
    // An Ignored width lets a long name shrink instead of widening the row; the tooltip keeps the
    // full name.
    name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    name->setText(company.name);
    name->setToolTip(company.name);
    layout->addWidget(name, 1);
    const QString own = company.reportingCurrency;
    const QString none = QString::fromUtf8(dash);
    const auto& totals = entry.monthTotals;
    // No month totals for the company gives a dash instead of a figure.
    auto* income = rowLabel(totals ? signedMoneyText(u'+', totals->income, own) : none, QStringLiteral("success"), row);
    income->setObjectName(QStringLiteral("companyIncome"));
    auto* expense =
        rowLabel(totals ? signedMoneyText(u'-', totals->expense, own) : none, QStringLiteral("destructive"), row);
    expense->setObjectName(QStringLiteral("companyExpense"));
    auto* worth = rowLabel(currency.isEmpty() ? none : format_money(entry.netWorth, currency), {}, row);
    worth->setObjectName(QStringLiteral("companyNetWorth"));
    for (QLabel* figure : {income, expense, worth}) {
        figure->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        layout->addWidget(figure);
    }

    const QString path = QStringLiteral("/companies/%1/finances").arg(company.id);
    connect(row, &QPushButton::clicked, this, [this, path] { m_router.navigate(path); });
    m_companyRows.append({company.id, row});
    return row;
}

void ConsolidatedScreen::fetchFreshRates(const ConsolidatedReport& report)
{
    const QString currency = report.consolidation.currency;
    // Each currency is fetched at most once while the screen lives.
    if (m_fetchedFor.contains(currency))
        return;
    QStringList sources = report.rateSet.rates.keys();
    sources.append(report.rateSet.missing);
    // Marked before the async call, so the showFigures run by its result does not start another
    // fetch.
    m_fetchedFor.insert(currency);
    // With no source currencies there is nothing to fetch, and the figures never wait.
    if (sources.isEmpty())
        return;
    m_fetching.insert(currency);
    // Fresh rates are stored by the loader; reading again takes them from the store.
    // The loader has logged each pair it could not get; the screen marks the figures that used one.
    m_context.rates().loadRateSet(currency, sources).then(this, [this, currency](const RateSet&) {
        // Clears the wait, has the consolidated read run again, and redraws at once with the
        // figures no longer held back.
        m_fetching.remove(currency);
        m_context.queries().invalidate(QueryKey{QString::fromLatin1(keys::accounts), QStringLiteral("consolidated")});
        showFigures();
    });
}

} // namespace zelvo
