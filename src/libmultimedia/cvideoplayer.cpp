/*
 * Drives video file playback through a replaceable backend: controls go down to it, its signals
 * come back out through the front. Position, duration, state and picture sink are read from the
 * backend on demand. The source URL is kept here, so that a backend set later still receives it;
 * other calls made without a backend are not remembered.
 */
#include "libmultimedia/cvideoplayer.h"

#include "libmultimedia/cabstractvideoplayerbackend.h"

namespace Tavrin::Multimedia {

CVideoPlayer::CVideoPlayer(QObject *parent) : CMediaObject(parent)
{
    qRegisterMetaType<CVideoPlayer::State>();
}

CVideoPlayer::State CVideoPlayer::state() const
{
    return m_backend ? m_backend->state() : StateStopped;
}

qlonglong CVideoPlayer::position() const
{
    return m_backend ? m_backend->position() : 0;
}

qlonglong CVideoPlayer::duration() const
{
    return m_backend ? m_backend->duration() : 0;
}

void CVideoPlayer::setSourceUrl(const QUrl &url)
{
    if (url == m_sourceUrl)
        return;
    m_sourceUrl = url;
    emit sourceUrlChanged();
    if (m_backend)
        m_backend->setSourceUrl(m_sourceUrl);
}

QObject *CVideoPlayer::videoSurfaceSink() const
{
    return m_backend ? m_backend->videoSurfaceSink() : nullptr;
}

void CVideoPlayer::captureImage(const QString &fileName)
{
    // Without a backend neither imageCaptured nor errorOccurred follows.
    if (m_backend)
        m_backend->captureImage(fileName);
}

QString CVideoPlayer::imageCodec() const
{
    return m_backend ? m_backend->imageCodec() : QString();
}

void CVideoPlayer::setBackend(CAbstractVideoPlayerBackend *backend)
{
    // Cuts just the links to this front; a backend that was destroyed has already cleared the
    // QPointer and lost its links.
    if (m_backend)
        disconnect(m_backend, nullptr, this, nullptr);
    m_backend = backend;
    if (m_backend) {
        connect(m_backend, &CAbstractVideoPlayerBackend::durationChanged, this,
                &CVideoPlayer::durationChanged);
        connect(m_backend, &CAbstractVideoPlayerBackend::errorOccurred, this,
                &CMediaObject::errorOccurred);
        connect(m_backend, &CAbstractVideoPlayerBackend::positionChanged, this,
                &CVideoPlayer::positionChanged);
        connect(m_backend, &CAbstractVideoPlayerBackend::stateChanged, this,
                &CVideoPlayer::stateChanged);
        connect(m_backend, &CAbstractVideoPlayerBackend::videoSurfaceSinkChanged, this,
                &CVideoPlayer::videoSurfaceSinkChanged);
        connect(m_backend, &CAbstractVideoPlayerBackend::imageCaptured, this,
                &CMediaObject::imageCaptured);
        // Comes after the connections, so that whatever the backend emits in answer to the URL
        // reaches the front's listeners.
        m_backend->setSourceUrl(m_sourceUrl);
    }
    // Also sent for a null backend, because videoSurfaceSink() then turns to nullptr and bindings
    // must read it again.
    emit videoSurfaceSinkChanged();
}

Base::CErrorCode CVideoPlayer::createErrorCode(Error error)
{
    // Component 1: ErrorImageCaptureInternal, value 3, becomes 0x90103.
    return Base::CErrorCode(mediaErrorCode(1, error));
}

void CVideoPlayer::start()
{
    if (m_backend)
        m_backend->start();
}

void CVideoPlayer::stop()
{
    if (m_backend)
        m_backend->stop();
    // Makes bindings read the sink again after the stop, with or without a backend.
    emit videoSurfaceSinkChanged();
}

void CVideoPlayer::pause()
{
    if (m_backend)
        m_backend->pause();
}

void CVideoPlayer::seek(qlonglong position)
{
    if (m_backend)
        m_backend->seek(position);
}

void CVideoPlayer::setVideoItemGallery(QQuickItem *videoItem)
{
    if (m_backend)
        m_backend->setVideoItemGallery(videoItem);
}

} // namespace Tavrin::Multimedia
