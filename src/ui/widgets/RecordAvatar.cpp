/*
 * Draws a square clickable tile whose side is the AvatarSize value in pixels, clipped to a rounded
 * rectangle: the loaded logo scaled to cover it, or else the name's first letter in white on the
 * record colour. Setters store the name, colour and logo and repaint; hover and focus, tracked
 * through the enter and leave events, add a dark veil with a camera when editable. A click opens a
 * menu rebuilt on each opening, whose actions only emit uploadRequested or removeRequested.
 */
#include "RecordAvatar.h"

#include "AssetImages.h"
#include "ColorDot.h"
#include "Icons.h"
#include "ui/theme/ThemeManager.h"

#include <QEnterEvent>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>

namespace zelvo {

RecordAvatar::RecordAvatar(AvatarSize size, QWidget* parent)
    : QAbstractButton(parent)
    , m_size(size)
    , m_color(colorFromText(QString()))
{
    setObjectName(QStringLiteral("recordAvatar"));
    // The enum's values are pixel sides, e.g. Medium gives a 36 by 36 tile.
    const int side = static_cast<int>(size);
    setFixedSize(side, side);
    setFocusPolicy(Qt::NoFocus);
    connect(this, &QAbstractButton::clicked, this, &RecordAvatar::openMenu);
}

QSize RecordAvatar::sizeHint() const
{
    const int side = static_cast<int>(m_size);
    return {side, side};
}

void RecordAvatar::setRecord(const QString& name, const QString& color, const QString& logoPath)
{
    m_name = name;
    m_color = colorFromText(color);
    setLogoPath(logoPath);
    setAccessibleName(name);
}

void RecordAvatar::setName(const QString& name)
{
    m_name = name;
    setAccessibleName(m_editable ? tr("Change image") : name);
    update();
}

void RecordAvatar::setLogoPath(const QString& logoPath)
{
    m_logoPath = logoPath;
    // An empty path clears the image, so paintEvent falls back to the letter tile.
    m_logo = logoPath.isEmpty() ? QImage() : AssetImages::load(logoPath);
    update();
}

void RecordAvatar::setEditable(bool editable)
{
    m_editable = editable;
    setFocusPolicy(editable ? Qt::TabFocus : Qt::NoFocus);
    setCursor(editable ? Qt::PointingHandCursor : Qt::ArrowCursor);
    setToolTip(editable ? tr("Change image") : QString());
    setAccessibleName(editable ? tr("Change image") : m_name);
    update();
}

QString RecordAvatar::letter() const
{
    const QString trimmed = m_name.trimmed();
    // For "  acme" this gives "A"; a blank name gives an empty string, leaving only the coloured
    // tile.
    return trimmed.isEmpty() ? QString() : trimmed.left(1).toUpper();
}

void RecordAvatar::openMenu()
{
    if (!m_editable)
        return;
    // Created once and reused; clearing and refilling it on each opening lets "Remove image"
    // appear only while a logo path is set.
    if (!m_menu) {
        m_menu = new QMenu(this);
        m_menu->setObjectName(QStringLiteral("avatarMenu"));
    }
    m_menu->clear();
    QAction* upload = m_menu->addAction(Icons::icon(IconName::Upload, IconRole::Muted), tr("Upload image"));
    connect(upload, &QAction::triggered, this, &RecordAvatar::uploadRequested);
    if (!m_logoPath.isEmpty()) {
        QAction* remove = m_menu->addAction(Icons::icon(IconName::Trash, IconRole::Destructive), tr("Remove image"));
        remove->setObjectName(QStringLiteral("removeImage"));
        connect(remove, &QAction::triggered, this, &RecordAvatar::removeRequested);
    }
    // Opens under the tile's left edge, 4 pixels below its bottom.
    m_menu->popup(mapToGlobal(QPoint(0, height() + 4)));
}

void RecordAvatar::enterEvent(QEnterEvent* event)
{
    m_hovered = true;
    update();
    QAbstractButton::enterEvent(event);
}

void RecordAvatar::leaveEvent(QEvent* event)
{
    m_hovered = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void RecordAvatar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF tile = QRectF(rect());
    const qreal radius = m_size == AvatarSize::Small ? 7 : 9;
    QPainterPath clip;
    clip.addRoundedRect(tile, radius, radius);
    painter.setClipPath(clip);

    if (!m_logo.isNull()) {
        // Cover the tile: scale to fill, crop the overflow evenly.
        const QSizeF scaled = QSizeF(m_logo.size()).scaled(tile.size(), Qt::KeepAspectRatioByExpanding);
        // E.g. a 200 by 100 logo in a 36 pixel tile scales to 72 by 36 and is placed at x = -18,
        // so the clip cuts 18 pixels from each side.
        const QRectF target((tile.width() - scaled.width()) / 2, (tile.height() - scaled.height()) / 2, scaled.width(),
                            scaled.height());
        painter.drawImage(target, m_logo);
    } else {
        painter.fillPath(clip, m_color);
        QFont font = this->font();
        font.setPixelSize(m_size == AvatarSize::Small ? 12 : m_size == AvatarSize::Medium ? 14 : 16);
        font.setWeight(QFont::DemiBold);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(tile, Qt::AlignCenter, letter());
    }

    if (m_editable && (m_hovered || hasFocus())) {
        // A black veil at alpha 115 of 255 darkens the logo or letter beneath the camera.
        painter.fillPath(clip, QColor(0, 0, 0, 115));
        const int icon = m_size == AvatarSize::Small ? 14 : 16;
        Icons::icon(IconName::Camera, QColor(Qt::white))
            .paint(&painter, QRect((width() - icon) / 2, (height() - icon) / 2, icon, icon));
    }
    if (m_editable && hasFocus()) {
        // Clipping is turned off and the rectangle inset by 1 so the 2-pixel ring lies wholly
        // inside the widget instead of being half cut by the rounded clip.
        painter.setClipping(false);
        painter.setPen(QPen(ThemeManager::currentPalette().ring, 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(tile.adjusted(1, 1, -1, -1), radius, radius);
    }
}

} // namespace zelvo
