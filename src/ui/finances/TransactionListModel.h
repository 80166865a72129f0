#pragma once

#include "finance/Transactions.h"

#include <QAbstractListModel>

namespace zelvo {

// The rows of the transaction list, as list_transactions gives them. The view paints them with
// TransactionRowDelegate; no widget per row.
class TransactionListModel : public QAbstractListModel {
    Q_OBJECT

public:
    // SuggestedRole: whether the row's category is a suggestion not yet accepted (the row shows a mark).
    enum Role { IdRole = Qt::UserRole + 1, SuggestedRole };

    explicit TransactionListModel(QObject* parent = nullptr);

    void setRows(QList<TransactionRow> rows);
    const QList<TransactionRow>& rows() const { return m_rows; }
    const TransactionRow* rowAt(int row) const;
    // The row of the transaction with that id; -1 when it is not listed.
    int indexOfId(const QString& id) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    QList<TransactionRow> m_rows;
};

} // namespace zelvo
