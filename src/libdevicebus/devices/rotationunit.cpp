/*
 * Stops six frame ids from reaching the base class and hands other messages to Device, without
 * registering any capability.
 */
#include "libdevicebus/devices/rotationunit.h"

namespace velk {
namespace devicelib {

RotationUnit::RotationUnit(const Device &prototype) : Device(prototype) { }

void RotationUnit::registerCapabilities() { }

void RotationUnit::registerNodes()
{
    Device::registerNodes();
}

void RotationUnit::receiveCanMsg(CanMsgSPtr msg)
{
    // A null message skips the switch and is passed on to the base class like an unlisted id.
    if (msg) {
        switch (msg->getId()) {
        case CanId::CMSG_GROB82UIN:
        case CanId::CMSG_GROB82IP12P5:
        case CanId::CMSG_GROB82ICAMERALIGHT:
        case CanId::CMSG_GROB82IEXTRALIGHT:
        case CanId::CMSG_GROB82IEXTRALIGHT2:
        case CanId::CMSG_GROB82PANPOS:
            return;
        default:
            break;
        }
    }
    Device::receiveCanMsg(msg);
}

} // namespace devicelib
} // namespace velk
