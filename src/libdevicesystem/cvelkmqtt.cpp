/*
 * Runs the MQTT session of one client object and turns incoming "devices/" topics into a device
 * list. startMqttClient() wires the client's signals and the period timer to this object before
 * connecting; a connection then subscribes, sends what was queued and starts the timer, whose
 * ticks send the heartbeat and age the list. Received messages either change the list, change the
 * CAN error state or leave through mqttMessageReceived. Device data passes the refusal checks and
 * makeRoomFor() before updateDeviceList() stores it and announces the change.
 */
#include "libdevicesystem/cvelkmqtt.h"

#include "libdevicesystem/cvelkmessage.h"
#include "libdevicesystem/mqttclient.h"
#include "liblogging/clogger.h"
#include "libsettings/capplicationsettings.h"
#include "libuimessenger/uimessage.h"

#include <QDateTime>
#include <QSet>
#include <QTimer>
#include <QVector>

namespace Velk::Library {

namespace {

// One MQTT error message on screen at a time, process-wide.
bool &mqttErrorShown()
{
    // A function-local static, so every CVelkMqtt object shares the one flag; onMqttError() sets
    // it and the accepted box clears it.
    static bool shown = false;
    return shown;
}

// Subscribed anew on each connection. "devices/#" and the CAN error topic are consumed in
// onMqttMessageReceived(); the others are handed on by signal. A topic added here reaches the
// signal without further code unless it starts with "devices/".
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
    // Without a settings object the default stands in, so a client can be started before the
    // settings exist.
    if (!settings)
        return defaultValue;
    return settings->getCustomSetting(QString::fromLatin1(key), defaultValue);
}

// A received truth value: false for an empty payload, "0" or "false".
bool payloadTruth(const QByteArray &payload)
{
    return QVariant(payload).toBool();
}

const QString ConnectedAttribute = QStringLiteral("connected");

// Attributes whose value is a decimal number, compared as such by their readers.
bool isNumericAttribute(const QString &attribute)
{
    return attribute == QLatin1String("product_id") || attribute == QLatin1String("torvik_sink");
}

bool isDecimalNumber(const QString &value)
{
    // Base 10 is fixed, so "0x1F" is refused, as are an empty text and "-1". Surrounding blanks
    // are accepted, which is why sendRpiMessage() trims the product id before comparing it.
    bool ok = false;
    value.trimmed().toULongLong(&ok, 10);
    return ok;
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
        // True for every queued entry, since both senders queue retained messages only.
        bool retain;
    };

    MqttClient m_client;
    QTimer m_periodTimer;
    // The last state received, kept so that only a change from false to true raises a message.
    bool m_crawlerCanError = false;
    // One box per loss of the broker: the client retries every second, and a box after each OK
    // would keep the operator from every screen. Cleared once a connection is made again.
    bool m_lossReported = false;
    // Device id to attribute map. Entries are created in updateDeviceList() alone and always hold
    // "connected", starting as "false".
    MqttDeviceList m_deviceList;
    // Device id to the m_clock time of its last heartbeat. An id gets in only after
    // deviceIdRefusal() and makeRoomFor() have let it pass.
    QMap<QString, qint64> m_heartbeats;
    QVector<PendingMessage> m_pending;
    // Holds the refusal texts already logged. These are built from constants only; a text
    // containing a device id or value would make this set grow with whatever peers send.
    QSet<QString> m_refusalsLogged;
    std::function<qint64()> m_clock = [] {
        return QDateTime::currentMSecsSinceEpoch();
    };
};

QString CVelkMqtt::clientIdentifier()
{
    // Serves as MQTT client id, as this unit's part of the "devices/" topics and as the list key
    // that makeRoomFor() never removes, so the three must stay the same.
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
    // Provisional values: startMqttClient() replaces host and port before it connects.
    d->m_client.setHost(QStringLiteral("127.0.0.1"));
    d->m_client.setPort(1883);
    d->m_periodTimer.setInterval(PeriodMs);
}

