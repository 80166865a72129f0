#include "Metrics.h"

#include "storage/RecordWrites.h"
#include "storage/WhereClause.h"

#include <QHash>

namespace zelvo {

QList<MetricType> list_metric_types(Connection& connection) {
    return connection.selectAs<MetricType>("SELECT * FROM metric_types ORDER BY name");
}

MetricType create_metric_type(Connection& connection, const QString& name, const QString& unit) {
    MetricType type;
    type.name = name;
    type.unit = unit;
    return createRecord(connection, type);
}

QList<MetricRow> list_metrics(Connection& connection, const MetricFilter& filter) {
    WhereClause where;
    where.whenPresent(filter.productId, "m.product_id = ?")
        .whenPresent(filter.campaignId, "m.campaign_id = ?")
        .whenPresent(filter.metricTypeId, "m.metric_type_id = ?");
    return connection.selectAs<MetricRow>(R"sql(
        SELECT m.*,
               mt.name AS metric_type_name, mt.unit AS metric_unit,
               p.name AS product_name,
               ca.name AS campaign_name,
               ch.name AS channel_name
        FROM metrics m
        JOIN metric_types mt ON mt.id = m.metric_type_id
        LEFT JOIN products p ON p.id = m.product_id
        LEFT JOIN campaigns ca ON ca.id = m.campaign_id
        LEFT JOIN channels ch ON ch.id = m.channel_id
    )sql" + where.sql() + " ORDER BY m.date DESC, m.created_at DESC",
                                          where.values());
}

QList<MetricSnapshotRow> get_metric_snapshot(Connection& connection, const QString& productId) {
    // Each type's entries are ranked once; the first two ranks fold into one row per type.
    const auto statement = [](const char* scope) {
        return QByteArray(R"sql(
            WITH ranked AS (
                SELECT metric_type_id, date, value,
                       row_number() OVER (PARTITION BY metric_type_id ORDER BY date DESC, created_at DESC) AS rank
                FROM metrics
                )sql") +
               scope + R"sql(
            )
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
    };
    if (productId.isEmpty())
        return connection.selectAs<MetricSnapshotRow>(statement(""));
    return connection.selectAs<MetricSnapshotRow>(statement("WHERE product_id = ?"), {productId});
}

QList<MetricHistoryPoint> get_metric_history(Connection& connection, const QString& metricTypeId,
                                             const QString& productId) {
    WhereClause where;
    where.add("metric_type_id = ?", {metricTypeId}).whenPresent(productId, "product_id = ?");
    return connection.selectAs<MetricHistoryPoint>(
        "SELECT date, sum(value) AS value FROM metrics" + where.sql() + " GROUP BY date ORDER BY date", where.values());
}

Metric create_metric(Connection& connection, const Metric& input) {
    return createRecord(connection, input);
}

std::optional<double> snapshotChange(const MetricSnapshotRow& row) {
    if (!row.previousValue)
        return std::nullopt;
    return row.latestValue - *row.previousValue;
}

TrendDirection trendDirection(std::optional<double> change) {
    if (!change)
        return TrendDirection::None;
    return *change >= 0 ? TrendDirection::Up : TrendDirection::Down;
}

QList<std::optional<double>> entryListChanges(const QList<MetricRow>& displayed) {
    // Walking up from the bottom, the last value seen of a type is the nearest one below the current row.
    QList<std::optional<double>> changes(displayed.size());
    QHash<QString, double> nearestBelow;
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
