/*
 * Holds the transaction rows behind the list view and gives them out through display, accessible,
 * id and suggested roles. setRows either appends below the rows already shown when the new list
 * extends them, or resets the whole model. rowAt gives a bounds-checked row and indexOfId a linear
 * lookup by id, both used by the delegate and the tab.
 */
#include "TransactionListModel.h"

#include "TransactionTexts.h"
#include "ui/widgets/ListWindow.h"

namespace zelvo {

TransactionListModel::TransactionListModel(QObject* parent)
    : QAbstractListModel(parent)
{}

void TransactionListModel::setRows(QList<TransactionRow> rows)
{
    // A longer window of the same list (the user scrolled on) adds its rows below, keeping the scroll position.
    const qsizetype shown = m_rows.size();
    // Only a strictly longer list that continuesRows accepts takes the insert path; an equal,
    // shorter or differing list resets. Example: 50 rows shown and 100 arrive, so rows 50 to 99
    // are inserted.
    if (rows.size() > shown && continuesRows(m_rows, rows)) {
        beginInsertRows({}, int(shown), int(rows.size() - 1));
        m_rows = std::move(rows);
        endInsertRows();
        // The rows already shown are announced as changed too, since the new list may carry new
        // values for them while the insert only covers the tail.
        Q_EMIT dataChanged(index(0), index(int(shown - 1)));
        return;
    }
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

const TransactionRow* TransactionListModel::rowAt(int row) const
{
    // Any row out of range, including -1 from an invalid index, gives nullptr instead of touching
    // the list.
    return row >= 0 && row < m_rows.size() ? &m_rows.at(row) : nullptr;
}

int TransactionListModel::indexOfId(const QString& id) const
{
    // An empty id never matches, so a cleared selection always reads as not listed.
    if (id.isEmpty())
        return -1;
    for (int i = 0; i < m_rows.size(); ++i) {
        if (m_rows.at(i).id == id)
            return i;
    }
    return -1;
}

int TransactionListModel::rowCount(const QModelIndex& parent) const
{
    // A flat list: only the invisible root has children.
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant TransactionListModel::data(const QModelIndex& index, int role) const
{
    const TransactionRow* row = rowAt(index.row());
    if (!row)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return transactionListTitle(*row);
    case Qt::AccessibleTextRole:
        return row->categorySource == categorySourceSuggested
                   ? tr("%1, suggested category %2").arg(transactionListTitle(*row), row->categoryName)
                   : transactionListTitle(*row);
    case IdRole:
        return row->id;
    case SuggestedRole:
        return row->categorySource == categorySourceSuggested;
    default:
        return {};
    }
}

} // namespace zelvo
