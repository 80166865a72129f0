#pragma once

#include "records/Campaigns.h"
#include "ui/widgets/StatusBoard.h"

#include <QHash>

namespace zelvo {

// The cards of the campaign board: the name (up to two lines), the product's dot and name when there is a
// product, and the dates as the campaign row shows them.
class CampaignCardRenderer final : public BoardCardRenderer {
public:
    void setCampaigns(const QList<CampaignRow>& campaigns);

    int heightFor(const BoardItem& item, int width) const override;
    void paint(QPainter* painter, const QRect& rect, const BoardItem& item, bool hovered) const override;

private:
    QHash<QString, CampaignRow> m_campaigns;
    // id -> (width, density, height): wrapping a name is not cheap and a column lays out every card.
    mutable QHash<QString, std::tuple<int, int, int>> m_heights;
};

} // namespace zelvo
