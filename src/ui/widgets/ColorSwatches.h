#pragma once

#include <QAbstractButton>
#include <QList>
#include <QWidget>

namespace zelvo {

// The accent colour swatches as round buttons labelled with their hex value; the chosen one is ringed in its own
// colour. One swatch is always chosen.
class ColorSwatches : public QWidget {
    Q_OBJECT

public:
    explicit ColorSwatches(QWidget* parent = nullptr);

    // "#7c3aed" and so on; a colour that is not a swatch chooses the first one.
    QString color() const;
    void setColor(const QString& hex);
    const QList<QAbstractButton*>& buttons() const { return m_buttons; }

Q_SIGNALS:
    void colorChanged(const QString& hex);

private:
    QList<QAbstractButton*> m_buttons;
};

} // namespace zelvo
