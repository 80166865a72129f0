/*
 * Builds a company's reports tab from observed database reads: a period bar, the income statement
 * and balance sheet cards, and the spending card. The constructor observes the company and
 * accounts once, and observePeriod observes the three reads that depend on the dates. A change to
 * those reads, to either date or to the screen rate set reruns refresh, refreshIncome or
 * refreshBalance, each of which empties its card body and fills it again. Each line widget keeps
 * its own text as properties, so linesOf and rowsOf read the cards back instead of computing them
 * again. print then packs those rows, the ring's slices and the printed heading into a
 * ReportDocument for printReport.
 */
#include "ReportsTab.h"

#include "FinanceTabs.h"
#include "ReportPrinter.h"
#include "ScreenRateSet.h"
#include "SpendingRing.h"
#include "finance/Budgets.h"
#include "finance/Money.h"
#include "finance/RateLoader.h"
#include "ui/context/AppContext.h"
#include "ui/context/FinanceReads.h"
#include "ui/context/MarketingReads.h"
#include "ui/feedback/ReadFailureView.h"
#include "ui/widgets/Buttons.h"
#include "ui/widgets/Card.h"
#include "ui/widgets/ClearLayout.h"
#include "ui/widgets/DateField.h"
#include "ui/widgets/DateFormat.h"
#include "ui/widgets/ElidedLabel.h"
#include "ui/widgets/Icons.h"
#include "ui/widgets/MessageBoxes.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>

namespace zelvo {

namespace {

// Below this width of the report area the two statements stack.
constexpr int sideBySideWidth = 760;

// How an amount is coloured: Plain leaves the "tone" property unset, and the other two set it to
// "success" or "destructive".
enum class Tone { Plain, Success, Destructive };

// One line of a statement: the name at the left, the amount at the right, and a warning mark when the amount used
// a rate that was not found.
void addLine(QVBoxLayout* body, const QString& name, const QString& amount, Tone tone = Tone::Plain,
             bool strong = false, const QString& warning = {})
{
    // The row is a bare QWidget named "statementLine" that keeps "name|amount" in its "line"
    // property and its weight in "strong". linesOf and rowsOf read the statement back only through
    // these, so the object name, the separator and both properties must stay in step with them.
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("statementLine"));
    row->setProperty("line", QString(name + u'|' + amount));
    row->setProperty("strong", strong);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 1, 0, 1);
    line->setSpacing(12);
    // A long account name is cut with an ellipsis (whole in its tooltip) rather than widening its card or
    // running into the amount.
    auto* nameLabel = new ElidedLabel(name, row);
    nameLabel->setObjectName(QStringLiteral("statementName"));
    auto* amountLabel = new QLabel(amount, row);
    amountLabel->setObjectName(QStringLiteral("statementAmount"));
    // Only a non-Plain tone sets the property, so a plain amount has no "tone" at all.
    if (tone != Tone::Plain)
        amountLabel->setProperty("tone",
                                 tone == Tone::Success ? QStringLiteral("success") : QStringLiteral("destructive"));
    if (strong) {
        QFont font = nameLabel->font();
        font.setWeight(QFont::DemiBold);
        nameLabel->setFont(font);
        amountLabel->setFont(font);
    }
    line->addWidget(nameLabel, 1);
    // The mark goes between the name and the amount. rowsOf finds it by the name "missingRate" and
    // prints its tooltip as the warning, so the tooltip must hold the whole warning text.
    if (!warning.isEmpty()) {
        auto* mark = new QLabel(row);
        mark->setObjectName(QStringLiteral("missingRate"));
        mark->setPixmap(Icons::icon(QStringLiteral("triangle-alert"), IconRole::Warning).pixmap(14, 14));
        mark->setToolTip(warning);
        mark->setAccessibleName(warning);
        line->addWidget(mark);
    }
    line->addWidget(amountLabel);
    body->addWidget(row);
}

// A subheading is a QLabel named "statementSubheading". rowsOf tells it apart from a line by that
// type, because a statement line is a plain QWidget.
void addSubheading(QVBoxLayout* body, const QString& text)
{
    auto* label = new QLabel(text);
    label->setObjectName(QStringLiteral("statementSubheading"));
    label->setProperty("role", QStringLiteral("small"));
    body->addSpacing(4);
    body->addWidget(label);
}

// Gives each line's "name|amount" for incomeLines and balanceLines. Subheadings match no
// "statementLine" name, so they never appear in the list.
QStringList linesOf(const QWidget* card)
{
    QStringList lines;
    for (const QWidget* row : card->findChildren<QWidget*>(QStringLiteral("statementLine")))
        lines.append(row->property("line").toString());
    return lines;
}

