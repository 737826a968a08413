#pragma once

#include "libremoteserver/commandmessage.h"
#include "libremoteserver/framereceiver.h"
#include "libremoteserver/libremoteserver_export.h"

#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QPointer>

class QTcpServer;
class QTcpSocket;

namespace Velk::Pelagon {

// The TCP transport: one controller at a time, a newer connection takes over and the older one
// is closed. It listens only while told to, on the listening address (every address unless one
// is set) and port; with a list of allowed controller addresses, any other peer is closed at
// once. Every accepted, replaced and refused peer is logged. What one read of the peer's bytes
// answers goes out in one write; a peer that lets more than the queue bound of answers pile up
// unread is closed with a log line. GUI thread.
class LIBREMOTESERVER_EXPORT TcpServer : public QObject, private FrameReceiver::Sink
{
    Q_OBJECT

public:
    static constexpr int DefaultPort = 9998;
    static constexpr qint64 MaxQueuedBytes = 1024 * 1024;
    // Answers of one read collected at most before they are sent.
    static constexpr int CollectedBytes = 64 * 1024;

    explicit TcpServer(QObject *parent = nullptr);
    ~TcpServer() override;

    // Starts or stops listening; a served controller is closed when listening stops.
    void setListening(bool listening);
    bool isListening() const;
    // The port asked for; while listening on port 0, the one the system chose.
    void setListeningPort(int port);
    int listeningPort() const;
    void setListenAddress(const QHostAddress &address);
    QHostAddress listenAddress() const { return m_address; }
    // Empty: every peer is served.
    void setAllowedPeers(const QList<QHostAddress> &peers);
    bool hasClient() const { return !m_client.isNull(); }
    void setMessageCheck(MessageCheck check) { m_check = std::move(check); }

public slots:
    void writeMessage(Velk::Pelagon::CommandMessage commandMessage);
    void sendACK();
    void sendNACK();

signals:
    void receivedValidMessage(Velk::Pelagon::CommandMessage message);
    void printableCharReceived(char printableChar);

private slots:
    void newConnection();
    void onReadyRead();

private:
    void restartListening();
    void dropClient();
    void write(const QByteArray &bytes);
    void send(const QByteArray &bytes);
    bool isAllowed(const QHostAddress &peer) const;

    void sendAck() override { sendACK(); }
    void sendNack() override { sendNACK(); }
    void messageReceived(const CommandMessage &message) override;
    void printableReceived(char printable) override;
    bool accepts(const CommandMessage &message) override;

    QTcpServer *m_server;
    QPointer<QTcpSocket> m_client;
    int m_port = DefaultPort;
    bool m_listening = false;
    QHostAddress m_address{QHostAddress::Any};
    QList<QHostAddress> m_allowedPeers;
    FrameReceiver m_receiver;
    MessageCheck m_check;
    // While a read is fed: its ACKs, NACKs and answers, sent together at its end.
    bool m_collecting = false;
    QByteArray m_outgoing;
};

} // namespace Velk::Pelagon
