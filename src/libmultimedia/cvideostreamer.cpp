/*
 * Passes stream control to a replaceable backend and relays its picture sink, state, captured
 * images and errors. The getters ask the backend at the moment of the call and answer with fixed
 * defaults when there is none. setBackend() announces the sink and the codec itself, because both
 * may differ from one backend to the next.
 */
#include "libmultimedia/cvideostreamer.h"

#include "libmultimedia/cabstractvideostreamerbackend.h"

namespace Tavrin::Multimedia {

CVideoStreamer::CVideoStreamer(QObject *parent) : CMediaObject(parent)
{
    qRegisterMetaType<CVideoStreamer::State>();
}

CVideoStreamer::State CVideoStreamer::state() const
{
    return m_backend ? m_backend->state() : StateStopped;
}

QString CVideoStreamer::imageCodec() const
{
    return m_backend ? m_backend->imageCodec() : QString();
}

QObject *CVideoStreamer::videoSurfaceSink() const
{
    return m_backend ? m_backend->videoSurfaceSink() : nullptr;
}

void CVideoStreamer::setBackend(CAbstractVideoStreamerBackend *backend)
{
    // Removes this front as a receiver only; without it a replaced backend would go on reporting
    // its state and errors here.
    if (m_backend)
        disconnect(m_backend, nullptr, this, nullptr);
    m_backend = backend;
    if (m_backend) {
        connect(m_backend, &CAbstractVideoStreamerBackend::errorOccurred, this,
                &CMediaObject::errorOccurred);
        connect(m_backend, &CAbstractVideoStreamerBackend::stateChanged, this,
                &CVideoStreamer::stateChanged);
        connect(m_backend, &CAbstractVideoStreamerBackend::imageCaptured, this,
                &CMediaObject::imageCaptured);
        connect(m_backend, &CAbstractVideoStreamerBackend::videoSurfaceSinkChanged, this,
                &CVideoStreamer::videoSurfaceSinkChanged);
    }
    // Sent for a null backend too: the sink then reads nullptr and the codec an empty string.
    emit videoSurfaceSinkChanged();
    emit imageCodecChanged();
}

Base::CErrorCode CVideoStreamer::createErrorCode(Error error)
{
    // Component 3: ErrorCorruptedStreamData, value 5, becomes 0x90305.
    return Base::CErrorCode(mediaErrorCode(3, error));
}

void CVideoStreamer::start()
{
    if (m_backend)
        m_backend->start();
}

void CVideoStreamer::stop()
{
    if (m_backend)
        m_backend->stop();
}

void CVideoStreamer::pause()
{
    if (m_backend)
        m_backend->pause();
}

void CVideoStreamer::resume()
{
    if (m_backend)
        m_backend->resume();
}

// Photos through the front are the operator's: the backend's photo capture keeps the camera
// picture's aspect, while its frame capture serves the measurements that need the live frame.
void CVideoStreamer::captureImage(const QString &fileName)
{
    // Without a backend no result signal follows, so a caller must not wait for one.
    if (m_backend)
        m_backend->capturePhoto(fileName);
}

} // namespace Tavrin::Multimedia
