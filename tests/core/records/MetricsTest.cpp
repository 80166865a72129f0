/*
 * Tests metric types, entries and the read models built on them. These are the per-type snapshot
 * of latest and previous values, per-date history and its tail, the newest-first entry list with
 * its changes, and windows of that list. The fixture's log creates each entry one second after the
 * last, so entries have distinct logging times, and find picks a snapshot row by type id. Two
 * tests check the reads against references computed from every entry: one over several thousand
 * generated rows, one over seeded random ties.
 */
#include "records/Metrics.h"
#include "RecordFactories.h"
#include "storage/Error.h"
#include "support/TestDatabase.h"

#include <QMap>

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

using namespace zelvo;
using namespace zelvo::test;

namespace {

class Metrics : public ::testing::Test {
protected:
    TestDatabase db;
    FixedClock clock{instant("2025-05-10T08:00:00.000Z")};
    ScopedClock installed{clock};
    Connection& c = db.connection();

    // Logs an entry one second after the previous one.
    Metric log(const char* type, const char* date, double value, const QString& productId = {},
               const QString& campaignId = {})
    {
        clock.advanceMs(1000);
        Metric input;
        input.metricTypeId = QLatin1String(type);
        input.date = QLatin1String(date);
        input.value = value;
        input.productId = productId;
        input.campaignId = campaignId;
        return create_metric(c, input);
    }

    // Returns a pointer into rows, valid only while that list lives, or null when the type has no
    // row.
    const MetricSnapshotRow* find(const QList<MetricSnapshotRow>& rows, const char* type)
    {
        for (const MetricSnapshotRow& row : rows)
            if (row.metricTypeId == QLatin1String(type))
                return &row;
        return nullptr;
    }
};

} // namespace

TEST_F(Metrics, SnapshotRanksByDateThenByWhenLogged)
{
    log("mt-sales", "2025-05-01", 10);
    log("mt-sales", "2025-05-03", 30);
    // Ties on date are broken by logging time, so 35 beats 30 and 30 becomes the previous value.
    log("mt-sales", "2025-05-03", 35); // same date, logged later: the latest
    log("mt-followers", "2025-05-05", 500);
    log("mt-followers", "2025-04-01", 900); // logged later but dated earlier: only the previous
    log("mt-clicks", "2025-05-01", 7);

    const QList<MetricSnapshotRow> rows = get_metric_snapshot(c);
    QStringList names;
    for (const MetricSnapshotRow& row : rows)
        names.append(row.metricTypeName);
    // Rows come ordered by type name, and only types with entries appear.
    EXPECT_EQ(names, (QStringList{"Clicks", "Followers", "Sales"}));

    const MetricSnapshotRow* sales = find(rows, "mt-sales");
    ASSERT_TRUE(sales);
    EXPECT_EQ(sales->latestValue, 35);
    EXPECT_EQ(sales->latestDate, QStringLiteral("2025-05-03"));
    EXPECT_EQ(sales->previousValue, 30);
    EXPECT_EQ(sales->unit, QStringLiteral("units"));

    const MetricSnapshotRow* followers = find(rows, "mt-followers");
    EXPECT_EQ(followers->latestValue, 500);
    EXPECT_EQ(followers->previousValue, 900);
    // 500 - 900 = -400: the change is the latest value minus the previous one.
    EXPECT_EQ(snapshotChange(*followers), -400);
    EXPECT_EQ(trendDirection(snapshotChange(*followers)), TrendDirection::Down);

    const MetricSnapshotRow* clicks = find(rows, "mt-clicks");
    EXPECT_FALSE(clicks->previousValue);
    // A single entry has no previous value, hence no change and no direction.
    EXPECT_FALSE(snapshotChange(*clicks));
    EXPECT_EQ(trendDirection(snapshotChange(*clicks)), TrendDirection::None);
}

