#pragma once

#include "storage/Connection.h"
#include "storage/Record.h"

#include <QList>
#include <QString>

#include <optional>

namespace zelvo {

class Opener;

// A file or a link kept with a company, product, campaign, task or transaction, or with nothing at all. A file
// asset owns a private copy in the assets folder; a link asset is only a URL. Asset rows are never updated.
struct Asset {
    static constexpr const char* table = "assets";

    QString id;
    QString productId;
    QString campaignId;
    QString taskId;
    QString type; // "file" or "link"
    QString filePath;
    QString originalFilename;
    QString url;
    QString notes;
    QString createdAt;
    QString companyId;
    QString transactionId;

    static constexpr auto columns()
    {
        return std::tuple{column("id", &Asset::id),
                          column("product_id", &Asset::productId),
                          column("campaign_id", &Asset::campaignId),
                          column("task_id", &Asset::taskId),
                          column("type", &Asset::type),
                          column("file_path", &Asset::filePath),
                          column("original_filename", &Asset::originalFilename),
                          column("url", &Asset::url),
                          column("notes", &Asset::notes),
                          column("created_at", &Asset::createdAt),
                          column("company_id", &Asset::companyId),
                          column("transaction_id", &Asset::transactionId)};
    }
};

// An asset with the names of what it belongs to (null when unset or gone).
struct AssetRow : Asset {
    QString companyName;
    QString productName;
    QString campaignName;
    QString taskTitle;

    static constexpr auto columns()
    {
        return std::tuple_cat(Asset::columns(), std::tuple{column("company_name", &AssetRow::companyName),
                                                           column("product_name", &AssetRow::productName),
                                                           column("campaign_name", &AssetRow::campaignName),
                                                           column("task_title", &AssetRow::taskTitle)});
    }
};

// The members of the attached-assets filter: assets whose own columns equal every id given.
struct AssetFilter {
    QString companyId{};
    QString productId{};
    QString campaignId{};
    QString taskId{};
    QString transactionId{};

    static constexpr auto columns()
    {
        return std::tuple{column("companyId", &AssetFilter::companyId), column("productId", &AssetFilter::productId),
                          column("campaignId", &AssetFilter::campaignId), column("taskId", &AssetFilter::taskId),
                          column("transactionId", &AssetFilter::transactionId)};
    }
};

// What a new asset belongs to (every id may be empty: a general-purpose asset) and its notes.
struct AssetScope {
    QString companyId{};
    QString productId{};
    QString campaignId{};
    QString taskId{};
    QString transactionId{};
    QString notes{};
};

// Every asset with its joined names, restricted to the product and/or company when given; newest first. An asset
// of a campaign is not one of its product's: the asset's own product_id decides.
QList<AssetRow> list_all_assets(Connection& connection, const QString& productId = {}, const QString& companyId = {});
// The assets matching every given filter member, newest first.
QList<Asset> list_assets_for(Connection& connection, const AssetFilter& filter = {});

std::optional<Asset> get_asset(Connection& connection, const QString& id);

// Copies the file into the assets folder (import_asset), then inserts its row. A failed import writes no row; a
// failed insert removes the copy again.
Asset create_file_asset(Connection& connection, const QString& sourcePath, const AssetScope& scope);
// Empty when a link asset may hold the address; otherwise the message. A link is opened with the system's handler, so
// only what the opener hands over is kept: http, https, mailto and tel addresses (javascript:, file: and the like
// are refused).
QString linkAddressProblem(const QString& url);
// Refuses (ArgumentError) an address linkAddressProblem objects to.
Asset create_link_asset(Connection& connection, const QString& url, const AssetScope& scope);
// Deletes the row, then its stored file; a file that cannot be removed stays behind and the delete still counts as
// done. Only a file inside the assets folder is ever removed. An unknown id does nothing.
void delete_asset(Connection& connection, const QString& id);

// Opens a file asset's stored file with its default application, or a link asset's URL in the default browser. A
// file path that is not a file in the assets folder is refused (CommandError), whatever the row says.
void open_asset(Opener& opener, const Asset& asset);
// Shows the stored file in the file manager; refused like open_asset outside the assets folder.
void reveal_asset(Opener& opener, const QString& filePath);
// Removes a replaced or removed logo's stored file, ignoring every failure. Nothing for an empty path or a path
// outside the assets folder.
void discard_logo_file(const QString& path);

enum class AssetKind { Image, Video, Other };
// The text after the last "." of the file name, in lower case; empty without a dot.
QString assetExtension(const QString& originalFilename);
// Image: png, jpg, jpeg, gif, webp, svg, bmp, avif. Video: mp4, mov, webm, avi, mkv.
AssetKind assetKind(const QString& originalFilename);

} // namespace zelvo
