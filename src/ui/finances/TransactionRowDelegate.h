#pragma once

#include <QStyledItemDelegate>

namespace zelvo {

// Paints one transaction row: the date, the title, an outlined chip per tag, the account name and the signed,
// coloured amount at the right; the selected row has a border in the primary colour. Heights follow the density.
class TransactionRowDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

} // namespace zelvo