TEST_F(Metrics, SnapshotAndHistoryScopeToTheProduct)
{
    const Product atlas = makeProduct(c, QStringLiteral("Atlas"));
    const Product beacon = makeProduct(c, QStringLiteral("Beacon"));
    log("mt-revenue", "2025-05-01", 100, atlas.id);
    log("mt-revenue", "2025-05-01", 50, beacon.id);
    log("mt-revenue", "2025-05-01", 25); // no product: only in the all-products scope
    log("mt-revenue", "2025-04-28", 40, atlas.id);
    log("mt-revenue", "2025-05-02", 60, atlas.id);

    const QList<MetricSnapshotRow> ofAtlas = get_metric_snapshot(c, atlas.id);
    ASSERT_EQ(ofAtlas.size(), 1);
    EXPECT_EQ(ofAtlas[0].latestValue, 60);
    // For Atlas alone, the 2025-05-02 entry is the latest and the 100 of 2025-05-01 precedes it;
    // 2025-04-28 comes third.
    EXPECT_EQ(ofAtlas[0].previousValue, 100);
    // An unknown product gives an empty snapshot, while an empty id means all products.
    EXPECT_TRUE(get_metric_snapshot(c, QStringLiteral("no-product")).isEmpty());
    EXPECT_EQ(get_metric_snapshot(c, QStringLiteral("")).size(), 1);

    const auto points = [](const QList<MetricHistoryPoint>& history) {
        QStringList list;
        for (const MetricHistoryPoint& point : history)
            list.append(point.date + u'=' + QString::number(point.value));
        return list;
    };
    // History sums each date's entries: 2025-05-01 gives 100 + 50 + 25 = 175 across all products,
    // and 100 for Atlas.
    EXPECT_EQ(points(get_metric_history(c, QStringLiteral("mt-revenue"))),
              (QStringList{"2025-04-28=40", "2025-05-01=175", "2025-05-02=60"}));
    EXPECT_EQ(points(get_metric_history(c, QStringLiteral("mt-revenue"), atlas.id)),
              (QStringList{"2025-04-28=40", "2025-05-01=100", "2025-05-02=60"}));
    // A type with no entries has an empty history.
    EXPECT_TRUE(get_metric_history(c, QStringLiteral("mt-sales")).isEmpty());
}

TEST_F(Metrics, EntryListChangeComparesWithinTheDisplayedList)
{
    log("mt-sales", "2025-04-20", 100);
    log("mt-sales", "2025-05-01", 100);
    log("mt-clicks", "2025-05-02", 9); // another type in between does not count
    log("mt-sales", "2025-05-03", 120);

    // The filter fields are product, campaign and type, in that order; an empty one does not
    // filter.
    const QList<MetricRow> rows = list_metrics(c, {{}, {}, QStringLiteral("mt-sales")});
    ASSERT_EQ(rows.size(), 3);
    const QList<std::optional<double>> changes = entryListChanges(rows);
    // Each row's change is its value minus that of the next row of the same type below it: 120 -
    // 100 = 20, 100 - 100 = 0, and the oldest row has none.
    EXPECT_EQ(changes, (QList<std::optional<double>>{20.0, 0.0, std::nullopt}));
    EXPECT_TRUE(isChangeShown(changes[0]));
    EXPECT_FALSE(isChangeShown(changes[1])); // a change of 0 is not shown
    EXPECT_FALSE(isChangeShown(changes[2]));

    const QList<MetricRow> all = list_metrics(c);
    ASSERT_EQ(all.size(), 4);
    // In the unfiltered list, the clicks row has no older clicks entry and so no change, while the
    // sales rows still pair across it.
    EXPECT_EQ(entryListChanges(all), (QList<std::optional<double>>{20.0, std::nullopt, 0.0, std::nullopt}));
    // Zero counts as Up, though isChangeShown hides it.
    EXPECT_EQ(trendDirection(0.0), TrendDirection::Up);
    EXPECT_EQ(trendDirection(-0.5), TrendDirection::Down);
}

