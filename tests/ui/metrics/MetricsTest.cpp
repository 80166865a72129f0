/*
 * Tests the metrics screen, its table model, the entry form and the trend chart against a test
 * database, with the clock pinned to one instant. Much of it is about the change marker:
 * shownValues rebuilds the Value column as shown, appending an arrow and the size of the change
 * from ChangeRole, so the expected lists read as the screen does. Tests seed rows directly with
 * create_metric through entry, then build widgets and wait with QTRY_* for queued queries. They
 * also cover windowed loading, value formatting and parsing, the active-product preference,
 * creating a type from the form, and inserts forced to fail by a temporary trigger.
 */
#include "records/Metrics.h"
#include "records/Products.h"
#include "storage/Clock.h"
#include "storage/Transaction.h"
#include "support/Accessibility.h"
#include "support/InstalledClock.h"
#include "support/UiTestContext.h"
#include "support/UiTestMain.h"
#include "ui/metrics/MetricEntryForm.h"
#include "ui/metrics/MetricTableModel.h"
#include "ui/metrics/MetricsScreen.h"
#include "ui/panels/MetricTrendChart.h"
#include "ui/prefs/UiPreferences.h"
#include "ui/query/QueryClient.h"
#include "ui/widgets/Card.h"
#include "ui/widgets/DateField.h"
#include "ui/widgets/RecordSelect.h"

#include <QAbstractItemModelTester>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QtTest>

using namespace zelvo;

namespace {

const QDateTime fixedNow = QDateTime(QDate(2025, 6, 10), QTime(15, 0), QTimeZone::utc());

// Builds an unsaved Metric; when productId is left out the entry belongs to no product, as the
// trend and unassigned-entry tests need.
Metric entry(const char* type, const char* date, double value, const QString& productId = {})
{
    Metric m;
    m.metricTypeId = QString::fromLatin1(type);
    m.date = QString::fromLatin1(date);
    m.value = value;
    m.productId = productId;
    return m;
}

// The Value column as shown, with its change marker ("120 ↓20"); no marker when none is shown.
QStringList shownValues(const MetricTableModel& model)
{
    QStringList values;
    for (int row = 0; row < model.rowCount(); ++row) {
        const QModelIndex index = model.index(row, MetricTableModel::ValueColumn);
        // An invalid change means no marker is shown. Otherwise a positive change gets an up arrow
        // and any other gets a down arrow with its size, so value 90 with change −30 reads "90
        // ↓30".
        const QVariant change = index.data(MetricTableModel::ChangeRole);
        QString text = index.data().toString();
        if (change.isValid())
            text += (change.toDouble() > 0 ? QStringLiteral(" ↑") : QStringLiteral(" ↓")) +
                    QString::number(std::abs(change.toDouble()));
        values.append(text);
    }
    return values;
}

} // namespace

// The clock is put in place per test, so dates shown and defaulted in the form are predictable.
class MetricsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { m_clock.install(fixedNow); }
    void cleanup() { m_clock.remove(); }

    void changeMarkersCompareWithThePreviousEntryOfTheType();
    void longListIsReadAWindowAtATime();
    void valuesOfUsdTypesCarryTheUnit();
    void theScreenStartsAtTheActiveProductAndShowsTheTrend();
    void entryFormRulesAndANewType();
    void aTypeThatExistsLogsNothing();
    void trendChartNeedsTwoDatesAndShowsTooltips();

private:
    test::InstalledClock m_clock;
};

