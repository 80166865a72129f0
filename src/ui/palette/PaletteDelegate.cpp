/*
 * Paints each palette row from the PaletteRow the model holds for it, and sizes rows from the
 * delegate's fixed heights. Both paint and sizeHint look the row up through PaletteModel, so a
 * view with any other model gets nothing painted and the default size. An entry is laid out from
 * the right: the kind label is placed first at the right edge, and the text and subtitle get the
 * room that remains. drawMarkedText then splits each line into bold and regular runs from the
 * matched indexes and elides the rest once a run no longer fits.
 */
#include "PaletteDelegate.h"

#include "PaletteModel.h"
#include "ui/theme/ThemeManager.h"
#include "ui/widgets/Icons.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QPainterPath>

namespace zelvo {

namespace {

// Horizontal offsets in pixels: the icon square starts at sidePadding + 2, and the text starts at
// textLeft, past the icon column.
const int sidePadding = 8;
const int iconSize = 16;
const int textLeft = 36;
const int labelGap = 12;

// The font of headings, subtitles and labels: a step smaller than the list's own (style sheets size fonts in pixels).
QFont smallFont(const QFont& font)
{
    QFont small = font;
    // pixelSize() is -1 for a font sized in points, so each branch keeps the font's own unit. For
    // example, 14 px becomes 12 px and 12 pt becomes 10.2 pt, with floors of 9 px and 7 pt.
    if (font.pixelSize() > 0)
        small.setPixelSize(std::max(9, font.pixelSize() - 2));
    else
        small.setPointSizeF(std::max(7.0, font.pointSizeF() * 0.85));
    return small;
}

// Draws a one-line text with the letters at `marked` in bold, cut with an ellipsis where it does not fit.
void drawMarkedText(QPainter* painter, const QRect& rect, const QString& text, const QList<int>& marked,
                    const QFont& font)
{
    QFont bold = font;
    bold.setWeight(QFont::Bold);
    // Newlines become spaces so the text stays on one line; the replacement is one for one, so the
    // indexes in marked still point at the same letters.
    const QString line = QString(text).replace(u'\n', u' ');
    int x = rect.left();
    qsizetype start = 0;
    // marked must be ascending. next only moves forward, and a run starts bold only when the next
    // marked index equals start.
    qsizetype next = 0; // the next marked index to look at
    while (start < line.size()) {
        const bool isBold = next < marked.size() && marked.at(next) == start;
        qsizetype end = start + 1;
        if (isBold) {
            ++next;
            // A bold run takes in consecutive marked indexes. For marked {0, 1, 2, 5} on
            // "Settings", the runs are bold "Set", plain "ti", bold "n" and plain "gs".
            while (end < line.size() && next < marked.size() && marked.at(next) == end) {
                ++end;
                ++next;
            }
        } else {
            // A plain run stops at the next marked index, or at the end of the line when none is
            // left.
            end = next < marked.size() ? marked.at(next) : line.size();
        }
        const QString run = line.mid(start, end - start);
        const QFont& runFont = isBold ? bold : font;
        const QFontMetrics metrics(runFont);
        const int room = rect.right() - x;
        painter->setFont(runFont);
        // If the run overflows the room left, or fills it exactly while more text follows, the run
        // and the rest of the line are drawn elided in this run's font, and drawing stops there.
        if (metrics.horizontalAdvance(run) > room || (end < line.size() && metrics.horizontalAdvance(run) == room)) {
            painter->drawText(QRect(x, rect.top(), std::max(0, room), rect.height()), Qt::AlignVCenter | Qt::AlignLeft,
                              metrics.elidedText(run + line.mid(end), Qt::ElideRight, std::max(0, room)));
            return;
        }
        painter->drawText(QRect(x, rect.top(), room, rect.height()), Qt::AlignVCenter | Qt::AlignLeft, run);
        x += metrics.horizontalAdvance(run);
        start = end;
    }
}

} // namespace

void PaletteDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const auto* model = qobject_cast<const PaletteModel*>(index.model());
    if (!model)
        return;
    const PaletteRow& row = model->row(index.row());
    const ThemePalette& palette = ThemeManager::currentPalette();
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    QRect rect = option.rect;

