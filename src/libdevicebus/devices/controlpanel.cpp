/*
 * Decodes the frames of the control panel into cached values and change signals, and sends the
 * video bypass setting. receiveCanMsg compares each value with the cached one and emits only on a
 * difference, apart from ioControl, which reports the full input state for each complete frame.
 * Values are stored before their signal goes out, so a directly connected slot that reads the
 * property sees the new value.
 */
#include "libdevicebus/devices/controlpanel.h"

#include "libdevicebus/bus/canmsgfactory.h"
#include "libdevicebus/devices/system.h"

namespace velk {
namespace devicelib {

ControlPanel::ControlPanel(const Device &prototype) : Device(prototype) { }

QList<Device *> ControlPanel::findAll(System *system)
{
    return devicesWith(system, Capability_ControlPanel);
}

ControlPanel *ControlPanel::find(System *system)
{
    return firstDeviceWith<ControlPanel>(system, Capability_ControlPanel);
}

void ControlPanel::registerCapabilities()
{
    // The HD class gets its own capability in addition to the general one, so find and findAll
    // cover both kinds.
    if (getClassId() == DeviceId::CID_CTRLUNIT_RT850_HD)
        registerCapability(Capability_ControlPanelHD);
    registerCapability(Capability_ControlPanel);
}

void ControlPanel::registerNodes()
{
    Device::registerNodes();
    // The signal follows the base registration, and a panel without a system skips it.
    if (getSystem())
        emit getSystem()->addedRealDeviceControlPanel(getNodeId());
}

CanMsgSPtr ControlPanel::getBRRStatusMessage()
{
    return CanMsgFactory::createCanMsg(CanId::CMSG_BRR_STATUS_CTRLINT);
}

void ControlPanel::receiveCanMsg(CanMsgSPtr msg)
{
    if (!msg)
        return;
    switch (msg->getId()) {
    case CanId::CMSG_IOCTRLDATA_KRV1:
        handleIoControl(msg);
        return;
    case CanId::CMSG_6DPOSITIONDATA_KRV1: {
        const int position = msg->getData<signed char>(0);
        if (position != m_position6d) {
            m_position6d = position;
            emit position6dChanged(position);
        }
        return;
    }
    // Consumed here on purpose, so this status frame does not reach Device::receiveCanMsg.
    case CanId::CMSG_BRR_STATUS_CTRLINT:
        return;
    default:
        Device::receiveCanMsg(msg);
    }
}

void ControlPanel::handleIoControl(const CanMsgSPtr &msg)
{
    // Bytes 0 to 7 are all read below, so a shorter frame is dropped whole and changes nothing.
    if (msg->getLength() < 8)
        return;
    int axes[4];
    for (int i = 0; i < 4; ++i) {
        // Filled before the comparison, because ioControl below needs all four axes, changed or
        // not.
        axes[i] = msg->getData<signed char>(i);
        if (axes[i] == m_joystick[i])
            continue;
        m_joystick[i] = axes[i];
        switch (i) {
        case 0:
            emit joystick1XChanged(axes[i]);
            break;
        case 1:
            emit joystick1YChanged(axes[i]);
            break;
        case 2:
            emit joystick2XChanged(axes[i]);
            break;
        default:
            emit joystick2YChanged(axes[i]);
        }
    }
    const int button1 = msg->getData<signed char>(4);
    // The raw byte is compared but a bool is sent, so a change from 1 to 2 emits true once more.
    if (button1 != m_joystick1Button) {
        m_joystick1Button = button1;
        emit joystick1ButtonChanged(button1 != 0);
    }
    const int button2 = msg->getData<signed char>(5);
    if (button2 != m_joystick2Button) {
        m_joystick2Button = button2;
        emit joystick2ButtonChanged(button2 != 0);
    }
    const bool hardware1 = msg->getData<unsigned char>(6) != 0;
    if (hardware1 != m_hardware1Button) {
        m_hardware1Button = hardware1;
        emit hardware1ButtonChanged(hardware1);
    }
    const bool hardware2 = msg->getData<unsigned char>(7) != 0;
    if (hardware2 != m_hardware2Button) {
        m_hardware2Button = hardware2;
        emit hardware2ButtonChanged(hardware2);
    }
    emit ioControl(axes[0], axes[1], axes[2], axes[3], button1 != 0, button2 != 0, hardware1,
                   hardware2);
}

void ControlPanel::setAnalogVideoOutputBypassCPU(bool analogVideoOutputBypassCPU)
{
    CanMsgSPtr msg = CanMsgFactory::createCanMsg(CanId::CMSG_VIDEOSTATE_CTRLINT);
    msg->setData<unsigned char>(0, analogVideoOutputBypassCPU ? 1 : 0);
    sendCanMsg(msg);
    // The frame has already gone out at this point; an unchanged value only suppresses the signal.
    // As the cache starts as true, a first call with true sends a frame but emits nothing.
    if (analogVideoOutputBypassCPU == m_bypassCPU)
        return;
    m_bypassCPU = analogVideoOutputBypassCPU;
    emit analogVideoOutputBypassCPUChanged(analogVideoOutputBypassCPU);
}

} // namespace devicelib
} // namespace velk
