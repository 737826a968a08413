/*
 * Relays the grid limits and picture size of a replaceable backend. The getters ask the backend on
 * each call and cache nothing, while its four change signals are merged into one
 * capabilitiesChanged, so a listener has to read again whichever values it uses.
 */
#include "libvideooverlay/cvideooverlaycapabilities.h"

#include "libvideooverlay/cabstractvideooverlaycapabilitiesbackend.h"

namespace Tavrin::VideoOverlay {

CVideoOverlayCapabilities::CVideoOverlayCapabilities(QObject *parent) : QObject(parent) { }

int CVideoOverlayCapabilities::maximumColumnCount() const
{
    return m_backend ? m_backend->maximumColumnCount() : 0;
}

int CVideoOverlayCapabilities::maximumRowCount() const
{
    return m_backend ? m_backend->maximumRowCount() : 0;
}

int CVideoOverlayCapabilities::imageWidth() const
{
    return m_backend ? m_backend->imageWidth() : 0;
}

int CVideoOverlayCapabilities::imageHeight() const
{
    return m_backend ? m_backend->imageHeight() : 0;
}

void CVideoOverlayCapabilities::setBackend(CAbstractVideoOverlayCapabilitiesBackend *backend)
{
    // Without this, a replaced backend would go on signalling, and attaching the same one twice
    // would announce each change twice.
    if (m_backend)
        disconnect(m_backend, nullptr, this, nullptr);
    m_backend = backend;
    if (m_backend) {
        connect(m_backend, &CAbstractVideoOverlayCapabilitiesBackend::imageWidthChanged, this,
                &CVideoOverlayCapabilities::capabilitiesChanged);
        connect(m_backend, &CAbstractVideoOverlayCapabilitiesBackend::imageHeightChanged, this,
                &CVideoOverlayCapabilities::capabilitiesChanged);
        connect(m_backend, &CAbstractVideoOverlayCapabilitiesBackend::maximumColumnCountChanged,
                this, &CVideoOverlayCapabilities::capabilitiesChanged);
        connect(m_backend, &CAbstractVideoOverlayCapabilitiesBackend::maximumRowCountChanged, this,
                &CVideoOverlayCapabilities::capabilitiesChanged);
    }
    // Also sent after detaching, because the values have then dropped to 0.
    emit capabilitiesChanged();
}

} // namespace Tavrin::VideoOverlay
