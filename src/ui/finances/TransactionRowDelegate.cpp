/*
 * Paints each transaction row by hand as a rounded card, with the same height for every row taken
 * from the density metrics. The amount is placed first against the right edge, then the account
 * name if room allows, then the fixed date column and the elided title. After the title come a
 * dashed suggestion chip and the tag chips, drawn left to right until the space left of the
 * account or amount runs out. Hover and selection only change the card's fill and border.
 */
#include "TransactionRowDelegate.h"

#include "TransactionListModel.h"
#include "TransactionTexts.h"
#include "ui/theme/Density.h"
#include "ui/theme/ThemeManager.h"
#include "ui/widgets/DateFormat.h"
#include "ui/widgets/TextWidth.h"

#include <QApplication>
#include <QPainter>

namespace zelvo {

namespace {

// The inset inside the card on both sides; dateWidth is the fixed column the date gets whatever
// its text.
constexpr int paddingX = 14;
constexpr int dateWidth = 96;

// A copy of the application font with only the pixel size and weight changed, so the rows keep the
// application's font family.
QFont sized(int pixels, QFont::Weight weight = QFont::Normal)
{
    QFont font = QApplication::font();
    font.setPixelSize(pixels);
    font.setWeight(weight);
    return font;
}

} // namespace

QSize TransactionRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    const DensityMetrics& metrics = density::metrics();
    // Every row gets the same height, which fits the list's uniform item sizes; rowGap is the
    // strip left unpainted below each card.
    return {option.rect.width(), metrics.taskRowHeight + metrics.rowGap};
}

void TransactionRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const
{
    const auto* model = qobject_cast<const TransactionListModel*>(index.model());
    const TransactionRow* row = model ? model->rowAt(index.row()) : nullptr;
    // Without the transaction model the row can't be found, and nothing is drawn.
    if (!row)
        return;
    const ThemePalette& palette = ThemeManager::currentPalette();
    const DensityMetrics& metrics = density::metrics();
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);

    // The bottom rowGap pixels become the gap between cards; one pixel off the right keeps the pen
    // inside the item.
    const QRect rect = option.rect.adjusted(0, 0, -1, -metrics.rowGap);
    const bool selected = option.state & QStyle::State_Selected;
    const bool hovered = option.state & QStyle::State_MouseOver;
    painter->setPen(QPen(selected ? palette.primary : palette.border, selected ? 1.5 : 1));
    painter->setBrush(hovered && !selected ? palette.accent : palette.card);
    // The half-pixel inset puts the one-pixel border on whole pixels.
    painter->drawRoundedRect(QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);

    const int centreY = rect.center().y();
    int x = rect.left() + paddingX;
    const int right = rect.right() - paddingX;

    // The amount first, so the rest knows how much room is left.
    painter->setFont(sized(13, QFont::DemiBold));
    const QString amount = signedAmountText(*row);
    const int amountWidth = paintedTextWidth(painter->font(), amount, painter->device());
    painter->setPen(amountColor(row->type, palette));
    painter->drawText(QRect(right - amountWidth, rect.top(), amountWidth, rect.height()),
                      Qt::AlignRight | Qt::AlignVCenter, amount);
    // 16 pixels separate the amount from whatever sits to its left.
    int textRight = right - amountWidth - 16;

    painter->setFont(sized(12));
    const QString account = row->accountName;
    const int accountWidth = std::min(paintedTextWidth(painter->font(), account, painter->device()), 160);
    // The account shows only if the date column and at least 60 pixels of title still fit.
    // Example: x at 14, textRight at 400, a 120-pixel name: 280 is over 170, so it is drawn and
    // textRight drops to 264.
    if (textRight - accountWidth > x + dateWidth + 60) {
        painter->setPen(palette.mutedForeground);
        painter->drawText(QRect(textRight - accountWidth, rect.top(), accountWidth, rect.height()),
                          Qt::AlignRight | Qt::AlignVCenter,
                          fittedText(painter->font(), account, accountWidth, painter->device()));
        textRight -= accountWidth + 16;
    }

    painter->setPen(palette.mutedForeground);
    painter->drawText(QRect(x, rect.top(), dateWidth, rect.height()), Qt::AlignLeft | Qt::AlignVCenter,
                      displayDate(row->date));
    x += dateWidth;

    painter->setFont(sized(13, QFont::Medium));
    const QString title = transactionListTitle(*row);
    // Clamped at zero so a very narrow row gives an empty title rather than a negative width.
    const int titleRoom = std::max(0, textRight - x);
    const QString shownTitle = fittedText(painter->font(), title, titleRoom, painter->device());
    painter->setPen(palette.foreground);
    painter->drawText(QRect(x, rect.top(), titleRoom, rect.height()), Qt::AlignLeft | Qt::AlignVCenter, shownTitle);
    // The chips start right after the title's drawn width, not after its room, so they sit next to
    // a short title.
    x += paintedTextWidth(painter->font(), shownTitle, painter->device()) + 10;

    painter->setFont(sized(11));
    if (row->categorySource == categorySourceSuggested) {
        // A dashed chip: the category is a suggestion until the user accepts or changes it.
        const QString mark = tr("Suggested: %1").arg(row->categoryName);
        const int width = std::min(painter->fontMetrics().horizontalAdvance(mark) + 12, std::max(0, textRight - x));
        // A chip of 24 pixels or less would hold no readable text and is left out.
        if (width > 24) {
            painter->setPen(QPen(palette.primary, 1, Qt::DashLine));
            painter->setBrush(Qt::NoBrush);
            painter->drawRoundedRect(QRectF(x + 0.5, centreY - 9 + 0.5, width - 1, 17), 8.5, 8.5);
            painter->setPen(palette.primary);
            painter->drawText(QRect(x, centreY - 9, width, 18), Qt::AlignCenter,
                              painter->fontMetrics().elidedText(mark, Qt::ElideRight, width - 8));
            x += width + 4;
        }
    }
    for (const QString& tag : tagNames(*row)) {
        const int width = paintedTextWidth(painter->font(), tag, painter->device()) + 12;
        // Tags are drawn in order and stop at the first one that doesn't fit; shorter tags after
        // it are not tried.
        if (x + width > textRight)
            break;
        const QRectF chip(x + 0.5, centreY - 9 + 0.5, width - 1, 17);
        painter->setPen(QPen(palette.border, 1));
        painter->setBrush(Qt::NoBrush);
        painter->drawRoundedRect(chip, 8.5, 8.5);
        painter->setPen(palette.mutedForeground);
        painter->drawText(QRect(x, centreY - 9, width, 18), Qt::AlignCenter, tag);
        x += width + 4;
    }
    painter->restore();
}

} // namespace zelvo
