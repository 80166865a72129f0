/*
 * Reads an asset image, turned by its stored orientation, only when isInsideAssetsFolder accepts
 * its path; otherwise it returns a null image.
 */
#include "AssetImages.h"

#include "host/Opener.h"

#include <QImageReader>

namespace zelvo::AssetImages {

QImage load(const QString& path)
{
    if (!isInsideAssetsFolder(path))
        return {};
    QImageReader reader(path);
    reader.setAutoTransform(true);
    return reader.read();
}

} // namespace zelvo::AssetImages