TEST_F(Metrics, EntriesListNewestFirstWithJoinedNamesAndFilters)
{
    const Product atlas = makeProduct(c, QStringLiteral("Atlas"));
    const Campaign launch = makeCampaign(c, QStringLiteral("Launch"), atlas.id);
    Metric input;
    input.metricTypeId = QStringLiteral("mt-visits");
    input.date = QStringLiteral("2025-05-04");
    input.value = 1234.5;
    input.productId = atlas.id;
    input.campaignId = launch.id;
    input.channelId = QStringLiteral("ch-blog");
    input.notes = QStringLiteral("after the post");
    const Metric created = create_metric(c, input);
    EXPECT_EQ(created.id.size(), 36);
    // The first entry is created before any log call, at the unadvanced fixture time.
    EXPECT_EQ(created.createdAt, QStringLiteral("2025-05-10T08:00:00.000Z"));
    log("mt-visits", "2025-05-04", 10); // same date, logged later: listed first
    log("mt-visits", "2025-05-05", 1, atlas.id);

    const QList<MetricRow> rows = list_metrics(c);
    // Newest date first; within 2025-05-04, the later-logged value 10 precedes the full entry.
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].date, QStringLiteral("2025-05-05"));
    EXPECT_EQ(rows[1].value, 10);
    const MetricRow& full = rows[2];
    EXPECT_EQ(full.metricTypeName, QStringLiteral("Website Visits"));
    EXPECT_EQ(full.metricUnit, QStringLiteral("count"));
    EXPECT_EQ(full.productName, QStringLiteral("Atlas"));
    EXPECT_EQ(full.campaignName, QStringLiteral("Launch"));
    EXPECT_EQ(full.channelName, QStringLiteral("Blog"));
    EXPECT_EQ(full.notes, QStringLiteral("after the post"));
    // Entries without a product read a null product name.
    EXPECT_TRUE(rows[1].productName.isNull());

    EXPECT_EQ(list_metrics(c, {atlas.id}).size(), 2);
    EXPECT_EQ(list_metrics(c, {{}, launch.id}).size(), 1);
    EXPECT_EQ(list_metrics(c, {atlas.id, {}, QStringLiteral("mt-sales")}).size(), 0);
    // Empty strings in every filter field filter nothing.
    EXPECT_EQ(list_metrics(c, {QStringLiteral(""), QStringLiteral(""), QStringLiteral("")}).size(), 3);
}

TEST_F(Metrics, TypesAreUniqueByNameAndEntriesNeedAType)
{
    const MetricType podcast = create_metric_type(c, QStringLiteral("Podcast plays"), QString());
    // A type created with a null unit keeps it null.
    EXPECT_TRUE(podcast.unit.isNull());
    EXPECT_EQ(podcast.createdAt, QStringLiteral("2025-05-10T08:00:00.000Z"));
    // Type names are unique, so a second Sales fails.
    EXPECT_THROW(create_metric_type(c, QStringLiteral("Sales"), QStringLiteral("units")), DatabaseError);
    const QList<MetricType> types = list_metric_types(c);
    // The seeded types plus Podcast plays make ten, ordered by name.
    ASSERT_EQ(types.size(), 10);
    EXPECT_EQ(types.first().name, QStringLiteral("Clicks"));
    EXPECT_EQ(types[5].name, QStringLiteral("Podcast plays"));

    Metric noType;
    noType.date = QStringLiteral("2025-05-01");
    EXPECT_THROW(create_metric(c, noType), DatabaseError);
    Metric noDate;
    noDate.metricTypeId = podcast.id;
    // An entry needs both a type and a date.
    EXPECT_THROW(create_metric(c, noDate), DatabaseError);
    EXPECT_TRUE(list_metrics(c).isEmpty());
    // A type stays listed without entries and is part of no snapshot.
    EXPECT_TRUE(get_metric_snapshot(c).isEmpty());
}

