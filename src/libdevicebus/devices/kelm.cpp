#include "libdevicebus/devices/kelm.h"

#include "libdevicebus/devices/system.h"

namespace velk {
namespace devicelib {

Kelm::Kelm(const Device &prototype) : Device(prototype) { }

QList<Device *> Kelm::findAll(System *system)
{
    return devicesWith(system, Capability_kelmTemperatureSensor);
}

Kelm *Kelm::find(System *system)
{
    return firstDeviceWith<Kelm>(system, Capability_kelmTemperatureSensor);
}

void Kelm::registerCapabilities()
{
    registerCapability(Capability_kelmTemperatureSensor);
}

void Kelm::registerNodes()
{
    Device::registerNodes();
    if (getSystem())
        emit getSystem()->addedRealDeviceKelm(getNodeId());
}

void Kelm::receiveCanMsg(CanMsgSPtr msg)
{
    if (msg && msg->getId() == CanId::CMSG_MESUREMENT1_EXTMODULE)
        handleTemperatureData(msg);
    else
        Device::receiveCanMsg(msg);
}

void Kelm::handleTemperatureData(const CanMsgSPtr &msg)
{
    if (msg->getData<unsigned char>(4) == TemperatureKind)
        emit floatTemperature(msg->getData<float>(0));
}

} // namespace devicelib
} // namespace velk
