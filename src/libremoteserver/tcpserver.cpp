/*
 * Serves one remote controller over TCP. An accepted socket becomes m_client; its bytes go through
 * the frame receiver, which calls back here to acknowledge, check and deliver messages, and the
 * delivered ones leave as signals. Answers come back through write, which collects them while a
 * read is being fed and otherwise hands them straight to send. Dropping the client clears the
 * receiver and the collected answers, so nothing carries over to the next controller.
 */
#include "libremoteserver/tcpserver.h"

#include "libremoteserver/remotelog.h"

#include <QTcpServer>
#include <QTcpSocket>

#include <utility>

#include <sys/socket.h>

namespace Velk::Pelagon {

using Tavrin::Logging::CLogger;

namespace {

QString peerText(const QTcpSocket *socket)
{
    return socket->peerAddress().toString() + QLatin1Char(':')
           + QString::number(socket->peerPort());
}

} // namespace

TcpServer::TcpServer(QObject *parent) : QObject(parent), m_server(new QTcpServer(this))
{
    qRegisterMetaType<CommandMessage>();
    connect(m_server, &QTcpServer::newConnection, this, &TcpServer::newConnection);
}

TcpServer::~TcpServer()
{
    // Cuts the client's signals while the members its handlers use still exist.
    dropClient();
}

void TcpServer::setListening(bool listening)
{
    if (listening == m_listening)
        return;
    // Keeps the wish, not the outcome: after a failed listen it stays true, and the next change of
    // port or address tries again.
    m_listening = listening;
    if (!listening) {
        m_server->close();
        dropClient();
        remoteLog(CLogger::Info, QStringLiteral("Remote control over TCP stopped listening"));
        return;
    }
    restartListening();
}

bool TcpServer::isListening() const
{
    return m_server->isListening();
}

void TcpServer::restartListening()
{
    // Closing ends only the listening; a controller already served stays connected through a
    // change of port or address.
    m_server->close();
    if (!m_listening)
        return;
    if (m_server->listen(m_address, quint16(m_port)))
        remoteLog(CLogger::Info, QStringLiteral("Remote control listening on ")
                                         + m_address.toString() + QLatin1Char(':')
                                         + QString::number(m_server->serverPort()));
    else
        remoteLog(CLogger::Error, QStringLiteral("Remote control cannot listen on ")
                                          + m_address.toString() + QLatin1Char(':')
                                          + QString::number(m_port) + QStringLiteral(": ")
                                          + m_server->errorString());
}

void TcpServer::setListeningPort(int port)
{
    if (port == m_port)
        return;
    m_port = port;
    restartListening();
}

int TcpServer::listeningPort() const
{
    return m_port == 0 && m_server->isListening() ? int(m_server->serverPort()) : m_port;
}

void TcpServer::setListenAddress(const QHostAddress &address)
{
    if (address == m_address)
        return;
    m_address = address;
    restartListening();
}

void TcpServer::setAllowedPeers(const QList<QHostAddress> &peers)
{
    m_allowedPeers = peers;
    if (m_client && !isAllowed(m_client->peerAddress())) {
        remoteLog(CLogger::Warning,
                  QStringLiteral("Remote controller not allowed, closed: ") + peerText(m_client));
        dropClient();
    }
}

bool TcpServer::isAllowed(const QHostAddress &peer) const
{
    if (m_allowedPeers.isEmpty())
        return true;
    for (const QHostAddress &allowed : m_allowedPeers) {
        // An IPv4 peer on a dual-stack socket can be reported as an IPv4-mapped IPv6 address; the
        // conversion lets it match its plain IPv4 entry.
        if (allowed.isEqual(peer, QHostAddress::ConvertV4MappedToIPv4))
            return true;
    }
    return false;
}

void TcpServer::dropClient()
{
    if (!m_client)
        return;
    QTcpSocket *client = m_client;
    // The pointer is cleared and the signals are cut before abort, which can emit disconnected at
    // once: the handler would otherwise log and clean up as well. With the handler cut off,
    // deleteLater has to be called here.
    m_client = nullptr;
    client->disconnect(this);
    client->abort();
    client->deleteLater();
    m_receiver.reset();
    m_outgoing.clear();
}

void TcpServer::newConnection()
{
    // One signal may stand for several waiting connections; the loop takes them all, and the last
    // allowed one stays.
    while (QTcpSocket *socket = m_server->nextPendingConnection()) {
        if (!isAllowed(socket->peerAddress())) {
            remoteLog(CLogger::Warning,
                      QStringLiteral("Remote controller not allowed, closed: ") + peerText(socket));
            socket->abort();
            socket->deleteLater();
            continue;
        }
        // The older connection is closed rather than left open unserved: nothing would read it,
        // and its peer would take the silence for a server that hangs.
        if (m_client) {
            remoteLog(CLogger::Info, QStringLiteral("Remote controller ") + peerText(socket)
                                             + QStringLiteral(" takes over from ")
                                             + peerText(m_client));
            dropClient();
        } else {
            remoteLog(CLogger::Info,
                      QStringLiteral("Remote controller connected from ") + peerText(socket));
        }
        m_client = socket;
        m_receiver.reset();
        // The ACK and the answer go out as two small writes: without this the answer waits for
        // the controller's delayed acknowledgement of the first (some 40 ms).
        socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        connect(socket, &QTcpSocket::readyRead, this, &TcpServer::onReadyRead);
        connect(socket, &QTcpSocket::disconnected, this, [this, socket]() {
            remoteLog(CLogger::Info,
                      QStringLiteral("Remote controller disconnected: ") + peerText(socket));
            // A socket that is no longer the served one must not reset the receiver under its
            // successor.
            if (m_client == socket) {
                m_client = nullptr;
                m_receiver.reset();
            }
            socket->deleteLater();
        });
    }
}

void TcpServer::onReadyRead()
{
    if (!m_client || sender() != m_client)
        return;
    // Answers written while feed runs, ACKs included, gather in m_outgoing. The client may be
    // dropped meanwhile; write and send then do nothing.
    m_collecting = true;
    m_receiver.feed(m_client->readAll(), *this);
    m_collecting = false;
    send(std::exchange(m_outgoing, QByteArray()));
}

void TcpServer::write(const QByteArray &bytes)
{
    if (!m_client)
        return;
    if (!m_collecting) {
        send(bytes);
        return;
    }
    m_outgoing.append(bytes);
    // Tested after appending, so an answer is not split here: 65,000 collected bytes and an answer
    // of 1,000 go out together as 66,000.
    if (m_outgoing.size() >= CollectedBytes)
        send(std::exchange(m_outgoing, QByteArray()));
}

void TcpServer::send(const QByteArray &bytes)
{
    if (!m_client || bytes.isEmpty())
        return;
    // What the socket still holds is what the peer has not taken.
    const qint64 queued = m_client->bytesToWrite();
    // Tested before the new bytes are added, so exactly 1,048,576 queued bytes still pass and the
    // queue can end above the bound.
    if (queued > MaxQueuedBytes) {
        remoteLog(CLogger::Warning,
                  QStringLiteral("Remote controller does not read its answers (%1 bytes queued), "
                                 "closed: ")
                                  .arg(queued)
                          + peerText(m_client));
        dropClient();
        return;
    }
    // Straight to the system while nothing waits in the socket: the socket's own write
    // switches its write notifier on and off, two wake-ups of the event loop per answer.
    qint64 sent = 0;
    if (queued == 0) {
        // MSG_DONTWAIT keeps a full system buffer from blocking the thread; MSG_NOSIGNAL turns a
        // broken connection into an error instead of SIGPIPE.
        sent = ::send(int(m_client->socketDescriptor()), bytes.constData(), size_t(bytes.size()),
                      MSG_NOSIGNAL | MSG_DONTWAIT);
        // A failed call returns -1 and counts as nothing sent; the whole block then goes through
        // the socket.
        sent = qMax<qint64>(sent, 0);
    }
    // The rest keeps the byte order: if the system takes 600 of 1,000 bytes, the socket queues the
    // 400 from offset 600, and later answers line up behind them.
    if (sent < bytes.size()) {
        m_client->write(bytes.constData() + sent, bytes.size() - sent);
        m_client->flush();
    }
}

void TcpServer::writeMessage(CommandMessage commandMessage)
{
    write(commandMessage.toFrame());
}

void TcpServer::sendACK()
{
    write(QByteArray(1, Frame::Ack));
}

void TcpServer::sendNACK()
{
    write(QByteArray(1, Frame::Nack));
}

// A peer closed in the middle of a read gets nothing more of it dispatched.
void TcpServer::messageReceived(const CommandMessage &message)
{
    if (m_client)
        emit receivedValidMessage(message);
}

void TcpServer::printableReceived(char printable)
{
    if (m_client)
        emit printableCharReceived(printable);
}

bool TcpServer::accepts(const CommandMessage &message)
{
    // Without a check set, every message is accepted.
    return !m_check || m_check(message);
}

} // namespace Velk::Pelagon
