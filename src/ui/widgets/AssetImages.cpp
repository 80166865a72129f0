#include "AssetImages.h"

#include "host/AppPaths.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>

namespace zelvo::AssetImages {

bool isInsideAssetsFolder(const QString& path)
{
    const std::optional<QString> dataDir = AppPaths::dataDir();
    if (!dataDir || path.isEmpty())
        return false;
    const QString assets = QFileInfo(QDir(*dataDir).filePath(AppPaths::assetsFolderName)).canonicalFilePath();
    const QString file = QFileInfo(path).canonicalFilePath(); // resolves "..", links; empty when missing
    if (assets.isEmpty() || file.isEmpty())
        return false;
    return file.startsWith(assets + u'/');
}

QImage load(const QString& path)
{
    if (!isInsideAssetsFolder(path))
        return {};
    QImageReader reader(path);
    reader.setAutoTransform(true);
    return reader.read();
}

} // namespace zelvo::AssetImages
