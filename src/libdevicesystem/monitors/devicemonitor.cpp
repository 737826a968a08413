#include "libdevicesystem/monitors/devicemonitor.h"

#include "libdevicebus/devices/system.h"

namespace Velk::Library {

namespace {

constexpr int HourCounterParameter = 710;

} // namespace

DeviceMonitor::DeviceMonitor(velk::devicelib::System *system, QObject *parent)
    : QObject(parent), m_system(system)
{
    if (!m_system)
        return;
    using velk::devicelib::System;
    connect(m_system, &System::deviceLostErrorOccurred, this, &DeviceMonitor::onDeviceLost);
    connect(m_system, &System::deviceLostWarningOccurred, this, &DeviceMonitor::onDeviceLost);
    for (auto added : {&System::addedRealDeviceCrawler, &System::addedRealDeviceCamera,
                       &System::addedRealDeviceControlPanel, &System::addedRealDeviceCameraKLT,
                       &System::addedRealDeviceReel})
        connect(m_system, added, this, &DeviceMonitor::onDeviceAdded);
}

DeviceMonitor::~DeviceMonitor() = default;

QString DeviceMonitor::getVersion(velk::devicelib::Device *device)
{
    return QStringLiteral("%1.%2.%3")
            .arg(device->getMajorVersion())
            .arg(device->getMinorVersion())
            .arg(device->getBugfixVersion());
}

QString DeviceMonitor::getSerialNumber(CanId::NodeId nodeId)
{
    Device *device = m_system ? m_system->getDevice(nodeId) : nullptr;
    return device ? device->getSerialNrStr() : QString();
}

void DeviceMonitor::requestHourcount(CanId::NodeId nodeId)
{
    if (Device *device = m_system ? m_system->getDevice(nodeId) : nullptr)
        device->sendGetRequestParam(SetupId::Id(HourCounterParameter), SetupId::SetupDataFloat);
}

void DeviceMonitor::onDeviceLost(CanId::NodeId nodeId)
{
    emit deviceLost(int(nodeId));
}

void DeviceMonitor::onDeviceAdded(CanId::NodeId nodeId)
{
    Device *device = m_system ? m_system->getDevice(nodeId) : nullptr;
    if (!device)
        return;
    // A node's added signals can name the same newest object again (several objects on one
    // node); a second connection would forward each of its reports twice.
    connect(device, &Device::pressureUpdate, this, &DeviceMonitor::onPressureMessage,
            Qt::UniqueConnection);
    connect(device, &Device::setupParamChanged, this, &DeviceMonitor::onSetupParamChanged,
            Qt::UniqueConnection);
    emit addDevice(device->getName(), device->getDescription(), int(device->getNodeId()),
                   getVersion(device), device->getSerialNrStr());
}

void DeviceMonitor::onPressureMessage(int pressure1, int pressure2, Device::PressureState state1,
                                      Device::PressureState state2,
                                      Device::PressureAtexInterpretation atexInterpretation,
                                      CanId::NodeId currentNodeID)
{
    emit pressureUpdate(pressure1, pressure2, state1, state2, atexInterpretation, currentNodeID);
}

void DeviceMonitor::onSetupParamChanged(CanId::NodeId nodeId, SetupId::Id setupParamId,
                                        SetupId::DataType, QVariant value)
{
    if (int(setupParamId) == HourCounterParameter)
        emit hourCounterUpdate(nodeId, value.toFloat());
}

} // namespace Velk::Library
