/*
 * Backs the palette's list with a flat list of rows, some of which are group headings and the rest
 * entries. setRows replaces the whole list inside a model reset. firstEntry, lastEntry and isEntry
 * let callers step over headings. data and flags make headings show their group's text but never
 * take a selection.
 */
#include "PaletteModel.h"

namespace zelvo {

void PaletteModel::setRows(QList<PaletteRow> rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

int PaletteModel::firstEntry() const
{
    for (int i = 0; i < m_rows.size(); ++i) {
        // Headings are skipped, so a list holding only headings, or no rows at all, yields -1.
        if (!m_rows.at(i).heading)
            return i;
    }
    return -1;
}

int PaletteModel::lastEntry() const
{
    // Scans from the end, with the same heading rule as firstEntry.
    for (int i = int(m_rows.size()) - 1; i >= 0; --i) {
        if (!m_rows.at(i).heading)
            return i;
    }
    return -1;
}

int PaletteModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_rows.size()); }

QVariant PaletteModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const PaletteRow& row = m_rows.at(index.row());
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
        return row.heading ? paletteGroupHeading(row.group) : row.entry.text;
    if (role == Qt::AccessibleDescriptionRole && !row.heading)
        return row.entry.label.isEmpty() ? row.entry.subtitle : row.entry.label;
    return {};
}

Qt::ItemFlags PaletteModel::flags(const QModelIndex& index) const
{
    // Headings and out-of-range rows get no flags, so a view can neither enable nor select them.
    if (!isEntry(index.row()))
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

} // namespace zelvo
