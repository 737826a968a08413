#include "libdevicebus/devices/elevator.h"

#include "libdevicebus/bus/canmsgfactory.h"
#include "libdevicebus/devices/system.h"

namespace velk {
namespace devicelib {

Elevator::Elevator(const Device &prototype) : Device(prototype) { }

QList<Device *> Elevator::findAll(System *system)
{
    return devicesWith(system, Capability_Elevator);
}

Elevator *Elevator::find(System *system)
{
    return firstDeviceWith<Elevator>(system, Capability_Elevator);
}

void Elevator::registerCapabilities()
{
    const signed char heightValidFromVersion = 8;
    switch (getClassId()) {
    case 67:
    case 130:
        registerCapability(Capability_Elevator);
        registerCapability(Capability_ElevatorAutoStop);
        registerCapability(Capability_ElevatorHeightValid, heightValidFromVersion);
        break;
    case 85:
        registerCapability(Capability_Elevator);
        registerCapability(Capability_ElevatorAutoStop);
        break;
    case 132:
        registerCapability(Capability_Elevator);
        registerCapability(Capability_ElevatorHeightValid, heightValidFromVersion);
        registerCapability(Capability_SmartLocator);
        registerCapability(Capability_Elevator_PlugIn);
        break;
    default:
        break;
    }
}

void Elevator::registerNodes()
{
    Device::registerNodes();
    if (getSystem())
        emit getSystem()->addedRealDeviceElevator(getNodeId());
}

void Elevator::sendLift(int speed, int autoCenter)
{
    CanMsgSPtr msg = CanMsgFactory::createCanMsg(CanId::CMSG_CRAWLERLIFT);
    msg->setData<signed char>(0, static_cast<signed char>(speed));
    msg->setData<unsigned char>(1, uchar(autoCenter));
    sendCanMsg(msg);
}

void Elevator::setSpeed(int speed)
{
    const int clamped = qBound(-100, speed, 100);
    if (clamped == m_speed)
        return;
    sendLift(clamped, 0);
    m_speed = clamped;
    emit speedChanged(clamped);
}

void Elevator::sendCmdAutoCenter()
{
    sendLift(0, 1);
    m_speed = 0;
    emit speedChanged(0);
}

void Elevator::sendCmdPositionHeigh(short newPos, short holdPosAutomatically)
{
    CanMsgSPtr msg = CanMsgFactory::createCanMsg(CanId::CMSG_LIFTCMDHEIGHT_TEXTG);
    msg->setData<short>(0, newPos);
    msg->setData<short>(1, holdPosAutomatically);
    sendCanMsg(msg);
}

void Elevator::sendCmdPositionHeigh(short newPos)
{
    sendCmdPositionHeigh(newPos, 0);
}

void Elevator::receiveCanMsg(CanMsgSPtr msg)
{
    if (!msg)
        return;
    switch (msg->getId()) {
    case CanId::CMSG_LIFTPOSITION_Tarrock:
    case CanId::CMSG_LIFTPOSITION_ELEVATOR:
        handleHeight(msg);
        return;
    case 18:
    case 164:
    case 1554:
    case 1586:
    case 1602:
    case 1618:
    case 1666:
    case 1714:
    case 1730:
    case 1746:
    case 1762:
    case 1778:
    case 1954:
    case 3729:
        return; // the crawler's frames on the shared node
    default:
        Device::receiveCanMsg(msg);
    }
}

void Elevator::handleHeight(const CanMsgSPtr &msg)
{
    int height = msg->getData<short>(0);
    int percent = msg->getLength() > 5 ? msg->getData<unsigned char>(5) : 0;
    if (height <= 0) {
        height = 0;
        percent = 0;
    } else {
        percent = qMin(percent, 100);
    }
    if (percent != m_position) {
        m_position = percent;
        emit positionChanged(percent);
        emit positionElevatorChanged(height, percent);
    }
    if (!getSystem() || !getSystem()->hasCapability(Capability_ElevatorAutoStop))
        return;
    if (percent >= AutoStopPercent && !m_autoStopLatch) {
        setSpeed(0);
        m_autoStopLatch = true;
    } else if (percent < AutoStopPercent && m_autoStopLatch) {
        m_autoStopLatch = false;
    }
}

} // namespace devicelib
} // namespace velk
