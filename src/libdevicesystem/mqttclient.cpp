#include "libdevicesystem/mqttclient.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QSocketNotifier>
#include <QTimer>

#include <mosquitto.h>

#include <memory>

namespace Velk::Library {

class MqttClientPrivate
{
public:
    explicit MqttClientPrivate(MqttClient *q) : q(q) { }

    void ensureHandle();
    void attemptConnect();
    void pump();
    void updateNotifiers();
    void dropNotifiers();

    static void onConnect(mosquitto *, void *self, int rc);
    static void onDisconnect(mosquitto *, void *self, int rc);
    static void onMessage(mosquitto *, void *self, const mosquitto_message *message);

    MqttClient *q;
    mosquitto *m_handle = nullptr;
    QString m_host = QStringLiteral("127.0.0.1");
    quint16 m_port = 1883;
    QString m_clientId;
    QString m_userName;
    QString m_password;
    bool m_autoReconnect = false;
    bool m_willRetain = false;
    bool m_wanted = false; // connectToHost was called and disconnectFromHost was not
    bool m_connected = false; // CONNACK accepted
    bool m_inPump = false;
    QElapsedTimer m_sinceAttempt;
    QTimer m_housekeeping;
    std::unique_ptr<QSocketNotifier> m_readNotifier;
    std::unique_ptr<QSocketNotifier> m_writeNotifier;
    int m_socket = -1;
};

namespace {

struct MosquittoLibrary
{
    MosquittoLibrary() { mosquitto_lib_init(); }
    ~MosquittoLibrary() { mosquitto_lib_cleanup(); }
};

void initMosquittoOnce()
{
    static MosquittoLibrary library;
}

} // namespace

void MqttClientPrivate::ensureHandle()
{
    if (m_handle)
        return;
    initMosquittoOnce();
    const QByteArray id = m_clientId.toUtf8();
    m_handle = mosquitto_new(id.isEmpty() ? nullptr : id.constData(), true, this);
    if (!m_handle)
        return;
    mosquitto_connect_callback_set(m_handle, &MqttClientPrivate::onConnect);
    mosquitto_disconnect_callback_set(m_handle, &MqttClientPrivate::onDisconnect);
    mosquitto_message_callback_set(m_handle, &MqttClientPrivate::onMessage);
    if (!m_userName.isEmpty()) {
        mosquitto_username_pw_set(m_handle, m_userName.toUtf8().constData(),
                                  m_password.isEmpty() ? nullptr : m_password.toUtf8().constData());
    }
}

void MqttClientPrivate::attemptConnect()
{
    ensureHandle();
    if (!m_handle) {
        emit q->error(MOSQ_ERR_NOMEM);
        return;
    }
    m_sinceAttempt.start();
    const int rc = mosquitto_connect(m_handle, m_host.toUtf8().constData(), m_port,
                                     MqttClient::KeepAliveSeconds);
    if (rc != MOSQ_ERR_SUCCESS) {
        dropNotifiers();
        emit q->error(rc);
        return;
    }
    updateNotifiers();
}

void MqttClientPrivate::pump()
{
    if (!m_handle || m_inPump)
        return;
    m_inPump = true;
    QPointer<MqttClient> guard(q);
    const int rc = mosquitto_loop(m_handle, 0, 1);
    if (!guard)
        return;
    m_inPump = false;
    if (rc == MOSQ_ERR_NO_CONN || rc == MOSQ_ERR_CONN_LOST || mosquitto_socket(m_handle) < 0) {
        dropNotifiers();
        if (m_connected) {
            m_connected = false;
            emit q->disconnected();
        }
    } else {
        updateNotifiers();
    }
}

void MqttClientPrivate::updateNotifiers()
{
    const int socket = m_handle ? mosquitto_socket(m_handle) : -1;
    if (socket != m_socket) {
        dropNotifiers();
        m_socket = socket;
        if (socket >= 0) {
            m_readNotifier.reset(new QSocketNotifier(socket, QSocketNotifier::Read));
            QObject::connect(m_readNotifier.get(), &QSocketNotifier::activated, q,
                             [this] { pump(); });
            m_writeNotifier.reset(new QSocketNotifier(socket, QSocketNotifier::Write));
            QObject::connect(m_writeNotifier.get(), &QSocketNotifier::activated, q,
                             [this] { pump(); });
        }
    }
    if (m_writeNotifier)
        m_writeNotifier->setEnabled(mosquitto_want_write(m_handle));
}

void MqttClientPrivate::dropNotifiers()
{
    m_readNotifier.reset();
    m_writeNotifier.reset();
    m_socket = -1;
}

void MqttClientPrivate::onConnect(mosquitto *, void *self, int rc)
{
    auto *d = static_cast<MqttClientPrivate *>(self);
    if (rc != 0) {
        emit d->q->error(rc);
        return;
    }
    d->m_connected = true;
    emit d->q->connected();
}

void MqttClientPrivate::onDisconnect(mosquitto *, void *self, int)
{
    auto *d = static_cast<MqttClientPrivate *>(self);
    if (!d->m_connected)
        return;
    d->m_connected = false;
    emit d->q->disconnected();
}

void MqttClientPrivate::onMessage(mosquitto *, void *self, const mosquitto_message *message)
{
    auto *d = static_cast<MqttClientPrivate *>(self);
    const QString topic = QString::fromUtf8(message->topic);
    const QByteArray payload(static_cast<const char *>(message->payload),
                             message->payloadlen > 0 ? message->payloadlen : 0);
    emit d->q->received(topic, payload);
}

MqttClient::MqttClient(QObject *parent) : QObject(parent), d(new MqttClientPrivate(this))
{
    d->m_housekeeping.setInterval(HousekeepingIntervalMs);
    connect(&d->m_housekeeping, &QTimer::timeout, this, [this] {
        if (d->m_connected || d->m_socket >= 0) {
            d->pump();
        } else if (d->m_wanted && d->m_autoReconnect
                   && d->m_sinceAttempt.elapsed() >= ReconnectIntervalMs) {
            d->attemptConnect();
        }
    });
}

MqttClient::~MqttClient()
{
    d->dropNotifiers();
    if (d->m_handle) {
        mosquitto_disconnect(d->m_handle);
        mosquitto_destroy(d->m_handle);
    }
}

void MqttClient::setHost(const QString &host)
{
    d->m_host = host;
}

QString MqttClient::host() const
{
    return d->m_host;
}

void MqttClient::setPort(quint16 port)
{
    d->m_port = port;
}

quint16 MqttClient::port() const
{
    return d->m_port;
}

void MqttClient::setClientId(const QString &clientId)
{
    d->m_clientId = clientId;
    if (d->m_handle) {
        // The id is fixed at creation; a new one takes a new handle.
        d->dropNotifiers();
        mosquitto_destroy(d->m_handle);
        d->m_handle = nullptr;
        d->m_connected = false;
    }
}

QString MqttClient::clientId() const
{
    return d->m_clientId;
}

void MqttClient::setAutoReconnect(bool autoReconnect)
{
    d->m_autoReconnect = autoReconnect;
}

bool MqttClient::autoReconnect() const
{
    return d->m_autoReconnect;
}

void MqttClient::setWillRetain(bool willRetain)
{
    // libmosquitto keeps a will only together with its topic; none is configured, so the flag
    // is only remembered.
    d->m_willRetain = willRetain;
}

void MqttClient::setCredentials(const QString &userName, const QString &password)
{
    d->m_userName = userName;
    d->m_password = password;
    if (d->m_handle && !userName.isEmpty()) {
        mosquitto_username_pw_set(d->m_handle, userName.toUtf8().constData(),
                                  password.isEmpty() ? nullptr : password.toUtf8().constData());
    }
}

bool MqttClient::isConnectedToHost() const
{
    return d->m_connected;
}

bool MqttClient::hasPendingWrites() const
{
    return d->m_handle && mosquitto_want_write(d->m_handle);
}

void MqttClient::connectToHost()
{
    d->m_wanted = true;
    d->m_housekeeping.start();
    if (!d->m_connected && d->m_socket < 0)
        d->attemptConnect();
}

void MqttClient::disconnectFromHost()
{
    d->m_wanted = false;
    if (d->m_handle)
        mosquitto_disconnect(d->m_handle);
    d->pump();
    d->dropNotifiers();
    d->m_housekeeping.stop();
    if (d->m_connected) {
        d->m_connected = false;
        emit disconnected();
    }
}

quint16 MqttClient::subscribe(const QString &topic, int qos)
{
    if (!d->m_connected)
        return 0;
    int mid = 0;
    if (mosquitto_subscribe(d->m_handle, &mid, topic.toUtf8().constData(), qos) != MOSQ_ERR_SUCCESS)
        return 0;
    d->updateNotifiers();
    return quint16(mid);
}

quint16 MqttClient::publish(const QString &topic, const QByteArray &payload, int qos, bool retain)
{
    if (!d->m_connected)
        return 0;
    int mid = 0;
    const int rc = mosquitto_publish(d->m_handle, &mid, topic.toUtf8().constData(),
                                     int(payload.size()), payload.constData(), qos, retain);
    if (rc != MOSQ_ERR_SUCCESS)
        return 0;
    d->updateNotifiers();
    return quint16(mid);
}

} // namespace Velk::Library