void MetricsTest::changeMarkersCompareWithThePreviousEntryOfTheType()
{
    test::UiTestContext env;
    // Followers for the first product are 100, 100, 120 on 20 April, 1 May and 3 May, with
    // sign-ups 7 on 2 May; the second product has one Followers entry, 90 on 4 May.
    const auto [atlas, zephyr] = env.db([](Connection& c) {
        Product p;
        p.type = QStringLiteral("software");
        p.status = QStringLiteral("active");
        p.color = QStringLiteral("#7c3aed");
        p.name = QStringLiteral("Atlas");
        const QString a = create_product(c, p).id;
        p.name = QStringLiteral("Zephyr");
        const QString z = create_product(c, p).id;
        create_metric(c, entry("mt-followers", "2025-04-20", 100, a));
        create_metric(c, entry("mt-followers", "2025-05-01", 100, a));
        create_metric(c, entry("mt-followers", "2025-05-03", 120, a));
        create_metric(c, entry("mt-signups", "2025-05-02", 7, a));
        create_metric(c, entry("mt-followers", "2025-05-04", 90, z));
        return std::pair{a, z};
    });
    MetricsScreen screen(env.context());
    screen.show();
    QTRY_VERIFY(screen.table()->isVisible());
    ZELVO_VERIFY_ACCESSIBLE_NAMES(&screen);
    // All products: the newest Zephyr entry is compared with Atlas's entry below it (90 against 120).
    QCOMPARE(shownValues(*screen.model()), (QStringList{"90 ↓30", "120 ↑20", "7", "100", "100"}));
    QCOMPARE(screen.model()->index(0, MetricTableModel::ProductColumn).data().toString(), QStringLiteral("Zephyr"));
    // An entry without a campaign shows a dash.
    QCOMPARE(screen.model()->index(0, MetricTableModel::CampaignColumn).data().toString(), QStringLiteral("—"));
    QCOMPARE(screen.model()->index(0, MetricTableModel::DateColumn).data().toString(), QStringLiteral("May 4, 2025"));

    // Filtered to Atlas: the same rule within what is shown.
    QTRY_VERIFY(screen.productFilter()->findData(atlas) > 0);
    const int index = screen.productFilter()->findData(atlas);
    screen.productFilter()->setCurrentIndex(index);
    Q_EMIT screen.productFilter()->activated(index);
    QTRY_COMPARE(screen.model()->rowCount(), 4);
    // Filtering drops only the second product's row; the remaining markers compare within the
    // first product's entries and stay the same.
    QCOMPARE(shownValues(*screen.model()), (QStringList{"120 ↑20", "7", "100", "100"}));
    Q_UNUSED(zephyr);
}