// Busy types (thousands of entries) are ranked from the end of the date index, quiet ones from their own entries;
// both must agree with ranking every entry by date, then by when it was logged.
TEST_F(Metrics, SnapshotOfBusyAndStaleTypesMatchesAFullRanking)
{
    const Product atlas = makeProduct(c, QStringLiteral("Atlas"));
    // Generates 6000 entries. Numbers 1 to 2500 are sales dated 2025-03-01 to 28, 2501 to 5000 are
    // signups dated 2021-01-01 to 09, and the rest are clicks dated 2024-12-01 to 05. Every third
    // entry carries the product, and the modular arithmetic spreads values and logging times, so
    // many entries share a date and logging times do not follow insertion order.
    c.execute(R"sql(
        WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 6000)
        INSERT INTO metrics (id, product_id, metric_type_id, date, value, created_at)
        SELECT 'm' || i,
               CASE WHEN i % 3 = 0 THEN ? END,
               CASE WHEN i <= 2500 THEN 'mt-sales' WHEN i <= 5000 THEN 'mt-signups' ELSE 'mt-clicks' END,
               CASE WHEN i <= 2500 THEN '2025-03-' || printf('%02d', (i * 7919) % 28 + 1)
                    WHEN i <= 5000 THEN '2021-01-' || printf('%02d', (i * 104729) % 9 + 1) -- busy but stale
                    ELSE '2024-12-' || printf('%02d', (i * 31) % 5 + 1) END,
               (i * 37) % 1000,
               strftime('%Y-%m-%dT%H:%M:%fZ', '2025-01-01', '+' || ((i * 7727) % 100000) || ' seconds')
        FROM n
    )sql",
              {atlas.id});
    // A latest date with a single entry: the previous value comes from the date before it.
    log("mt-sales", "2025-03-29", 4242);
    // Gives signups a single latest entry too, on a date after all of its generated ones.
    log("mt-signups", "2021-01-10", 4343);
    log("mt-visits", "2020-01-01", 5); // a single, old entry
    log("mt-visits", "2019-06-01", 4);

    const auto reference = [&](const QString& productId) {
        QList<Metric> entries = c.selectAs<Metric>("SELECT * FROM metrics");
        // Sorts by type ascending, then by date and logging time descending, by swapping a and b
        // in the second and third tie members; stable_sort keeps remaining ties in read order.
        std::stable_sort(entries.begin(), entries.end(), [](const Metric& a, const Metric& b) {
            return std::tie(a.metricTypeId, b.date, b.createdAt) < std::tie(b.metricTypeId, a.date, a.createdAt);
        });
        QMap<QString, QList<Metric>> top;
        for (const Metric& entry : entries) {
            // Keeps the first two entries per type that pass the product filter: the latest and
            // the previous.
            if ((productId.isEmpty() || entry.productId == productId) && top[entry.metricTypeId].size() < 2)
                top[entry.metricTypeId].append(entry);
        }
        QStringList rows;
        for (auto it = top.begin(); it != top.end(); ++it) {
            if (it->isEmpty())
                continue;
            rows.append(QStringLiteral("%1 %2 %3 %4")
                            .arg(it.key(), it->at(0).date)
                            .arg(it->at(0).value)
                            .arg(it->size() > 1 ? QString::number(it->at(1).value) : QStringLiteral("none")));
        }
        rows.sort();
        return rows;
    };
    const auto actual = [&](const QString& productId) {
        QStringList rows;
        for (const MetricSnapshotRow& row : get_metric_snapshot(c, productId)) {
            rows.append(QStringLiteral("%1 %2 %3 %4")
                            .arg(row.metricTypeId, row.latestDate)
                            .arg(row.latestValue)
                            .arg(row.previousValue ? QString::number(*row.previousValue) : QStringLiteral("none")));
        }
        rows.sort();
        return rows;
    };
    EXPECT_EQ(actual({}), reference({}));
    // Sales, signups, clicks and visits.
    EXPECT_EQ(actual({}).size(), 4);
    // The entries made by log have no product, so the Atlas scope depends on the generated rows
    // alone.
    EXPECT_EQ(actual(atlas.id), reference(atlas.id));
}

TEST_F(Metrics, HistoryTailIsTheEndOfTheWholeHistory)
{
    const Product atlas = makeProduct(c, QStringLiteral("Atlas"));
    // Several entries on most dates, some with the product, some dates only without it.
    for (int day = 1; day <= 20; ++day) {
        // Zero-padded so the date text sorts by day.
        const QByteArray date = QStringLiteral("2025-04-%1").arg(day, 2, 10, QChar(u'0')).toLatin1();
        // Each day has day % 3 + 1 entries, cycling 2, 3, 1 from day 1, and odd-numbered entries
        // carry the product. Days with one entry (3 to 18 in steps of 3) therefore have none for
        // Atlas, leaving 14 Atlas dates out of 20.
        for (int entry = 0; entry < day % 3 + 1; ++entry)
            log("mt-sales", date.constData(), day * 10 + entry, entry % 2 ? atlas.id : QString());
    }
    log("mt-clicks", "2025-04-30", 99, atlas.id); // another type, on a later date

    const auto text = [](const QList<MetricHistoryPoint>& history) {
        QStringList list;
        for (const MetricHistoryPoint& point : history)
            list.append(point.date + u'=' + QString::number(point.value));
        return list;
    };
    // Tails shorter than, equal to and longer than each history; "none" is a product id that no
    // entry carries.
    const struct {
        QString productId;
        int points;
    } cases[] = {{{}, 14}, {{}, 1}, {{}, 50}, {atlas.id, 5}, {atlas.id, 50}, {QStringLiteral("none"), 14}};
    for (const auto& [productId, points] : cases) {
        const QStringList whole = text(get_metric_history(c, QStringLiteral("mt-sales"), productId));
        // The expected tail is the last points entries of the whole history, or all of it when
        // points exceeds its size; for example, 14 of 20 dates gives mid(6).
        EXPECT_EQ(text(get_metric_history_tail(c, QStringLiteral("mt-sales"), productId, points)),
                  whole.mid(std::max<qsizetype>(0, whole.size() - points)))
            << productId.toStdString() << " " << points;
    }
}

