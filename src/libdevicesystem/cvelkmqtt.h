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
class LIBDEVICESYSTEM_EXPORT CVelkMqtt : public IVelkMqtt
{
    Q_OBJECT

public:
    static constexpr int PeriodMs = 1000;
    static constexpr qint64 HeartbeatTimeoutMs = 1999;
    static constexpr int RpiProductId = 117440530;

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

    QScopedPointer<CVelkMqttPrivate> d;
};

} // namespace Velk::Library
