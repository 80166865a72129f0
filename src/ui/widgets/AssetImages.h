#pragma once

#include <QImage>
#include <QString>

namespace zelvo {

// Loads images of stored assets (logos, image previews) for display. Only files inside the assets folder of the
// application data directory load; any other path, including one that leaves the folder through "..", a link or
// another trick, gives a null image.
namespace AssetImages {

QImage load(const QString& path);

} // namespace AssetImages

} // namespace zelvo
