#include "libdevicebus/devices/extralight.h"

#include "libdevicebus/bus/canmsgfactory.h"
#include "libdevicebus/devices/camera.h"
#include "libdevicebus/devices/system.h"

namespace velk {
namespace devicelib {

ExtraLight::ExtraLight(const Device &prototype) : Device(prototype) { }

QList<Device *> ExtraLight::findAll(System *system)
{
    return devicesWith(system, Capability_ExtraLight);
}

ExtraLight *ExtraLight::find(System *system)
{
    return firstDeviceWith<ExtraLight>(system, Capability_ExtraLight);
}

void ExtraLight::registerCapabilities()
{
    switch (getClassId()) {
    case 68:
        registerCapability(Capability_ExtraLight);
        if (DeviceId::hardwareIdOf(getDeviceId()) == DeviceId::HWID_LUK43_REARVIEWCAM)
            registerCapability(Capability_ExtraLightRearViewCamera);
        break;
    case 71:
        registerCapability(Capability_ExtraLight);
        registerCapability(Capability_ExtraLightRearViewCamera);
        break;
    case 72:
        registerCapability(Capability_ExtraLight);
        registerCapability(Capability_ExtraLight2);
        break;
    case 127:
        registerCapability(Capability_ExtraLight_HD);
        registerCapability(Capability_ExtraLight);
        registerCapability(Capability_ExtraLightRearViewCamera);
        break;
    default:
        break;
    }
}

void ExtraLight::registerNodes()
{
    Device::registerNodes();
    if (getSystem())
        emit getSystem()->addedRealDeviceExtraLight(getNodeId());
}

void ExtraLight::receiveCanMsg(CanMsgSPtr msg)
{
    Device::receiveCanMsg(msg);
}

void ExtraLight::setLight(uchar light)
{
    const uchar limited = qBound(Camera::lightMin, light, Camera::lightMax);
    CanMsgSPtr msg = CanMsgFactory::createCanMsg(CanId::CMSG_EXTRALIGHT);
    msg->setData<unsigned char>(0, limited);
    sendCanMsg(msg);
    m_light = limited;
    emit lightChanged(limited);
}

} // namespace devicelib
} // namespace velk
