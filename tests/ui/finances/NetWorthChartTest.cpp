/*
 * Checks the net worth chart's hover on a five-year monthly series: moving the pointer onto a
 * point selects it and names its date and value in the tooltip. A wheel event under a still
 * pointer must clear the hover and pass the event on, so the page around the chart can still
 * scroll.
 */
#include "ui/finances/NetWorthChart.h"
#include "support/UiTestMain.h"

#include <QTest>
#include <QWheelEvent>

using namespace zelvo;

class NetWorthChartTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The tooltip names what it shows, and a page scrolled under a still pointer leaves no hover line behind.
    void hoverNamesTheValueAndEndsWhenThePageScrolls()
    {
        QList<NetWorthPoint> points;
        // 61 points, one per month from Jan 2021 to Jan 2026. Point 12 is Jan 2022, worth 1000 +
        // 12 × 10 = 1120.
        for (int month = 0; month < 61; ++month)
            points.append({QDate(2021, 1, 1).addMonths(month).toString(Qt::ISODate), 1000.0 + month * 10});
        NetWorthChart chart;
        chart.resize(800, NetWorthChart::chartHeight);
        chart.setSeries(points, NetWorthRange::FiveYears, QStringLiteral("USD"));
        chart.show();
        QVERIFY(QTest::qWaitForWindowExposed(&chart));

        const QPoint at = chart.pointPosition(12).toPoint();
        QTest::mouseMove(&chart, at);
        // The hover is set once the move is handled, so the test waits for index 12.
        QTRY_COMPARE(chart.hoveredIndex(), 12);
        QCOMPARE(chart.tooltipText(), QStringLiteral("Jan 1, 2022\nNet worth: $1,120.00"));

        // One wheel notch down (-120) at the hovered point, with the pointer not moving.
        QWheelEvent wheel(QPointF(at), QPointF(chart.mapToGlobal(at)), {}, QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&chart, &wheel);
        // Scrolling clears the hover at once; -1 means no point is hovered.
        QCOMPARE(chart.hoveredIndex(), -1);
        QVERIFY(!wheel.isAccepted()); // the page still scrolls
    }
};

ZELVO_UI_TEST(NetWorthChartTest)

#include "NetWorthChartTest.moc"
