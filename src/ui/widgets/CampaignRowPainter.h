#pragma once

#include "records/Campaigns.h"

#include <QRect>

class QPainter;

namespace zelvo {

struct CampaignRowLook {
    bool hovered = false;
    bool focused = false;
};

// Draws one campaign row: the name cut to one line, beneath it the product's dot and name and the dates, and the
// status badge at the right. Shared by the campaign row button and the campaign list's delegate.
namespace CampaignRowPainter {

// The height of a row at the current density; the drawing centres itself in any height.
int rowHeight();
void paint(QPainter* painter, const QRect& rect, const CampaignRow& campaign, const CampaignRowLook& look);

} // namespace CampaignRowPainter

} // namespace zelvo
