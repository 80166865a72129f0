/*
 * Paints each asset card of the grid from the model row at the index, and works out the card's
 * part rectangles so painting and hit-testing share one geometry. layout() splits a grid cell into
 * the card, the square preview, the name row, the meta row and three action buttons, and partAt()
 * uses the same layout to tell which part holds a point. paint() reads the row, asks the thumbnail
 * cache for an image (the first ask starts a load) and falls back to an icon. The action buttons
 * are drawn only while the card is hovered or focused, and the one under the pointer last given
 * through setPointer() is highlighted.
 */
#include "AssetCardDelegate.h"

#include "AssetCardValues.h"
#include "AssetGridModel.h"
#include "AssetThumbnails.h"
#include "ui/theme/ThemeManager.h"
#include "ui/widgets/DateFormat.h"
#include "ui/widgets/Icons.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

namespace zelvo {

namespace {

// Horizontal inset of the name, meta row and buttons inside the card, and the space between the
// preview and the name.
constexpr int padding = 10;
// Corner radius of the card; the preview clip uses one less so it fits inside the one-pixel
// border.
constexpr int radius = 10;
// Edge of each square action button, in pixels.
constexpr int button = 28;

// Image and File both fall to the file icon here; paint() picks the image icon itself when an
// image has no thumbnail yet.
QString previewIcon(AssetCardValues::Preview preview)
{
    switch (preview) {
    case AssetCardValues::Preview::Video:
        return QStringLiteral("video");
    case AssetCardValues::Preview::Link:
        return IconName::Link;
    default:
        return IconName::File;
    }
}

// An accent rounded square is drawn behind the icon only while the pointer is over the button.
void paintIconButton(QPainter* painter, const QRect& rect, const QString& icon, IconRole role, bool hovered)
{
    if (hovered) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(ThemeManager::currentPalette().accent);
        painter->drawRoundedRect(rect, 6, 6);
    }
    const int size = 16;
    // QRect::center() rounds down, so the one-pixel shift centres the icon: a 28-pixel button at
    // 0..27 has centre 13, and the 16-pixel icon spans 6..21, leaving 6 pixels on each side.
    const QRect iconRect(rect.center().x() - size / 2 + 1, rect.center().y() - size / 2 + 1, size, size);
    Icons::icon(icon, role).paint(painter, iconRect);
}

} // namespace

AssetCardDelegate::AssetCardDelegate(const AssetGridModel& model, AssetThumbnails& thumbnails, QObject* parent)
    : QStyledItemDelegate(parent)
    , m_model(model)
    , m_thumbnails(thumbnails)
{}

// Example for a 216 × 316 cell at the origin: the card is 200 × 300, the preview is 198 square at
// (1, 1), the name row starts at y 209, the meta row at 233 and the buttons at 261; reveal sits at
// x 6, save at 36 and delete at 166.
AssetCardDelegate::Layout AssetCardDelegate::layout(const QRect& cell)
{
    Layout parts;
    parts.card = cell.adjusted(0, 0, -gap, -gap);
    // The preview is the card's width less its two border pixels, so it stays square whatever the
    // cell's height.
    const int edge = parts.card.width() - 2;
    parts.preview = QRect(parts.card.left() + 1, parts.card.top() + 1, edge, edge);
    const int left = parts.card.left() + padding;
    const int width = parts.card.width() - 2 * padding;
    int y = parts.preview.bottom() + 1 + padding;
    parts.name = QRect(left, y, width, 18);
    y += 18 + 6;
    parts.meta = QRect(left, y, width, 22);
    y += 22 + 6;
    // The two file buttons start four pixels left of the text column, two pixels apart; the delete
    // button mirrors them at the right, four pixels past the column's edge.
    parts.reveal = QRect(left - 4, y, button, button);
    parts.saveCopy = QRect(left - 4 + button + 2, y, button, button);
    parts.remove = QRect(left + width + 4 - button, y, button, button);
    return parts;
}

// The card excludes the gap, so a point in the gap is None. The preview is tested first and the
// buttons before the name; reveal and save count only for stored files, as paint() draws them only
// then.
AssetCardDelegate::Part AssetCardDelegate::partAt(const QRect& cell, const QPoint& point, bool storedFile)
{
    const Layout parts = layout(cell);
    if (!parts.card.contains(point))
        return Part::None;
    if (parts.preview.contains(point))
        return Part::Preview;
    if (parts.remove.contains(point))
        return Part::Delete;
    if (storedFile && parts.reveal.contains(point))
        return Part::Reveal;
    if (storedFile && parts.saveCopy.contains(point))
        return Part::SaveCopy;
    if (parts.name.contains(point))
        return Part::Name;
    return Part::None;
}

// The cell size comes from setCellSize, which AssetGridView calls with its grid size.
QSize AssetCardDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const { return m_cell; }

