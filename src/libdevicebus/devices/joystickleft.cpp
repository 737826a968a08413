#include "libdevicebus/devices/joystickleft.h"

#include "libdevicebus/devices/system.h"

namespace velk {
namespace devicelib {

JoystickLeft::JoystickLeft(const Device &prototype) : Joystick(prototype) { }

void JoystickLeft::registerCapabilities()
{
    registerCapability(Capability_JoystickLeft);
}

void JoystickLeft::registerNodes()
{
    Joystick::registerNodes();
    if (getSystem())
        emit getSystem()->addedRealDeviceLeftJoystick(getNodeId());
}

void JoystickLeft::receiveCanMsg(CanMsgSPtr msg)
{
    decode(msg, CanId::CMSG_BUTTONSTATE_PLM7100L, CanId::CMSG_JOYSTICKSTATE_PLM7100L,
           CanId::CMSG_INCCNTSTATE_PLM7100L);
}

} // namespace devicelib
} // namespace velk
