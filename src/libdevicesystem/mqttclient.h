#pragma once

#include "libdevicesystem/libdevicesystem_export.h"

#include <QByteArray>
#include <QObject>
#include <QString>

namespace Velk::Library {

class MqttClientPrivate;

// A thin MQTT client on libmosquitto, driven by the event loop of the thread that owns it (a
// socket notifier and a housekeeping timer); no thread of its own. GUI thread in the program.
class LIBDEVICESYSTEM_EXPORT MqttClient : public QObject
{
    Q_OBJECT

public:
    static constexpr int ReconnectIntervalMs = 1000;
    static constexpr int HousekeepingIntervalMs = 100;
    static constexpr int KeepAliveSeconds = 60;

    explicit MqttClient(QObject *parent = nullptr);
    ~MqttClient() override;

    void setHost(const QString &host);
    QString host() const;
    void setPort(quint16 port);
    quint16 port() const;
    void setClientId(const QString &clientId);
    QString clientId() const;
    void setAutoReconnect(bool autoReconnect);
    bool autoReconnect() const;
    void setWillRetain(bool willRetain);
    // An empty user name means no credentials. Never logged.
    void setCredentials(const QString &userName, const QString &password);

    bool isConnectedToHost() const;
    // Bytes handed to the library that have not reached the socket yet.
    bool hasPendingWrites() const;
    void connectToHost();
    void disconnectFromHost();
    // 0 when nothing was sent (not connected, or the library refused).
    quint16 subscribe(const QString &topic, int qos = 0);
    quint16 publish(const QString &topic, const QByteArray &payload, int qos = 0,
                    bool retain = false);

signals:
    void connected();
    void disconnected();
    void received(const QString &topic, const QByteArray &payload);
    // A libmosquitto error number (MOSQ_ERR_...), or the broker's refusal code of a CONNACK.
    void error(int code);

private:
    friend class MqttClientPrivate;
    QScopedPointer<MqttClientPrivate> d;
};

} // namespace Velk::Library