// The outer save covers pens, fonts and render hints; the inner one holds only the preview's clip,
// which is restored before the separator and text are drawn.
void AssetCardDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (!index.isValid() || index.row() >= m_model.rowCount())
        return;
    const AssetRow& row = m_model.asset(index.row());
    const ThemePalette& palette = ThemeManager::currentPalette();
    const Layout parts = layout(option.rect);
    const bool hovered = option.state & QStyle::State_MouseOver;
    const bool focused = option.state & QStyle::State_HasFocus;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);

    // The card's surface and border.
    const QRectF cardRect = QRectF(parts.card).adjusted(0.5, 0.5, -0.5, -0.5);
    // A focused card gets the ring colour at two pixels; the half-pixel inset above keeps a
    // one-pixel pen on whole device pixels.
    painter->setPen(QPen(focused ? palette.ring : palette.border, focused ? 2 : 1));
    painter->setBrush(palette.card);
    painter->drawRoundedRect(cardRect, radius, radius);

    // The preview fills the square and is clipped to the card's upper corners.
    QPainterPath clip;
    clip.setFillRule(Qt::WindingFill); // the union of the two shapes, not their difference
    // The rounded rectangle gives the top corners the card's curve, and the plain rectangle from
    // radius pixels down squares the bottom corners where they meet the separator.
    clip.addRoundedRect(QRectF(parts.preview), radius - 1, radius - 1);
    clip.addRect(QRectF(parts.preview).adjusted(0, radius, 0, 0));
    painter->save();
    // simplified() merges the two overlapping shapes into one outline before it becomes the clip.
    painter->setClipPath(clip.simplified());
    painter->fillRect(parts.preview, palette.muted);
    const AssetCardValues::Preview preview = AssetCardValues::preview(row);
    bool drawn = false;
    if (preview == AssetCardValues::Preview::Image) {
        // A null pixmap means the image is still loading or failed; the image icon shows until
        // AssetThumbnails::loaded repaints this card.
        const QPixmap image = m_thumbnails.thumbnail(row.filePath);
        if (!image.isNull()) {
            painter->drawPixmap(parts.preview, image);
            drawn = true;
        }
    }
    if (!drawn) {
        const QString icon = preview == AssetCardValues::Preview::Image ? IconName::Image : previewIcon(preview);
        // The icon is a fifth of the preview, held between 24 and 48: a 198-pixel preview gives
        // 39, a 100-pixel one 24.
        const int size = qBound(24, parts.preview.width() / 5, 48);
        const QRect iconRect(parts.preview.center().x() - size / 2, parts.preview.center().y() - size / 2, size, size);
        Icons::icon(icon, IconRole::Muted).paint(painter, iconRect);
    }
    // A 4% wash of the foreground colour marks the hovered preview.
    if (hovered) {
        QColor veil = palette.foreground;
        veil.setAlphaF(0.04);
        painter->fillRect(parts.preview, veil);
    }
    painter->restore();
    painter->setPen(QPen(palette.border, 1));
    // The line lies half a pixel below the row after the preview, so a one-pixel pen fills exactly
    // that row (y 199 for a preview ending at 198).
    painter->drawLine(QPointF(parts.preview.left(), parts.preview.bottom() + 1.5),
                      QPointF(parts.preview.right() + 1, parts.preview.bottom() + 1.5));

    // Name, one line.
    QFont nameFont = option.font;
    nameFont.setWeight(QFont::Medium);
    painter->setFont(nameFont);
    painter->setPen(palette.foreground);
    const QString name = AssetCardValues::name(row);
    painter->drawText(parts.name, Qt::AlignLeft | Qt::AlignVCenter,
                      QFontMetrics(nameFont).elidedText(name, Qt::ElideRight, parts.name.width()));

    // Context badge and date.
    QFont small = option.font;
    small.setPixelSize(12);
    painter->setFont(small);
    const QFontMetrics smallMetrics(small);
    const QString date = displayDate(row.createdAt);
    // The date is measured first so the badge can leave room for it on the same row.
    const int dateWidth = date.isEmpty() ? 0 : smallMetrics.horizontalAdvance(date);
    const QString context = AssetCardValues::context(row);
    if (!context.isEmpty()) {
        // Room for the badge text is the meta width less the date, an 8-pixel gap and the badge's
        // 16 pixels of padding: 180 − 70 − 8 − 16 = 86. It never drops below 20.
        const int room = parts.meta.width() - dateWidth - (date.isEmpty() ? 0 : 8) - 16;
        const QString text = smallMetrics.elidedText(context, Qt::ElideRight, qMax(room, 20));
        const int badgeWidth = smallMetrics.horizontalAdvance(text) + 16;
        // The badge is a pill three pixels shorter than the meta row, its ends rounded at half its
        // height.
        const QRectF badge(parts.meta.left() + 0.5, parts.meta.top() + 1.5, badgeWidth, parts.meta.height() - 3);
        painter->setPen(QPen(palette.border, 1));
        painter->setBrush(Qt::NoBrush);
        painter->drawRoundedRect(badge, badge.height() / 2, badge.height() / 2);
        painter->setPen(palette.foreground);
        painter->drawText(badge, Qt::AlignCenter, text);
    }
    if (!date.isEmpty()) {
        painter->setPen(palette.mutedForeground);
        // The date is right-aligned across the whole meta row, so it ends at the row's edge
        // whatever the badge's width.
        painter->drawText(parts.meta, Qt::AlignRight | Qt::AlignVCenter, date);
    }

    // The actions, only while the pointer is over the card or it has keyboard focus.
    if (hovered || focused) {
        // m_pointer is in viewport coordinates, like option.rect, so it is tested against the
        // layout directly; (-1, -1) after the pointer leaves lies in no button.
        const QPoint pointer = m_pointer;
        if (AssetCardValues::isStoredFile(row)) {
            paintIconButton(painter, parts.reveal, IconName::FolderOpen, IconRole::Muted,
                            parts.reveal.contains(pointer));
            paintIconButton(painter, parts.saveCopy, IconName::Download, IconRole::Muted,
                            parts.saveCopy.contains(pointer));
        }
        paintIconButton(painter, parts.remove, IconName::Trash, IconRole::Destructive, parts.remove.contains(pointer));
    }
    painter->restore();
}

} // namespace zelvo
