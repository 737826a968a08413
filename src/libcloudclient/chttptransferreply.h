#pragma once

#include "libcloudclient/cbase64filebody.h"
#include "libcloudclient/libcloudclient_export.h"

#include <QAbstractSocket>
#include <QElapsedTimer>
#include <QNetworkReply>
#include <QPointer>
#include <QTimer>

#include <optional>

class QSslSocket;

namespace Tavrin::Web {

class CHttpConnectionPool;

// One HTTP/1.1 exchange over a kept-alive HTTPS connection of the pool, read and written on the
// thread that owns the reply: a file download or an upload part. It reads like a reply of
// QNetworkAccessManager (status and redirect target as attributes, the same network errors,
// finished once, the body as it arrives), so the transfer handles treat both alike. A streamed
// body is read from its file and encoded as the socket drains, at most WriteAheadBytes ahead.
// Replies, chunked or not, are read to their end; a reused connection that the server closed
// before answering is opened anew once, the request signed again. Only a 2xx status is a
// success: a redirect carries its target and no error (as the access manager's replies do),
// any other status ends in an error, and its body is read only up to ErrorBodyBytes.
class LIBCLOUDCLIENT_EXPORT CHttpTransferReply : public QNetworkReply
{
    Q_OBJECT
public:
    static constexpr int InactivityTimeoutMs = 60000;
    static constexpr qint64 WriteAheadBytes = 2 * 1024 * 1024;
    static constexpr qint64 BlockBytes = 256 * 1024;
    static constexpr int HeaderLimit = 64 * 1024;
    static constexpr qint64 ErrorBodyBytes = 64 * 1024;

    // Set on a request that goes over the transfer connections rather than the access manager.
    static constexpr QNetworkRequest::Attribute TransferAttribute =
            QNetworkRequest::Attribute(QNetworkRequest::User + 2);
    // The body of a request whose body is streamed (a CBase64FileBody).
    static constexpr QNetworkRequest::Attribute StreamedBodyAttribute =
            QNetworkRequest::Attribute(QNetworkRequest::User + 3);

    CHttpTransferReply(CHttpConnectionPool *pool, QNetworkAccessManager::Operation operation,
                       const QNetworkRequest &request, const QByteArray &body,
                       QObject *parent = nullptr);
    ~CHttpTransferReply() override;

    void abort() override;
    // Bounds what the socket reads ahead of the reader, as for the access manager's replies.
    void setReadBufferSize(qint64 size) override;
    qint64 bytesAvailable() const override;
    bool isSequential() const override { return true; }
    // The exchange went over a connection that an earlier one had left open.
    bool reusedConnection() const { return m_reused; }
    // The local file of a streamed body did not give its bytes: the fault is ours, not the
    // network's, and sending the request again reads the same file.
    bool bodyUnreadable() const { return m_bodyUnreadable; }

protected:
    qint64 readData(char *data, qint64 maxSize) override;

private:
    qint64 readStraight(char *data, qint64 maxSize);
    enum class Phase { Head, Identity, UntilClose, ChunkSize, ChunkData, ChunkEnd, Trailers, Done };

    void start(bool fresh);
    void sendRequest();
    void writeBody();
    void onReadyRead();
    void takeSocketInput();
    void onClosed();
    void parse();
    bool step();
    bool parseHead(const QByteArray &head);
    bool parseChunkLine();
    void deliver(qint64 count);
    void finishExchange();
    void fail(NetworkError error, const QString &text);
    enum class Announce { Now, Later };
    void endWith(Announce announce);
    void announceEnd();
    void releaseSocket(bool keep);
    qint64 inSize() const { return m_in.size() - m_inPos; }
    bool readsStraight() const;
    QString displayUrl() const;
    bool isRedirect() const;
    static NetworkError statusError(int status);
    static NetworkError socketError(QAbstractSocket::SocketError error);

    QPointer<CHttpConnectionPool> m_pool;
    QSslSocket *m_socket = nullptr;
    QTimer m_inactivity;
    QElapsedTimer m_lastActivity;
    int m_inactivityTimeoutMs = InactivityTimeoutMs;
    QByteArray m_body;
    std::optional<CBase64FileBody> m_streamed;
    std::optional<CBase64FileBodyReader> m_reader;
    QByteArray m_block;
    qint64 m_bodySize = 0;
    qint64 m_bodyQueued = 0;
    qint64 m_bodyReported = 0;
    QByteArray m_in;
    int m_inPos = 0;
    QByteArray m_out;
    int m_outPos = 0;
    Phase m_phase = Phase::Head;
    qint64 m_left = 0;
    qint64 m_bodyDelivered = 0;
    int m_status = 0;
    QString m_reason;
    bool m_bodyUnreadable = false;
    QString m_sslErrorText;
    bool m_keepAlive = false;
    bool m_reused = false;
    bool m_staleRetried = false;
    bool m_answered = false;
    bool m_ended = false;
};

} // namespace Tavrin::Web
