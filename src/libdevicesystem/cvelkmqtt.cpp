#include "libdevicesystem/cvelkmqtt.h"

#include "libdevicesystem/cvelkmessage.h"
#include "libdevicesystem/mqttclient.h"
#include "liblogging/clogger.h"
#include "libsettings/capplicationsettings.h"
#include "libuimessenger/uimessage.h"

#include <QDateTime>
#include <QTimer>
#include <QVector>

namespace Velk::Library {

namespace {

// One MQTT error message on screen at a time, process-wide.
bool &mqttErrorShown()
{
    static bool shown = false;
    return shown;
}

const char *const SubscribedTopics[] = {
        "devices/#",
        "crawler/zoom/#",
        "crawler/stream/#",
        "rt850/jitterbuffer/#",
        "rt850/videoPipeline/#",
        "system/features/torvik/feedback",
        "crawler/system/can_error",
};

QString settingText(const char *key, const QString &defaultValue)
{
    CApplicationSettings *settings = CApplicationSettings::instance();
    if (!settings)
        return defaultValue;
    return settings->getCustomSetting(QString::fromLatin1(key), defaultValue);
}

// A received truth value: false for an empty payload, "0" or "false".
bool payloadTruth(const QByteArray &payload)
{
    return QVariant(payload).toBool();
}

} // namespace

class CVelkMqttPrivate
{
public:
    // A publication kept while the broker is out of reach.
    struct PendingMessage
    {
        QString topic;
        QByteArray payload;
        bool retain;
    };

