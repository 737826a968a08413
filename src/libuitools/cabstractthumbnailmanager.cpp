#include "libuitools/cabstractthumbnailmanager.h"

#include "libuitools/cimagerequestevent.h"

#include <QCoreApplication>

namespace Tavrin::UiTools {

CAbstractThumbnailManager::CAbstractThumbnailManager(QObject *parent) : QObject(parent) { }

void CAbstractThumbnailManager::requestImage(CThumbnailImageProvider &provider,
                                             const QString &imageId)
{
    QCoreApplication::postEvent(this, new CImageRequestEvent(provider, imageId),
                                Qt::NormalEventPriority);
}

void CAbstractThumbnailManager::customEvent(QEvent *event)
{
    if (event->type() != CImageRequestEvent::EventType)
        return;
    auto *request = static_cast<CImageRequestEvent *>(event);
    processImageRequest(request->provider(), request->imageId());
    event->accept();
}

void CAbstractThumbnailManager::setCachedImageSize(const QSize &size)
{
    m_cachedImageSize = size;
}

QImage CAbstractThumbnailManager::defaultImage()
{
    if (m_defaultImage.isNull())
        m_defaultImage = createDefaultImage(m_cachedImageSize);
    return m_defaultImage;
}

QImage CAbstractThumbnailManager::createDefaultImage(const QSize &size)
{
    QImage image(size, QImage::Format_RGBX8888);
    image.fill(Qt::black);
    return image;
}

void CAbstractThumbnailManager::clearCache()
{
    m_defaultImage = QImage();
}

QImage CAbstractThumbnailManager::scaledToCachedSize(const QImage &image) const
{
    return scaledToSize(image, m_cachedImageSize);
}

QImage CAbstractThumbnailManager::scaledToSize(const QImage &image, const QSize &size)
{
    return image.scaled(size, Qt::KeepAspectRatio, Qt::FastTransformation);
}

} // namespace Tavrin::UiTools
