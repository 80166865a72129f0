/*
 * Works out what a card shows and whether a row passes the search from an AssetRow alone, with no
 * state, so the delegate, the view, the model and the screen all apply the same rules.
 */
#include "AssetCardValues.h"

namespace zelvo::AssetCardValues {

QString name(const AssetRow& row)
{
    if (!row.originalFilename.isEmpty())
        return row.originalFilename;
    if (!row.url.isEmpty())
        return row.url;
    return QObject::tr("Untitled");
}

QString context(const AssetRow& row)
{
    // The list's order is the priority: a task title wins over a campaign, product or company
    // name.
    for (const QString* value : {&row.taskTitle, &row.campaignName, &row.productName, &row.companyName}) {
        if (!value->isEmpty())
            return *value;
    }
    return {};
}

// Both tests are needed: a file row with an empty path has nothing to preview, reveal or copy.
bool isStoredFile(const AssetRow& row) { return row.type == u"file" && !row.filePath.isEmpty(); }

Preview preview(const AssetRow& row)
{
    // The kind comes from the original file name, so an image preview needs an image name and a
    // stored path, while a video is named as such even for a link row.
    const AssetKind kind = assetKind(row.originalFilename);
    if (kind == AssetKind::Image && isStoredFile(row))
        return Preview::Image;
    if (kind == AssetKind::Video)
        return Preview::Video;
    if (row.type == u"link")
        return Preview::Link;
    return Preview::File;
}

bool matchesSearch(const AssetRow& row, const QString& search)
{
    if (search.trimmed().isEmpty())
        return true;
    const QString needle = search.toLower();
    for (const QString* value : {&row.originalFilename, &row.url, &row.productName, &row.companyName}) {
        if (value->toLower().contains(needle))
            return true;
    }
    return false;
}

} // namespace zelvo::AssetCardValues