// A statement's rows for the printer, subheadings included, in the order shown.
QList<StatementRow> rowsOf(const QWidget* card)
{
    // Anchored on both ends, so the "statementName" and "statementAmount" labels inside each line
    // don't match. It is built once because it is static.
    static const QRegularExpression rowNames(QStringLiteral("^statement(Line|Subheading)$"));
    QList<StatementRow> rows;
    for (const QWidget* widget : card->findChildren<QWidget*>(rowNames)) {
        if (const auto* label = qobject_cast<const QLabel*>(widget)) {
            // A subheading has a name only: an empty amount, not strong, subheading set.
            rows.append({label->text(), {}, false, true});
            continue;
        }
        const QString line = widget->property("line").toString();
        // Splits at the last bar, so a name that contains one stays whole. For example,
        // "A|B|$5.00" gives the name "A|B" and the amount "$5.00".
        const qsizetype bar = line.lastIndexOf(u'|');
        const auto* mark = widget->findChild<const QLabel*>(QStringLiteral("missingRate"));
        rows.append({line.left(bar), line.mid(bar + 1), widget->property("strong").toBool(), false,
                     mark ? mark->toolTip() : QString()});
    }
    return rows;
}

} // namespace

ReportsTab::ReportsTab(AppContext& context, const QString& companyId, QWidget* parent)
    : FinanceTabPage(context, companyId, QStringLiteral("reportsTab"), 16, parent)
{
    QWidget* page = this->page();
    // The period bar.
    const MonthWindow month = month_window();
    auto* bar = addToolbar();
    bar->setSpacing(8);
    auto* fromLabel = new QLabel(tr("From"), page);
    m_from = new DateField(page);
    m_from->setObjectName(QStringLiteral("reportFrom"));
    m_from->setDate(month.start);
    fromLabel->setBuddy(m_from);
    auto* toLabel = new QLabel(tr("To"), page);
    m_to = new DateField(page);
    m_to->setObjectName(QStringLiteral("reportTo"));
    m_to->setDate(month.end);
    toLabel->setBuddy(m_to);
    for (DateField* field : {m_from, m_to})
        field->setMaximumWidth(170);
    bar->addWidget(fromLabel);
    bar->addWidget(m_from);
    bar->addSpacing(8);
    bar->addWidget(toLabel);
    bar->addWidget(m_to);
    bar->addStretch(1);
    m_export = makeButton(tr("Export as PDF"), ButtonVariant::Outline, page);
    m_export->setObjectName(QStringLiteral("exportPdf"));
    m_export->setIcon(Icons::icon(QStringLiteral("printer")));
    bar->addWidget(m_export);

    // The report area: what is printed. Its heading exists on paper only, so it is not a widget here.
    m_area = new QWidget;
    m_area->setObjectName(QStringLiteral("reportArea"));
    auto* area = new QVBoxLayout(m_area);
    area->setContentsMargins(0, 0, 0, 0);
    area->setSpacing(16);
    // Starts side by side; resizeEvent switches its direction, and isStacked reports it.
    m_statements = new QBoxLayout(QBoxLayout::LeftToRight);
    m_statements->setSpacing(16);
    auto* income = new Card(tr("Income statement"), {}, IconRole::Muted, m_area);
    income->setObjectName(QStringLiteral("incomeStatement"));
    m_income = income;
    m_incomeBody = new QVBoxLayout;
    income->body()->addLayout(m_incomeBody);
    // The stretch below the lines keeps them at the top of a card when the other card is taller.
    income->body()->addStretch(1);
    auto* balance = new Card(tr("Balance sheet"), {}, IconRole::Muted, m_area);
    balance->setObjectName(QStringLiteral("balanceSheet"));
    m_balance = balance;
    m_balanceBody = new QVBoxLayout;
    balance->body()->addLayout(m_balanceBody);
    balance->body()->addStretch(1);
    m_statements->addWidget(income, 1);
    m_statements->addWidget(balance, 1);
    area->addLayout(m_statements);

    auto* spending = new Card(tr("Spending by category"), {}, IconRole::Muted, m_area);
    spending->setObjectName(QStringLiteral("spendingCard"));
    // The ring and the "no expenses" note share the card. refreshIncome shows exactly one of them,
    // depending on whether there are slices.
    m_ring = new SpendingRing(spending);
    m_noExpenses = new QLabel(tr("No expenses in this range."), spending);
    m_noExpenses->setObjectName(QStringLiteral("noExpenses"));
    m_noExpenses->setProperty("role", QStringLiteral("muted"));
    spending->body()->addWidget(m_ring);
    spending->body()->addWidget(m_noExpenses);
    area->addWidget(spending);

    finishPage(m_area);

    // Only refreshBalance follows rate changes, because the income statement converts no amounts.
    m_rates = new ScreenRateSet(context.rates(), this);
    // By default the chooser is the system print dialog with printing to a file offered. A false
    // result means the user cancelled, and exportAsPdf then stops.
    m_choosePrinter = [this](QPrinter& printer) {
        QPrintDialog dialog(&printer, this);
        dialog.setOption(QAbstractPrintDialog::PrintToFile);
        return dialog.exec() == QDialog::Accepted;
    };

    connect(m_from, &DateField::dateChanged, this, &ReportsTab::periodChanged);
    connect(m_to, &DateField::dateChanged, this, &ReportsTab::periodChanged);
    connect(m_export, &QPushButton::clicked, this, &ReportsTab::exportAsPdf);
    connect(m_rates, &ScreenRateSet::changed, this, &ReportsTab::refreshBalance);

    Database& db = m_context.database();
    m_company = observe(m_context, reads::company(db, companyId));
    m_accounts = observe(m_context, reads::accounts(db, companyId, false));
    // A change to the company or the accounts reruns the whole refresh, because both statements
    // and the rate request depend on them.
    for (QueryObserver* read : {m_company.get(), m_accounts.get()}) {
        connect(read, &QueryObserver::changed, this, &ReportsTab::refresh);
        m_failure->watch(read);
    }
    // observePeriod must come before refresh, because refreshIncome needs the period reads to
    // exist.
    observePeriod();
    refresh();
}

