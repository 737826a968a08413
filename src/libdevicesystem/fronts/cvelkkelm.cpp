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
    auto *kelm = deviceOnNode<velk::devicelib::Kelm>(m_system, deviceNodeId);
    if (!kelm || m_kelm) {
        CLogger::logMessage(CLogger::Error, QStringLiteral("Start-up CAN nodeID"),
                            QStringLiteral("onAddedRealDeviceKelm Kelm not present or already "
                                           "assigned"));
        return;
    }
    m_kelm = kelm;
    initKelmTemperature();
}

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
