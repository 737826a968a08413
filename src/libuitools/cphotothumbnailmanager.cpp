#include "libuitools/cphotothumbnailmanager.h"

#include "libuitools/cthumbnailimageprovider.h"

#include <QFutureWatcher>
#include <QImageReader>
#include <QUrl>
#include <QtConcurrent/QtConcurrentRun>

namespace Tavrin::UiTools {

CPhotoThumbnailManager::CPhotoThumbnailManager(QObject *parent) : CAbstractThumbnailManager(parent)
{
    m_photoCache.setMaxCost(32);
}

void CPhotoThumbnailManager::clearCache()
{
    CAbstractThumbnailManager::clearCache();
    m_photoCache.clear();
    ++m_generation;
}

void CPhotoThumbnailManager::setCacheSize(int size)
{
    m_photoCache.setMaxCost(size);
}

QImage CPhotoThumbnailManager::loadThumbnail(const QString &path, const QSize &size)
{
    QImageReader reader(path);
    // A photo larger than the thumbnail is decoded at thumbnail size where the format can
    // (JPEG scales while decoding), which is most of the cost of a 12 MP photo.
    const QSize full = reader.size();
    const QSize target = full.scaled(size, Qt::KeepAspectRatio);
    if (full.isValid() && target.isValid() && !target.isEmpty() && target.width() < full.width())
        reader.setScaledSize(target);
    const QImage image = reader.read();
    if (image.isNull())
        return image;
    return scaledToSize(image, size);
}

void CPhotoThumbnailManager::processImageRequest(CThumbnailImageProvider &provider,
                                                 const QString &imageId)
{
    if (const QImage *cached = m_photoCache.object(imageId)) {
        if (!cached->isNull()) {
            provider.notifyThumbnailReady(imageId, *cached);
            return;
        }
    }
    const QUrl url(imageId, QUrl::StrictMode);
    const QString path = url.isLocalFile() ? url.toLocalFile() : QString();
    if (path.isEmpty()) {
        provider.notifyThumbnailReady(imageId, defaultImage());
        return;
    }
    // Decoding a camera photo takes tens of milliseconds: it runs on the thread pool, so that a
    // gallery page does not hold up the screen. The answer comes back on this thread.
    auto *watcher = new QFutureWatcher<QImage>(this);
    const quint64 generation = m_generation;
    connect(watcher, &QFutureWatcherBase::finished, this,
            [this, watcher, &provider, imageId, generation] {
                watcher->deleteLater();
                const QImage thumbnail = watcher->result();
                if (thumbnail.isNull()) {
                    provider.notifyThumbnailReady(imageId, defaultImage());
                    return;
                }
                // A photo taken again under the same name must not come back from an older
                // decode once the cache was cleared for it.
                if (generation == m_generation)
                    m_photoCache.insert(imageId, new QImage(thumbnail), 1);
                provider.notifyThumbnailReady(imageId, thumbnail);
            });
    const QSize size = cachedImageSize();
    watcher->setFuture(QtConcurrent::run([path, size] { return loadThumbnail(path, size); }));
}

} // namespace Tavrin::UiTools
