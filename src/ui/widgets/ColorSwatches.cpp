/*
 * Offers one checkable round swatch per accent colour in an exclusive button group, and reads and
 * writes the choice as a colour name. m_buttons keeps the buttons in the order of
 * accentSwatchColors(), so an index into one is an index into the other; color() and setColor()
 * rely on that. Choosing a swatch emits colorChanged.
 */
#include "ColorSwatches.h"

#include "ValueSetColors.h"
#include "ui/theme/ThemeManager.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QPainter>

namespace zelvo {

namespace {

class SwatchButton final : public QAbstractButton {
public:
    SwatchButton(const QColor& color, QWidget* parent)
        : QAbstractButton(parent)
        , m_color(color)
    {
        setCheckable(true);
        setFixedSize(28, 28);
        setFocusPolicy(Qt::TabFocus);
        setCursor(Qt::PointingHandCursor);
        setToolTip(color.name());
        setAccessibleName(color.name());
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF outer = QRectF(rect()).adjusted(1, 1, -1, -1);
        // A focused swatch that is not checked gets the theme's ring colour; a checked one gets a
        // ring in its own colour.
        if (isChecked() || hasFocus()) {
            painter.setPen(QPen(hasFocus() && !isChecked() ? ThemeManager::currentPalette().ring : m_color, 2));
            painter.setBrush(Qt::NoBrush);
            painter.drawEllipse(outer);
        }
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_color);
        // The filled dot is inset 4 pixels from the ring, giving an 18-pixel dot in a 28-pixel
        // button.
        painter.drawEllipse(outer.adjusted(4, 4, -4, -4));
    }

private:
    QColor m_color;
};

} // namespace

ColorSwatches::ColorSwatches(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("colorSwatches"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    auto* group = new QButtonGroup(this);
    group->setExclusive(true);
    for (const QColor& color : accentSwatchColors()) {
        auto* button = new SwatchButton(color, this);
        group->addButton(button);
        row->addWidget(button);
        m_buttons.append(button);
        // toggled fires for both the swatch losing its check and the one gaining it. Only the
        // gaining one emits, but both repaint their ring.
        connect(button, &QAbstractButton::toggled, this, [this, button, color](bool on) {
            if (on)
                Q_EMIT colorChanged(color.name());
            button->update();
        });
    }
    row->addStretch(1);
    // This runs inside the constructor, before any outside connection exists, so the initial
    // choice is never heard as a change.
    m_buttons.first()->setChecked(true);
}

QString ColorSwatches::color() const
{
    for (int i = 0; i < m_buttons.size(); ++i) {
        if (m_buttons[i]->isChecked())
            return accentSwatchColors().at(i).name();
    }
    return accentSwatchColors().first().name();
}

void ColorSwatches::setColor(const QString& hex)
{
    const QColor wanted = QColor::fromString(hex);
    int index = 0;
    // A colour not in the list leaves index 0, the first swatch. If a colour appeared twice, the
    // last match would win.
    for (int i = 0; i < accentSwatchColors().size(); ++i) {
        if (accentSwatchColors().at(i) == wanted)
            index = i;
    }
    m_buttons[index]->setChecked(true);
}

} // namespace zelvo
