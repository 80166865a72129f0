/*
 * Loads icon SVGs from the compiled resources and recolours them. Each file is read once per name
 * and cached, and every call then works on its own copy of the cached bytes. The currentColor
 * placeholder is replaced by the requested colour, and an opacity attribute is added when the
 * colour is translucent.
 */
#include "IconSvg.h"

#include <QFile>
#include <QHash>
#include <QtGlobal>

namespace zelvo {

namespace {

QByteArray sourceSvg(const QString& name)
{
    static QHash<QString, QByteArray> cache;
    auto it = cache.find(name);
    if (it == cache.end()) {
        QFile file(QStringLiteral(":/icons/%1.svg").arg(name));
        QByteArray bytes;
        if (file.open(QIODevice::ReadOnly))
            bytes = file.readAll();
        else
            qWarning("icon %s is not compiled into the program (resources/icons.txt)", qPrintable(name));
        // A missing file is cached as empty bytes, so its warning appears once and later calls
        // return empty without touching the resources again.
        it = cache.insert(name, bytes);
    }
    return *it;
}

} // namespace

QByteArray iconSvg(const QString& name, const QColor& color)
{
    QByteArray bytes = sourceSvg(name);
    // Every currentColor becomes the colour as "#rrggbb"; the alpha is left out here and handled
    // below.
    bytes.replace("currentColor", color.name(QColor::HexRgb).toLatin1());
    if (color.alpha() < 255)
        bytes.replace("<svg", "<svg opacity=\"" + QByteArray::number(color.alphaF(), 'f', 3) + "\"");
    return bytes;
}

} // namespace zelvo
