#pragma once

#include "storage/Connection.h"
#include "storage/Record.h"

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

namespace zelvo {

// What is measured ("Followers", unit "count"). Types are append-only; names are unique.
struct MetricType {
    static constexpr const char* table = "metric_types";

    QString id;
    QString name;
    QString unit;
    QString createdAt;

    static constexpr auto columns()
    {
        return std::tuple{column("id", &MetricType::id), column("name", &MetricType::name),
                          column("unit", &MetricType::unit), column("created_at", &MetricType::createdAt)};
    }
};

// One logged value of a type on a date. Entries are never changed once logged; created_at breaks ties between
// entries of the same date.
struct Metric {
    static constexpr const char* table = "metrics";

    QString id;
    QString productId;
    QString campaignId;
    QString channelId;
    QString metricTypeId;
    QString date;
    double value = 0;
    QString notes;
    QString createdAt;

    static constexpr auto columns()
    {
        return std::tuple{column("id", &Metric::id),
                          column("product_id", &Metric::productId),
                          column("campaign_id", &Metric::campaignId),
                          column("channel_id", &Metric::channelId),
                          column("metric_type_id", &Metric::metricTypeId),
                          column("date", &Metric::date),
                          column("value", &Metric::value),
                          column("notes", &Metric::notes),
                          column("created_at", &Metric::createdAt)};
    }
};

// An entry as the list shows it, with its type's name and unit and the names of what it is attached to.
struct MetricRow : Metric {
    QString metricTypeName;
    QString metricUnit;
    QString productName;
    QString campaignName;
    QString channelName;

    static constexpr auto columns()
    {
        return std::tuple_cat(Metric::columns(), std::tuple{column("metric_type_name", &MetricRow::metricTypeName),
                                                            column("metric_unit", &MetricRow::metricUnit),
                                                            column("product_name", &MetricRow::productName),
                                                            column("campaign_name", &MetricRow::campaignName),
                                                            column("channel_name", &MetricRow::channelName)});
    }
};

struct MetricFilter {
    QString productId{};
    QString campaignId{};
    QString metricTypeId{};

    static constexpr auto columns()
    {
        return std::tuple{column("productId", &MetricFilter::productId),
                          column("campaignId", &MetricFilter::campaignId),
                          column("metricTypeId", &MetricFilter::metricTypeId)};
    }
};

// The first rows of an entry list, and what the change of each of them needs from further down the whole list:
// for every type whose last row in the window has a later entry of that type below the window, that entry's value
// (by metric type id). A window shorter than asked for is the whole list and has none.
struct MetricWindow {
    QList<MetricRow> rows;
    QHash<QString, double> valuesBelow;
};

// The latest and previous value of one type (ranked by date, then by when they were logged).
struct MetricSnapshotRow {
    QString metricTypeId;
    QString metricTypeName;
    QString unit;
    double latestValue = 0;
    QString latestDate;
    std::optional<double> previousValue; // none when the type has a single entry in scope

    static constexpr auto columns()
    {
        return std::tuple{column("metric_type_id", &MetricSnapshotRow::metricTypeId),
                          column("metric_type_name", &MetricSnapshotRow::metricTypeName),
                          column("unit", &MetricSnapshotRow::unit),
                          column("latest_value", &MetricSnapshotRow::latestValue),
                          column("latest_date", &MetricSnapshotRow::latestDate),
                          column("previous_value", &MetricSnapshotRow::previousValue)};
    }
};

// The sum of a type's values on one date.
struct MetricHistoryPoint {
    QString date;
    double value = 0;

    static constexpr auto columns()
    {
        return std::tuple{column("date", &MetricHistoryPoint::date), column("value", &MetricHistoryPoint::value)};
    }
};

// Every type, by name.
QList<MetricType> list_metric_types(Connection& connection);
// A new type (unit may be null); an existing name fails on the unique name.
MetricType create_metric_type(Connection& connection, const QString& name, const QString& unit);

// The entries matching every given filter member, newest date first, then latest logged first (then by id, so the
// order is the same on every read). Entries whose type row is missing are not listed.
QList<MetricRow> list_metrics(Connection& connection, const MetricFilter& filter = {});
// The first `limit` rows of list_metrics in the same order, with the values below them that their changes need:
// one index seek per type, not a read of the rest of the list.
MetricWindow list_metrics_first(Connection& connection, const MetricFilter& filter, qsizetype limit);
// One row per type with an entry in scope (the product's entries, or all when the product id is empty), by type
// name.
QList<MetricSnapshotRow> get_metric_snapshot(Connection& connection, const QString& productId = {});
// The type's values summed per date (restricted to the product when one is given), by date; dates without
// entries are absent.
QList<MetricHistoryPoint> get_metric_history(Connection& connection, const QString& metricTypeId,
                                             const QString& productId = {});
// The last `points` points of get_metric_history (the same points, by date): the latest dates are read from the
// end of the type's index, so the cost follows the points asked for and not the type's whole history.
QList<MetricHistoryPoint> get_metric_history_tail(Connection& connection, const QString& metricTypeId,
                                                  const QString& productId, int points);
// Inserts product_id, campaign_id, channel_id, metric_type_id, date, value and notes with a new id and created_at.
Metric create_metric(Connection& connection, const Metric& input);

// The change a snapshot card shows: latest minus previous; none without a previous value.
std::optional<double> snapshotChange(const MetricSnapshotRow& row);

enum class TrendDirection { None, Up, Down };
// None without a change; up for a change of 0 or more; down for a negative one.
TrendDirection trendDirection(std::optional<double> change);

// The change of each entry of a displayed list (newest first): its value minus that of the nearest entry below it
// with the same type; none when there is no such entry. One element per row, in the list's order. For the first
// rows of a longer list, `valuesBelow` holds the value of each type's next entry below them (MetricWindow).
QList<std::optional<double>> entryListChanges(const QList<MetricRow>& displayed,
                                              const QHash<QString, double>& valuesBelow = {});

// Whether a change is shown at all: the entry list and the dashboard show only changes that exist and are not 0.
inline bool isChangeShown(std::optional<double> change) { return change && *change != 0; }

} // namespace zelvo
