/*
 * Lays a cover over its parent while a tool loads: the theme background, a spinning arc and a
 * label. The cover is held for holdMs and then faded out by animating a graphics opacity effect.
 * start restores full opacity, fits the cover to the parent and restarts both the spin and the
 * hold timer. The hold's timeout starts the fade, and the end of the fade stops the spin and hides
 * the cover. An event filter on the parent keeps the cover sized to it while visible.
 */
#include "ToolCover.h"

#include "ui/theme/ThemeManager.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPainter>
#include <QPropertyAnimation>
#include <QTimer>
#include <QVBoxLayout>

namespace zelvo {

namespace {
constexpr int spinnerSize = 24;
}

ToolCover::ToolCover(QWidget* parent)
    : QWidget(parent)
    , m_label(new QLabel(this))
    , m_hold(new QTimer(this))
    , m_opacity(new QGraphicsOpacityEffect(this))
    , m_fade(new QPropertyAnimation(m_opacity, "opacity", this))
    , m_spin(new QVariantAnimation(this))
{
    setObjectName(QStringLiteral("toolCover"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_label->setObjectName(QStringLiteral("toolCoverLabel"));
    m_label->setProperty("role", QStringLiteral("muted"));
    m_label->setAlignment(Qt::AlignCenter);
    auto* column = new QVBoxLayout(this);
    column->addStretch(1);
    // This leaves room above the label for the spinner that paintEvent draws: the spinner's size
    // plus a 12 px gap.
    column->addSpacing(spinnerSize + 12);
    column->addWidget(m_label);
    column->addStretch(1);

    setGraphicsEffect(m_opacity);
    m_hold->setSingleShot(true);
    m_hold->setInterval(holdMs);
    connect(m_hold, &QTimer::timeout, m_fade, [this] { m_fade->start(); });
    m_fade->setDuration(fadeMs);
    m_fade->setStartValue(1.0);
    m_fade->setEndValue(0.0);
    connect(m_fade, &QPropertyAnimation::finished, this, &ToolCover::finish);
    m_spin->setStartValue(0.0);
    m_spin->setEndValue(360.0);
    m_spin->setDuration(800);
    // A loop count of -1 repeats until finish stops it; one 360 degree turn takes 800 ms.
    m_spin->setLoopCount(-1);
    connect(m_spin, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_angle = value.toReal();
        update();
    });
    if (parent)
        parent->installEventFilter(this);
    hide();
}

void ToolCover::start(const QString& label)
{
    m_label->setText(label);
    // Stopping a fade that is still running and setting full opacity makes a start during the fade
    // show the cover fully again.
    m_fade->stop();
    m_opacity->setOpacity(1.0);
    if (QWidget* area = parentWidget())
        setGeometry(area->rect());
    show();
    raise();
    m_spin->start();
    m_hold->start();
}

QString ToolCover::label() const { return m_label->text(); }

void ToolCover::finish()
{
    m_spin->stop();
    hide();
}

void ToolCover::paintEvent(QPaintEvent*)
{
    const ThemePalette& palette = ThemeManager::currentPalette();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), palette.background);
    // The spinner sits just above the label.
    const QPoint centre(width() / 2, m_label->geometry().top() - 12 - spinnerSize / 2);
    const QRectF ring(centre.x() - spinnerSize / 2.0, centre.y() - spinnerSize / 2.0, spinnerSize, spinnerSize);
    QPen track(palette.border, 3);
    painter.setPen(track);
    painter.drawEllipse(ring.adjusted(1.5, 1.5, -1.5, -1.5));
    QPen arc(palette.mutedForeground, 3, Qt::SolidLine, Qt::RoundCap);
    painter.setPen(arc);
    // Qt measures arc angles in sixteenths of a degree, with positive angles running
    // counter-clockwise, so negating m_angle turns the 90 degree arc clockwise as the animation
    // value grows.
    painter.drawArc(ring.adjusted(1.5, 1.5, -1.5, -1.5), static_cast<int>(-m_angle * 16), 90 * 16);
}

bool ToolCover::eventFilter(QObject* watched, QEvent* event)
{
    // The cover is resized only while visible, because start fits it to the parent again each time
    // it is shown.
    if (watched == parentWidget() && event->type() == QEvent::Resize && isVisible())
        setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}

} // namespace zelvo
