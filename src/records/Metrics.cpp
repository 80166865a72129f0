#include "Metrics.h"

#include "storage/RecordWrites.h"
#include "storage/WhereClause.h"

#include <QHash>

namespace zelvo {

QList<MetricType> list_metric_types(Connection& connection)
{
    return connection.selectAs<MetricType>("SELECT * FROM metric_types ORDER BY name");
}

MetricType create_metric_type(Connection& connection, const QString& name, const QString& unit)
{
    MetricType type;
    type.name = name;
    type.unit = unit;
    return createRecord(connection, type);
}

namespace {

// The entry list's rows come from here; a seek below a window reads the same rows (same joins, same filters).
constexpr char metricListFrom[] = R"sql(
    FROM metrics m
    JOIN metric_types mt ON mt.id = m.metric_type_id
    LEFT JOIN products p ON p.id = m.product_id
    LEFT JOIN campaigns ca ON ca.id = m.campaign_id
    LEFT JOIN channels ch ON ch.id = m.channel_id
)sql";
constexpr char metricListColumns[] = R"sql(
    SELECT m.*,
           mt.name AS metric_type_name, mt.unit AS metric_unit,
           p.name AS product_name,
           ca.name AS campaign_name,
           ch.name AS channel_name
)sql";
// The id last makes the order total, so a window is always a prefix of the list and "below a row" is well defined.
constexpr char metricListOrder[] = " ORDER BY m.date DESC, m.created_at DESC, m.id DESC";

WhereClause metricListWhere(const MetricFilter& filter)
{
    WhereClause where;
    where.whenPresent(filter.productId, "m.product_id = ?")
        .whenPresent(filter.campaignId, "m.campaign_id = ?")
        .whenPresent(filter.metricTypeId, "m.metric_type_id = ?");
    return where;
}

// The value of the first entry of the row's type that the list shows below the row, if any. The type and date
// lead the index (with the product first when filtered by product), so this is one seek.
std::optional<double> valueBelow(Connection& connection, const MetricFilter& filter, const MetricRow& row)
{
    WhereClause where = metricListWhere(filter);
    where.add("m.metric_type_id = ?", {row.metricTypeId})
        .add("(m.date, m.created_at, m.id) < (?, ?, ?)", {row.date, row.createdAt, row.id});
    return connection.selectValue<double>(
        QByteArray("SELECT m.value") + metricListFrom + where.sql() + metricListOrder + " LIMIT 1", where.values());
}

} // namespace

QList<MetricRow> list_metrics(Connection& connection, const MetricFilter& filter)
{
    const WhereClause where = metricListWhere(filter);
    return connection.selectAs<MetricRow>(
        QByteArray(metricListColumns) + metricListFrom + where.sql() + metricListOrder, where.values());
}

MetricWindow list_metrics_first(Connection& connection, const MetricFilter& filter, qsizetype limit)
{
    const WhereClause where = metricListWhere(filter);
    SqlValues values = where.values();
    values.append(qint64(std::max<qsizetype>(limit, 0)));
    MetricWindow window;
    window.rows = connection.selectAs<MetricRow>(
        QByteArray(metricListColumns) + metricListFrom + where.sql() + metricListOrder + " LIMIT ?", values);
    if (window.rows.size() < limit)
        return window; // the whole list: nothing lies below it

    // The last row of each type in the window is the one whose change needs an entry from below the window.
    QHash<QString, qsizetype> lastOfType;
    for (qsizetype i = 0; i < window.rows.size(); ++i)
        lastOfType.insert(window.rows.at(i).metricTypeId, i);
    for (auto it = lastOfType.cbegin(); it != lastOfType.cend(); ++it) {
        if (const std::optional<double> value = valueBelow(connection, filter, window.rows.at(it.value())))
            window.valuesBelow.insert(it.key(), *value);
    }
    return window;
}

