#pragma once

#include <QColor>
#include <QWidget>

namespace zelvo {

// A small outlined pill: an optional dot in the status's colour, then the label. Also used, without a dot and
// with a tinted text, for counts and plain badges.
class StatusBadge : public QWidget {
    Q_OBJECT

public:
    explicit StatusBadge(const QString& label, const QColor& dot = {}, QWidget* parent = nullptr);

    void setLabel(const QString& label);
    void setDotColor(const QColor& dot);
    // A text colour other than the theme's foreground (product status badges).
    void setTextColor(const QColor& color);

    const QString& label() const { return m_label; }
    const QColor& dotColor() const { return m_dot; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_label;
    QColor m_dot;
    QColor m_text;
};

} // namespace zelvo
