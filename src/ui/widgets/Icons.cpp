/*
 * Makes QIcons whose engine draws a named SVG in a colour chosen at each render. A role colour is
 * read from the current theme palette every time, and a fixed colour is used as given. Each render
 * is rasterised at device pixels and cached in QPixmapCache under the name, colour and pixel size.
 * A theme change therefore yields new cache keys instead of stale images.
 */
#include "Icons.h"

#include "ui/theme/IconSvg.h"
#include "ui/theme/ThemeManager.h"

#include <QGuiApplication>
#include <QHash>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QSvgRenderer>

namespace zelvo {

namespace {

class SvgIconEngine final : public QIconEngine {
public:
    SvgIconEngine(QString name, std::optional<IconRole> role, QColor fixed)
        : m_name(std::move(name))
        , m_role(role)
        , m_fixed(std::move(fixed))
    {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override
    {
        // The device pixel ratio of the painted device sets the raster size; 1 is used when there
        // is no device.
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        const QPixmap image = render(rect.size(), ratio, mode);
        painter->drawPixmap(rect, image);
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override { return render(size, 1.0, mode); }

    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State, qreal scale) override
    {
        QPixmap image = render(size, scale, mode);
        return image;
    }

    QIconEngine* clone() const override { return new SvgIconEngine(m_name, m_role, m_fixed); }
    QString key() const override { return QStringLiteral("zelvo-svg"); }

private:
    QColor colorFor(QIcon::Mode mode) const
    {
        // Every disabled icon is drawn in the muted role colour, whatever its own role or colour.
        if (mode == QIcon::Disabled)
            return Icons::roleColor(IconRole::Muted);
        return m_role ? Icons::roleColor(*m_role) : m_fixed;
    }

    QPixmap render(const QSize& size, qreal ratio, QIcon::Mode mode) const
    {
        const QColor color = colorFor(mode);
        const QSize pixels = size * ratio;
        // For a 16×16 icon at ratio 2 the key holds 32x32 and the colour as #AARRGGBB, so each
        // size and colour is cached apart.
        const QString key = QStringLiteral("zelvo-icon:%1:%2:%3x%4")
                                .arg(m_name, color.name(QColor::HexArgb))
                                .arg(pixels.width())
                                .arg(pixels.height());
        QPixmap image;
        if (QPixmapCache::find(key, &image))
            return image;
        image = QPixmap(pixels);
        image.fill(Qt::transparent);
        QSvgRenderer renderer(iconSvg(m_name, color));
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(pixels)));
        painter.end();
        // The pixmap carries the ratio, so drawPixmap sizes it in logical pixels.
        image.setDevicePixelRatio(ratio);
        QPixmapCache::insert(key, image);
        return image;
    }

    QString m_name;
    std::optional<IconRole> m_role;
    QColor m_fixed;
};

} // namespace

namespace Icons {

QColor roleColor(IconRole role)
{
    const ThemePalette& p = ThemeManager::currentPalette();
    switch (role) {
    case IconRole::Foreground:
        return p.foreground;
    case IconRole::Muted:
        return p.mutedForeground;
    case IconRole::Primary:
        return p.primary;
    case IconRole::PrimaryForeground:
        return p.primaryForeground;
    case IconRole::Destructive:
        return p.destructive;
    case IconRole::Success:
        return p.success;
    case IconRole::Warning:
        return p.warning;
    }
    // A value outside the listed roles falls back to the foreground colour.
    return p.foreground;
}

QIcon icon(const QString& name, IconRole role) { return QIcon(new SvgIconEngine(name, role, QColor())); }

QIcon icon(const QString& name, const QColor& color) { return QIcon(new SvgIconEngine(name, std::nullopt, color)); }

} // namespace Icons

} // namespace zelvo
