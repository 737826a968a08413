#pragma once

#include "libdevicebus/devices/device.h"
#include "libdevicebus/tables/canid.h"
#include "libdevicesystem/interfaces/ivelkmqtt.h"
#include "libdevicesystem/libdevicesystem_export.h"

#include <QObject>
#include <QString>
#include <QVector>

namespace velk::devicelib {
class System;
}

namespace Velk::Library {

using velk::devicelib::CanId;
using velk::devicelib::Device;

// One CAN device as the overview shows it.
struct SystemDeviceInfo
{
    QString deviceName;
    QString description;
    int nodeId = 0;
    QString version;
    QString deviceId; // decimal
    QString serialNumber;
    QString part1Serial;
    QString part2Serial;
    QString color;
};

// The device overview of the diagnostics screen: the CAN devices of the registry and the
// network devices MQTT knows, row by row, their export as a CSV file, and the service level
// the operator unlocked. A trigger sends every network row; a change of the MQTT list sends
// only the rows that differ from those sent before. GUI thread.
class LIBDEVICESYSTEM_EXPORT SystemMonitor : public QObject
{
    Q_OBJECT
    Q_PROPERTY(ServiceAreaState serviceAreaState READ getServiceAreaState WRITE setServiceAreaState
                       NOTIFY serviceAreaStateChanged)

public:
    enum SystemPressureState {
        SystemPressureOK = 0,
        SystemPressureErrorTooHigh = 1,
        SystemPressureErrorTooLow = 2,
        SystemPressureWarningTooHigh = 3,
        SystemPressureWarningTooLow = 4,
        SystemPressureErrorDiff = 5
    };
    Q_ENUM(SystemPressureState)

    enum ServiceAreaState {
        ServiceAreaNotActive = 0,
        ServiceAreaPartnerService = 1,
        ServiceAreaQuorrel = 2,
        ServiceAreaVelkService = 3
    };
    Q_ENUM(ServiceAreaState)

    static constexpr int MaxNodeIdCAN = 255;

    SystemMonitor(velk::devicelib::System *system, QObject *parent);
    ~SystemMonitor() override;

    ServiceAreaState getServiceAreaState() const { return m_serviceAreaState; }

    Q_INVOKABLE static int getMaxNodeIdCAN() { return MaxNodeIdCAN; }
    // Writes "SystemDeviceOverview.csv" into the folder; false when it is not whole there, so
    // that the export screen never reports a write to a removed or full drive as done.
    Q_INVOKABLE bool exportDeviceList(QString fileDirectory);

    QString getDeviceName(velk::devicelib::Device *device);
    QString getDescription(velk::devicelib::Device *device);
    QString getPart1SerialNrId(velk::devicelib::Device *device);
    QString getPart2SerialNrId(velk::devicelib::Device *device);
    QString getSerialNrStr(velk::devicelib::Device *device);
    QString getColorDeviceLifeStatus(velk::devicelib::Device *device);
    SystemDeviceInfo getDeviceInfo(QMultiMap<CanId::NodeId, Device *> *map, CanId::NodeId id);

    // A CSV field as written: quoted (RFC 4180) only when it holds a separator, a quote or a
    // line break.
    static QString csvField(const QString &text);

public slots:
    void setServiceAreaState(ServiceAreaState newState);
    void triggerInfoSystemMonitorUpdate();
    void triggerNetworkDevicesUpdate();

signals:
    void serviceAreaStateChanged(ServiceAreaState serviceAreaState);
    void infoDeviceSystemMonitorUpdate(QString devicename, QString description, int nodeid,
                                       QString version, QString deviceid, QString serialnumber,
                                       QString part1serialString, QString part2serialString,
                                       QString txtDeviceColorStr);
    void infoNetworkDeviceMonitorUpdate(int index, QString devicename, QString productid,
                                        QString version, QString txtDeviceColorStr);

private slots:
    void sendNetworkDeviceUpdate(Velk::Library::MqttDeviceList list);
    void checkDeviceLost(CanId::NodeId currentNodeID);
    void checkDeviceReemerged(CanId::NodeId currentNodeID);

private:
    // One row of the network list as the screen shows it.
    struct NetworkRow
    {
        QString name;
        QString productId;
        QString version;
        QString color;
        bool operator==(const NetworkRow &other) const
        {
            return name == other.name && productId == other.productId && version == other.version
                   && color == other.color;
        }
    };

    velk::devicelib::System *m_system;
    QVector<NetworkRow> m_networkRows;
    ServiceAreaState m_serviceAreaState = ServiceAreaNotActive;
};

} // namespace Velk::Library
