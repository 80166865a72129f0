#pragma once

#include <QStyledItemDelegate>

namespace zelvo {

// Paints the palette's rows: a heading in small muted letters (with a separator line above it between groups), or
// an entry with its icon or colour dot, its text with the matched letters in bold, its subtitle beneath in small
// muted letters and its kind label at the right. The highlighted entry (the view's current row) sits on the accent
// colour.
class PaletteDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    static constexpr int entryHeight = 36;
    static constexpr int entryWithSubtitleHeight = 48;
    static constexpr int headingHeight = 28;
    static constexpr int separatorHeight = 9;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

} // namespace zelvo
