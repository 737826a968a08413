/*
 * Forwards thumbnail requests to a replaceable backend and relays its answers, failing a request
 * itself when no backend is set.
 */
#include "libmultimedia/cvideothumbnailcreator.h"

#include "libmultimedia/cabstractvideothumbnailcreatorbackend.h"

namespace Tavrin::Multimedia {

CVideoThumbnailCreator::CVideoThumbnailCreator(QObject *parent) : QObject(parent) { }

void CVideoThumbnailCreator::requestThumbnailImage(const QUrl &fileUrl)
{
    // Without a backend the failure is emitted before this call returns, so a caller has to be
    // connected before it asks.
    if (m_backend)
        m_backend->requestThumbnailImage(fileUrl);
    else
        emit thumbnailCreationFailed(fileUrl);
}

void CVideoThumbnailCreator::cancelThumbnailImageRequests()
{
    if (m_backend)
        m_backend->cancelThumbnailImageRequests();
}

void CVideoThumbnailCreator::setBackend(CAbstractVideoThumbnailCreatorBackend *backend)
{
    // Late results of a replaced backend no longer arrive here, and setting the same one again
    // does not double the signals.
    if (m_backend)
        disconnect(m_backend, nullptr, this, nullptr);
    m_backend = backend;
    if (!m_backend)
        return;
    connect(m_backend, &CAbstractVideoThumbnailCreatorBackend::thumbnailCreationFailed, this,
            &CVideoThumbnailCreator::thumbnailCreationFailed);
    connect(m_backend, &CAbstractVideoThumbnailCreatorBackend::thumbnailReady, this,
            &CVideoThumbnailCreator::thumbnailReady);
}

} // namespace Tavrin::Multimedia
