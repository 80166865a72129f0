#pragma once

#include "storage/ChangeSet.h"
#include "storage/Connection.h"
#include "storage/Record.h"

#include <QList>
#include <QString>

#include <optional>

namespace zelvo {

// A product the user markets; campaigns, tasks, metrics, notes and assets hang under it.
struct Product {
    static constexpr const char* table = "products";
    static constexpr const char* noun = "product";

    QString id;
    QString name;
    QString type;
    QString status;
    QString color;
    QString description;
    QString targetAudience;
    QString linksJson; // holds no data: written as null on create, written back unchanged on edit
    QString createdAt;
    QString updatedAt;
    QString companyId;
    QString logoPath;

    static constexpr auto columns()
    {
        return std::tuple{column("id", &Product::id),
                          column("name", &Product::name),
                          column("type", &Product::type),
                          column("status", &Product::status),
                          column("color", &Product::color),
                          column("description", &Product::description),
                          column("target_audience", &Product::targetAudience),
                          column("links_json", &Product::linksJson),
                          column("created_at", &Product::createdAt),
                          column("updated_at", &Product::updatedAt),
                          column("company_id", &Product::companyId),
                          column("logo_path", &Product::logoPath)};
    }
};

// The products of one company, or every product when the company id is empty; by name.
QList<Product> list_products(Connection& connection, const QString& companyId = {});
std::optional<Product> get_product(Connection& connection, const QString& id);
// Create and update refuse (ArgumentError) a colour that is not #rrggbb in lower case.
Product create_product(Connection& connection, const Product& input);
void update_product(Connection& connection, const QString& id, const ChangeSet<Product>& changes);
// Its campaigns, tasks, metrics, assets and notes go with it; finance records keep existing, unlinked.
void delete_product(Connection& connection, const QString& id);

// One pair of a product and a channel, with a summary of the tasks that carry both.
struct ChannelMatrixRow {
    QString productId;
    QString productName;
    QString productColor;
    QString channelId;
    QString channelName;
    qint64 taskCount = 0;
    qint64 openCount = 0;
    QString lastActivity; // the latest due date (or creation time when undated); null without tasks

    static constexpr auto columns()
    {
        return std::tuple{column("product_id", &ChannelMatrixRow::productId),
                          column("product_name", &ChannelMatrixRow::productName),
                          column("product_color", &ChannelMatrixRow::productColor),
                          column("channel_id", &ChannelMatrixRow::channelId),
                          column("channel_name", &ChannelMatrixRow::channelName),
                          column("task_count", &ChannelMatrixRow::taskCount),
                          column("open_count", &ChannelMatrixRow::openCount),
                          column("last_activity", &ChannelMatrixRow::lastActivity)};
    }
};

// Every product paired with every channel, tasks or not; by product name, then channel name.
QList<ChannelMatrixRow> get_channel_matrix(Connection& connection);

enum class ChannelCellState { None, Active, Idle };

// none without tasks; active while any task is open; idle when all of its tasks are done.
ChannelCellState channelCellState(const ChannelMatrixRow& row);
QString channelCellStateKey(ChannelCellState state);   // "none", "active", "idle"
QString channelCellStateLabel(ChannelCellState state); // "Untouched", "Active (open tasks)", "Idle (no open tasks)"

} // namespace zelvo
