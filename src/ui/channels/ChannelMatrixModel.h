#pragma once

#include "records/Products.h"

#include <QAbstractTableModel>

namespace zelvo {

// The channel matrix as a table: one row per product (by name), one column per channel (by name); each cell is
// the pair's matrix row. The product of a row is its vertical header (colour dot and name).
class ChannelMatrixModel : public QAbstractTableModel {
    Q_OBJECT

public:
    static constexpr int StateRole = Qt::UserRole + 1; // ChannelCellState as int
    static constexpr int ColorRole = Qt::UserRole + 2; // the product's colour (vertical header)

    using QAbstractTableModel::QAbstractTableModel;

    // Rows of get_channel_matrix, ordered by product name, then channel name.
    void setMatrix(const QList<ChannelMatrixRow>& matrix);
    const ChannelMatrixRow* cell(const QModelIndex& index) const;
    const ChannelMatrixRow* cell(int row, int column) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QList<ChannelMatrixRow> m_cells; // row-major: product × channel
    QStringList m_channels;
    int m_products = 0;
};

// What a cell with tasks shows: the open count, "/" and the total.
QString channelCellCounts(const ChannelMatrixRow& row);

} // namespace zelvo
