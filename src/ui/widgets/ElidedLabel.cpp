/*
 * A QLabel that shows m_fullText cut to fit its width with a trailing ellipsis. It recomputes the
 * cut on every resize, font change or style change, and uses the full text as tooltip and
 * accessible name.
 */
#include "ElidedLabel.h"

#include <QEvent>
#include <QFontMetrics>

namespace zelvo {

ElidedLabel::ElidedLabel(const QString& text, QWidget* parent)
    : QLabel(parent)
{
    // The Ignored horizontal policy lets layouts shrink the label below its text width.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    setFullText(text);
}

void ElidedLabel::setFullText(const QString& text)
{
    m_fullText = text;
    setAccessibleName(text);
    refresh();
    updateGeometry();
}

QSize ElidedLabel::minimumSizeHint() const { return {0, QLabel::minimumSizeHint().height()}; }

QSize ElidedLabel::sizeHint() const
{
    const QFontMetrics metrics(font());
    const QMargins margins = contentsMargins();
    // The preferred width is the full text's advance plus margins and 2 pixels.
    return {metrics.horizontalAdvance(m_fullText) + margins.left() + margins.right() + 2, QLabel::sizeHint().height()};
}

void ElidedLabel::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    refresh();
}

void ElidedLabel::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        refresh();
}

void ElidedLabel::refresh()
{
    // elidedText is measured against the contents width, held at zero or more.
    const QString shown = fontMetrics().elidedText(m_fullText, Qt::ElideRight, qMax(0, contentsRect().width()));
    if (shown != text())
        setText(shown);
    // The tooltip is set only when the text was cut, and cleared otherwise.
    setToolTip(shown == m_fullText ? QString() : m_fullText);
}

} // namespace zelvo
