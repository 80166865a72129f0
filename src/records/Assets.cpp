#include "Assets.h"

#include "UndoFiles.h"

#include "host/Opener.h"
#include "host/commands/FileCommands.h"
#include "storage/Error.h"
#include "storage/RecordValues.h"
#include "storage/RecordWrites.h"
#include "storage/WhereClause.h"

namespace zelvo {

namespace {

const QString fileType = QStringLiteral("file");
const QString linkType = QStringLiteral("link");

Asset scopedAsset(const AssetScope& scope)
{
    Asset asset;
    asset.companyId = nullWhenEmpty(scope.companyId);
    asset.productId = nullWhenEmpty(scope.productId);
    asset.campaignId = nullWhenEmpty(scope.campaignId);
    asset.taskId = nullWhenEmpty(scope.taskId);
    asset.transactionId = nullWhenEmpty(scope.transactionId);
    asset.notes = scope.notes;
    return asset;
}

// Stored files are only ever removed from the assets folder: a path that points elsewhere (a record edited by
// hand, a logo path set through an update) never costs the user a file of their own.
void removeStoredFile(const QString& path)
{
    if (!isInsideAssetsFolder(path))
        return;
    // A step of the window's undo history may bring the file back.
    if (UndoFiles* undo = UndoFiles::current(); undo && undo->keepAside(path))
        return;
    try {
        delete_asset_file(path);
    } catch (const Error&) {
        // The file stays behind without a record; the caller's delete still counts as done.
    }
}

} // namespace

QList<AssetRow> list_all_assets(Connection& connection, const QString& productId, const QString& companyId)
{
    WhereClause where;
    where.whenPresent(productId, "a.product_id = ?").whenPresent(companyId, "a.company_id = ?");
    return connection.selectAs<AssetRow>(R"sql(
        SELECT a.*,
               co.name AS company_name,
               p.name AS product_name,
               ca.name AS campaign_name,
               t.title AS task_title
        FROM assets a
        LEFT JOIN companies co ON co.id = a.company_id
        LEFT JOIN products p ON p.id = a.product_id
        LEFT JOIN campaigns ca ON ca.id = a.campaign_id
        LEFT JOIN tasks t ON t.id = a.task_id
    )sql" + where.sql() + " ORDER BY a.created_at DESC",
                                         where.values());
}

QList<Asset> list_assets_for(Connection& connection, const AssetFilter& filter)
{
    WhereClause where;
    where.whenPresent(filter.companyId, "company_id = ?")
        .whenPresent(filter.productId, "product_id = ?")
        .whenPresent(filter.campaignId, "campaign_id = ?")
        .whenPresent(filter.taskId, "task_id = ?")
        .whenPresent(filter.transactionId, "transaction_id = ?");
    return connection.selectAs<Asset>("SELECT * FROM assets" + where.sql() + " ORDER BY created_at DESC",
                                      where.values());
}

std::optional<Asset> get_asset(Connection& connection, const QString& id) { return getRecord<Asset>(connection, id); }

Asset create_file_asset(Connection& connection, const QString& sourcePath, const AssetScope& scope)
{
    const ImportedAsset imported = import_asset(sourcePath);
    Asset asset = scopedAsset(scope);
    asset.type = fileType;
    asset.filePath = imported.filePath;
    asset.originalFilename = imported.originalFilename;
    try {
        return createRecord(connection, asset);
    } catch (...) {
        // A copy without a record would never be found again.
        removeStoredFile(imported.filePath);
        throw;
    }
}

QString linkAddressProblem(const QString& url)
{
    if (!isAllowedUrl(url))
        return QStringLiteral("url must be an http, https, mailto or tel address");
    return {};
}

Asset create_link_asset(Connection& connection, const QString& url, const AssetScope& scope)
{
    if (const QString problem = linkAddressProblem(url); !problem.isEmpty())
        throw ArgumentError(problem);
    Asset asset = scopedAsset(scope);
    asset.type = linkType;
    asset.url = url;
    return createRecord(connection, asset);
}

void delete_asset(Connection& connection, const QString& id)
{
    // The path comes from the stored row, not from the caller, and the row goes first: a file that cannot be
    // removed leaves no record pointing at it.
    const std::optional<Asset> stored = get_asset(connection, id);
    if (!stored)
        return;
    deleteRecord<Asset>(connection, id);
    removeStoredFile(stored->filePath);
}

void open_asset(Opener& opener, const Asset& asset)
{
    if (!asset.filePath.isEmpty()) {
        checkAssetFile(asset.filePath);
        opener.openPath(asset.filePath);
    } else if (!asset.url.isEmpty()) {
        opener.openUrl(asset.url);
    }
}

void reveal_asset(Opener& opener, const QString& filePath)
{
    checkAssetFile(filePath);
    opener.revealPaths({filePath});
}

void discard_logo_file(const QString& path) { removeStoredFile(path); }

QString assetExtension(const QString& originalFilename)
{
    const qsizetype dot = originalFilename.lastIndexOf(u'.');
    return dot < 0 ? QString() : originalFilename.mid(dot + 1).toLower();
}

AssetKind assetKind(const QString& originalFilename)
{
    static const QStringList images{QStringLiteral("png"), QStringLiteral("jpg"),  QStringLiteral("jpeg"),
                                    QStringLiteral("gif"), QStringLiteral("webp"), QStringLiteral("svg"),
                                    QStringLiteral("bmp"), QStringLiteral("avif")};
    static const QStringList videos{QStringLiteral("mp4"), QStringLiteral("mov"), QStringLiteral("webm"),
                                    QStringLiteral("avi"), QStringLiteral("mkv")};
    const QString extension = assetExtension(originalFilename);
    if (images.contains(extension))
        return AssetKind::Image;
    if (videos.contains(extension))
        return AssetKind::Video;
    return AssetKind::Other;
}

} // namespace zelvo
