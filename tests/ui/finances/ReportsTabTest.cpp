/*
 * Drives the reports tab against seeded test data and checks its income statement, balance sheet
 * and spending ring, both on screen and in exported PDFs. init installs a fixed clock before every
 * slot, so the tab's default period is that clock's month. cleanup removes the clock and resets
 * the message-box seam. seed builds one company whose figures the assertions trace. exportPdf
 * replaces the print dialog with a chooser that writes a PDF into a temporary folder, and runTool
 * runs a command-line PDF tool and returns its output for the text, page and pixel checks; PDF
 * slots skip when those tools are not on the path.
 */
#include "ui/finances/ReportsTab.h"
#include "FinanceFixtures.h"
#include "storage/Clock.h"
#include "support/InstalledClock.h"
#include "support/UiTestMain.h"
#include "ui/finances/SpendingRing.h"
#include "ui/theme/ThemeManager.h"
#include "ui/widgets/DateField.h"
#include "ui/widgets/ElidedLabel.h"
#include "ui/widgets/MessageBoxes.h"

#include <QImage>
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
    // The fixed clock keeps the default report period, and so every expected figure, the same on
    // every run.
    void init() { m_clock.install(QDateTime(QDate(2025, 6, 10), QTime(12, 0), QTimeZone::utc())); }
    void cleanup()
    {
        // Resetting here keeps an answer queued or a text recorded by one slot from leaking into
        // the next.
        MessageBoxes::resetSeam();
        m_clock.remove();
    }

    void statementsFollowThePeriodAndMarkMissingRates();
    void exportPrintsTheReportAreaAsReadablePdf();
    void printedReportKeepsMissingRateMarksAndRingAmounts();
    void longReportContinuesOnTheNextPage();
    void failedExportSaysSoAndLogs();
    void periodAndExportWorkFromTheKeyboard();
    void longAccountNameIsCutNotWidened();

private:
    // Creates the company, stores its id in m_companyId, and adds three accounts and three
    // transactions. Worked figures: Checking opens at 1,000, gains 2,000 and loses 300 + 50,
    // ending at 2,650. Total expenses are 350 and net income is 1,650. The GBP account adds 100 to
    // assets at 1:1, giving 2,750, and the -500 card brings net worth to 3,250.
    void seed(UiTestContext& env);
    // Clicks "Export as PDF" and saves the report as the print dialog's "Save as PDF" would.
    static QString exportPdf(ReportsTab* tab, const QTemporaryDir& dir);
    // The standard output of a poppler tool, or nothing when it failed.
    static std::optional<QString> runTool(const QString& tool, const QStringList& arguments);
    // Id of the company the tab under test shows; seed sets it, and a slot that builds its own
    // data sets it directly.
    QString m_companyId;
    // Installed in init and removed in cleanup around every slot.
    test::InstalledClock m_clock;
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

QString ReportsTabTest::exportPdf(ReportsTab* tab, const QTemporaryDir& dir)
{
    const QString pdf = dir.filePath(QStringLiteral("report.pdf"));
    // Set only when the tab actually asks for a printer, so an export that never reaches the
    // chooser yields an empty path.
    bool asked = false;
    tab->setPrinterChooser([&](QPrinter& printer) {
        asked = true;
        printer.setOutputFormat(QPrinter::PdfFormat); // what "Save as PDF" in the print dialog does
        printer.setOutputFileName(pdf);
        return true;
    });
    // The return below relies on the export running during this click; an empty result means
    // either no printer was asked for or no file was written.
    QTest::mouseClick(tab->exportButton(), Qt::LeftButton);
    return asked && QFileInfo::exists(pdf) ? pdf : QString();
}

std::optional<QString> ReportsTabTest::runTool(const QString& tool, const QStringList& arguments)
{
    QProcess process;
    // A missing tool gives findExecutable an empty program, so the start fails, waitForFinished
    // returns false and the result is nullopt.
    process.start(QStandardPaths::findExecutable(tool), arguments);
    // Hitting the 30-second limit, a crash and a non-zero exit code all count as failure.
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return std::nullopt;
    return QString::fromUtf8(process.readAllStandardOutput());
}

