#include "ui/finances/ReportsTab.h"
#include "FinanceFixtures.h"
#include "storage/Clock.h"
#include "support/UiTestMain.h"
#include "ui/finances/SpendingRing.h"
#include "ui/widgets/DateField.h"

#include <QLabel>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace zelvo;
using namespace zelvo::test;

class ReportsTabTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        m_clock = std::make_unique<FixedClock>(QDateTime(QDate(2025, 6, 10), QTime(12, 0), QTimeZone::utc()));
        m_installed = std::make_unique<ScopedClock>(*m_clock);
    }
    void cleanup()
    {
        m_installed.reset();
        m_clock.reset();
    }

    void statementsFollowThePeriodAndMarkMissingRates();
    void exportPrintsTheReportAreaAsReadablePdf();

private:
    void seed(UiTestContext& env);
    QString m_companyId;
    std::unique_ptr<FixedClock> m_clock;
    std::unique_ptr<ScopedClock> m_installed;
};

void ReportsTabTest::seed(UiTestContext& env)
{
    const Company company = addCompany(env, QStringLiteral("Atlas Ltd"));
    m_companyId = company.id;
    const Account checking = addAccount(env, company.id, QStringLiteral("Checking"), 1000);
    addAccount(env, company.id, QStringLiteral("Card"), -500, u"USD"_qs, u"credit_card"_qs);
    addAccount(env, company.id, QStringLiteral("Pounds"), 100, u"GBP"_qs, u"savings"_qs);
    addTransaction(env, checking, u"income"_qs, 2000, u"2025-06-03"_qs, u"cat-product-sales"_qs);
    addTransaction(env, checking, u"expense"_qs, 300, u"2025-06-04"_qs, u"cat-software"_qs);
    addTransaction(env, checking, u"expense"_qs, 50, u"2025-06-05"_qs); // no category: in the total only
}

void ReportsTabTest::statementsFollowThePeriodAndMarkMissingRates()
{
    UiTestContext env;
    seed(env);
    auto* tab = new ReportsTab(env.context(), m_companyId);
    HostWindow host(tab, {1200, 800});
    env.settle();
    QCOMPARE(tab->fromField()->date(), QStringLiteral("2025-06-01"));
    QCOMPARE(tab->toField()->date(), QStringLiteral("2025-06-30"));
    QTRY_COMPARE(tab->incomeLines(), (QStringList{u"Product Sales|$2,000.00"_qs, u"Total income|$2,000.00"_qs,
                                                  u"Software & Subscriptions|$300.00"_qs, u"Total expenses|$350.00"_qs,
                                                  u"Net income|$1,650.00"_qs}));
    QCOMPARE(tab->spendingRing()->slices().size(), 1);
    QVERIFY(!tab->noExpenses()->isVisible());

    // No GBP rate anywhere: the pound account counts at 1:1 in the figures and is marked, naming the pair.
    QTRY_VERIFY(!tab->balanceSheet()->findChildren<QLabel*>(u"missingRate"_qs).isEmpty());
    QCOMPARE(tab->balanceLines(), (QStringList{u"Checking (Checking)|$2,650.00"_qs, u"Pounds (Savings)|$100.00"_qs,
                                               u"Total assets|$2,750.00"_qs, u"Card (Credit card)|-$500.00"_qs,
                                               u"Total liabilities|-$500.00"_qs, u"Net worth|$3,250.00"_qs}));
    QVERIFY(tab->balanceSheet()->findChildren<QLabel*>(u"missingRate"_qs).first()->toolTip().contains(u"GBP → USD"_qs));

    // A later period: nothing in it.
    tab->fromField()->setDate(u"2025-07-01"_qs);
    tab->toField()->setDate(u"2025-07-31"_qs);
    env.settle();
    QTRY_COMPARE(tab->incomeLines(),
                 (QStringList{u"Total income|$0.00"_qs, u"Total expenses|$0.00"_qs, u"Net income|$0.00"_qs}));
    QVERIFY(tab->noExpenses()->isVisible());

    // Side by side on a wide window, stacked on a narrow one.
    QVERIFY(!tab->isStacked());
    host.resize({700, 800});
    QTRY_VERIFY(tab->isStacked());
}

void ReportsTabTest::exportPrintsTheReportAreaAsReadablePdf()
{
    const QString extractor = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (extractor.isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed; ./zelvo.sh deps installs it");
    UiTestContext env;
    env.rateService() = [](const QString& base, const QString&) -> double {
        if (base == u"GBP")
            return 1.25;
        throw std::runtime_error("no such rate");
    };
    seed(env);
    auto* tab = new ReportsTab(env.context(), m_companyId);
    HostWindow host(tab, {1200, 800});
    env.settle();
    QTRY_VERIFY(tab->balanceLines().contains(u"Pounds (Savings)|$125.00"_qs));
    QTRY_COMPARE(tab->incomeLines().size(), 5);

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("report.pdf"));
    bool asked = false;
    tab->setPrinterChooser([&](QPrinter& printer) {
        asked = true;
        printer.setOutputFormat(QPrinter::PdfFormat); // what "Save as PDF" in the print dialog does
        printer.setOutputFileName(pdf);
        return true;
    });
    QTest::mouseClick(tab->exportButton(), Qt::LeftButton);
    QVERIFY(asked);
    QVERIFY(!tab->printHeading()->isVisible()); // the heading is printed only

    QProcess process;
    process.start(extractor, {pdf, QStringLiteral("-")});
    QVERIFY(process.waitForFinished(30000));
    QCOMPARE(process.exitCode(), 0);
    const QString text = QString::fromUtf8(process.readAllStandardOutput()).simplified();
    for (const QString& expected :
         {u"Atlas Ltd — Financial report"_qs, u"Jun 1, 2025 – Jun 30, 2025"_qs, u"Income statement"_qs,
          u"Total income $2,000.00"_qs, u"Total expenses $350.00"_qs, u"Net income $1,650.00"_qs, u"Balance sheet"_qs,
          u"Net worth $3,275.00"_qs, u"Spending by category"_qs})
        QVERIFY2(text.contains(expected), qPrintable(expected + QStringLiteral(" not in: ") + text));
    QVERIFY(!text.contains(u"Export as PDF")); // only the report area
}

ZELVO_UI_TEST(ReportsTabTest)

#include "ReportsTabTest.moc"