CVelkMqtt::~CVelkMqtt()
{
    // The client goes after the period timer and says it is disconnected as it goes: that must
    // not reach the timer, which is gone by then.
    disconnect(&d->m_client, nullptr, this, nullptr);
}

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
    // Stored heartbeat times are compared with this clock, so set it before the first heartbeat
    // arrives. It must be callable, because an empty function throws when it is invoked.
    d->m_clock = std::move(clock);
}

void CVelkMqtt::startMqttClient()
{
    const QString host = settingText("MQTT_BROKER_HOST", defaultBrokerHost());
    bool portOk = false;
    const uint port =
            settingText("MQTT_BROKER_PORT", QString::number(defaultBrokerPort())).toUInt(&portOk);
    d->m_client.setHost(host);
    // Checked before narrowing to 16 bits: "70000" parses as a number, but quint16 would turn it
    // into 4464. It falls back to 1990 instead, as do "0", "-1" and "abc".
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

    // Drops the connections of an earlier start; otherwise a second call would run each slot twice
    // per signal, doubling heartbeats and messages.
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
    // Reconnecting is switched off first, so that the disconnect below is not answered with a new
    // attempt.
    d->m_client.setAutoReconnect(false);
    d->m_client.disconnectFromHost();
}

ushort CVelkMqtt::sendMqttMessage(QString topic, QVariant payload, bool retain)
{
    return sendMqttMessage(topic, payload.toByteArray(), retain);
}

ushort CVelkMqtt::sendMqttMessage(const QString &topic, const QByteArray &payload, bool retain)
{
    // Goes straight to the client without queueing, unlike the device and rpi variants.
    return d->m_client.publish(topic, payload, 0, retain);
}

ushort CVelkMqtt::sendDevicesMessage(QString topic, QVariant payload, bool retain)
{
    const QString fullTopic =
            QStringLiteral("devices/") + clientIdentifier() + QLatin1Char('/') + topic;
    // While offline only retained messages are kept, for onMqttConnected() to send; anything else
    // is dropped, as a late heartbeat would be out of date. The result is 0 in both cases.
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
    // Connected, the message goes to the first device in key order with the matching product id
    // and the loop ends. Offline, it is queued for every matching device and 0 is returned, as it
    // is when nothing matches.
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
    // Returned by value, so later updates do not alter the caller's list; deviceListChanged
    // announces them.
    return d->m_deviceList;
}

void CVelkMqtt::onMqttConnected()
{
    d->m_lossReported = false;
    for (const char *topic : SubscribedTopics)
        d->m_client.subscribe(QString::fromLatin1(topic), 0);
    // The queue is emptied before sending, so a message queued during the loop lands in the new
    // queue instead of changing the one being walked. Queue order is kept, which leaves the newest
    // retained value per topic at the broker.
    const QVector<CVelkMqttPrivate::PendingMessage> pending = std::exchange(d->m_pending, {});
    for (const CVelkMqttPrivate::PendingMessage &message : pending)
        d->m_client.publish(message.topic, message.payload, 0, message.retain);
    d->m_periodTimer.start(PeriodMs);
}

void CVelkMqtt::onMqttDisconnected()
{
    // Until the next connection the timer neither sends heartbeats nor ages devices, and the list
    // keeps its last state.
    d->m_periodTimer.stop();
}

void CVelkMqtt::sendHeartbeat()
{
    sendDevicesMessage(QStringLiteral("heartbeat"), QString(), false);
}

void CVelkMqtt::checkDeviceList()
{
    const qint64 now = d->m_clock();
    // Walks a copy, because updateDeviceList() emits a signal and a receiver may cause
    // m_heartbeats to change.
    const QMap<QString, qint64> heartbeats = d->m_heartbeats;
    for (auto it = heartbeats.cbegin(); it != heartbeats.cend(); ++it) {
        // A heartbeat from time 10000 still counts at 11999 and no longer at 12000. With a check
        // every 1000 ms, one late heartbeat is therefore tolerated.
        const bool alive = now - it.value() <= HeartbeatTimeoutMs;
        updateDeviceList(it.key(), ConnectedAttribute,
                         alive ? QStringLiteral("true") : QStringLiteral("false"));
    }
}

