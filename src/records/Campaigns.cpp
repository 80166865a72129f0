#include "Campaigns.h"

#include "storage/RecordWrites.h"

namespace zelvo {

namespace {

const QByteArray selectRows = R"sql(
    SELECT c.*, p.name AS product_name, p.color AS product_color
    FROM campaigns c
    LEFT JOIN products p ON p.id = c.product_id
)sql";

} // namespace

QList<CampaignRow> list_campaigns(Connection& connection, const QString& productId)
{
    if (productId.isEmpty())
        return connection.selectAs<CampaignRow>(selectRows + "ORDER BY c.created_at DESC");
    return connection.selectAs<CampaignRow>(selectRows + "WHERE c.product_id = ? ORDER BY c.created_at DESC",
                                            {productId});
}

std::optional<CampaignRow> get_campaign(Connection& connection, const QString& id)
{
    return connection.selectOne<CampaignRow>(selectRows + "WHERE c.id = ?", {id});
}

Campaign create_campaign(Connection& connection, const Campaign& input) { return createRecord(connection, input); }

void update_campaign(Connection& connection, const QString& id, const ChangeSet<Campaign>& changes)
{
    updateRecord(connection, id, changes);
}

void delete_campaign(Connection& connection, const QString& id) { deleteRecord<Campaign>(connection, id); }

} // namespace zelvo
