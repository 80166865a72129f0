#pragma once

#include "finance/Reports.h"

#include <QColor>
#include <QFont>
#include <QWidget>

class QPainter;

namespace zelvo {

// How the ring and its legend are drawn: the legend's text colour and font, and the factor the ring's pixel sizes
// are scaled by (1 on screen; the printer's resolution / 96 on paper).
struct RingStyle {
    QColor text;
    QFont font;
    qreal scale = 1;
    // When set, the legend shows each slice's amount in this currency after its name: on paper, where no slice can
    // be hovered for it.
    QString amountsCurrency = {};
};

// The room the ring and its legend take with the legend in one column.
QSizeF spendingRingSize(qsizetype sliceCount, qreal scale = 1);
// The least height the ring and its legend take at a width, the legend flowing into as many columns as fit.
qreal compactSpendingRingHeight(qsizetype sliceCount, qreal width, qreal scale);

// Paints the ring at the left of the rect and its legend of dots and names beside it. The screen and the printed
// report both draw through this, so they cannot drift apart. A legend taller than the rect flows into columns.
void paintSpendingRing(QPainter& painter, const QRectF& rect, const QList<SpendingSlice>& slices,
                       const RingStyle& style);

// The spending-by-category ring: one slice per category (inner radius 50, outer 90, 2 degrees between slices)
// with a legend of dots and names beside it; hovering a slice shows its amount in the reporting currency.
class SpendingRing : public QWidget {
    Q_OBJECT

public:
    explicit SpendingRing(QWidget* parent = nullptr);

    void setSlices(const QList<SpendingSlice>& slices, const QString& currency);
    const QList<SpendingSlice>& slices() const { return m_slices; }
    // The slice under a point of the widget, or -1.
    int sliceAt(const QPoint& point) const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return {200, 200}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    QPointF center() const;

    QList<SpendingSlice> m_slices;
    QString m_currency;
};

} // namespace zelvo
