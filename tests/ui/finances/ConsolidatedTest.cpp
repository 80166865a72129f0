#include "FinanceFixture.h"
#include "finance/Money.h"
#include "finance/Rates.h"
#include "support/LogCapture.h"
#include "support/UiTestContext.h"
#include "support/UiTestMain.h"
#include "ui/finances/ConsolidatedScreen.h"
#include "ui/navigation/Router.h"
#include "ui/query/InvalidationGraph.h"
#include "ui/query/QueryClient.h"
#include "ui/widgets/CurrencySelect.h"

#include <QDate>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace zelvo;
using namespace zelvo::test;

class ConsolidatedTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A USD company (USD checking 1,000, EUR savings 0) and a GBP one (GBP account 500) with a stored GBP rate: the
    // total converts what has a rate and marks the currency without one; a new currency fetches fresh rates and
    // every figure follows.
    void figuresConvertAndMarkAMissingRate()
    {
        UiTestContext env;
        FinanceFixture usd(env);
        Company other;
        other.name = QStringLiteral("Lumen Studio");
        other.color = QStringLiteral("#db2777");
        other.reportingCurrency = QStringLiteral("GBP");
        const QString lumenId = env.db([other](Connection& c) { return create_company(c, other).id; });
        env.db([lumenId](Connection& c) {
            Account account;
            account.companyId = lumenId;
            account.name = QStringLiteral("Savings");
            account.type = QStringLiteral("savings");
            account.currency = QStringLiteral("GBP");
            account.openingBalance = 500;
            account.color = QStringLiteral("#16a34a");
            create_account(c, account);
            store_rate(c, QStringLiteral("GBP"), QStringLiteral("USD"), 1.25);
            return 0;
        });

        Router router;
        ConsolidatedScreen screen(env.context(), router);
        screen.resize(1100, 800);
        screen.show();
        QTRY_COMPARE(screen.netWorthValue()->text(), format_money(1625, QStringLiteral("USD")));
        QVERIFY(screen.missingRatesLine()->isVisible());
        QVERIFY(screen.missingRatesLine()->text().contains(QString::fromUtf8("EUR \u2192 USD")));
        QVERIFY(!screen.missingRatesLine()->text().contains(QStringLiteral("GBP")));
        QVERIFY(screen.companyRow(lumenId));
        QVERIFY(screen.companyRow(usd.companyId));
        // The service answers now: EUR as the consolidated currency converts every account.
        env.rateService() = [](const QString& base, const QString&) -> double {
            return base == QStringLiteral("USD") ? 0.9 : 1.15;
        };
        screen.currencySelect()->setCurrency(QStringLiteral("EUR"));
        Q_EMIT screen.currencySelect()->activated(screen.currencySelect()->currentIndex());
        QTRY_COMPARE(screen.netWorthValue()->text(), format_money(1000 * 0.9 + 500 * 1.15, QStringLiteral("EUR")));
        QTRY_VERIFY(!screen.missingRatesLine()->isVisible());

        // Figures of different widths in the two rows still line up column by column.
        usd.log(env, QStringLiteral("income"), 123456.78, QDate::currentDate().toString(Qt::ISODate),
                QStringLiteral("Big"));
        env.context().queries().invalidate(invalidatedKeys(Write::CreateTransaction));
        QTRY_VERIFY(screen.companyRow(usd.companyId)
                        ->findChild<QLabel*>(u"companyIncome"_qs)
                        ->text()
                        .contains(u"123,456.78"_qs));
        // A month without expenses shows a plain zero, never a signed one.
        const QString noExpense = screen.companyRow(usd.companyId)->findChild<QLabel*>(u"companyExpense"_qs)->text();
        QVERIFY2(noExpense.contains(u"0.00"_qs) && !noExpense.startsWith(u'-'), qPrintable(noExpense));
        for (const QString& column : {u"companyIncome"_qs, u"companyExpense"_qs, u"companyNetWorth"_qs}) {
            const QLabel* top = screen.companyRow(usd.companyId)->findChild<QLabel*>(column);
            const QLabel* bottom = screen.companyRow(lumenId)->findChild<QLabel*>(column);
            QTRY_COMPARE(bottom->geometry(), top->geometry().translated(0, bottom->y() - top->y()));
        }
    }

    // With every rate at hand nothing is abnormal, so nothing is logged: neither on the first read nor on the reads
    // that follow, when the screen takes the rates from the store again.
    void normalReadsLogNoRateWarnings()
    {
        UiTestContext env;
        FinanceFixture usd(env);
        env.db([](Connection& c) {
            store_rate(c, QStringLiteral("EUR"), QStringLiteral("USD"), 1.1);
            return 0;
        });
        env.rateService() = [](const QString&, const QString&) -> double { return 1.1; };
        LogCapture log;
        Router router;
        ConsolidatedScreen screen(env.context(), router);
        screen.resize(1100, 800);
        screen.show();
        QTRY_COMPARE(screen.netWorthValue()->text(), format_money(1000, QStringLiteral("USD")));
        env.settle();
        for (int read = 0; read < 3; ++read) {
            env.context().queries().invalidate(QueryKey{QStringLiteral("accounts"), QStringLiteral("consolidated")});
            env.settle();
        }
        QVERIFY(!screen.missingRatesLine()->isVisible());
        QCOMPARE(log.messages("zelvo.rates"), QStringList());
    }

    void companyLineAndRowsLeadIntoEachCompany()
    {
        UiTestContext env;
        Router router;
        {
            ConsolidatedScreen empty(env.context(), router);
            empty.show();
            QTRY_VERIFY(empty.findChild<QLabel*>(QStringLiteral("consolidatedEmpty"))->isVisible());
        }
        // A company created since (as its write does, the company lists are invalidated; the figures are not).
        FinanceFixture fixture(env);
        env.context().queries().invalidate(QueryKey{QStringLiteral("companies")});
        ConsolidatedScreen screen(env.context(), router);
        screen.resize(1100, 800);
        screen.show();
        QTRY_VERIFY(screen.companyRow(fixture.companyId));
        QVERIFY(screen.findChild<QLabel*>(QStringLiteral("pageDescription"))->text() ==
                QStringLiteral("Rolled up across all 1 company"));
        QTest::mouseClick(screen.companyRow(fixture.companyId), Qt::LeftButton);
        QCOMPARE(router.path(), QStringLiteral("/companies/%1/finances").arg(fixture.companyId));
    }
};

ZELVO_UI_TEST(ConsolidatedTest)

#include "ConsolidatedTest.moc"
