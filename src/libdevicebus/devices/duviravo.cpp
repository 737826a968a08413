#include "libdevicebus/devices/duviravo.h"

#include "libdevicebus/bus/canmsgfactory.h"
#include "libdevicebus/devices/system.h"

#include <cmath>

namespace velk {
namespace devicelib {

Duviravo::Duviravo(const Device &prototype) : Device(prototype) { }

QList<Device *> Duviravo::findAll(System *system)
{
    return devicesWith(system, Capability_Backyard);
}

Duviravo *Duviravo::find(System *system)
{
    return firstDeviceWith<Duviravo>(system, Capability_Backyard);
}

void Duviravo::registerCapabilities()
{
    if (getClassId() != 112)
        return;
    registerCapability(Capability_Backyard);
    registerCapability(Capability_MeterCounter1);
}

void Duviravo::registerNodes()
{
    Device::registerNodes();
    if (getSystem())
        emit getSystem()->addedRealDeviceBackyard(getNodeId());
}

void Duviravo::receiveCanMsg(CanMsgSPtr msg)
{
    if (!msg)
        return;
    switch (msg->getId()) {
    case CanId::CMSG_METERCNT1_BYD: {
        const float value = msg->getData<float>(0);
        // A reading that is no number would stay in both counters for good.
        if (!std::isfinite(value) || value == m_total)
            return;
        const float delta = value - m_total;
        m_section += delta;
        m_total += delta;
        emit backyardSectionDistanceCounterChanged(m_section);
        emit backyardTotalDistanceCounterChanged(m_total);
        return;
    }
    case CanId::CMSG_DATA_BYD:
        return;
    default:
        Device::receiveCanMsg(msg);
    }
}

void Duviravo::setBackyardTotalDistanceCounter(float distance)
{
    m_total = distance;
    setDistanceCounterBackyard_CmdCAN(distance);
    emit backyardTotalDistanceCounterChanged(distance);
}

void Duviravo::setBackyardSectionDistanceCounter(float distance)
{
    m_section = distance;
    emit backyardSectionDistanceCounterChanged(distance);
}

void Duviravo::setDistanceCounterBackyard_CmdCAN(float distance)
{
    CanMsgSPtr msg = CanMsgFactory::createCanMsg(CanId::CMSG_SETMETERCNT4VALUE_CTRLINT);
    msg->setData<float>(0, distance);
    sendCanMsg(msg);
}

} // namespace devicelib
} // namespace velk