ReportsTab::~ReportsTab() = default;

bool ReportsTab::isStacked() const { return m_statements->direction() == QBoxLayout::TopToBottom; }

QStringList ReportsTab::incomeLines() const { return linesOf(m_income); }
QStringList ReportsTab::balanceLines() const { return linesOf(m_balance); }

void ReportsTab::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Stacks below 760 pixels. For example, a width of 700 gives TopToBottom and a width of 800
    // gives LeftToRight.
    m_statements->setDirection(width() < sideBySideWidth ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
}

QString ReportsTab::currency() const { return reportingCurrencyOf(m_company.data()); }

QString ReportsTab::periodText() const
{
    return displayDate(m_from->date()) + QStringLiteral(" – ") + displayDate(m_to->date());
}

QString ReportsTab::reportTitle() const
{
    const auto* company = m_company.data();
    // Empty until the company is loaded, and also when the read found no company. In that case the
    // printer's document name is empty too.
    return company && *company ? tr("%1 — Financial report").arg((*company)->name) : QString();
}

void ReportsTab::periodChanged()
{
    // New dates need new reads. The balance sheet shows the present, so only the income side is
    // refreshed.
    observePeriod();
    refreshIncome();
}

void ReportsTab::observePeriod()
{
    Database& db = m_context.database();
    const QString from = m_from->date();
    const QString to = m_to->date();
    m_totals = observe(m_context, reads::typeTotals(db, m_companyId, from, to));
    m_incomeTotals = observe(m_context, reads::categorySpend(db, m_companyId, from, to, transactionTypeIncome));
    m_expenseTotals = observe(m_context, reads::categorySpend(db, m_companyId, from, to, transactionTypeExpense));
    // The failure view drops every earlier watch and watches all five reads again, so the reads
    // that were just replaced are no longer watched.
    m_failure->clearWatched();
    for (QueryObserver* read :
         {m_company.get(), m_accounts.get(), m_totals.get(), m_incomeTotals.get(), m_expenseTotals.get()})
        m_failure->watch(read);
    for (QueryObserver* read : {m_totals.get(), m_incomeTotals.get(), m_expenseTotals.get()})
        connect(read, &QueryObserver::changed, this, &ReportsTab::refreshIncome);
}

void ReportsTab::refresh()
{
    // Rates are requested only after the accounts and the company have loaded, from each account's
    // currency to the company's reporting currency.
    if (const auto* accounts = m_accounts.data()) {
        QStringList sources;
        for (const AccountRow& account : *accounts)
            sources.append(account.currency);
        if (m_company.data())
            m_rates->request(currency(), distinctCurrencies(sources));
    }
    refreshIncome();
    refreshBalance();
}

