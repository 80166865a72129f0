#pragma once

#include "PaletteEntry.h"

#include <QAbstractListModel>

namespace zelvo {

// The rows of the palette's list: group headings (not selectable) and entries.
class PaletteModel : public QAbstractListModel {
    Q_OBJECT

public:
    using QAbstractListModel::QAbstractListModel;

    void setRows(QList<PaletteRow> rows);
    const PaletteRow& row(int index) const { return m_rows.at(index); }
    const QList<PaletteRow>& rows() const { return m_rows; }
    bool isEntry(int index) const { return index >= 0 && index < m_rows.size() && !m_rows.at(index).heading; }
    // The first or last entry row, or -1 when there is none.
    int firstEntry() const;
    int lastEntry() const;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    QList<PaletteRow> m_rows;
};

} // namespace zelvo
