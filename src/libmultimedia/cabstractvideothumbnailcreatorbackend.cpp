/*
 * Lets a thumbnail implementation report its results through protected calls; the creator front
 * relays the emitted signals, and the URL in both tells its callers which request is answered.
 */
#include "libmultimedia/cabstractvideothumbnailcreatorbackend.h"

namespace Tavrin::Multimedia {

CAbstractVideoThumbnailCreatorBackend::CAbstractVideoThumbnailCreatorBackend(QObject *parent)
    : QObject(parent)
{ }

void CAbstractVideoThumbnailCreatorBackend::notifyThumbnailReady(const QUrl &fileUrl,
                                                                 const QImage &image)
{
    emit thumbnailReady(fileUrl, image);
}

void CAbstractVideoThumbnailCreatorBackend::notifyThumbnailCreationFailed(const QUrl &fileUrl)
{
    emit thumbnailCreationFailed(fileUrl);
}

} // namespace Tavrin::Multimedia
