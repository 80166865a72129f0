#pragma once

#include "records/Assets.h"

#include <QString>

namespace zelvo {

// What an asset card shows, from a joined asset row.
namespace AssetCardValues {

// The original file name, else the URL, else "Untitled".
QString name(const AssetRow& row);
// The first present of task title, campaign name, product name and company name; empty when none is.
QString context(const AssetRow& row);
// A row of type file with a stored path.
bool isStoredFile(const AssetRow& row);

enum class Preview { Image, Video, Link, File };
// The image itself only for a stored image file; otherwise the icon of a video, a link or a file.
Preview preview(const AssetRow& row);

// The search rule: a search that is empty after trimming shows every row. Otherwise the needle is the text in lower
// case as typed (blanks included), found in the lower-cased file name, URL, product name or company name.
bool matchesSearch(const AssetRow& row, const QString& search);

} // namespace AssetCardValues

} // namespace zelvo
