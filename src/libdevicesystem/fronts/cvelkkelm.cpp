/*
 * Attaches the first announced sensor and forwards its temperature as the front's own signal,
 * without storing or changing the value.
 */
#include "libdevicesystem/fronts/cvelkkelm.h"

#include "libdevicebus/devices/kelm.h"
#include "libdevicesystem/fronts/deviceonnode.h"
#include "liblogging/clogger.h"

namespace Velk::Library {

using Tavrin::Logging::CLogger;

CVelkKelm::CVelkKelm(velk::devicelib::System *system) : m_system(system)
{
    connect(m_system, &velk::devicelib::System::addedRealDeviceKelm, this,
            &CVelkKelm::onAddedRealDeviceKelm);
}

CVelkKelm::~CVelkKelm() = default;

void CVelkKelm::onAddedRealDeviceKelm(velk::devicelib::CanId::NodeId deviceNodeId)
{
    if (!attachOnce<velk::devicelib::Kelm>(
                m_system, deviceNodeId, m_kelm,
                QStringLiteral("onAddedRealDeviceKelm Kelm not present or already "
                               "assigned")))
        return;
    // Must follow the attach, because it returns without connecting while m_kelm is null.
    initKelmTemperature();
}

// A public slot that may be called repeatedly: the unique connection keeps a second call from
// delivering every reading twice.
void CVelkKelm::initKelmTemperature()
{
    if (!m_kelm)
        return;
    connect(m_kelm, &velk::devicelib::Device::floatTemperature, this,
            &CVelkKelm::onKelmTemperatureChanged, Qt::UniqueConnection);
}

void CVelkKelm::onKelmTemperatureChanged(float tempVal)
{
    emit kelmTemperatureChanged(tempVal);
}

} // namespace Velk::Library