QList<MetricSnapshotRow> get_metric_snapshot(Connection& connection, const QString& productId)
{
    // Ranking: within each type by date, then by when the entry was logged; rank 1 is the latest, rank 2 the
    // previous. The first two ranks fold into one row per type.
    static const QByteArray foldRanks = R"sql(
        SELECT mt.id AS metric_type_id, mt.name AS metric_type_name, mt.unit AS unit,
               max(CASE WHEN r.rank = 1 THEN r.value END) AS latest_value,
               max(CASE WHEN r.rank = 1 THEN r.date END) AS latest_date,
               max(CASE WHEN r.rank = 2 THEN r.value END) AS previous_value
        FROM ranked r
        JOIN metric_types mt ON mt.id = r.metric_type_id
        WHERE r.rank <= 2
        GROUP BY mt.id
        ORDER BY mt.name
    )sql";

    if (!productId.isEmpty()) {
        // One product's entries are few and reached through their index: rank them all.
        return connection.selectAs<MetricSnapshotRow>(R"sql(
            WITH ranked AS (
                SELECT metric_type_id, date, value,
                       row_number() OVER (PARTITION BY metric_type_id ORDER BY date DESC, created_at DESC) AS rank
                FROM metrics
                WHERE product_id = ?
            )
        )sql" + foldRanks,
                                                      {productId});
    }

    // Over every entry, ranking the whole table would sort all of it. The latest two entries of a type lie on its
    // latest date and, when that date has a single entry, on the date before it, so only the entries from the
    // earlier of those dates on are ranked. Both dates are seeks in the type and date index, one pair per type of
    // metric_types (an entry always has its type), so no step reads a type's whole history; CROSS JOIN keeps the
    // few window starts as the outer loop.
    return connection.selectAs<MetricSnapshotRow>(R"sql(
        WITH latest AS MATERIALIZED (
            SELECT mt.id AS metric_type_id,
                   (SELECT max(m.date) FROM metrics m WHERE m.metric_type_id = mt.id) AS last_date
            FROM metric_types mt
        ),
        window_start AS MATERIALIZED (
            SELECT l.metric_type_id,
                   coalesce((SELECT max(m.date) FROM metrics m
                             WHERE m.metric_type_id = l.metric_type_id AND m.date < l.last_date),
                            l.last_date) AS first_date
            FROM latest l
            WHERE l.last_date IS NOT NULL
        ),
        ranked AS (
            SELECT m.metric_type_id, m.date, m.value,
                   row_number() OVER (PARTITION BY m.metric_type_id ORDER BY m.date DESC, m.created_at DESC) AS rank
            FROM window_start w
            CROSS JOIN metrics m INDEXED BY idx_metrics_type_date
                ON m.metric_type_id = w.metric_type_id AND m.date >= w.first_date
        )
    )sql" + foldRanks);
}

QList<MetricHistoryPoint> get_metric_history(Connection& connection, const QString& metricTypeId,
                                             const QString& productId)
{
    WhereClause where;
    where.add("metric_type_id = ?", {metricTypeId}).whenPresent(productId, "product_id = ?");
    return connection.selectAs<MetricHistoryPoint>(
        "SELECT date, sum(value) AS value FROM metrics" + where.sql() + " GROUP BY date ORDER BY date", where.values());
}

QList<MetricHistoryPoint> get_metric_history_tail(Connection& connection, const QString& metricTypeId,
                                                  const QString& productId, int points)
{
    WhereClause where;
    where.add("metric_type_id = ?", {metricTypeId}).whenPresent(productId, "product_id = ?");
    SqlValues values = where.values();
    values.append(qint64(points));
    const QByteArray latest =
        "SELECT date, sum(value) AS value FROM metrics" + where.sql() + " GROUP BY date ORDER BY date DESC LIMIT ?";
    return connection.selectAs<MetricHistoryPoint>("SELECT date, value FROM (" + latest + ") ORDER BY date", values);
}

Metric create_metric(Connection& connection, const Metric& input) { return createRecord(connection, input); }

std::optional<double> snapshotChange(const MetricSnapshotRow& row)
{
    if (!row.previousValue)
        return std::nullopt;
    return row.latestValue - *row.previousValue;
}

TrendDirection trendDirection(std::optional<double> change)
{
    if (!change)
        return TrendDirection::None;
    return *change >= 0 ? TrendDirection::Up : TrendDirection::Down;
}

QList<std::optional<double>> entryListChanges(const QList<MetricRow>& displayed,
                                              const QHash<QString, double>& valuesBelow)
{
    // Walking up from the bottom, the last value seen of a type is the nearest one below the current row; below the
    // bottom row that is the next entry further down the whole list.
    QList<std::optional<double>> changes(displayed.size());
    QHash<QString, double> nearestBelow = valuesBelow;
    for (qsizetype i = displayed.size() - 1; i >= 0; --i) {
        const MetricRow& row = displayed.at(i);
        const auto below = nearestBelow.constFind(row.metricTypeId);
        if (below != nearestBelow.cend())
            changes[i] = row.value - *below;
        nearestBelow.insert(row.metricTypeId, row.value);
    }
    return changes;
}

} // namespace zelvo
