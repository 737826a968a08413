/*
 * Stands between the overlay and the painter's backend and forwards calls only while controlActive
 * holds. A backend attached through setBackend becomes usable once it is initialized with control
 * access; the overlay is then cleared and switched on before listeners hear controlActiveChanged.
 */
#include "libvideooverlay/cvideooverlaycontrol.h"

#include "libvideooverlay/cabstractvideooverlaycontrolbackend.h"
#include "libvideooverlay/cvideooverlayelement.h"

#include <QtGlobal>

namespace Tavrin::VideoOverlay {

// Any non-empty value switches rendering off, even "0".
CVideoOverlayControl::CVideoOverlayControl()
    : m_renderOff(!qEnvironmentVariableIsEmpty("QJ2_DISABLE_OSD_RENDER"))
{ }

bool CVideoOverlayControl::controlActive() const
{
    return m_backend && m_backend->isInitialized() && m_backend->isControlAccessEnabled();
}

bool CVideoOverlayControl::displayElement(CVideoOverlayElement &element)
{
    if (!controlActive())
        return false;
    // Reports success although nothing is drawn, so callers carry on as if the element were
    // displayed.
    if (m_renderOff)
        return true;
    return m_backend->displayVideoOverlayElement(element);
}

bool CVideoOverlayControl::deleteElement(CVideoOverlayElement &element)
{
    if (!controlActive())
        return false;
    // Held across the whole backend call, so that no other thread changes or reads the element
    // under this lock during the delete.
    QMutexLocker locker(element.lock());
    return m_backend->deleteVideoOverlayElement(element);
}

bool CVideoOverlayControl::videoOverlayEnabled() const
{
    return controlActive() && m_backend->videoOverlayEnabled();
}

void CVideoOverlayControl::setVideoOverlayEnabled(bool enabled)
{
    if (!controlActive() || m_backend->videoOverlayEnabled() == enabled)
        return;
    // No signal is emitted here; videoOverlayEnabledChanged comes from the backend through the
    // connection made in setBackend.
    m_backend->setVideoOverlayEnabled(enabled);
}

bool CVideoOverlayControl::setPaintMargins(const QRectF &margins) const
{
    const bool active = controlActive();
    if (active)
        m_backend->setPaintMargins(margins);
    return active;
}

void CVideoOverlayControl::setBackend(CAbstractVideoOverlayControlBackend *backend)
{
    if (m_backend)
        disconnect(m_backend, nullptr, this, nullptr);
    m_backend = backend;
    if (!m_backend)
        return;
    // Clearing and enabling hang on this signal, so a backend has to be attached before it emits
    // it.
    connect(m_backend, &CAbstractVideoOverlayControlBackend::initialized, this,
            &CVideoOverlayControl::onBackendInitialized);
    connect(m_backend, &CAbstractVideoOverlayControlBackend::finalized, this,
            &CVideoOverlayControl::onBackendFinalized);
    connect(m_backend, &CAbstractVideoOverlayControlBackend::videoOverlayEnabledChanged, this,
            &CVideoOverlayControl::videoOverlayEnabledChanged);
}

void CVideoOverlayControl::onBackendInitialized()
{
    // Without control access the picture is left alone, but the signal below is still sent.
    if (m_backend && m_backend->isControlAccessEnabled()) {
        m_backend->clearVideoOverlay();
        setVideoOverlayEnabled(true);
    }
    emit controlActiveChanged();
}

void CVideoOverlayControl::onBackendFinalized()
{
    emit controlActiveChanged();
}

} // namespace Tavrin::VideoOverlay
