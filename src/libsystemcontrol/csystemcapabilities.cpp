/*
 * Passes capability questions on to the current backend and re-emits the backend's change signals
 * as its own, with no answer stored here.
 */
#include "libsystemcontrol/csystemcapabilities.h"

#include "libsystemcontrol/cabstractsystemcapabilitiesbackend.h"

namespace Tavrin::SystemControl {

CSystemCapabilities::CSystemCapabilities() : QObject(nullptr) { }

// The pointer is tested first, so a missing or destroyed backend gives false instead of a null
// dereference.
bool CSystemCapabilities::inclinationSensorAvailable() const
{
    return m_backend && m_backend->inclinationSensorAvailable();
}

bool CSystemCapabilities::distanceCounter1Available() const
{
    return m_backend && m_backend->distanceCounter1Available();
}

bool CSystemCapabilities::distanceCounter2Available() const
{
    return m_backend && m_backend->distanceCounter2Available();
}

void CSystemCapabilities::setBackend(CAbstractSystemCapabilitiesBackend *backend)
{
    // Cuts every link from the old backend to this object; without it, setting the same backend
    // twice would emit each change twice.
    if (m_backend)
        disconnect(m_backend, nullptr, this, nullptr);
    m_backend = backend;
    if (!m_backend)
        return;
    using Backend = CAbstractSystemCapabilitiesBackend;
    connect(m_backend, &Backend::inclinationSensorAvailableChanged, this,
            &CSystemCapabilities::inclinationSensorAvailableChanged);
    connect(m_backend, &Backend::distanceCounter1AvailableChanged, this,
            &CSystemCapabilities::distanceCounter1AvailableChanged);
    connect(m_backend, &Backend::distanceCounter2AvailableChanged, this,
            &CSystemCapabilities::distanceCounter2AvailableChanged);
}

} // namespace Tavrin::SystemControl