void ReportsTabTest::statementsFollowThePeriodAndMarkMissingRates()
{
    UiTestContext env;
    seed(env);
    auto* tab = new ReportsTab(env.context(), m_companyId);
    HostWindow host(tab, {1200, 800});
    // settle lets queued loading finish before the first checks.
    env.settle();
    // With no period chosen, the tab shows the whole month of the installed clock.
    QCOMPARE(tab->fromField()->date(), QStringLiteral("2025-06-01"));
    QCOMPARE(tab->toField()->date(), QStringLiteral("2025-06-30"));
    // Lines are "name|amount". The uncategorized 50 is counted in the 350 of expenses but has no
    // line of its own, and net income is 2,000 − 350.
    QTRY_COMPARE(tab->incomeLines(), (QStringList{u"Product Sales|$2,000.00"_qs, u"Total income|$2,000.00"_qs,
                                                  u"Software & Subscriptions|$300.00"_qs, u"Total expenses|$350.00"_qs,
                                                  u"Net income|$1,650.00"_qs}));
    // Only the software expense has a category, so the ring has one slice and the empty-spending
    // notice stays hidden.
    QCOMPARE(tab->spendingRing()->slices().size(), 1);
    QVERIFY(!tab->noExpenses()->isVisible());

    // No GBP rate anywhere: the pound account counts at 1:1 in the figures and is marked, naming the pair.
    QTRY_VERIFY(!tab->balanceSheet()->findChildren<QLabel*>(u"missingRate"_qs).isEmpty());
    // Assets are 2,650 + 100 = 2,750, and net worth is 2,750 minus the -500 liability, which is
    // 3,250.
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
    // At 700 pixels wide the statements stack; QTRY waits for the relayout.
    host.resize({700, 800});
    QTRY_VERIFY(tab->isStacked());
}

