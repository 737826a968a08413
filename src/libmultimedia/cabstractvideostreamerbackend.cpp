/*
 * Holds the live picture state for the implementations and turns their protected calls into the
 * signals the streamer front forwards.
 */
#include "libmultimedia/cabstractvideostreamerbackend.h"

namespace Tavrin::Multimedia {

CAbstractVideoStreamerBackend::CAbstractVideoStreamerBackend(QObject *parent) : QObject(parent) { }

void CAbstractVideoStreamerBackend::setState(CVideoStreamer::State state)
{
    if (state == m_state)
        return;
    // Stored before the signal, which carries no value: a slot has to read state() and must find
    // the new one.
    m_state = state;
    emit stateChanged();
}

void CAbstractVideoStreamerBackend::notifyErrorOccurred(CMediaObject::Error error)
{
    emit errorOccurred(error);
}

void CAbstractVideoStreamerBackend::notifyImageCaptured(const QString &fileName)
{
    emit imageCaptured(fileName);
}

void CAbstractVideoStreamerBackend::notifyVideoSurfaceSinkChanged()
{
    emit videoSurfaceSinkChanged();
}

} // namespace Tavrin::Multimedia
