/*
 * Keeps the state, duration and position that a derived player backend reports and emits a change
 * signal only when a value differs from the stored one; the notify methods emit on every call.
 */
#include "libmultimedia/cabstractvideoplayerbackend.h"

namespace Tavrin::Multimedia {

CAbstractVideoPlayerBackend::CAbstractVideoPlayerBackend(QObject *parent) : QObject(parent) { }

void CAbstractVideoPlayerBackend::setState(CVideoPlayer::State state)
{
    if (state == m_state)
        return;
    m_state = state;
    emit stateChanged();
}

void CAbstractVideoPlayerBackend::setDuration(long long duration)
{
    if (duration == m_duration)
        return;
    m_duration = duration;
    emit durationChanged();
}

void CAbstractVideoPlayerBackend::setPosition(long long position)
{
    if (position == m_position)
        return;
    // Stored first, so that a slot reading position() gets the same value as the signal carries.
    m_position = position;
    emit positionChanged(m_position);
}

void CAbstractVideoPlayerBackend::notifyVideoSurfaceSinkChanged()
{
    emit videoSurfaceSinkChanged();
}

void CAbstractVideoPlayerBackend::notifyImageCaptured(const QString &fileName)
{
    emit imageCaptured(fileName);
}

void CAbstractVideoPlayerBackend::notifyErrorOccurred(CMediaObject::Error error)
{
    emit errorOccurred(error);
}

} // namespace Tavrin::Multimedia