void CVelkMqtt::onMqttMessageReceived(const QString &topic, const QByteArray &payload)
{
    // Splitting yields at least one part even for an empty topic, so first() is valid.
    // "devices/A/product_id" gives device "A" and attribute "product_id"; with fewer than three
    // parts the message is dropped.
    const QStringList parts = topic.split(QLatin1Char('/'));
    if (parts.first() == QLatin1String("devices")) {
        if (parts.size() >= 3)
            onDeviceAttribute(parts.at(1), parts.at(2), payload);
        return;
    }
    if (topic == QLatin1String("crawler/system/can_error")) {
        const bool canError = payloadTruth(payload);
        // Payloads "1", "1", "0", "1" raise two messages: the repeated "1" is no change, and the
        // "0" only rearms the check.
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
    if (mqttErrorShown() || d->m_lossReported) {
        Tavrin::Logging::CLogger::logMessage(
                Tavrin::Logging::CLogger::Info, QStringLiteral("VelkMqtt"),
                QStringLiteral("no connection to the broker (error %1), retrying").arg(code));
        return;
    }
    Tavrin::UiMessenger::UiMessage *message =
            CVelkMessage::logUiVelkMessage(IVelkMessage::ErrorMqttClient, QVariant(code));
    // With no message created both flags stay clear, so the next error tries again.
    if (!message)
        return;
    mqttErrorShown() = true;
    d->m_lossReported = true;
    connect(message, &Tavrin::UiMessenger::UiMessage::finished, this,
            [](Tavrin::Base::UiMessageTypes::MsgResult result) {
                if (result == Tavrin::Base::UiMessageTypes::Accepted)
                    mqttErrorShown() = false;
            });
}

void CVelkMqtt::onDeviceAttribute(const QString &deviceId, const QString &attribute,
                                  const QByteArray &payload)
{
    // The payload of a heartbeat is ignored; its arrival is what counts. A device already in
    // m_heartbeats skips makeRoomFor() and just gets its time renewed.
    if (attribute == QLatin1String("heartbeat")) {
        const QString refusal = deviceIdRefusal(deviceId);
        if (!refusal.isEmpty())
            refuse(refusal, deviceId, attribute);
        else if (d->m_heartbeats.contains(deviceId) || makeRoomFor(deviceId)) {
            d->m_heartbeats.insert(deviceId, d->m_clock());
            // Listed at once: a device counted against the bound but missing from the list
            // until the next check would let the list hold fewer devices than it counts.
            if (!d->m_deviceList.contains(deviceId))
                updateDeviceList(deviceId, ConnectedAttribute, QStringLiteral("true"));
        }
        return;
    }
    // The value ends at the first zero byte, so a text sent with its C terminator compares equal
    // to one without.
    const int zero = payload.indexOf('\0');
    const QByteArray text = zero < 0 ? payload : payload.left(zero);
    // Limits the decoding work for huge payloads. The check below gets the full size: of 300 bytes
    // 257 are decoded, and the value is refused because 300 exceeds 256.
    const QString value = QString::fromUtf8(text.left(MaxValueBytes + 1));
    QString refusal = deviceIdRefusal(deviceId);
    if (refusal.isEmpty())
        refusal = attributeRefusal(deviceId, attribute, text.size(), value);
    if (!refusal.isEmpty())
        refuse(refusal, deviceId, attribute);
    else if (makeRoomFor(deviceId))
        updateDeviceList(deviceId, attribute, value);
}

QString CVelkMqtt::deviceIdRefusal(const QString &deviceId)
{
    // An empty result means accepted, here and in attributeRefusal().
    if (deviceId.isEmpty())
        return QStringLiteral("empty device id");
    if (deviceId.size() > MaxNameLength)
        return QStringLiteral("device id longer than %1 characters").arg(MaxNameLength);
    return QString();
}

QString CVelkMqtt::attributeRefusal(const QString &deviceId, const QString &attribute,
                                    int valueBytes, const QString &value) const
{
    // Only heartbeats make a device connected: the guards that wait for a connected device
    // must not be satisfied by a peer's word.
    if (attribute == ConnectedAttribute)
        return QStringLiteral("the connected state comes from heartbeats only");
    if (attribute.isEmpty() || attribute.size() > MaxNameLength)
        return QStringLiteral("attribute name empty or longer than %1 characters")
                .arg(MaxNameLength);
    if (valueBytes > MaxValueBytes)
        return QStringLiteral("value longer than %1 bytes").arg(MaxValueBytes);
    if (isNumericAttribute(attribute) && !isDecimalNumber(value))
        return QStringLiteral("value is no decimal number");
    // The bound applies to new attributes only; existing ones can still change when the device is
    // full. "connected" counts too, which leaves room for 31 published attributes.
    const auto device = d->m_deviceList.constFind(deviceId);
    if (device != d->m_deviceList.cend() && !device->contains(attribute)
        && device->size() >= MaxAttributes)
        return QStringLiteral("more than %1 attributes").arg(MaxAttributes);
    return QString();
}

int CVelkMqtt::knownDevices() const
{
    int count = d->m_deviceList.size();
    // Adds only ids missing from the list, so a device present in both maps counts once.
    for (auto it = d->m_heartbeats.cbegin(); it != d->m_heartbeats.cend(); ++it) {
        if (!d->m_deviceList.contains(it.key()))
            ++count;
    }
    return count;
}

bool CVelkMqtt::makeRoomFor(const QString &deviceId)
{
    if (d->m_deviceList.contains(deviceId) || d->m_heartbeats.contains(deviceId)
        || knownDevices() < MaxDevices)
        return true;
    // The last in key order that is not connected and not this unit (the overview's rows
    // before it keep their places); a device that so far only sent heartbeats counts as
    // connected.
    QString leaving;
    // Runs backwards and stops at the first match. An empty text can mean "none found" because
    // empty ids are refused before they reach the list.
    for (auto it = d->m_deviceList.cend(); it != d->m_deviceList.cbegin() && leaving.isEmpty();) {
        --it;
        if (it.key() != clientIdentifier()
            && it.value().value(ConnectedAttribute) != QLatin1String("true"))
            leaving = it.key();
    }
    if (leaving.isEmpty()) {
        refuse(QStringLiteral("device list full (%1 devices, all connected)").arg(MaxDevices),
               deviceId, QString());
        return false;
    }
    refuse(QStringLiteral("device list full (%1 devices): devices not connected make room")
                   .arg(MaxDevices),
           leaving, QString());
    // Both maps must lose the device: with its heartbeat left behind, the next checkDeviceList()
    // would list it again.
    d->m_heartbeats.remove(leaving);
    d->m_deviceList.remove(leaving);
    emit deviceListChanged(d->m_deviceList);
    return true;
}

// Logs the first refusal of each kind.
void CVelkMqtt::refuse(const QString &kind, const QString &deviceId, const QString &attribute)
{
    if (d->m_refusalsLogged.contains(kind))
        return;
    d->m_refusalsLogged.insert(kind);
    Tavrin::Logging::CLogger::logMessage(
            Tavrin::Logging::CLogger::Warning, QStringLiteral("VelkMqtt"),
            QStringLiteral("Device attribute refused, %1 (further ones not logged): device "
                           "\"%2\", attribute \"%3\"")
                    .arg(kind, deviceId.left(MaxNameLength), attribute.left(MaxNameLength)));
}

void CVelkMqtt::updateDeviceList(const QString &deviceId, const QString &attribute,
                                 const QString &value)
{
    auto device = d->m_deviceList.find(deviceId);
    if (device == d->m_deviceList.end()) {
        device = d->m_deviceList.insert(deviceId, {{ConnectedAttribute, QStringLiteral("false")}});
    } else if (device->contains(attribute) && device->value(attribute) == value) {
        // No signal for an unchanged value; checkDeviceList() would otherwise announce every
        // device once a second.
        return;
    }
    device->insert(attribute, value);
    emit deviceListChanged(d->m_deviceList);
}

} // namespace Velk::Library
