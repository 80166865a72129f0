#pragma once

#include "finance/Reports.h"

#include <QWidget>

namespace zelvo {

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
