#include "AssetImages.h"

#include "host/Opener.h"

#include <QImageReader>

namespace zelvo::AssetImages {

bool isInsideAssetsFolder(const QString& path) { return zelvo::isInsideAssetsFolder(path); }

QImage load(const QString& path)
{
    if (!isInsideAssetsFolder(path))
        return {};
    QImageReader reader(path);
    reader.setAutoTransform(true);
    return reader.read();
}

} // namespace zelvo::AssetImages
