#include "libdevicebus/cameraklt44.h"

#include "libdevicebus/system.h"

namespace velk {
namespace devicelib {

CameraKLT44::CameraKLT44(const Device &prototype) : CameraKLT(prototype) { }

QList<Device *> CameraKLT44::findAll(System *system)
{
    return system ? system->whoHasCapability(Capability_CameraKLT44) : QList<Device *>();
}

CameraKLT44 *CameraKLT44::find(System *system)
{
    const QList<Device *> all = findAll(system);
    return all.isEmpty() ? nullptr : qobject_cast<CameraKLT44 *>(all.first());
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
