#include "libdevicebus/devices/tfc.h"

namespace velk {
namespace devicelib {

Tfc::Tfc(const Device &prototype) : Device(prototype) { }

QList<Device *> Tfc::findAll(System *system)
{
    return devicesWith(system, Capability_FiberConverter);
}

Tfc *Tfc::find(System *system)
{
    return firstDeviceWith<Tfc>(system, Capability_FiberConverter);
}

void Tfc::registerCapabilities()
{
    registerCapability(Capability_FiberConverter);
}

void Tfc::registerNodes()
{
    Device::registerNodes();
}

void Tfc::receiveCanMsg(CanMsgSPtr msg)
{
    Device::receiveCanMsg(msg);
}

} // namespace devicelib
} // namespace velk
