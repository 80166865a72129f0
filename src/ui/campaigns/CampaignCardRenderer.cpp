/*
 * Draws campaign cards for a status board and reports how tall each one is. setCampaigns fills a
 * table of rows by id, and both heightFor and paint look rows up there. The two walk the same
 * layout: padding, one or two title lines from nameLines, then an optional product line and an
 * optional dates line, each preceded by a gap. heightFor caches each result per id together with
 * the width and density it was worked out for, and setCampaigns drops that cache.
 */
#include "CampaignCardRenderer.h"

#include "ui/theme/Density.h"
#include "ui/theme/ThemeManager.h"
#include "ui/widgets/CampaignRowWidget.h"
#include "ui/widgets/ColorDot.h"

#include <QApplication>
#include <QPainter>
#include <QTextLayout>

namespace zelvo {

namespace {

// Fixed pixel heights shared by heightFor and paint, so a measured card and a painted card line
// up.
constexpr int titleLineHeight = 19;
constexpr int metaLineHeight = 16;
constexpr int lineGap = 6;

// Inner margin on every side of a card: 8 px in compact density, 12 px otherwise.
int padding() { return density::current() == Density::Compact ? 8 : 12; }

QFont font(int pixels, QFont::Weight weight = QFont::Normal)
{
    // Starts from the application font so the family follows the app, then fixes a pixel size so
    // the text fits the fixed line heights above.
    QFont f = QApplication::font();
    f.setPixelSize(pixels);
    f.setWeight(weight);
    return f;
}

// The name wrapped onto at most two lines, the second cut with an ellipsis.
QStringList nameLines(const QString& name, int width)
{
    const QFont titleFont = font(14, QFont::Medium);
    QTextLayout layout(name, titleFont);
    layout.beginLayout();
    QStringList lines;
    // Stops after two lines. When the second line does not reach the end of the name, it is
    // replaced by the whole rest of the name, elided to the width; a name that would take three
    // lines shows line one, then line two ending in an ellipsis.
    while (lines.size() < 2) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        lines.append(name.mid(line.textStart(), line.textLength()).trimmed());
        if (lines.size() == 2 && line.textStart() + line.textLength() < name.size())
            lines[1] = QFontMetrics(titleFont).elidedText(name.mid(line.textStart()), Qt::ElideRight, width);
    }
    layout.endLayout();
    // A name that yields no line still gets one blank line, so a card always keeps one title row
    // of height.
    if (lines.isEmpty())
        lines.append(QString());
    return lines;
}

bool hasProduct(const CampaignRow& campaign)
{
    // A product line needs both an id and a name; a product with no name shows no line.
    return !campaign.productId.isEmpty() && !campaign.productName.isEmpty();
}

} // namespace

void CampaignCardRenderer::setCampaigns(const QList<CampaignRow>& campaigns)
{
    // Cached heights are dropped as well, since a changed row can wrap to a different number of
    // lines.
    m_campaigns.clear();
    m_heights.clear();
    m_campaigns.reserve(campaigns.size());
    for (const CampaignRow& campaign : campaigns)
        m_campaigns.insert(campaign.id, campaign);
}

int CampaignCardRenderer::heightFor(const BoardItem& item, int width) const
{
    const auto it = m_campaigns.constFind(item.id);
    // Ids not in the table get a fixed 40 px card.
    if (it == m_campaigns.constEnd())
        return 40;
    const int densityKey = int(density::current());
    // A cached height is reused only for the same width and density; a change in either recomputes
    // it.
    if (const auto cached = m_heights.constFind(item.id);
        cached != m_heights.constEnd() && std::get<0>(*cached) == width && std::get<1>(*cached) == densityKey)
        return std::get<2>(*cached);
    // Example at normal density: 12 px padding top and bottom, a name wrapping to two lines, a
    // product and a start date give 24 + 38 + 22 + 22 = 106 px; the same card in compact density
    // is 98 px.
    int height = padding() * 2 + int(nameLines(it->name, width - padding() * 2).size()) * titleLineHeight;
    if (hasProduct(*it))
        height += lineGap + metaLineHeight;
    if (!it->startDate.isEmpty())
        height += lineGap + metaLineHeight;
    m_heights.insert(item.id, {width, densityKey, height});
    return height;
}

void CampaignCardRenderer::paint(QPainter* painter, const QRect& rect, const BoardItem& item, bool hovered) const
{
    // Nothing is drawn for an id not in the table.
    const auto it = m_campaigns.constFind(item.id);
    if (it == m_campaigns.constEnd())
        return;
    const CampaignRow& campaign = *it;
    const ThemePalette& palette = ThemeManager::currentPalette();
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QPen(hovered ? palette.input : palette.border, 1));
    painter->setBrush(palette.card);
    // Inset by half a pixel so the 1 px border lands on whole pixels instead of being smeared by
    // antialiasing.
    painter->drawRoundedRect(QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);

    const int left = rect.left() + padding();
    const int width = rect.width() - padding() * 2;
    int y = rect.top() + padding();
    painter->setFont(font(14, QFont::Medium));
    painter->setPen(palette.foreground);
    for (const QString& line : nameLines(campaign.name, width)) {
        painter->drawText(QRect(left, y, width, titleLineHeight), Qt::AlignVCenter | Qt::AlignLeft, line);
        y += titleLineHeight;
    }

    painter->setFont(font(12));
    if (hasProduct(campaign)) {
        y += lineGap;
        painter->setPen(Qt::NoPen);
        painter->setBrush(colorFromText(campaign.productColor));
        // A 7 px dot centred on the meta line: its top is half the line height minus half the dot.
        // The product name starts 12 px in, past the dot.
        painter->drawEllipse(QRectF(left, y + metaLineHeight / 2.0 - 3.5, 7, 7));
        painter->setPen(palette.mutedForeground);
        painter->drawText(QRect(left + 12, y, width - 12, metaLineHeight), Qt::AlignVCenter | Qt::AlignLeft,
                          painter->fontMetrics().elidedText(campaign.productName, Qt::ElideRight, width - 12));
        y += metaLineHeight;
    }
    const QString dates = campaignDatesText(campaign);
    if (!dates.isEmpty()) {
        y += lineGap;
        painter->setPen(palette.mutedForeground);
        painter->drawText(QRect(left, y, width, metaLineHeight), Qt::AlignVCenter | Qt::AlignLeft,
                          painter->fontMetrics().elidedText(dates, Qt::ElideRight, width));
    }
    // Restores the pen, brush, font and hints saved at the start, so the next card starts from the
    // same painter state.
    painter->restore();
}

} // namespace zelvo
