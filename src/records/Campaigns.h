#pragma once

#include "storage/ChangeSet.h"
#include "storage/Connection.h"
#include "storage/Record.h"

#include <QList>
#include <QString>

#include <optional>

namespace zelvo {

// A dated marketing effort, usually under one product, whose status moves from idea to done.
struct Campaign {
    static constexpr const char* table = "campaigns";
    static constexpr const char* noun = "campaign";

    QString id;
    QString productId;
    QString name;
    QString goal;
    QString status;
    QString startDate;
    QString endDate;
    std::optional<double> budget;
    QString notes;
    QString createdAt;
    QString updatedAt;

    static constexpr auto columns()
    {
        return std::tuple{column("id", &Campaign::id),
                          column("product_id", &Campaign::productId),
                          column("name", &Campaign::name),
                          column("goal", &Campaign::goal),
                          column("status", &Campaign::status),
                          column("start_date", &Campaign::startDate),
                          column("end_date", &Campaign::endDate),
                          column("budget", &Campaign::budget),
                          column("notes", &Campaign::notes),
                          column("created_at", &Campaign::createdAt),
                          column("updated_at", &Campaign::updatedAt)};
    }
};

// A campaign as the lists and the detail read show it: with its product's name and colour (null without one).
struct CampaignRow : Campaign {
    QString productName;
    QString productColor;

    static constexpr auto columns()
    {
        return std::tuple_cat(Campaign::columns(), std::tuple{column("product_name", &CampaignRow::productName),
                                                              column("product_color", &CampaignRow::productColor)});
    }
};

// The campaigns of one product, or every campaign when the product id is empty; newest first.
QList<CampaignRow> list_campaigns(Connection& connection, const QString& productId = {});
std::optional<CampaignRow> get_campaign(Connection& connection, const QString& id);
// Inserts product_id, name, goal, status, start_date, end_date, budget and notes with a new id and timestamps.
// Create and update refuse (ArgumentError) a budget beyond the amount limits (values/AmountLimits.h).
Campaign create_campaign(Connection& connection, const Campaign& input);
void update_campaign(Connection& connection, const QString& id, const ChangeSet<Campaign>& changes);
// Its tasks, notes and assets go with it; metric entries and finance records keep existing, unlinked.
void delete_campaign(Connection& connection, const QString& id);

} // namespace zelvo
