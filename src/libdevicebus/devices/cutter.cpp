/*
 * Turns cutter commands into CAN frames and cutter status frames into Qt signals. Commands on the
 * control id share one eight-byte layout built by sendControl, while the light has its own id.
 * Incoming frames are matched by id here first, and ids without a case go on to Device. Lookup
 * goes by capability, so registerCapabilities has to run before findAll or find can return a
 * device.
 */
#include "libdevicebus/devices/cutter.h"

#include "libdevicebus/bus/canmsgfactory.h"
#include "libdevicebus/devices/system.h"

namespace velk {
namespace devicelib {

Cutter::Cutter(const Device &prototype) : Device(prototype) { }

QList<Device *> Cutter::findAllWith(System *system, Capability capability)
{
    return system ? system->whoHasCapability(capability) : QList<Device *>();
}

QList<Device *> Cutter::findAll(System *system)
{
    return findAllWith(system, Capability_Cutter);
}

// Only the first device with the capability is tried, so the result is also null when that one
// does not cast to Cutter.
Cutter *Cutter::find(System *system)
{
    const QList<Device *> all = findAll(system);
    return all.isEmpty() ? nullptr : qobject_cast<Cutter *>(all.first());
}

void Cutter::registerCapabilities()
{
    registerCapability(Capability_Cutter);
}

// An HD device gets hdCapability instead of the standard one, not both; a class id matching
// neither adds nothing.
void Cutter::registerModelCapability(DeviceId::ClassId standard, Capability standardCapability,
                                     DeviceId::ClassId hd, Capability hdCapability)
{
    if (getClassId() == standard)
        registerCapability(standardCapability);
    else if (getClassId() == hd)
        registerCapability(hdCapability);
}

void Cutter::registerNodes()
{
    // The node is registered before the signal goes out, so directly connected slots run after
    // that step.
    Device::registerNodes();
    if (getSystem())
        emit getSystem()->addedRealDeviceCutter(getNodeId());
}

// Byte 0 holds the command, byte 1 the sub id, bytes 2 to 6 zero and byte 7 the value:
// sendFanControlMsg(1, 50) gives 25 01 00 00 00 00 00 32 in hex.
void Cutter::sendControl(unsigned char command, unsigned char subId, unsigned char value)
{
    CanMsgSPtr msg = CanMsgFactory::createCanMsg(CanId::CMSG_CUTTER_CONTROL_CTRLINT);
    msg->setData<unsigned char>(0, command);
    msg->setData<unsigned char>(1, subId);
    for (int i = 2; i <= 6; ++i)
        msg->setData<unsigned char>(i, 0);
    msg->setData<unsigned char>(7, value);
    sendCanMsg(msg);
}

// Shares command 0x20 with sendCutterSpeedMsg, so only subId tells the two apart on the bus.
void Cutter::sendCutterEnableMsg(CutterControlSubId subId, unsigned char value)
{
    sendControl(0x20, subId, value);
}

void Cutter::sendCutterSpeedMsg(CutterControlSubId subId, unsigned char value)
{
    sendControl(0x20, subId, value);
}

void Cutter::sendOperationModeControlMsg(OperationModeControlSubId subId, unsigned char value)
{
    sendControl(0x30, subId, value);
}

void Cutter::sendManualMovementControlMsg(ManualMovementControlSubId subId, signed char value)
{
    // The cast keeps the bit pattern: -5 travels as 0xFB.
    sendControl(0x31, subId, static_cast<unsigned char>(value));
}

void Cutter::sendLightControlMsg(unsigned char value)
{
    CanMsgSPtr msg = CanMsgFactory::createCanMsg(CanId::CMSG_CAMERALIGHT);
    msg->setData<unsigned char>(0, value);
    sendCanMsg(msg);
}

void Cutter::sendFanControlMsg(FanControlSubId subId, unsigned char value)
{
    sendControl(0x25, subId, value);
}

void Cutter::receiveCanMsg(CanMsgSPtr msg)
{
    if (!msg)
        return;
    // The cutter cases return even when the frame is too short, so such a frame is dropped and not
    // handed to Device.
    switch (msg->getId()) {
    case CanId::CMSG_SPINDLE_USER_FEEDBACK_CUTTER:
        // Indexes count in units of the type read: int 1 is bytes 4 to 7 and float 0 is bytes 0 to
        // 3, hence the length of 8.
        if (hasLength(msg, 8))
            emit cutterSpindleFeedbackChanged(msg->getData<int>(1), msg->getData<float>(0));
        return;
    case CanId::CMSG_FAN_STATUS_CUTTER:
        if (hasLength(msg, 2))
            emit fanStatusChanged(msg->getData<unsigned char>(0) != 0,
                                  msg->getData<unsigned char>(1));
        return;
    case CanId::CMSG_TILTPOS_CUTTER:
        if (hasLength(msg, 2))
            emit cutterTiltChanged(msg->getData<short>(0));
        return;
    case CanId::CMSG_PANPOS_CUTTER:
        if (hasLength(msg, 2))
            emit cutterPanChanged(msg->getData<short>(0));
        return;
    case CanId::CMSG_CUTTERMODE_STATUS_CUTTER:
        if (hasLength(msg, 1))
            emit cutterModeChanged(msg->getData<unsigned char>(0));
        return;
    case CanId::CMSG_OPERATIONMODE_TILTAXIS:
        if (hasLength(msg, 1))
            emit cutterAxisAutoChanged(msg->getData<unsigned char>(0) != 0 ? 1 : 0);
        return;
    default:
        Device::receiveCanMsg(msg);
    }
}

} // namespace devicelib
} // namespace velk