    if (row.heading) {
        if (row.separatorAbove) {
            // The separator line reaches 4 px past the row on each side and sits 4 px below its
            // top. The heading text then uses the row below separatorHeight, which matches the
            // extra height that sizeHint adds.
            painter->fillRect(QRect(rect.left() - 4, rect.top() + 4, rect.width() + 8, 1), palette.border);
            rect.setTop(rect.top() + separatorHeight);
        }
        QFont font = smallFont(option.font);
        font.setWeight(QFont::Medium);
        painter->setFont(font);
        painter->setPen(palette.mutedForeground);
        painter->drawText(rect.adjusted(sidePadding, 0, -sidePadding, 0), Qt::AlignVCenter | Qt::AlignLeft,
                          paletteGroupHeading(row.group));
        painter->restore();
        return;
    }

    const auto* view = qobject_cast<const QAbstractItemView*>(option.widget);
    // The highlight follows the view's current index, not its selection.
    const bool highlighted = view && view->currentIndex() == index;
    if (highlighted) {
        QPainterPath background;
        // Inset 1 px at the top and bottom, with corners of radius 6.
        background.addRoundedRect(QRectF(rect).adjusted(0, 1, 0, -1), 6, 6);
        painter->fillPath(background, palette.accent);
    }

    const PaletteEntry& entry = row.entry;
    const QRect iconRect(rect.left() + sidePadding + 2, rect.center().y() - iconSize / 2 + 1, iconSize, iconSize);
    // Entries with an icon name show the icon. Entries without one, such as companies and
    // products, show a 9 px dot in their colour, centred on the icon square.
    if (!entry.icon.isEmpty()) {
        Icons::icon(entry.icon, IconRole::Muted).paint(painter, iconRect);
    } else {
        painter->setPen(Qt::NoPen);
        painter->setBrush(entry.dot);
        painter->drawEllipse(QRectF(iconRect.center().x() - 4.5, iconRect.center().y() - 4.5, 9, 9));
    }

    const QFont small = smallFont(option.font);
    // right is the right edge of the room left for text. A label takes its width plus labelGap
    // from it.
    int right = rect.right() - sidePadding;
    if (!entry.label.isEmpty()) {
        const QFontMetrics metrics(small);
        const int width = metrics.horizontalAdvance(entry.label);
        painter->setFont(small);
        painter->setPen(palette.mutedForeground);
        painter->drawText(QRect(right - width, rect.top(), width, rect.height()), Qt::AlignVCenter | Qt::AlignRight,
                          entry.label);
        right -= width + labelGap;
    }

    const int left = rect.left() + textLeft;
    painter->setPen(palette.foreground);
    if (entry.subtitle.isEmpty()) {
        drawMarkedText(painter, QRect(left, rect.top(), right - left, rect.height()), entry.text, row.textMatches,
                       option.font);
    } else {
        const int titleHeight = QFontMetrics(option.font).height();
        const int subtitleHeight = QFontMetrics(small).height();
        // Centres the title and subtitle vertically in the row, with 2 px between them.
        const int top = rect.top() + (rect.height() - titleHeight - subtitleHeight - 2) / 2;
        drawMarkedText(painter, QRect(left, top, right - left, titleHeight), entry.text, row.textMatches, option.font);
        painter->setPen(palette.mutedForeground);
        drawMarkedText(painter, QRect(left, top + titleHeight + 2, right - left, subtitleHeight), entry.subtitle,
                       row.subtitleMatches, small);
    }
    painter->restore();
}

QSize PaletteDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const auto* model = qobject_cast<const PaletteModel*>(index.model());
    if (!model)
        return QStyledItemDelegate::sizeHint(option, index);
    const PaletteRow& row = model->row(index.row());
    // A width of 0 leaves the width to the view. Only the height depends on the row's kind.
    if (row.heading)
        return QSize(0, headingHeight + (row.separatorAbove ? separatorHeight : 0));
    return QSize(0, row.entry.subtitle.isEmpty() ? entryHeight : entryWithSubtitleHeight);
}

} // namespace zelvo
