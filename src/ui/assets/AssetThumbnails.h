#pragma once

#include <QCache>
#include <QObject>
#include <QPixmap>
#include <QSet>

namespace zelvo {

// Square previews of stored image assets, decoded and scaled once off the window's thread and then kept (up to a
// memory budget), so scrolling through thousands of cards only paints pixmaps that are ready.
class AssetThumbnails : public QObject {
    Q_OBJECT

public:
    // The edge of a stored thumbnail in device pixels; cards paint it scaled to their preview.
    static constexpr int edge = 384;

    explicit AssetThumbnails(QObject* parent = nullptr);
    ~AssetThumbnails() override;

    // The thumbnail when it is ready; otherwise a null pixmap, and the load starts (once). A file that cannot be
    // read as an image stays null.
    QPixmap thumbnail(const QString& path);
    bool isPending(const QString& path) const { return m_pending.contains(path); }

    // Decodes the image (only inside the assets folder) scaled and cropped to fill a square of `edge` pixels.
    static QImage loadSquare(const QString& path, int edge);

Q_SIGNALS:
    void loaded(const QString& path);

private:
    QCache<QString, QPixmap> m_cache;
    QSet<QString> m_pending;
    QSet<QString> m_failed;
};

} // namespace zelvo
