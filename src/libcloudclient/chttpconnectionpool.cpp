#include "libcloudclient/chttpconnectionpool.h"

#include "libcloudclient/chttptransferreply.h"

#include <QSslSocket>

namespace Tavrin::Web {

CHttpConnectionPool::CHttpConnectionPool(QObject *parent) : QObject(parent)
{
    m_sweep.setInterval(IdleTimeoutMs);
    connect(&m_sweep, &QTimer::timeout, this, &CHttpConnectionPool::sweep);
}

CHttpConnectionPool::~CHttpConnectionPool() = default;

CHttpTransferReply *CHttpConnectionPool::send(QNetworkAccessManager::Operation operation,
                                              const QNetworkRequest &request,
                                              const QByteArray &body)
{
    return new CHttpTransferReply(this, operation, request, body);
}

QString CHttpConnectionPool::origin(const QUrl &url)
{
    return url.host() + QLatin1Char(':') + QString::number(url.port(443));
}

QSslSocket *CHttpConnectionPool::takeIdle(const QUrl &url)
{
    auto found = m_idle.find(origin(url));
    while (found != m_idle.end() && !found->isEmpty()) {
        const Idle idle = found->takeLast();
        disconnect(idle.socket, nullptr, this, nullptr);
        // A connection the server has closed, or one with bytes nobody asked for, is not reused.
        if (!idle.expiry.hasExpired() && idle.socket->state() == QAbstractSocket::ConnectedState
            && idle.socket->bytesAvailable() == 0) {
            return idle.socket;
        }
        discard(idle.socket);
    }
    return nullptr;
}

void CHttpConnectionPool::putIdle(const QUrl &url, QSslSocket *socket)
{
    QList<Idle> &idle = m_idle[origin(url)];
    if (idle.size() >= MaximumIdlePerOrigin) {
        discard(socket);
        return;
    }
    socket->setParent(this);
    connect(socket, &QSslSocket::disconnected, this, [this, socket] { drop(socket); });
    connect(socket, &QSslSocket::readyRead, this, [this, socket] { drop(socket); });
    idle.append(Idle{socket, QDeadlineTimer(IdleTimeoutMs)});
    if (!m_sweep.isActive())
        m_sweep.start();
}

int CHttpConnectionPool::idleCount() const
{
    int count = 0;
    for (const QList<Idle> &idle : m_idle)
        count += idle.size();
    return count;
}

void CHttpConnectionPool::drop(QSslSocket *socket)
{
    for (QList<Idle> &idle : m_idle) {
        for (int i = 0; i < idle.size(); ++i) {
            if (idle.at(i).socket == socket) {
                idle.removeAt(i);
                disconnect(socket, nullptr, this, nullptr);
                discard(socket);
                return;
            }
        }
    }
}

void CHttpConnectionPool::discard(QSslSocket *socket)
{
    // Queued on the socket itself: should its owner go first, the socket goes with it and
    // nothing is left to run.
    QMetaObject::invokeMethod(
            socket,
            [socket] {
                socket->abort();
                socket->deleteLater();
            },
            Qt::QueuedConnection);
}

void CHttpConnectionPool::sweep()
{
    QList<QSslSocket *> expired;
    for (const QList<Idle> &idle : qAsConst(m_idle)) {
        for (const Idle &entry : idle) {
            if (entry.expiry.hasExpired())
                expired.append(entry.socket);
        }
    }
    for (QSslSocket *socket : qAsConst(expired))
        drop(socket);
    if (idleCount() == 0)
        m_sweep.stop();
}

} // namespace Tavrin::Web
