#pragma once

#include <QColor>
#include <QList>
#include <QPainterPath>
#include <QWidget>

namespace zelvo {

// A small trend line without axes or dots: a smooth monotone curve through the values, evenly spaced.
class Sparkline : public QWidget {
    Q_OBJECT

public:
    explicit Sparkline(QWidget* parent = nullptr);

    void setValues(const QList<double>& values);
    void setColor(const QColor& color);
    void setLineWidth(qreal width);
    const QList<double>& values() const { return m_values; }
    const QColor& color() const { return m_color; }

    QSize sizeHint() const override { return {160, 32}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QList<double> m_values;
    QColor m_color;
    qreal m_lineWidth = 1.75;
};

// The path of a monotone cubic curve through the points (x ascending): it never overshoots between two points,
// so a trend never appears to dip or peak where the data does not.
QPainterPath monotonePath(const QList<QPointF>& points);

} // namespace zelvo
