#pragma once

#include "libdevicebus/devices/device.h"
#include "libdevicebus/tables/canid.h"
#include "libdevicebus/tables/setupid.h"
#include "libdevicesystem/libdevicesystem_export.h"

#include <QObject>
#include <QVariant>

namespace velk::devicelib {
class System;
}

namespace Velk::Library {

using velk::devicelib::CanId;
using velk::devicelib::Device;
using velk::devicelib::SetupId;

// The registry's and the followed devices' events as four plain signals for the snapshot:
// crawlers, cameras, control panels, camera-block cameras and reels only.
class LIBDEVICESYSTEM_EXPORT DeviceMonitor : public QObject
{
    Q_OBJECT

public:
    explicit DeviceMonitor(velk::devicelib::System *system, QObject *parent = nullptr);
    ~DeviceMonitor() override;

    static QString getVersion(velk::devicelib::Device *device);
    QString getSerialNumber(CanId::NodeId nodeId);
    void requestHourcount(CanId::NodeId nodeId);

signals:
    void addDevice(QString devicename, QString description, int nodeId, QString version,
                   QString serialnumber);
    void deviceLost(int nodeId);
    void pressureUpdate(int pressure1, int pressure2, Device::PressureState state1,
                        Device::PressureState state2,
                        Device::PressureAtexInterpretation atexInterpretation,
                        CanId::NodeId currentNodeID);
    void hourCounterUpdate(CanId::NodeId nodeId, float hour);

private slots:
    void onDeviceLost(CanId::NodeId nodeId);
    void onDeviceAdded(CanId::NodeId nodeId);
    void onPressureMessage(int pressure1, int pressure2, Device::PressureState state1,
                           Device::PressureState state2,
                           Device::PressureAtexInterpretation atexInterpretation,
                           CanId::NodeId currentNodeID);
    void onSetupParamChanged(CanId::NodeId nodeId, SetupId::Id setupParamId,
                             SetupId::DataType dataType, QVariant value);

private:
    velk::devicelib::System *m_system;
};

} // namespace Velk::Library