    MqttClient m_client;
    QTimer m_periodTimer;
    bool m_crawlerCanError = false;
    MqttDeviceList m_deviceList;
    QMap<QString, qint64> m_heartbeats;
    QVector<PendingMessage> m_pending;
    std::function<qint64()> m_clock = [] {
        return QDateTime::currentMSecsSinceEpoch();
    };
};

QString CVelkMqtt::clientIdentifier()
{
    return QStringLiteral("RT850-1");
}

QString CVelkMqtt::defaultBrokerHost()
{
    return QStringLiteral("127.0.0.1");
}

quint16 CVelkMqtt::defaultBrokerPort()
{
    return 1990;
}

CVelkMqtt::CVelkMqtt(QObject *parent) : IVelkMqtt(parent), d(new CVelkMqttPrivate)
{
    d->m_client.setHost(QStringLiteral("127.0.0.1"));
    d->m_client.setPort(1883);
    d->m_periodTimer.setInterval(PeriodMs);
}

CVelkMqtt::~CVelkMqtt() = default;

MqttClient *CVelkMqtt::client() const
{
    return &d->m_client;
}

bool CVelkMqtt::isCrawlerCanError() const
{
    return d->m_crawlerCanError;
}

void CVelkMqtt::setClock(std::function<qint64()> clock)
{
    d->m_clock = std::move(clock);
}

void CVelkMqtt::startMqttClient()
{
    const QString host = settingText("MQTT_BROKER_HOST", defaultBrokerHost());
    bool portOk = false;
    const uint port =
            settingText("MQTT_BROKER_PORT", QString::number(defaultBrokerPort())).toUInt(&portOk);
    d->m_client.setHost(host);
    if (portOk && port > 0 && port <= 65535) {
        d->m_client.setPort(quint16(port));
    } else {
        Tavrin::Logging::CLogger::logMessage(
                Tavrin::Logging::CLogger::Warning, QStringLiteral("VelkMqtt"),
                QStringLiteral("MQTT_BROKER_PORT is not a port number; using %1")
                        .arg(defaultBrokerPort()));
        d->m_client.setPort(defaultBrokerPort());
    }
    d->m_client.setAutoReconnect(true);
    d->m_client.setClientId(clientIdentifier());
    d->m_client.setWillRetain(true);
    d->m_client.setCredentials(settingText("MQTT_USERNAME", QString()),
                               settingText("MQTT_PASSWORD", QString()));

    disconnect(&d->m_client, nullptr, this, nullptr);
    disconnect(&d->m_periodTimer, nullptr, this, nullptr);
    connect(&d->m_client, &MqttClient::error, this, &CVelkMqtt::onMqttError);
    connect(&d->m_client, &MqttClient::connected, this, &CVelkMqtt::onMqttConnected);
    connect(&d->m_client, &MqttClient::disconnected, this, &CVelkMqtt::onMqttDisconnected);
    connect(&d->m_client, &MqttClient::received, this, &CVelkMqtt::onMqttMessageReceived);
    connect(&d->m_periodTimer, &QTimer::timeout, this, &CVelkMqtt::sendHeartbeat);
    connect(&d->m_periodTimer, &QTimer::timeout, this, &CVelkMqtt::checkDeviceList);
    d->m_client.connectToHost();
}

void CVelkMqtt::stopMqttClient()
{
    d->m_client.setAutoReconnect(false);
    d->m_client.disconnectFromHost();
}

ushort CVelkMqtt::sendMqttMessage(QString topic, QVariant payload, bool retain)
{
    return sendMqttMessage(topic, payload.toByteArray(), retain);
}

ushort CVelkMqtt::sendMqttMessage(const QString &topic, const QByteArray &payload, bool retain)
{
    return d->m_client.publish(topic, payload, 0, retain);
}

ushort CVelkMqtt::sendDevicesMessage(QString topic, QVariant payload, bool retain)
{
    const QString fullTopic =
            QStringLiteral("devices/") + clientIdentifier() + QLatin1Char('/') + topic;
    if (!d->m_client.isConnectedToHost()) {
        if (retain)
            d->m_pending.append({fullTopic, payload.toByteArray(), retain});
        return 0;
    }
    return d->m_client.publish(fullTopic, payload.toByteArray(), 0, retain);
}

ushort CVelkMqtt::sendRpiMessage(QString topic, QVariant payload, bool retain)
{
    const QString productId = QString::number(RpiProductId);
    for (auto it = d->m_deviceList.cbegin(); it != d->m_deviceList.cend(); ++it) {
        if (it.value().value(QStringLiteral("product_id")).trimmed() != productId)
            continue;
        const QString fullTopic = QStringLiteral("rpi/") + it.key() + QLatin1Char('/') + topic;
        if (d->m_client.isConnectedToHost())
            return d->m_client.publish(fullTopic, payload.toByteArray(), 0, retain);
        if (retain)
            d->m_pending.append({fullTopic, payload.toByteArray(), retain});
    }
    return 0;
}

MqttDeviceList CVelkMqtt::getDeviceList()
{
    return d->m_deviceList;
}

void CVelkMqtt::onMqttConnected()
{
    for (const char *topic : SubscribedTopics)
        d->m_client.subscribe(QString::fromLatin1(topic), 0);
    const QVector<CVelkMqttPrivate::PendingMessage> pending = std::exchange(d->m_pending, {});
    for (const CVelkMqttPrivate::PendingMessage &message : pending)
        d->m_client.publish(message.topic, message.payload, 0, message.retain);
    d->m_periodTimer.start(PeriodMs);
}

void CVelkMqtt::onMqttDisconnected()
{
    d->m_periodTimer.stop();
}

void CVelkMqtt::sendHeartbeat()
{
    sendDevicesMessage(QStringLiteral("heartbeat"), QString(), false);
}

void CVelkMqtt::checkDeviceList()
{
    const qint64 now = d->m_clock();
    const QMap<QString, qint64> heartbeats = d->m_heartbeats;
    for (auto it = heartbeats.cbegin(); it != heartbeats.cend(); ++it) {
        const bool alive = now - it.value() <= HeartbeatTimeoutMs;
        updateDeviceList(it.key(), QStringLiteral("connected"),
                         alive ? QStringLiteral("true") : QStringLiteral("false"));
    }
}

void CVelkMqtt::onMqttMessageReceived(const QString &topic, const QByteArray &payload)
{
    const QStringList parts = topic.split(QLatin1Char('/'));
    if (parts.first() == QLatin1String("devices")) {
        if (parts.size() < 3)
            return;
        const QString &deviceId = parts.at(1);
        const QString &attribute = parts.at(2);
        if (attribute == QLatin1String("heartbeat")) {
            d->m_heartbeats.insert(deviceId, d->m_clock());
            return;
        }
        const int zero = payload.indexOf('\0');
        updateDeviceList(deviceId, attribute,
                         QString::fromUtf8(zero < 0 ? payload : payload.left(zero)));
        return;
    }
    if (topic == QLatin1String("crawler/system/can_error")) {
        const bool canError = payloadTruth(payload);
        if (canError != d->m_crawlerCanError) {
            d->m_crawlerCanError = canError;
            if (canError) {
                CVelkMessage::logUiVelkMessage(IVelkMessage::ErrorCrawlerCanError, 0,
                                               IVelkMessage::DeviceType::ControlPanel);
            }
        }
        return;
    }
    emit mqttMessageReceived(topic, QVariant(payload));
}

void CVelkMqtt::onMqttError(int code)
{
    if (mqttErrorShown())
        return;
    Tavrin::UiMessenger::UiMessage *message =
            CVelkMessage::logUiVelkMessage(IVelkMessage::ErrorMqttClient, QVariant(code));
    if (!message)
        return;
    mqttErrorShown() = true;
    connect(message, &Tavrin::UiMessenger::UiMessage::finished, this,
            [](Tavrin::Base::UiMessageTypes::MsgResult result) {
                if (result == Tavrin::Base::UiMessageTypes::Accepted)
                    mqttErrorShown() = false;
            });
}

void CVelkMqtt::updateDeviceList(const QString &deviceId, const QString &attribute,
                                 const QString &value)
{
    auto device = d->m_deviceList.find(deviceId);
    if (device == d->m_deviceList.end()) {
        device = d->m_deviceList.insert(deviceId,
                                        {{QStringLiteral("connected"), QStringLiteral("false")}});
    } else if (device->contains(attribute) && device->value(attribute) == value) {
        return;
    }
    device->insert(attribute, value);
    emit deviceListChanged(d->m_deviceList);
}

} // namespace Velk::Library
