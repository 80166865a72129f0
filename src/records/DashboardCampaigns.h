#pragma once

#include "Campaigns.h"

#include <QList>

namespace zelvo {

// The dashboard's active campaigns (status neither done nor idea), read for what the card shows.
struct DashboardCampaigns {
    QList<CampaignRow> first; // newest first, as list_campaigns orders them: the first `rows`
    int count = 0;            // every active campaign in scope
};

// For one product or all (an empty id).
DashboardCampaigns dashboard_campaigns(Connection& connection, const QString& productId, int rows);

} // namespace zelvo
