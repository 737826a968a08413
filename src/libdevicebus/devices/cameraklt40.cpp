#include "libdevicebus/devices/cameraklt40.h"

namespace velk {
namespace devicelib {

CameraKLT40::CameraKLT40(const Device &prototype) : CameraKLT(prototype) { }

QList<Device *> CameraKLT40::findAll(System *system)
{
    return devicesWith(system, Capability_CameraKLT40);
}

CameraKLT40 *CameraKLT40::find(System *system)
{
    return firstDeviceWith<CameraKLT40>(system, Capability_CameraKLT40);
}

void CameraKLT40::registerCapabilities()
{
    CameraKLT::registerCapabilities();
    registerCapability(Capability_CameraKLT40);
    registerCapability(Capability_CameraSonyModule);
}

void CameraKLT40::setManualOpticalParameters(bool set12)
{
    sendFCBCommand(set12 ? FCBCmd_MEM_12_RECALL : FCBCmd_MEM_14_RECALL);
}

} // namespace devicelib
} // namespace velk
