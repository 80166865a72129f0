/*
 * Draws a whole campaign row with QPainter alone, so a widget and a list delegate can share it.
 * The frame is drawn first, then the status badge at the right, whose left edge bounds the name
 * and the meta line. Text positions are fixed for the comfortable density and shifted to stay
 * centred in whatever height the rect has. The painter's state is saved on entry and restored at
 * the end.
 */
#include "CampaignRowPainter.h"

#include "CampaignRowWidget.h"
#include "ColorDot.h"
#include "ValueLabels.h"
#include "ValueSetColors.h"
#include "records/ValueSets.h"
#include "ui/theme/Density.h"
#include "ui/theme/ThemeManager.h"

#include <QApplication>
#include <QPainter>

#include <algorithm>

namespace zelvo::CampaignRowPainter {

namespace {

constexpr int paddingX = 12;

// The application font at an exact pixel size, so the fixed line boxes below fit at any screen
// scale.
QFont sized(int pixels, QFont::Weight weight = QFont::Normal)
{
    QFont font = QApplication::font();
    font.setPixelSize(pixels);
    font.setWeight(weight);
    return font;
}

} // namespace

int rowHeight() { return density::metrics().campaignRowHeight; }

void paint(QPainter* painter, const QRect& rect, const CampaignRow& campaign, const CampaignRowLook& look)
{
    const ThemePalette& palette = ThemeManager::currentPalette();
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset puts a 1-pixel pen on pixel centres, keeping the border sharp and
    // inside the rect.
    const QRectF frame = QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5);
    painter->setPen(look.focused ? QPen(palette.ring, 2) : QPen(palette.border, 1));
    painter->setBrush(look.hovered ? palette.muted : palette.card);
    painter->drawRoundedRect(frame, 8, 8);

    // The status badge at the right.
    painter->setFont(sized(12, QFont::Medium));
    const QString status = shownValueLabel(campaignStatusOptions, campaign.status);
    // Badge width is the text plus 8 padding on each side, a 6-pixel dot and a 6-pixel gap. For
    // example, a 40-pixel label gives 68.
    const int badgeWidth = painter->fontMetrics().horizontalAdvance(status) + 8 * 2 + 6 + 6;
    // The badge ends 12 pixels before the row's right edge and is centred in a 22-pixel band. The
    // half-pixel shift and the width and height reduced by one keep its 1-pixel border crisp;
    // radius 10.5 is half of 21, so the ends are fully round.
    const QRectF badge(rect.right() + 1 - paddingX - badgeWidth + 0.5, rect.top() + (rect.height() - 22) / 2.0 + 0.5,
                       badgeWidth - 1, 21);
    painter->setPen(QPen(palette.border, 1));
    painter->setBrush(Qt::NoBrush);
    painter->drawRoundedRect(badge, 10.5, 10.5);
    painter->setPen(Qt::NoPen);
    painter->setBrush(campaignStatusColor(campaign.status));
    painter->drawEllipse(QRectF(badge.left() + 8, badge.center().y() - 3, 6, 6));
    painter->setPen(palette.foreground);
    // The text starts after the left padding (8), the dot (6) and the gap (6).
    painter->drawText(badge.adjusted(8 + 6 + 6, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, status);

    // Laid out for the comfortable height and centred in the row's own.
    const int inset = (rect.height() - density::metricsFor(Density::Comfortable).campaignRowHeight) / 2;
    // The inset is half the difference from the comfortable height. A row 8 pixels shorter gives
    // an inset of −4 and moves every line up by 4.
    const int textLeft = rect.left() + paddingX;
    // The name and the meta line stop 12 pixels short of the badge.
    const int textRight = int(badge.left()) - 12;
    painter->setFont(sized(14, QFont::Medium));
    painter->setPen(palette.foreground);
    painter->drawText(QRect(textLeft, rect.top() + 8 + inset, textRight - textLeft, 20),
                      Qt::AlignVCenter | Qt::AlignLeft,
                      painter->fontMetrics().elidedText(campaign.name, Qt::ElideRight, textRight - textLeft));

    painter->setFont(sized(12));
    int x = textLeft;
    const int metaY = rect.top() + 30 + inset;
    // The product part is drawn only when both its id and its name are set.
    if (!campaign.productId.isEmpty() && !campaign.productName.isEmpty()) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(colorFromText(campaign.productColor));
        // The 7-pixel dot is centred on the middle of the 18-pixel meta line (metaY + 9).
        painter->drawEllipse(QRectF(x, metaY + 9 - 3.5, 7, 7));
        x += 11;
        painter->setPen(palette.mutedForeground);
        const int nameWidth = painter->fontMetrics().horizontalAdvance(campaign.productName);
        // The width is clamped at zero, since x can already lie past textRight.
        painter->drawText(QRect(x, metaY, std::max(0, textRight - x), 18), Qt::AlignVCenter | Qt::AlignLeft,
                          painter->fontMetrics().elidedText(campaign.productName, Qt::ElideRight, textRight - x));
        // x advances by the full, uncut name width plus 12. When the name was cut, x lands past
        // textRight and the dates below are skipped.
        x += nameWidth + 12;
    }
    const QString dates = campaignDatesText(campaign);
    if (!dates.isEmpty() && x < textRight) {
        painter->setPen(palette.mutedForeground);
        painter->drawText(QRect(x, metaY, textRight - x, 18), Qt::AlignVCenter | Qt::AlignLeft,
                          painter->fontMetrics().elidedText(dates, Qt::ElideRight, textRight - x));
    }
    painter->restore();
}

} // namespace zelvo::CampaignRowPainter
