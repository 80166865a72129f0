/*
 * Decodes square thumbnails of stored images on a two-thread pool and caches them as pixmaps by
 * file path. thumbnail() is called while painting: a cached pixmap comes back at once; otherwise
 * it starts one decode and returns null. When the decode ends, the handler on this object's thread
 * caches the pixmap and emits loaded so the view repaints those cards. Paths in flight and paths
 * that failed are remembered, so a path is never decoded twice at once and a failed path is never
 * tried again.
 */
#include "AssetThumbnails.h"

#include "host/Opener.h"

#include <QFutureWatcher>
#include <QImageReader>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

namespace zelvo {

namespace {
// About 150 thumbnails of 384 × 384 pixels.
constexpr qsizetype cacheBytes = 96 * 1024 * 1024;

QThreadPool& decoderPool()
{
    // Two decoders at most: the machine's other work (the database thread, the window) keeps its cores.
    static QThreadPool pool;
    // The pool is created once, on first use; the limit is set again on each call.
    pool.setMaxThreadCount(2);
    return pool;
}
} // namespace

AssetThumbnails::AssetThumbnails(QObject* parent)
    : QObject(parent)
    , m_cache(cacheBytes)
{}

AssetThumbnails::~AssetThumbnails() = default;

QImage AssetThumbnails::loadSquare(const QString& path, int edge)
{
    // A path outside the assets folder gives a null image, which thumbnail() records as failed.
    if (!isInsideAssetsFolder(path))
        return {};
    QImageReader reader(path);
    reader.setAutoTransform(true);
    const QSize full = reader.size();
    // A scaled decode is used only when the reader knows the full size and supports scaling, and
    // only to shrink, or for SVG; a 4000 × 3000 JPEG decodes at 512 × 384.
    if (full.isValid() && reader.supportsOption(QImageIOHandler::ScaledSize)) {
        // Decode straight at the size that covers the square (JPEG decodes faster that way, SVG renders crisp).
        const QSize cover = full.scaled(edge, edge, Qt::KeepAspectRatioByExpanding);
        if (cover.width() < full.width() || reader.format() == "svg")
            reader.setScaledSize(cover);
    }
    QImage image = reader.read();
    if (image.isNull())
        return {};
    // The crop keeps the middle: 512 × 384 becomes a 384 square starting 64 pixels in.
    if (image.width() != edge || image.height() != edge) {
        const QImage scaled = image.scaled(edge, edge, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
        image = scaled.copy((scaled.width() - edge) / 2, (scaled.height() - edge) / 2, edge, edge);
    }
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QPixmap AssetThumbnails::thumbnail(const QString& path)
{
    // A pixmap the cache evicted to stay within its budget is loaded again on the next paint, as
    // neither set holds its path.
    if (QPixmap* ready = m_cache.object(path))
        return *ready;
    // An empty path never starts a load.
    if (m_pending.contains(path) || m_failed.contains(path) || path.isEmpty())
        return {};
    m_pending.insert(path);
    auto* watcher = new QFutureWatcher<QImage>(this);
    // The handler clears the pending mark first, so a failed path moves from pending to failed and
    // a good one into the cache.
    connect(watcher, &QFutureWatcher<QImage>::finished, this, [this, watcher, path] {
        watcher->deleteLater();
        m_pending.remove(path);
        const QImage image = watcher->result();
        if (image.isNull()) {
            m_failed.insert(path);
            return;
        }
        auto* pixmap = new QPixmap(QPixmap::fromImage(image));
        // The cost is the image's byte size: a 384 square at 4 bytes a pixel costs 589,824 bytes
        // of the budget.
        m_cache.insert(path, pixmap, static_cast<qsizetype>(image.sizeInBytes()));
        Q_EMIT loaded(path);
    });
    // The job captures only the path and calls the static loadSquare, so the worker touches no
    // member of this object.
    watcher->setFuture(QtConcurrent::run(&decoderPool(), [path] { return loadSquare(path, edge); }));
    return {};
}

} // namespace zelvo
