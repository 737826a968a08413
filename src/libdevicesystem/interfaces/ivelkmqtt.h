#pragma once

#include "libdevicesystem/libdevicesystem_export.h"

#include <QMap>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <QVariant>

namespace Velk::Library {

// Network device client id to its text attributes ("product_id", "display_name", "version",
// "connected", ...).
using MqttDeviceList = QMap<QString, QMap<QString, QString>>;

// The client of the unit's MQTT broker. Every operation is pure and the declaration order is
// the order of the virtual table.
class LIBDEVICESYSTEM_EXPORT IVelkMqtt : public QObject
{
    Q_OBJECT

public:
    explicit IVelkMqtt(QObject *parent = nullptr);
    ~IVelkMqtt() override;

    virtual ushort sendMqttMessage(QString topic, QVariant payload, bool retain) = 0;
    virtual ushort sendDevicesMessage(QString topic, QVariant payload, bool retain) = 0;
    virtual ushort sendRpiMessage(QString topic, QVariant payload, bool retain) = 0;
    virtual void startMqttClient() = 0;
    virtual void stopMqttClient() = 0;
    virtual MqttDeviceList getDeviceList() = 0;

signals:
    void mqttMessageReceived(QString topic, QVariant payload);
    void deviceListChanged(Velk::Library::MqttDeviceList deviceList);
};

} // namespace Velk::Library

Q_DECLARE_METATYPE(Velk::Library::MqttDeviceList)