void MetricsTest::longListIsReadAWindowAtATime()
{
    test::UiTestContext env;
    // 250 entries on 250 days, newest shown first (row r is day 249 - r): Sign-ups every 21st day from day 3
    // (value = day), Followers on the others (value = 10 × day).
    env.db([](Connection& c) {
        // The 250 inserts share one database transaction and are committed together at the end.
        Transaction transaction(c);
        for (int day = 0; day < 250; ++day) {
            const bool signups = day % 21 == 3;
            const QByteArray date = QDate(2024, 6, 1).addDays(day).toString(Qt::ISODate).toLatin1();
            create_metric(c,
                          entry(signups ? "mt-signups" : "mt-followers", date.constData(), signups ? day : day * 10));
        }
        transaction.commit();
        return 0;
    });
    MetricsScreen screen(env.context());
    QAbstractItemModelTester tester(screen.model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    screen.resize(1100, 800);
    screen.show();
    // The first read returns exactly the first window, not all 250 rows.
    QTRY_COMPARE(screen.model()->rowCount(), int(MetricsScreen::firstWindow));
    QVERIFY(screen.table()->isVisible());
    // The window's last rows compare with entries below it: Sign-ups 150 (day 150) against 129 (day 129, row 120),
    // Followers 1,510 (day 151) against 1,490 (day 149, row 100).
    QStringList values = shownValues(*screen.model());
    // Row 99 is day 150, where 150 % 21 = 3, so Sign-ups 150 against day 129's 129 gives ↑21, an
    // entry outside the loaded window.
    QCOMPARE(values.at(99), QStringLiteral("150 ↑21"));
    // Row 98 is day 151, Followers 1,510; day 150 is Sign-ups, so it compares with day 149's
    // 1,490.
    QCOMPARE(values.at(98), QStringLiteral("1,510 ↑20"));
    // Row 0 is day 249, Followers 2,490 against day 248's 2,480.
    QCOMPARE(values.at(0), QStringLiteral("2,490 ↑10"));
    // On a narrow window the values and their changes keep their width; the other columns give way.
    screen.resize(480, 800);
    QTRY_VERIFY(screen.table()->columnWidth(MetricTableModel::ValueColumn) >=
                static_cast<QAbstractItemView*>(screen.table())->sizeHintForColumn(MetricTableModel::ValueColumn));
    screen.resize(1100, 800);

    // Scrolling to the end reads the next window, once: a second scroll before it arrives asks for nothing more.
    screen.table()->scrollToBottom();
    // The limit grows by one page as soon as the end is reached, before the rows arrive.
    QCOMPARE(screen.windowLimit(), MetricsScreen::firstWindow + MetricsScreen::pageSize);
    screen.table()->scrollToTop();
    screen.table()->scrollToBottom();
    // A second scroll while that read is pending does not raise the limit again.
    QCOMPARE(screen.windowLimit(), MetricsScreen::firstWindow + MetricsScreen::pageSize);
    QTRY_COMPARE(screen.model()->rowCount(), 250);
    // The rows were added below the view without moving it back to the top.
    QVERIFY(screen.table()->verticalScrollBar()->value() > 0); // the rows were added below, the view stayed
    values = shownValues(*screen.model());
    QCOMPARE(values.at(99), QStringLiteral("150 ↑21"));
    // Row 248 is day 1, Followers 10 against day 0's 0; row 249, day 0, has nothing below it.
    QCOMPARE(values.at(248), QStringLiteral("10 ↑10"));
    QCOMPARE(values.at(249), QStringLiteral("0"));
    // A window shorter than asked for is the whole list: scrolling on reads nothing more.
    screen.table()->scrollToTop();
    screen.table()->scrollToBottom();
    env.settle();
    // The last read returned fewer rows than asked for, so scrolling again leaves the limit
    // unchanged.
    QCOMPARE(screen.windowLimit(), MetricsScreen::firstWindow + MetricsScreen::pageSize);

    // An entry logged through the dialog shows at once, at the top, against the newest Followers entry.
    MetricEntryForm* form = screen.openLogMetric();
    QTRY_VERIFY(form->metricSelect()->findData(QStringLiteral("mt-followers")) >= 0);
    form->metricSelect()->setCurrentIndex(form->metricSelect()->findData(QStringLiteral("mt-followers")));
    QTest::keyClicks(form->valueInput(), QStringLiteral("777"));
    QTest::mouseClick(form->submitButton(), Qt::LeftButton);
    QTRY_COMPARE(screen.model()->rowCount(), 251);
    // 777 against the newest Followers entry, 2,490 on day 249, gives a change of −1713.
    QCOMPARE(shownValues(*screen.model()).first(), QStringLiteral("777 ↓1713"));
    // No date was chosen, so the entry takes the fixed clock's date, 10 June.
    QCOMPARE(screen.model()->index(0, MetricTableModel::DateColumn).data().toString(), QStringLiteral("Jun 10, 2025"));
}

void MetricsTest::valuesOfUsdTypesCarryTheUnit()
{
    // A unit of "usd" in any case adds " USD"; another unit such as EUR adds nothing.
    QCOMPARE(metricValueText(1234.5, QStringLiteral("usd")), QStringLiteral("1,234.5 USD"));
    QCOMPARE(metricValueText(1234.5, QStringLiteral("EUR")), QStringLiteral("1,234.5"));
    // Without a unit the value is rounded to two decimals: 2.345 shows as 2.35.
    QCOMPARE(metricValueText(2.345, QString()), QStringLiteral("2.35"));
    // Spaces around a value are trimmed; an empty text or a comma decimal gives no value.
    QVERIFY(parseMetricValue(QStringLiteral(" -1.5 ")) == -1.5);
    QVERIFY(!parseMetricValue(QString()));
    QVERIFY(!parseMetricValue(QStringLiteral("1,5")));
}

void MetricsTest::theScreenStartsAtTheActiveProductAndShowsTheTrend()
{
    test::UiTestContext env;
    // Two entries belong to the product, and a third on 2 May belongs to none.
    const QString atlas = env.db([](Connection& c) {
        Product p;
        p.name = QStringLiteral("Atlas");
        p.type = QStringLiteral("software");
        p.status = QStringLiteral("active");
        p.color = QStringLiteral("#7c3aed");
        const QString id = create_product(c, p).id;
        create_metric(c, entry("mt-revenue", "2025-05-01", 10, id));
        create_metric(c, entry("mt-revenue", "2025-05-02", 20, id));
        create_metric(c, entry("mt-revenue", "2025-05-02", 5));
        return id;
    });
    // Set before the screen is built, so the product filter starts at it.
    env.context().preferences().setActiveProductId(atlas);
    MetricsScreen screen(env.context());
    screen.show();
    QCOMPARE(screen.productFilter()->value(), atlas);
    // The entry without a product falls outside the filter, leaving two rows.
    QTRY_COMPARE(screen.model()->rowCount(), 2);
    // The trend card stays hidden until one metric type is chosen.
    QVERIFY(!screen.trendCard()->isVisible());
    // Another active product later does not move the filter.
    env.context().preferences().setActiveProductId(QString());
    QCOMPARE(screen.productFilter()->value(), atlas);

    QTRY_VERIFY(screen.metricFilter()->findData(QStringLiteral("mt-revenue")) > 0);
    const int revenue = screen.metricFilter()->findData(QStringLiteral("mt-revenue"));
    screen.metricFilter()->setCurrentIndex(revenue);
    Q_EMIT screen.metricFilter()->activated(revenue);
    QTRY_VERIFY(screen.trendCard()->isVisible());
    QVERIFY(screen.trendCard()->titleLabel()->text().endsWith(QStringLiteral(" over time")));
    QTRY_COMPARE(screen.chart()->points().size(), 2);
    QCOMPARE(screen.chart()->points()[1].value, 20.0); // this product's only
}

void MetricsTest::entryFormRulesAndANewType()
{
    test::UiTestContext env;
    // 00:05 local time on 11 June, five minutes into a new day.
    m_clock->set(QDateTime(QDate(2025, 6, 11), QTime(0, 5)));
    MetricEntryForm form(env.context());
    form.show();
    QCOMPARE(form.windowTitle(), QStringLiteral("Log a metric"));
    QCOMPARE(form.dateField()->date(), QStringLiteral("2025-06-11")); // the new day, in local time
    QTRY_VERIFY(form.focusWidget() == form.valueInput());
    // No metric is chosen at first, so the placeholder shows.
    QCOMPARE(form.metricSelect()->currentIndex(), -1);
    QCOMPARE(form.metricSelect()->placeholderText(), QStringLiteral("Choose a metric"));
    QTRY_VERIFY(form.metricSelect()->count() > 1);
    // The last item is the one that starts a new type.
    QCOMPARE(form.metricSelect()->itemText(form.metricSelect()->count() - 1), QStringLiteral("+ New metric type…"));
    QVERIFY(form.metricSelect()->findText(QStringLiteral("Revenue (usd)")) >= 0);

    QTest::keyClicks(form.valueInput(), QStringLiteral("42.5"));
    QVERIFY(!form.submitButton()->isEnabled()); // no metric yet
    form.metricSelect()->setCurrentIndex(form.metricSelect()->count() - 1);
    QVERIFY(form.newTypeBox()->isVisible());
    QVERIFY(!form.submitButton()->isEnabled()); // a new type needs a name
    // A name of spaces only still counts as no name.
    QTest::keyClicks(form.newTypeName(), QStringLiteral("   "));
    QVERIFY(!form.submitButton()->isEnabled());
    // The name is trimmed when saved; the unit of spaces only is stored as no unit, which the type
    // check below confirms.
    form.newTypeName()->setText(QStringLiteral("  Podcast downloads "));
    form.newTypeUnit()->setText(QStringLiteral("  "));
    QVERIFY(form.submitButton()->isEnabled());
    // A cleared date disables submitting again.
    form.dateField()->setDate(QString());
    QVERIFY(!form.submitButton()->isEnabled());
    form.dateField()->setDate(QStringLiteral("2025-06-09"));
    QSignalSpy logged(&form, &MetricEntryForm::logged);
    QTest::mouseClick(form.submitButton(), Qt::LeftButton);
    QTRY_COMPARE(logged.size(), 1);
    // Logging closes the form and emits logged once.
    QVERIFY(!form.isVisible());
    const auto [types, entries] = env.db([](Connection& c) {
        return std::pair{list_metric_types(c), list_metrics(c)};
    });
    const auto type =
        std::find_if(types.begin(), types.end(), [](const MetricType& t) { return t.name == u"Podcast downloads"; });
    QVERIFY(type != types.end());
    QVERIFY(type->unit.isNull());
    QCOMPARE(entries.size(), 1);
    // The entry points at the type just created.
    QCOMPARE(entries[0].metricTypeId, type->id);
    QCOMPARE(entries[0].value, 42.5);
    QCOMPARE(entries[0].date, QStringLiteral("2025-06-09"));
    // No notes or product were given, so both are stored null.
    QVERIFY(entries[0].notes.isNull());
    QVERIFY(entries[0].productId.isNull());
}

void MetricsTest::aTypeThatExistsLogsNothing()
{
    test::UiTestContext env;
    MetricEntryForm form(env.context());
    form.show();
    QTRY_VERIFY(form.metricSelect()->count() > 1);
    form.metricSelect()->setCurrentIndex(form.metricSelect()->count() - 1);
    // A name that an existing type already has makes the form refuse the entry.
    form.newTypeName()->setText(QStringLiteral("Followers"));
    form.valueInput()->setText(QStringLiteral("3"));
    QTest::mouseClick(form.submitButton(), Qt::LeftButton);
    QTRY_VERIFY(!form.errorText().isEmpty());
    QVERIFY(form.isVisible());
    QVERIFY(form.isNewTypeChosen());
    QCOMPARE(form.newTypeName()->text(), QStringLiteral("Followers"));
    // The form stays on the new-type choice with the name kept and submit enabled, so the user can
    // correct and retry.
    QVERIFY(form.submitButton()->isEnabled());
    QCOMPARE(env.db([](Connection& c) { return list_metrics(c); }).size(), 0);

    // A failed entry after a created type keeps the dialog, and the type stays.
    env.db([](Connection& c) {
        c.executeScript(
            "CREATE TEMP TRIGGER f BEFORE INSERT ON metrics BEGIN SELECT RAISE(ABORT, 'forced failure'); END");
        return 0;
    });
    form.newTypeName()->setText(QStringLiteral("Webinar seats"));
    QTest::mouseClick(form.submitButton(), Qt::LeftButton);
    QTRY_VERIFY(form.errorText().contains(QStringLiteral("forced failure")));
    QVERIFY(form.isVisible());
    const QList<MetricType> types = env.db([](Connection& c) { return list_metric_types(c); });
    // The type was created before the failing insert, and it stays after the error.
    QVERIFY(std::any_of(types.begin(), types.end(), [](const MetricType& t) { return t.name == u"Webinar seats"; }));
}

void MetricsTest::trendChartNeedsTwoDatesAndShowsTooltips()
{
    test::UiTestContext env;
    MetricTrendChart chart(env.context());
    chart.resize(600, MetricTrendChart::chartHeight);
    chart.show();
    // A single point is too few for a line, so the chart shows its message.
    chart.setPoints({{QStringLiteral("2025-05-01"), 3}}, QString());
    QCOMPARE(chart.message(), QStringLiteral("Log at least two entries to see a trend line."));

    // Two entries on one date are one point holding their sum.
    env.db([](Connection& c) {
        create_metric(c, entry("mt-revenue", "2025-05-01", 1000));
        create_metric(c, entry("mt-revenue", "2025-05-01", 234.5));
        return 0;
    });
    // The "usd" unit passed here is what makes the tooltip show USD.
    chart.showType(QStringLiteral("mt-revenue"), QString(), QStringLiteral("usd"));
    // The chart reads its points through a query, so the test waits until loading ends.
    QTRY_VERIFY(!chart.isLoading());
    QCOMPARE(chart.points().size(), 1);
    // 1000 + 234.5 on the same date make one point of 1234.5.
    QCOMPARE(chart.points()[0].value, 1234.5);
    QCOMPARE(chart.message(), QStringLiteral("Log at least two entries to see a trend line."));

    env.db([](Connection& c) { return create_metric(c, entry("mt-revenue", "2025-05-03", 10)); });
    // The new entry is written past the UI, so the metrics query is invalidated to make the chart
    // read again.
    env.context().queries().invalidate(QueryKey{QStringLiteral("metrics")});
    QTRY_COMPARE(chart.points().size(), 2);
    QVERIFY(chart.message().isEmpty());
    // Moving the mouse onto the first point's position makes it the hovered one.
    QTest::mouseMove(&chart, chart.pointPosition(0).toPoint());
    QTRY_COMPARE(chart.hoveredIndex(), 0);
    // The tooltip holds the point's date and its summed value with the unit.
    QCOMPARE(chart.tooltipText(), QStringLiteral("May 1, 2025\nValue: 1,234.5 USD"));
}

ZELVO_UI_TEST(MetricsTest)
#include "MetricsTest.moc"
