/*
 * A table model of products by channels, built from a flat list ordered product by product, with
 * each product's rows in the same channel order. setMatrix takes the column names from the first
 * product's rows and gets the product count by division. cell(row, column) maps a table position
 * to its place in the flat list and backs data and headerData. Cells show "open/total" task
 * counts, or a dash when untouched; row headers show the product's name and color.
 */
#include "ChannelMatrixModel.h"

#include "ui/widgets/ColorDot.h"

namespace zelvo {

QString channelCellCounts(const ChannelMatrixRow& row)
{
    // For example, 2 open of 5 tasks gives "2/5".
    return QStringLiteral("%1/%2").arg(row.openCount).arg(row.taskCount);
}

void ChannelMatrixModel::setMatrix(const QList<ChannelMatrixRow>& matrix)
{
    beginResetModel();
    m_cells = matrix;
    m_channels.clear();
    // Every product is paired with every channel, so the first product's rows name the channels in order.
    for (const ChannelMatrixRow& row : matrix) {
        // Stops at the first row of the second product.
        if (row.productId != matrix.first().productId)
            break;
        m_channels.append(row.channelName);
    }
    // For example, 12 rows over 4 channels give 3 products; an empty matrix gives no channels, no
    // products, and no division.
    m_products = m_channels.isEmpty() ? 0 : int(matrix.size() / m_channels.size());
    endResetModel();
}

const ChannelMatrixRow* ChannelMatrixModel::cell(int row, int column) const
{
    // Any position outside the table gives null, which data and headerData turn into an empty
    // value.
    if (row < 0 || column < 0 || row >= m_products || column >= m_channels.size())
        return nullptr;
    // Row-major: row 2, column 1 with 4 channels is entry 9.
    return &m_cells.at(qsizetype(row) * m_channels.size() + column);
}

const ChannelMatrixRow* ChannelMatrixModel::cell(const QModelIndex& index) const
{
    return index.isValid() ? cell(index.row(), index.column()) : nullptr;
}

int ChannelMatrixModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : m_products; }

int ChannelMatrixModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_channels.size());
}

QVariant ChannelMatrixModel::data(const QModelIndex& index, int role) const
{
    const ChannelMatrixRow* row = cell(index);
    if (!row)
        return {};
    // The state decides between the dash and the counts, and between the two tooltip texts.
    const ChannelCellState state = channelCellState(*row);
    switch (role) {
    case StateRole:
        return int(state);
    case Qt::DisplayRole:
        return state == ChannelCellState::None ? QStringLiteral("—") : channelCellCounts(*row);
    case Qt::AccessibleTextRole:
    case Qt::ToolTipRole:
        return state == ChannelCellState::None ? tr("%1 on %2: untouched").arg(row->productName, row->channelName)
                                               : tr("%1 on %2: %3 open of %4 tasks")
                                                     .arg(row->productName, row->channelName)
                                                     .arg(row->openCount)
                                                     .arg(row->taskCount);
    default:
        return {};
    }
}

QVariant ChannelMatrixModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal) {
        if (role == Qt::DisplayRole && section >= 0 && section < m_channels.size())
            return m_channels.at(section);
        return {};
    }
    // A row header reads its product from the row's first cell, so a table with no channels has no
    // row headers.
    const ChannelMatrixRow* row = cell(section, 0);
    if (!row)
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return row->productName;
    case ColorRole:
        // The product's color is parsed from its stored text.
        return colorFromText(row->productColor);
    default:
        return {};
    }
}

} // namespace zelvo