// A window is the list's prefix, and the changes of its rows (with the values found below it) are those the whole
// list gives them, whatever the filter and wherever the window ends, also inside a group of entries that tie on
// date and logging time.
TEST_F(Metrics, WindowIsThePrefixOfTheListWithTheSameChanges)
{
    const Product atlas = makeProduct(c, QStringLiteral("Atlas"));
    const Product beacon = makeProduct(c, QStringLiteral("Beacon"));
    const Campaign launch = makeCampaign(c, QStringLiteral("Launch"), atlas.id);
    const char* types[] = {"mt-sales", "mt-clicks", "mt-followers"};
    const char* dates[] = {"2025-05-01", "2025-05-02", "2025-05-02", "2025-05-04"};
    const QString products[] = {atlas.id, beacon.id, QString()};
    // A fixed seed makes the generated entries the same on every run; unsigned arithmetic wraps,
    // which the generator relies on.
    unsigned seed = 7;
    const auto next = [&seed](unsigned n) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % n;
    };
    for (int i = 0; i < 60; ++i) {
        // Three entries share each logging instant, and four dates take them all: many full ties.
        if (i % 3 == 0)
            clock.advanceMs(1000);
        Metric input;
        input.metricTypeId = QLatin1String(types[next(3)]);
        input.date = QLatin1String(dates[next(4)]);
        input.value = next(5) * 10; // repeated values: changes of 0 as well
        input.productId = products[next(3)];
        // next(2) is drawn only for Atlas entries, so reordering this condition changes every
        // later draw.
        input.campaignId = input.productId == atlas.id && next(2) ? launch.id : QString();
        create_metric(c, input);
    }

    const struct {
        const char* name;
        MetricFilter filter;
    } filters[] = {
        {"none", {}},
        {"product", {atlas.id}},
        {"campaign", {{}, launch.id}},
        {"type", {{}, {}, QStringLiteral("mt-sales")}},
        {"product and type", {beacon.id, {}, QStringLiteral("mt-clicks")}},
    };
    const auto ids = [](const QList<MetricRow>& rows) {
        QStringList list;
        for (const MetricRow& row : rows)
            list.append(row.id);
        return list;
    };
    for (const auto& [name, filter] : filters) {
        const QList<MetricRow> whole = list_metrics(c, filter);
        // Each filter must match enough rows for windows to end inside the list.
        ASSERT_GT(whole.size(), 3) << name;
        const QList<std::optional<double>> wholeChanges = entryListChanges(whole);
        // Limits run from 0 to one past the list size, so empty, partial, whole and oversized
        // windows are all compared.
        for (qsizetype limit = 0; limit <= whole.size() + 1; ++limit) {
            const MetricWindow window = list_metrics_first(c, filter, limit);
            EXPECT_EQ(ids(window.rows), ids(whole.mid(0, limit))) << name << " " << limit;
            // valuesBelow supplies the values from under the window, letting its last rows get the
            // same change they have in the whole list.
            EXPECT_EQ(entryListChanges(window.rows, window.valuesBelow), wholeChanges.mid(0, limit))
                << name << " " << limit;
        }
        // Without the values below, the last rows of a window would lose their changes: the case is exercised.
        const MetricWindow half = list_metrics_first(c, filter, whole.size() / 2);
        EXPECT_FALSE(half.valuesBelow.isEmpty()) << name;
        // A window holding every row has nothing below it.
        EXPECT_TRUE(list_metrics_first(c, filter, whole.size()).valuesBelow.isEmpty()) << name;
    }
}
