#pragma once

#include <QPixmap>
#include <QWidget>

namespace zelvo {

// The copy of a card that follows the pointer during a board drag. Its shadow is drawn inside the widget's own
// rectangle (no graphics effect painting beyond it), so moving or deleting it leaves nothing behind.
class BoardDragPreview final : public QWidget {
    Q_OBJECT

public:
    // How far the shadow reaches beyond the card on each side.
    static constexpr int shadowMargin = 18;

    BoardDragPreview(const QPixmap& card, QWidget* parent);

    // Places the card (not the shadow) with its top-left corner at `cardTopLeft`, in parent coordinates.
    void moveCardTo(const QPoint& cardTopLeft);
    QRect cardGeometry() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap m_image; // shadow and card, drawn once
};

} // namespace zelvo
