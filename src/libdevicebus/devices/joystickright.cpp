#include "libdevicebus/devices/joystickright.h"

#include "libdevicebus/devices/system.h"

namespace velk {
namespace devicelib {

JoystickRight::JoystickRight(const Device &prototype) : Joystick(prototype) { }

void JoystickRight::registerCapabilities()
{
    registerCapability(Capability_JoystickRight);
}

void JoystickRight::registerNodes()
{
    Joystick::registerNodes();
    if (getSystem())
        emit getSystem()->addedRealDeviceRightJoystick(getNodeId());
}

void JoystickRight::receiveCanMsg(CanMsgSPtr msg)
{
    decode(msg, CanId::CMSG_BUTTONSTATE_PLM7100R, CanId::CMSG_JOYSTICKSTATE_PLM7100R,
           CanId::CMSG_INCCNTSTATE_PLM7100R);
}

} // namespace devicelib
} // namespace velk