void ReportsTab::refreshIncome()
{
    clearLayout(m_incomeBody);
    const auto* totals = m_totals.data();
    const auto* incomes = m_incomeTotals.data();
    const auto* expenses = m_expenseTotals.data();
    const QString code = currency();
    // Until all four reads have data, the card holds a single "Loading…" line with an empty
    // amount, which incomeLines returns as "Loading…|".
    if (!totals || !incomes || !expenses || !m_company.data()) {
        addLine(m_incomeBody, tr("Loading…"), QString());
        return;
    }
    const IncomeStatement statement = zelvo::incomeStatement(*incomes, *expenses, *totals);
    addSubheading(m_incomeBody, tr("Income"));
    for (const StatementLine& line : statement.incomeLines)
        addLine(m_incomeBody, line.name, format_money(line.amount, code));
    addLine(m_incomeBody, tr("Total income"), format_money(statement.totalIncome, code), Tone::Success, true);
    addSubheading(m_incomeBody, tr("Expenses"));
    for (const StatementLine& line : statement.expenseLines)
        addLine(m_incomeBody, line.name, format_money(line.amount, code));
    addLine(m_incomeBody, tr("Total expenses"), format_money(statement.totalExpenses, code), Tone::Destructive, true);
    addLine(m_incomeBody, tr("Net income"), format_money(statement.netIncome, code), Tone::Plain, true);

    // The ring is built from expense totals only. With no slices, the card shows the note instead
    // of an empty ring.
    const QList<SpendingSlice> slices = spendingSlices(*expenses);
    m_ring->setSlices(slices, code);
    m_ring->setVisible(!slices.isEmpty());
    m_noExpenses->setVisible(slices.isEmpty());
}

void ReportsTab::refreshBalance()
{
    clearLayout(m_balanceBody);
    const auto* accounts = m_accounts.data();
    // The balance sheet also waits for the rate set, because it converts each account's balance
    // into the reporting currency.
    if (!accounts || !m_company.data() || !m_rates->hasSet()) {
        auto* loading = new QLabel(tr("Loading exchange rates…"));
        loading->setObjectName(QStringLiteral("ratesLoading"));
        loading->setProperty("role", QStringLiteral("muted"));
        m_balanceBody->addWidget(loading);
        return;
    }
    const QString code = currency();
    const RateMap rates = m_rates->rates();
    const QStringList missing = m_rates->missing();
    const BalanceSheet sheet = zelvo::balanceSheet(*accounts, code, rates);
    // Gives the text naming the missing rates among the given currencies, or an empty string when
    // none is missing. An empty warning makes addLine leave out the mark.
    const auto warningFor = [&](const QStringList& currencies) {
        const QStringList used = missingAmong(missing, currencies);
        return used.isEmpty() ? QString() : missingRateText(used, code);
    };
    QStringList assetCurrencies;
    QStringList liabilityCurrencies;
    // Each account's currency goes into the list for its side. The totals use their own side's
    // list, and net worth uses both lists.
    for (const AccountRow& account : *accounts)
        (isLiabilityType(account.type) ? liabilityCurrencies : assetCurrencies).append(account.currency);
    // An account line is marked only for its own currency. An id that findAccount doesn't resolve
    // gives an empty list, and so no warning.
    const auto currencyOf = [&](const QString& id) {
        const AccountRow* account = findAccount(*accounts, id);
        return account ? QStringList{account->currency} : QStringList();
    };
    addSubheading(m_balanceBody, tr("Assets"));
    for (const BalanceSheetLine& line : sheet.assets)
        addLine(m_balanceBody, line.label, format_money(line.amount, code), Tone::Plain, false,
                warningFor(currencyOf(line.accountId)));
    addLine(m_balanceBody, tr("Total assets"), format_money(sheet.totalAssets, code), Tone::Plain, true,
            warningFor(assetCurrencies));
    addSubheading(m_balanceBody, tr("Liabilities"));
    for (const BalanceSheetLine& line : sheet.liabilities)
        addLine(m_balanceBody, line.label, format_money(line.amount, code), Tone::Plain, false,
                warningFor(currencyOf(line.accountId)));
    addLine(m_balanceBody, tr("Total liabilities"), format_money(sheet.totalLiabilities, code), Tone::Plain, true,
            warningFor(liabilityCurrencies));
    addLine(m_balanceBody, tr("Net worth"), format_money(sheet.netWorth, code), Tone::Plain, true,
            warningFor(assetCurrencies + liabilityCurrencies));
}

void ReportsTab::exportAsPdf()
{
    // Printing at high resolution is what makes printReport scale the ring from 96 dots per inch
    // to the printer's resolution.
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(reportTitle());
    if (!m_choosePrinter(printer))
        return;
    if (!print(printer))
        MessageBoxes::alert(this, tr("The report could not be printed."));
}

bool ReportsTab::print(QPrinter& printer)
{
    // Prints what the cards show at that moment, read back from their widgets. A pending read
    // therefore prints its "Loading…" line as it stands.
    return printReport(
        ReportDocument{reportTitle(), periodText(), rowsOf(m_income), rowsOf(m_balance), m_ring->slices(), currency()},
        printer);
}

QWidget* makeReportsTab(AppContext& context, Router&, const QString& companyId, QWidget* parent)
{
    return new ReportsTab(context, companyId, parent);
}

} // namespace zelvo
