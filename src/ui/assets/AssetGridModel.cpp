/*
 * Holds the loaded asset rows and a list of pointers to those that pass the current search, and
 * serves that list to the view. Every change to the rows or the search rebuilds the list inside a
 * model reset, so views let go of old indices while the pointers are rebuilt.
 */
#include "AssetGridModel.h"

#include "AssetCardValues.h"

namespace zelvo {

AssetGridModel::AssetGridModel(QObject* parent)
    : QAbstractListModel(parent)
{}

void AssetGridModel::setRows(const QList<AssetRow>& rows)
{
    beginResetModel();
    // m_shown points into m_rows, so it must be rebuilt right after m_rows is replaced; the reset
    // brackets both.
    m_rows = rows;
    fill();
    endResetModel();
}

void AssetGridModel::setSearch(const QString& search)
{
    // An unchanged search returns early, sparing a reset of the whole grid.
    if (search == m_search)
        return;
    m_search = search;
    refilter();
}

void AssetGridModel::refilter()
{
    beginResetModel();
    fill();
    endResetModel();
}

void AssetGridModel::fill()
{
    m_shown.clear();
    for (const AssetRow& row : std::as_const(m_rows)) {
        if (AssetCardValues::matchesSearch(row, m_search))
            m_shown.append(&row);
    }
}

int AssetGridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_shown.size());
}

QVariant AssetGridModel::data(const QModelIndex& index, int role) const
{
    // Rows past the shown list give an empty value.
    if (!index.isValid() || index.row() >= m_shown.size())
        return {};
    const AssetRow& row = *m_shown.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
    case Qt::AccessibleTextRole:
        return AssetCardValues::name(row);
    default:
        return {};
    }
}

// The indices are into the shown list, so the view can make model indices of them; several rows
// may share one file path.
QList<int> AssetGridModel::rowsWithFile(const QString& path) const
{
    QList<int> rows;
    for (int i = 0; i < m_shown.size(); ++i) {
        if (m_shown.at(i)->filePath == path)
            rows.append(i);
    }
    return rows;
}

} // namespace zelvo
