/*
 * Reads and writes product records and builds the product-by-channel task matrix. Create and
 * update pass each column through checkProductColumn before the generic record writes, so the
 * colour text is checked as a hex colour first. Each matrix row is then classified into a cell
 * state, which maps to a key and a display label.
 */
#include "Products.h"

#include "records/HexColor.h"
#include "storage/ColumnChecks.h"
#include "storage/RecordWrites.h"

#include <cstring>

namespace zelvo {

namespace {

// Only a text value in the color column is checked; any other column, or a colour value that is
// not text, passes unchecked.
void checkProductColumn(const char* column, const SqlValue& value)
{
    if (const QString* text = textOf(value); text && std::strcmp(column, "color") == 0)
        checkHexColor(*text);
}

} // namespace

QList<Product> list_products(Connection& connection, const QString& companyId)
{
    // An empty company id means no filter, so every product is listed rather than only those with
    // an empty company id.
    if (companyId.isEmpty())
        return connection.selectAs<Product>("SELECT * FROM products ORDER BY name");
    return connection.selectAs<Product>("SELECT * FROM products WHERE company_id = ? ORDER BY name", {companyId});
}

std::optional<Product> get_product(Connection& connection, const QString& id)
{
    return getRecord<Product>(connection, id);
}

Product create_product(Connection& connection, const Product& input)
{
    // The check runs before the insert, so a bad colour throws before anything is written.
    checkColumns(input, checkProductColumn);
    return createRecord(connection, input);
}

void update_product(Connection& connection, const QString& id, const ChangeSet<Product>& changes)
{
    checkColumns(changes, checkProductColumn);
    updateRecord(connection, id, changes);
}

void delete_product(Connection& connection, const QString& id) { deleteRecord<Product>(connection, id); }

QList<ChannelMatrixRow> get_channel_matrix(Connection& connection)
{
    // The tasks are summarised in one pass per (product, channel) pair, then every pair of the cross product
    // picks up its summary; pairs without tasks count 0 open tasks, not null.
    return connection.selectAs<ChannelMatrixRow>(R"sql(
        WITH summary AS (
            SELECT product_id, channel_id,
                   count(*) AS task_count,
                   sum(CASE WHEN status <> 'done' THEN 1 ELSE 0 END) AS open_count,
                   max(coalesce(due_date, created_at)) AS last_activity
            FROM tasks
            WHERE product_id IS NOT NULL AND channel_id IS NOT NULL
            GROUP BY product_id, channel_id
        )
        SELECT p.id AS product_id, p.name AS product_name, p.color AS product_color,
               ch.id AS channel_id, ch.name AS channel_name,
               coalesce(s.task_count, 0) AS task_count,
               coalesce(s.open_count, 0) AS open_count,
               s.last_activity AS last_activity
        FROM products p
        CROSS JOIN channels ch
        LEFT JOIN summary s ON s.product_id = p.id AND s.channel_id = ch.id
        ORDER BY p.name, ch.name
    )sql");
}

ChannelCellState channelCellState(const ChannelMatrixRow& row)
{
    // Zero tasks is tested first; otherwise open tasks decide, e.g. 3 tasks with 0 open gives
    // Idle, 3 with 1 open gives Active.
    if (row.taskCount == 0)
        return ChannelCellState::None;
    return row.openCount > 0 ? ChannelCellState::Active : ChannelCellState::Idle;
}

QString channelCellStateKey(ChannelCellState state)
{
    switch (state) {
    case ChannelCellState::None:
        return QStringLiteral("none");
    case ChannelCellState::Active:
        return QStringLiteral("active");
    case ChannelCellState::Idle:
        return QStringLiteral("idle");
    }
    // Reached only for a value matching none of the three enumerators; it yields an empty string.
    return {};
}

QString channelCellStateLabel(ChannelCellState state)
{
    switch (state) {
    case ChannelCellState::None:
        return QStringLiteral("Untouched");
    case ChannelCellState::Active:
        return QStringLiteral("Active (open tasks)");
    case ChannelCellState::Idle:
        return QStringLiteral("Idle (no open tasks)");
    }
    return {};
}

} // namespace zelvo