void ReportsTabTest::exportPrintsTheReportAreaAsReadablePdf()
{
    // Both tools are needed: one extracts the text and the other renders the page to an image.
    for (const char* tool : {"pdftotext", "pdftoppm"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            QSKIP("poppler-utils are not installed; ./zelvo.sh deps installs them");
    UiTestContext env;
    // GBP converts at 1.25, so the pound account counts as 125 and net worth becomes 3,275; any
    // other base currency throws.
    env.rateService() = [](const QString& base, const QString&) -> double {
        if (base == u"GBP")
            return 1.25;
        throw std::runtime_error("no such rate");
    };
    // The dark theme's light text must not reach white paper.
    env.context().theme().setTheme(ThemeManager::Choice::Dark);
    seed(env);
    auto* tab = new ReportsTab(env.context(), m_companyId);
    HostWindow host(tab, {1200, 800});
    env.settle();
    // Waits until the converted amount shows and all five income lines exist, so the printout
    // carries final figures.
    QTRY_VERIFY(tab->balanceLines().contains(u"Pounds (Savings)|$125.00"_qs));
    QTRY_COMPARE(tab->incomeLines().size(), 5);

    QTemporaryDir dir;
    const QString pdf = exportPdf(tab, dir);
    QVERIFY(!pdf.isEmpty());
    for (const QLabel* label : host.window()->findChildren<QLabel*>())
        QVERIFY(!label->text().contains(u"Financial report")); // the heading is printed only

    // -layout keeps each name and its amount on one text line, and simplified folds runs of spaces
    // so phrases like "Total income $2,000.00" match. A failed tool gives empty text, and each
    // check below then fails with that text printed.
    const QString text = runTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")})
                             .value_or(QString())
                             .simplified();
    for (const QString& expected :
         {u"Atlas Ltd — Financial report"_qs, u"Jun 1, 2025 – Jun 30, 2025"_qs, u"Income statement"_qs,
          u"Total income $2,000.00"_qs, u"Total expenses $350.00"_qs, u"Net income $1,650.00"_qs, u"Balance sheet"_qs,
          u"Net worth $3,275.00"_qs, u"Spending by category"_qs, u"Software & Subscriptions"_qs})
        QVERIFY2(text.contains(expected), qPrintable(expected + QStringLiteral(" not in: ") + text));
    QVERIFY(!text.contains(u"Export as PDF")); // only the report area

    // The ring itself is on the page, in its slice's colour, and the text is dark on the white paper.
    const QString prefix = dir.filePath(QStringLiteral("page"));
    // Renders the single page at 50 dpi to prefix.png; -singlefile drops the page-number suffix
    // from the file name.
    QVERIFY(runTool(QStringLiteral("pdftoppm"), {u"-png"_qs, u"-r"_qs, u"50"_qs, u"-singlefile"_qs, pdf, prefix}));
    const QImage page(prefix + QStringLiteral(".png"));
    QVERIFY(!page.isNull());
    const QColor slice(0x25, 0x63, 0xeb); // the software category's colour
    // ring counts pixels close to the slice colour. dark counts near-black pixels, showing that
    // the text came out dark even under the dark theme.
    int ring = 0;
    int dark = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            const QColor pixel = page.pixelColor(x, y);
            // Colour distance is the sum of the three channel differences, and anything under 40
            // counts as the slice's colour.
            if (std::abs(pixel.red() - slice.red()) + std::abs(pixel.green() - slice.green()) +
                    std::abs(pixel.blue() - slice.blue()) <
                40)
                ++ring;
            // A pixel whose brightest channel is under 90 counts as dark.
            if (std::max({pixel.red(), pixel.green(), pixel.blue()}) < 90)
                ++dark;
        }
    QVERIFY2(ring > 1000, qPrintable(QStringLiteral("ring pixels: %1").arg(ring)));
    QVERIFY2(dark > 200, qPrintable(QStringLiteral("dark text pixels: %1").arg(dark)));
}

// Paper cannot show a tooltip: an amount counted at 1:1 carries an asterisk with the warning beneath the statements,
// and the ring's legend gives each slice's amount.
void ReportsTabTest::printedReportKeepsMissingRateMarksAndRingAmounts()
{
    // Only text is read here, so pdftotext alone is required.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("poppler-utils are not installed; ./zelvo.sh deps installs them");
    UiTestContext env;
    seed(env);
    auto* tab = new ReportsTab(env.context(), m_companyId);
    HostWindow host(tab, {1200, 800});
    env.settle();
    // Waits for the missing-rate mark, whose tooltip supplies the warning the printout must
    // repeat.
    QTRY_VERIFY(!tab->balanceSheet()->findChildren<QLabel*>(u"missingRate"_qs).isEmpty());
    QTRY_COMPARE(tab->incomeLines().size(), 5);
    const QString warning = tab->balanceSheet()->findChildren<QLabel*>(u"missingRate"_qs).first()->toolTip();

    QTemporaryDir dir;
    const QString pdf = exportPdf(tab, dir);
    QVERIFY(!pdf.isEmpty());
    const QString text = runTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")})
                             .value_or(QString())
                             .simplified();
    // No rate service is set here, so the pound account stays at 1:1. It and net worth carry the
    // asterisk, and the same warning follows an asterisk beneath the statements.
    for (const QString& expected : {u"Pounds (Savings) $100.00 *"_qs, u"Net worth $3,250.00 *"_qs,
                                    QStringLiteral("* ") + warning.simplified(), u"$300.00"_qs})
        QVERIFY2(text.contains(expected), qPrintable(expected + QStringLiteral(" not in: ") + text));
    QVERIFY2(!text.contains(u"Checking (Checking) $2,650.00 *"_qs), qPrintable(text)); // a dollar account is exact
    QCOMPARE(text.count(u"$300.00"_qs), 2); // the statement's line and the ring's legend
}

void ReportsTabTest::longReportContinuesOnTheNextPage()
{
    // pdfinfo reports the page count, and pdftotext shows that nothing was dropped.
    for (const char* tool : {"pdftotext", "pdfinfo"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            QSKIP("poppler-utils are not installed; ./zelvo.sh deps installs them");
    UiTestContext env;
    const Company company = addCompany(env, QStringLiteral("Atlas Ltd"));
    m_companyId = company.id;
    const Account checking = addAccount(env, company.id, QStringLiteral("Checking"), 1000);
    // Sixty expense categories make the statement and the ring's legend too long for one page.
    constexpr int categories = 60;
    const QList<TransactionCategory> created = env.db([](Connection& c) {
        QList<TransactionCategory> list;
        for (int i = 1; i <= categories; ++i) {
            TransactionCategory input;
            // Two-digit numbering gives names from "Category 01" to "Category 60", so "Category
            // 60" matches exactly one category.
            input.name = QStringLiteral("Category %1").arg(i, 2, 10, QLatin1Char('0'));
            input.kind = QStringLiteral("expense");
            input.color = QStringLiteral("#22c55e");
            list.append(create_category(c, input));
        }
        return list;
    });
    // Falling amounts keep the categories in their order of creation, the last one smallest.
    for (int i = 0; i < categories; ++i)
        addTransaction(env, checking, u"expense"_qs, 1000 - i, u"2025-06-04"_qs, created[i].id);
    auto* tab = new ReportsTab(env.context(), m_companyId);
    HostWindow host(tab, {1200, 800});
    env.settle();
    // Waits until every category has a slice and the balance sheet is filled before printing.
    QTRY_COMPARE(tab->spendingRing()->slices().size(), categories);
    QTRY_VERIFY(!tab->balanceLines().isEmpty());

    QTemporaryDir dir;
    const QString pdf = exportPdf(tab, dir);
    QVERIFY(!pdf.isEmpty());
    const QString info = runTool(QStringLiteral("pdfinfo"), {pdf}).value_or(QString());
    // Reads the page count from pdfinfo's "Pages:" line.
    const QRegularExpressionMatch pages = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
    QVERIFY2(pages.hasMatch(), qPrintable(info));
    QVERIFY2(pages.captured(1).toInt() > 1, qPrintable(info));
    // Nothing is cut off: the last category is both in the income statement and in the ring's legend.
    const QString text = runTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")})
                             .value_or(QString())
                             .simplified();
    QVERIFY2(text.contains(u"Category 60 $941.00"_qs), qPrintable(text));
    QCOMPARE(text.count(u"Category 60"_qs), 2);
    // There is no income, and expenses total 60 × 1,000 − (0 + … + 59) = 60,000 − 1,770 = 58,230,
    // so net income is -58,230.
    QVERIFY2(text.contains(u"Net income -$58,230.00"_qs), qPrintable(text));
}

void ReportsTabTest::failedExportSaysSoAndLogs()
{
    UiTestContext env;
    seed(env);
    auto* tab = new ReportsTab(env.context(), m_companyId);
    HostWindow host(tab, {1200, 800});
    env.settle();
    QTemporaryDir dir;
    // Printing into a folder that does not exist makes the export fail.
    const QString pdf = dir.filePath(QStringLiteral("missing/report.pdf")); // a folder that does not exist
    tab->setPrinterChooser([&](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    });
    // Queues the answer for the failure alert, so no modal box blocks the test.
    MessageBoxes::setNextAnswer(true); // the alert that would show
    // The failure must also be logged; ignoreMessage makes the slot fail if no matching warning
    // arrives.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("report could not be printed")));
    QTest::mouseClick(tab->exportButton(), Qt::LeftButton);
    // lastText records the text of the alert the tab raised.
    QCOMPARE(MessageBoxes::lastText(), QStringLiteral("The report could not be printed."));
    QVERIFY(!QFileInfo::exists(pdf));
}

void ReportsTabTest::periodAndExportWorkFromTheKeyboard()
{
    UiTestContext env;
    seed(env);
    auto* tab = new ReportsTab(env.context(), m_companyId);
    HostWindow host(tab, {1200, 800});
    env.settle();
    // The focus checks below need the host window to be active.
    QTRY_VERIFY(QApplication::activeWindow() == host.window());
    // Two Tab presses from From reach To and then the export button, listed by their object names.
    QCOMPARE(focusWalk(tab->fromField(), 2), (QStringList{u"reportTo@"_qs, u"exportPdf@"_qs}));

    // A date typed into "To" counts once the field is left with Tab.
    tab->toField()->setFocus(Qt::TabFocusReason);
    // selectAll makes the typed date replace the whole field instead of being added to it.
    tab->toField()->selectAll();
    QTest::keyClicks(tab->toField(), QStringLiteral("2025-06-04"));
    QTest::keyClick(tab->toField(), Qt::Key_Tab);
    env.settle();
    // The new To date keeps the 2,000 income and the 300 expense but drops the 50 of the following
    // day, so net income is 2,000 − 300 = 1,700.
    QTRY_COMPARE(tab->incomeLines().last(), u"Net income|$1,700.00"_qs);

    // Space on the focused export button asks for a printer.
    bool asked = false;
    // Returning false acts as a cancelled print dialog, so nothing is written.
    tab->setPrinterChooser([&](QPrinter&) {
        asked = true;
        return false; // cancelled
    });
    // Tab out of To moved focus here, as the focus walk above showed.
    QVERIFY(tab->exportButton()->hasFocus());
    QTest::keyClick(tab->exportButton(), Qt::Key_Space);
    QVERIFY(asked);
}

void ReportsTabTest::longAccountNameIsCutNotWidened()
{
    UiTestContext env;
    seed(env);
    const QString longName = QStringLiteral("Euro savings reserve account at Deutsche Handelsbank, Frankfurt branch");
    // A Checking account of 10 whose name is far wider than the balance sheet's column.
    addAccount(env, m_companyId, longName, 10);
    auto* tab = new ReportsTab(env.context(), m_companyId);
    // The balance sheet gets only its share of a 1,000-pixel window.
    HostWindow host(tab, {1000, 800});
    env.settle();
    QTRY_VERIFY(tab->balanceLines().contains(longName + u" (Checking)|$10.00"_qs));

    const QWidget* income = tab->findChild<QWidget*>(u"incomeStatement"_qs);
    QTRY_COMPARE(tab->balanceSheet()->width(), income->width()); // the two statements share the width evenly
    // True only when every line's name ends more than 8 pixels left of its amount; a line without
    // a name label counts as failure.
    const auto linesKeepAGap = [tab] {
        for (const QWidget* line : tab->balanceSheet()->findChildren<QWidget*>(u"statementLine"_qs)) {
            const auto* name = line->findChild<ElidedLabel*>(u"statementName"_qs);
            if (!name || name->geometry().right() + 8 >= line->findChild<QLabel*>(u"statementAmount"_qs)->x())
                return false;
        }
        return true;
    };
    // QTRY retries because the gap holds only after layout has run.
    QTRY_VERIFY(linesKeepAGap()); // a clear gap before every amount, once laid out
    const auto names = tab->balanceSheet()->findChildren<ElidedLabel*>(u"statementName"_qs);
    // Matches on fullText, since the shown text is cut.
    const auto cut = std::find_if(names.begin(), names.end(),
                                  [&](const ElidedLabel* name) { return name->fullText().startsWith(longName); });
    QVERIFY(cut != names.end());
    // Shown text that differs from the full text proves elision, and the tooltip keeps the full
    // name readable.
    QVERIFY((*cut)->text() != (*cut)->fullText());
    QCOMPARE((*cut)->toolTip(), (*cut)->fullText());
}

ZELVO_UI_TEST(ReportsTabTest)

#include "ReportsTabTest.moc"
