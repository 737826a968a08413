#pragma once

#include "libcloudclient/libcloudclient_export.h"

#include <QDeadlineTimer>
#include <QHash>
#include <QNetworkAccessManager>
#include <QObject>
#include <QTimer>

#include <functional>

class QSslSocket;

namespace Tavrin::Web {

class CHttpTransferReply;

// The kept-alive HTTPS connections of the transfer bodies (file downloads, upload parts),
// spoken by CHttpTransferReply on the thread that owns the pool, without the hand-over to a
// network thread of its own. Idle connections wait per host and port until they are reused,
// the server closes them or IdleTimeoutMs passes. Lives on the cloud worker thread.
class LIBCLOUDCLIENT_EXPORT CHttpConnectionPool : public QObject
{
    Q_OBJECT
public:
    static constexpr int MaximumIdlePerOrigin = 4;
    static constexpr int IdleTimeoutMs = 30000;

    // Signs a request anew before it is sent a second time; false when it must not go out.
    using Resigner = std::function<bool(QNetworkRequest &)>;

    explicit CHttpConnectionPool(QObject *parent = nullptr);
    ~CHttpConnectionPool() override;

    void setResigner(const Resigner &resigner) { m_resigner = resigner; }
    // Time without progress after which an exchange ends with TimeoutError.
    void setInactivityTimeout(int timeoutMs) { m_inactivityTimeoutMs = timeoutMs; }
    int inactivityTimeout() const { return m_inactivityTimeoutMs; }
    const Resigner &resigner() const { return m_resigner; }

    // Starts one exchange; the body is sent as given, or streamed when the request carries a
    // CBase64FileBody.
    CHttpTransferReply *send(QNetworkAccessManager::Operation operation,
                             const QNetworkRequest &request, const QByteArray &body);

    // An idle connection to the request's host and port, or null.
    QSslSocket *takeIdle(const QUrl &url);
    // A connection whose exchange ended cleanly and that the server keeps open.
    void putIdle(const QUrl &url, QSslSocket *socket);
    int idleCount() const;

    // Closes and deletes a connection nobody will use again. Not at once: the socket may be in
    // the middle of one of its own signals (a failed handshake is told from inside the TLS
    // code), and closing it there pulls its TLS state away under it.
    static void discard(QSslSocket *socket);

private:
    struct Idle
    {
        QSslSocket *socket;
        QDeadlineTimer expiry;
    };
    static QString origin(const QUrl &url);
    void drop(QSslSocket *socket);
    void sweep();

    QHash<QString, QList<Idle>> m_idle;
    QTimer m_sweep;
    Resigner m_resigner;
    int m_inactivityTimeoutMs = 60000;
};

} // namespace Tavrin::Web
