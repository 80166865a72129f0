#pragma once

#include "records/Metrics.h"

#include <QAbstractTableModel>
#include <QStyledItemDelegate>

#include <optional>

namespace zelvo {

// The metric entries of the metrics screen as a table: Date, Metric, Value, Product, Campaign, Channel. Each row
// knows its change against the previous entry of its type further down the list, also when that entry lies below
// the window read so far.
class MetricTableModel : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Column { DateColumn, MetricColumn, ValueColumn, ProductColumn, CampaignColumn, ChannelColumn, ColumnCount };
    // The change of the row's value (a double), or nothing when none is shown.
    static constexpr int ChangeRole = Qt::UserRole + 1;

    using QAbstractTableModel::QAbstractTableModel;

    // A longer window of the same list adds its rows below the shown ones, so the view keeps its scroll position.
    void setWindow(const MetricWindow& window);
    const QList<MetricRow>& rows() const { return m_rows; }
    std::optional<double> change(int row) const { return m_changes.value(row); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QList<MetricRow> m_rows;
    QList<std::optional<double>> m_changes;
};

// Draws the Value column: the value, then, when it changed, a rising or falling trend icon in the success or
// destructive colour and the absolute difference.
class MetricValueDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

} // namespace zelvo
