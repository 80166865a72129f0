#pragma once

#include <QRect>
#include <QStyledItemDelegate>

namespace zelvo {

class AssetGridModel;
class AssetThumbnails;

// Paints one asset card: the square preview, the name, the context badge with the date, and, while the pointer is
// over the card (or it has keyboard focus), its small action buttons.
class AssetCardDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    // The gap between two cards, and the height of a card below its square preview.
    static constexpr int gap = 16;
    static constexpr int textHeight = 100;

    enum class Part { None, Preview, Name, Reveal, SaveCopy, Delete };

    struct Layout {
        QRect card;
        QRect preview;
        QRect name;
        QRect meta;
        QRect reveal;
        QRect saveCopy;
        QRect remove;
    };

    AssetCardDelegate(const AssetGridModel& model, AssetThumbnails& thumbnails, QObject* parent = nullptr);

    // The parts of the card that fills `cell` (a grid cell: the card and the gap to its right and below).
    static Layout layout(const QRect& cell);
    // Which part is at `point`; the save and reveal buttons exist only for stored files.
    static Part partAt(const QRect& cell, const QPoint& point, bool storedFile);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setCellSize(const QSize& size) { m_cell = size; }
    // Where the pointer is in the view's viewport, so the button under it is drawn highlighted.
    void setPointer(const QPoint& point) { m_pointer = point; }

private:
    const AssetGridModel& m_model;
    AssetThumbnails& m_thumbnails;
    QSize m_cell{200, 200 + textHeight};
    QPoint m_pointer{-1, -1};
};

} // namespace zelvo
