#pragma once

#include "libdevicesystem/interfaces/ivelkmqtt.h"
#include "libdevicesystem/libdevicesystem_export.h"

#include <QByteArray>

#include <functional>

namespace Velk::Library {

class CVelkMqttPrivate;
class MqttClient;

// The unit's only MQTT client: announces the unit with a heartbeat, keeps the list of network
// devices from what they publish below "devices/", passes other messages on and publishes for
// the rest of the system. GUI thread only. Broker host and port come from the settings
// "MQTT_BROKER_HOST" and "MQTT_BROKER_PORT", optional credentials from "MQTT_USERNAME" and
// "MQTT_PASSWORD" (none by default).
//
// What a broker peer can put into the device list is bounded: at most MaxDevices devices (a new
// one past it takes the place of the last one that is not connected, or is refused), MaxAttributes
// attributes each, ids, names and values of bounded size; empty ids and product ids or sink
// flags that are no number are refused, and "connected" is this client's own, kept from the
// heartbeats. Each kind of refusal is logged once.
class LIBDEVICESYSTEM_EXPORT CVelkMqtt : public IVelkMqtt
{
    Q_OBJECT

public:
    static constexpr int PeriodMs = 1000;
    static constexpr qint64 HeartbeatTimeoutMs = 1999;
    static constexpr int RpiProductId = 117440530;
    // The rows of the device overview screen.
    static constexpr int MaxDevices = 99;
    static constexpr int MaxAttributes = 32;
    static constexpr int MaxNameLength = 64;
    static constexpr int MaxValueBytes = 256;

    static QString clientIdentifier(); // "RT850-1"
    static QString defaultBrokerHost(); // "127.0.0.1"
    static quint16 defaultBrokerPort(); // 1990

    explicit CVelkMqtt(QObject *parent = nullptr);
    ~CVelkMqtt() override;

    ushort sendMqttMessage(QString topic, QVariant payload, bool retain) override;
    ushort sendMqttMessage(const QString &topic, const QByteArray &payload, bool retain);
    ushort sendDevicesMessage(QString topic, QVariant payload, bool retain) override;
    ushort sendRpiMessage(QString topic, QVariant payload, bool retain) override;
    void startMqttClient() override;
    void stopMqttClient() override;
    MqttDeviceList getDeviceList() override;

    MqttClient *client() const;
    bool isCrawlerCanError() const;
    // Milliseconds since the epoch; tests pass their own clock.
    void setClock(std::function<qint64()> clock);

public slots:
    void sendHeartbeat();
    void checkDeviceList();

private slots:
    void onMqttConnected();
    void onMqttDisconnected();
    void onMqttMessageReceived(const QString &topic, const QByteArray &payload);
    void onMqttError(int code);

private:
    void updateDeviceList(const QString &deviceId, const QString &attribute, const QString &value);
    void onDeviceAttribute(const QString &deviceId, const QString &attribute,
                           const QByteArray &payload);
    static QString deviceIdRefusal(const QString &deviceId);
    QString attributeRefusal(const QString &deviceId, const QString &attribute, int valueBytes,
                             const QString &value) const;
    // Devices listed or heard by heartbeat.
    int knownDevices() const;
    // True when the device is known or there is room, or once a device that is not connected
    // has made room.
    bool makeRoomFor(const QString &deviceId);
    void refuse(const QString &kind, const QString &deviceId, const QString &attribute);

    QScopedPointer<CVelkMqttPrivate> d;
};

} // namespace Velk::Library
