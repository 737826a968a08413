#include "libdevicebus/devices/joystick.h"

namespace velk {
namespace devicelib {

Joystick::Joystick(const Device &prototype) : Device(prototype) { }

void Joystick::registerCapabilities()
{
    registerCapability(Capability_Joystick);
}

void Joystick::registerNodes()
{
    Device::registerNodes();
}

void Joystick::receiveCanMsg(CanMsgSPtr) { }

void Joystick::decode(const CanMsgSPtr &msg, CanId::MsgId buttons, CanId::MsgId stick,
                      CanId::MsgId counter)
{
    if (!msg)
        return;
    const CanId::MsgId id = msg->getId();
    if (id == buttons && hasLength(msg, 3)) {
        emit buttonStateChanged(msg->getData<short>(0), msg->getData<unsigned char>(2));
    } else if (id == stick && hasLength(msg, 3)) {
        emit joystickStateChanged(msg->getData<signed char>(0), msg->getData<signed char>(1),
                                  msg->getData<signed char>(2));
    } else if (id == counter && hasLength(msg, 3)) {
        emit incrementalCounterValueCnaged(msg->getData<unsigned char>(0),
                                           msg->getData<unsigned char>(1),
                                           msg->getData<unsigned char>(2));
    }
}

} // namespace devicelib
} // namespace velk
