/*
 * Reads campaigns joined to their product's name and colour, and writes them through the shared
 * record helpers. Create and update first pass every column through checkCampaignColumn, which
 * only looks at a numeric budget and holds it to the amount limits. Every other column goes to the
 * write unchecked.
 */
#include "Campaigns.h"

#include "storage/ColumnChecks.h"
#include "storage/RecordWrites.h"
#include "values/AmountLimits.h"

#include <cstring>

namespace zelvo {

namespace {

// Ends with a newline, so each caller appends its WHERE or ORDER BY clause straight after the
// join.
const QByteArray selectRows = R"sql(
    SELECT c.*, p.name AS product_name, p.color AS product_color
    FROM campaigns c
    LEFT JOIN products p ON p.id = c.product_id
)sql";

// A budget is money like any other amount: it must stay within the amounts every total can hold.
void checkCampaignColumn(const char* column, const SqlValue& value)
{
    // A null or non-numeric value gives no number and passes; only the budget column is tested.
    if (const std::optional<double> number = numberOf(value); number && std::strcmp(column, "budget") == 0)
        checkAmount(*number, u"budget");
}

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

Campaign create_campaign(Connection& connection, const Campaign& input)
{
    // The check throws before the write, so a refused budget leaves the table unchanged.
    checkColumns(input, checkCampaignColumn);
    return createRecord(connection, input);
}

void update_campaign(Connection& connection, const QString& id, const ChangeSet<Campaign>& changes)
{
    checkColumns(changes, checkCampaignColumn);
    updateRecord(connection, id, changes);
}

void delete_campaign(Connection& connection, const QString& id) { deleteRecord<Campaign>(connection, id); }

} // namespace zelvo
