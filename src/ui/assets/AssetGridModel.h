#pragma once

#include "records/Assets.h"

#include <QAbstractListModel>

namespace zelvo {

// The asset rows the grid shows: the loaded rows that pass the search, in the repository's order (newest first).
class AssetGridModel : public QAbstractListModel {
    Q_OBJECT

public:
    explicit AssetGridModel(QObject* parent = nullptr);

    void setRows(const QList<AssetRow>& rows);
    void setSearch(const QString& search);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    const AssetRow& asset(int row) const { return *m_shown.at(row); }
    int loadedCount() const { return static_cast<int>(m_rows.size()); }
    // The shown rows of the stored file (a thumbnail that has just loaded repaints only their cards).
    QList<int> rowsWithFile(const QString& path) const;

private:
    void refilter();
    void fill();

    QList<AssetRow> m_rows;
    QList<const AssetRow*> m_shown;
    QString m_search;
};

} // namespace zelvo
