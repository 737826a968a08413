/*
 * Answers thumbnail requests by video URL: from the cache, from the creator's signals, or with the
 * default image when there is no creator or the creation failed. A request that misses the cache
 * waits in m_pendingRequests until a signal for its URL arrives, and processImage then answers the
 * requests waiting for that URL together. Nothing here takes a lock, so requests and signals have
 * to be handled on one thread.
 */
#include "libuitools/cvideothumbnailmanager.h"

#include "libuitools/cthumbnailimageprovider.h"

#include "libmultimedia/cvideothumbnailcreator.h"

namespace Tavrin::UiTools {

using Multimedia::CVideoThumbnailCreator;

CVideoThumbnailManager::CVideoThumbnailManager(QObject *parent) : CAbstractThumbnailManager(parent)
{
    m_videoCache.setMaxCost(16);
}

void CVideoThumbnailManager::setThumbnailCreator(CVideoThumbnailCreator *creator)
{
    // Cutting the old connections first keeps one connection per signal when the same creator is
    // set again.
    if (m_thumbnailCreator) {
        disconnect(m_thumbnailCreator, &CVideoThumbnailCreator::thumbnailReady, this,
                   &CVideoThumbnailManager::onThumbnailReady);
        disconnect(m_thumbnailCreator, &CVideoThumbnailCreator::thumbnailCreationFailed, this,
                   &CVideoThumbnailManager::onThumbnailCreationFailed);
    }
    m_thumbnailCreator = creator;
    if (creator) {
        connect(creator, &CVideoThumbnailCreator::thumbnailReady, this,
                &CVideoThumbnailManager::onThumbnailReady);
        connect(creator, &CVideoThumbnailCreator::thumbnailCreationFailed, this,
                &CVideoThumbnailManager::onThumbnailCreationFailed);
    }
}

void CVideoThumbnailManager::clearCache()
{
    CAbstractThumbnailManager::clearCache();
    m_videoCache.clear();
}

void CVideoThumbnailManager::setCacheSize(int size)
{
    m_videoCache.setMaxCost(size);
}

void CVideoThumbnailManager::processImageRequest(CThumbnailImageProvider &provider,
                                                 const QString &imageId)
{
    const QUrl url(imageId, QUrl::TolerantMode);
    // The pointer is a QPointer, so this also covers a creator deleted since it was set.
    if (!m_thumbnailCreator) {
        m_pendingRequests.insert(url, PendingRequest{&provider, imageId});
        handleImageNotAvailable(url);
        return;
    }
    if (const QImage *cached = m_videoCache.object(url)) {
        if (!cached->isNull()) {
            provider.notifyThumbnailReady(imageId, *cached);
            return;
        }
    }
    // Read before the insert below, which would make it true for every request.
    const bool asked = m_pendingRequests.contains(url);
    // Registered first: the creator may answer inside the call.
    m_pendingRequests.insert(url, PendingRequest{&provider, imageId});
    if (!asked)
        m_thumbnailCreator->requestThumbnailImage(url);
}

void CVideoThumbnailManager::onThumbnailReady(const QUrl &fileUrl, const QImage &image)
{
    const QImage scaled = scaledToCachedSize(image);
    // At cost 1 per image the cache limit is a count of images. The cache owns this copy and may
    // delete it at once, so the answer uses scaled instead.
    m_videoCache.insert(fileUrl, new QImage(scaled), 1);
    processImage(fileUrl, scaled);
}

void CVideoThumbnailManager::onThumbnailCreationFailed(const QUrl &fileUrl)
{
    // A failure leaves nothing in the cache, so the next request asks the creator again.
    handleImageNotAvailable(fileUrl);
}

void CVideoThumbnailManager::processImage(const QUrl &fileUrl, const QImage &image)
{
    // Taken out before the first answer: a request registered during the loop then stays pending
    // instead of being removed unanswered.
    const QList<PendingRequest> requests = m_pendingRequests.values(fileUrl);
    m_pendingRequests.remove(fileUrl);
    for (const PendingRequest &request : requests)
        request.provider->notifyThumbnailReady(request.imageId, image);
}

void CVideoThumbnailManager::handleImageNotAvailable(const QUrl &fileUrl)
{
    processImage(fileUrl, defaultImage());
}

} // namespace Tavrin::UiTools
