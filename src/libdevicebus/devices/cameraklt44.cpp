#include "libdevicebus/devices/cameraklt44.h"

#include "libdevicebus/devices/system.h"

namespace velk {
namespace devicelib {

CameraKLT44::CameraKLT44(const Device &prototype) : CameraKLT(prototype) { }

QList<Device *> CameraKLT44::findAll(System *system)
{
    return devicesWith(system, Capability_CameraKLT44);
}

CameraKLT44 *CameraKLT44::find(System *system)
{
    return firstDeviceWith<CameraKLT44>(system, Capability_CameraKLT44);
}

void CameraKLT44::registerCapabilities()
{
    CameraKLT::registerCapabilities();
    registerCapability(Capability_CameraKLT44);
    registerCapability(Capability_CameraHD);
    registerCapability(Capability_CameraTamronModule);
}

} // namespace devicelib
} // namespace velk
