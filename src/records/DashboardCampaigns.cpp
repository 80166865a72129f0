#include "DashboardCampaigns.h"

#include "ValueSets.h"

namespace zelvo {

DashboardCampaigns dashboard_campaigns(Connection& connection, const QString& productId, int rows)
{
    // ?1 product, ?2 the done status, ?3 the rows shown.
    const SqlValues values{productId, doneStatus, qint64(rows)};
    const QByteArray active = " WHERE c.status NOT IN (?2, 'idea')" +
                              (productId.isEmpty() ? QByteArray() : QByteArray(" AND c.product_id = ?1"));
    DashboardCampaigns campaigns;
    // The newest are picked by id first, so only the rows shown are joined and built.
    campaigns.first = connection.selectAs<CampaignRow>(
        "SELECT c.*, p.name AS product_name, p.color AS product_color FROM campaigns c "
        "LEFT JOIN products p ON p.id = c.product_id WHERE c.rowid IN (SELECT c.rowid FROM campaigns c" +
            active + " ORDER BY c.created_at DESC LIMIT ?3) ORDER BY c.created_at DESC",
        values);
    campaigns.count =
        int(connection.selectValue<qint64>("SELECT count(*) FROM campaigns c" + active, values).value_or(0));
    return campaigns;
}

} // namespace zelvo
