#include "libcloudclient/chttptransferreply.h"

#include "libcloudclient/chttpconnectionpool.h"

#include <QSslSocket>

#include <algorithm>
#include <cstring>
#include <limits>

namespace Tavrin::Web {

namespace {

constexpr int chunkLineLimit = 1024;

QByteArray methodName(QNetworkAccessManager::Operation operation)
{
    switch (operation) {
    case QNetworkAccessManager::PutOperation:
        return QByteArrayLiteral("PUT");
    case QNetworkAccessManager::PostOperation:
        return QByteArrayLiteral("POST");
    default:
        return QByteArrayLiteral("GET");
    }
}

bool headerIs(const QByteArray &name, const char *wanted)
{
    return name.compare(wanted, Qt::CaseInsensitive) == 0;
}

} // namespace

CHttpTransferReply::CHttpTransferReply(CHttpConnectionPool *pool,
                                       QNetworkAccessManager::Operation operation,
                                       const QNetworkRequest &request, const QByteArray &body,
                                       QObject *parent)
    : QNetworkReply(parent), m_pool(pool), m_body(body)
{
    setRequest(request);
    setUrl(request.url());
    setOperation(operation);
    setAttribute(QNetworkRequest::ConnectionEncryptedAttribute, true);
    const QVariant streamed = request.attribute(StreamedBodyAttribute);
    if (streamed.canConvert<CBase64FileBody>())
        m_streamed = streamed.value<CBase64FileBody>();
    m_bodySize = m_streamed ? m_streamed->size() : m_body.size();
    open(QIODevice::ReadOnly);
    if (pool)
        m_inactivityTimeoutMs = pool->inactivityTimeout();
    // Checked now and then rather than restarted for every piece that moves.
    m_inactivity.setInterval(std::max(10, m_inactivityTimeoutMs / 10));
    connect(&m_inactivity, &QTimer::timeout, this, [this] {
        if (m_lastActivity.hasExpired(m_inactivityTimeoutMs))
            fail(TimeoutError, QStringLiteral("The transfer stalled"));
    });
    // Started on the next pass of the event loop, as the caller connects first.
    QMetaObject::invokeMethod(
            this, [this] { start(false); }, Qt::QueuedConnection);
}

CHttpTransferReply::~CHttpTransferReply()
{
    releaseSocket(false);
}

QString CHttpTransferReply::displayUrl() const
{
    // No query (it may carry names or tokens) and no user information in an error text.
    return url().toString(QUrl::RemoveQuery | QUrl::RemoveUserInfo | QUrl::RemoveFragment);
}

void CHttpTransferReply::start(bool fresh)
{
    if (m_ended)
        return;
    if (!m_pool) {
        fail(OperationCanceledError, QStringLiteral("The connection pool has ended"));
        return;
    }
    m_socket = fresh ? nullptr : m_pool->takeIdle(url());
    m_reused = m_socket != nullptr;
    if (!m_socket)
        m_socket = new QSslSocket(this);
    else
        m_socket->setParent(this);
    connect(m_socket, &QSslSocket::readyRead, this, &CHttpTransferReply::onReadyRead);
    connect(m_socket, &QSslSocket::bytesWritten, this, &CHttpTransferReply::writeBody);
    connect(m_socket, &QSslSocket::encryptedBytesWritten, this, &CHttpTransferReply::writeBody);
    connect(m_socket, &QSslSocket::disconnected, this, &CHttpTransferReply::onClosed);
    connect(m_socket, &QAbstractSocket::errorOccurred, this, &CHttpTransferReply::onClosed);
    connect(m_socket, qOverload<const QList<QSslError> &>(&QSslSocket::sslErrors), this,
            [this](const QList<QSslError> &errors) {
                if (!errors.isEmpty())
                    m_sslErrorText = errors.first().errorString();
            });
    m_socket->setReadBufferSize(readBufferSize());
    m_lastActivity.start();
    m_inactivity.start();
    if (m_reused) {
        sendRequest();
        return;
    }
    connect(m_socket, &QSslSocket::encrypted, this, &CHttpTransferReply::sendRequest);
    // The request's TLS configuration as the access manager would use it: the same trusted
    // CAs, the peer's certificate and name verified.
    m_socket->setSslConfiguration(request().sslConfiguration());
    m_socket->connectToHostEncrypted(url().host(), quint16(url().port(443)));
}

void CHttpTransferReply::sendRequest()
{
    const QNetworkRequest request = this->request();
    QUrl target = url();
    QUrl::FormattingOptions format(QUrl::RemoveFragment | QUrl::RemoveUserInfo | QUrl::FullyEncoded
                                   | QUrl::RemoveScheme | QUrl::RemoveAuthority);
    if (target.path().isEmpty())
        target.setPath(QStringLiteral("/"));
    else
        format |= QUrl::NormalizePathSegments;
    QByteArray head = methodName(operation()) + ' ' + target.toEncoded(format) + " HTTP/1.1\r\n";
    head += "Host: " + url().host(QUrl::FullyEncoded).toUtf8();
    if (url().port(443) != 443)
        head += ':' + QByteArray::number(url().port());
    head += "\r\n";
    const QList<QByteArray> names = request.rawHeaderList();
    for (const QByteArray &name : names) {
        if (headerIs(name, "Host") || headerIs(name, "Content-Length")
            || headerIs(name, "Connection"))
            continue;
        head += name + ": " + request.rawHeader(name) + "\r\n";
    }
    if (operation() != QNetworkAccessManager::GetOperation || m_bodySize > 0)
        head += "Content-Length: " + QByteArray::number(m_bodySize) + "\r\n";
    head += "Connection: keep-alive\r\n\r\n";
    m_phase = Phase::Head;
    // Nothing waits for the peer's delayed acknowledgement (the last piece of a body is small).
    m_socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    m_socket->write(head);
    m_bodyQueued = 0;
    m_bodyReported = 0;
    if (m_streamed)
        m_reader.emplace(*m_streamed, BlockBytes);
    else if (!m_body.isEmpty())
        m_socket->write(m_body);
    m_bodyQueued = m_streamed ? 0 : m_body.size();
    writeBody();
}

// Keeps at most WriteAheadBytes of the body waiting in the socket, and tells how far it got.
void CHttpTransferReply::writeBody()
{
    if (m_ended || !m_socket)
        return;
    m_lastActivity.start();
    // A few blocks per pass, so that the first leave while the next are encoded.
    for (int blocks = 0;
         blocks < 2 && m_reader && !m_reader->atEnd() && !m_answered
         && m_socket->bytesToWrite() + m_socket->encryptedBytesToWrite() < WriteAheadBytes;
         ++blocks) {
        if (!m_reader->next(m_block)) {
            m_bodyUnreadable = true;
            fail(UnknownContentError, QStringLiteral("Cannot read the file to upload"));
            return;
        }
        m_socket->write(m_block);
        m_bodyQueued += m_block.size();
    }
    const qint64 sent = std::max<qint64>(0, m_bodyQueued - m_socket->bytesToWrite());
    if (m_bodySize > 0 && sent > m_bodyReported) {
        m_bodyReported = sent;
        emit uploadProgress(sent, m_bodySize);
    }
}

void CHttpTransferReply::onReadyRead()
{
    if (m_ended || !m_socket)
        return;
    m_lastActivity.start();
    if (readsStraight()) {
        if (m_socket->bytesAvailable() == 0)
            return;
        QPointer<CHttpTransferReply> self(this);
        emit readyRead();
        // A reader that left some of it may wait for the end: the rest is held here, as
        // without a read buffer, so that the reply still ends.
        if (!self || m_ended || !m_socket || m_socket->bytesAvailable() == 0)
            return;
    }
    takeSocketInput();
}

// A successful body of known length for a reader that bounds its read buffer (and so reads as
// the body arrives), with nothing of it held here: the reader takes it from the socket itself
// (readData), one copy less, and the socket's read buffer bounds what is read ahead.
bool CHttpTransferReply::readsStraight() const
{
    return !m_ended && m_socket && readBufferSize() > 0 && m_phase == Phase::Identity
           && m_status >= 200 && m_status < 300 && inSize() == 0 && m_outPos == m_out.size();
}

void CHttpTransferReply::takeSocketInput()
{
    const QByteArray bytes = m_socket->readAll();
    if (bytes.isEmpty())
        return;
    m_answered = true;
    if (m_inPos == m_in.size()) {
        m_in = bytes;
        m_inPos = 0;
    } else {
        m_in.append(bytes);
    }
    parse();
}

void CHttpTransferReply::deliver(qint64 count)
{
    if (count <= 0)
        return;
    if (m_outPos == m_out.size() && m_inPos == 0 && count == m_in.size()) {
        m_out = m_in; // the whole read, shared rather than copied
        m_outPos = 0;
    } else {
        if (m_outPos == m_out.size()) {
            m_out.clear();
            m_outPos = 0;
        }
        m_out.append(m_in.constData() + m_inPos, int(count));
    }
    m_inPos += int(count);
    m_bodyDelivered += count;
}

void CHttpTransferReply::parse()
{
    const qint64 before = m_out.size() - m_outPos;
    while (!m_ended && m_phase != Phase::Done && step()) { }
    if (m_ended)
        return;
    if (m_out.size() - m_outPos > before) {
        QPointer<CHttpTransferReply> self(this);
        emit readyRead();
        if (!self || m_ended)
            return;
    }
    if (m_phase == Phase::Done)
        finishExchange();
}

// Reads what the input holds for the current phase; false when it needs more (or failed).
bool CHttpTransferReply::step()
{
    const bool success = m_status >= 200 && m_status < 300;
    const bool inBody = m_phase == Phase::Identity || m_phase == Phase::ChunkData
                        || m_phase == Phase::UntilClose;
    // The body of a failure is not worth reading in full; the connection goes instead.
    if (inBody && !success && m_bodyDelivered >= ErrorBodyBytes) {
        m_keepAlive = false;
        m_phase = Phase::Done;
        return true;
    }
    const qint64 room =
            success ? std::numeric_limits<qint64>::max() : ErrorBodyBytes - m_bodyDelivered;
    switch (m_phase) {
    case Phase::Head: {
        const int end = m_in.indexOf("\r\n\r\n", m_inPos);
        if (end < 0 || end - m_inPos > HeaderLimit) {
            if (inSize() > HeaderLimit)
                fail(ProtocolFailure, QStringLiteral("The reply's header is too long"));
            return false;
        }
        const QByteArray head = m_in.mid(m_inPos, end - m_inPos);
        m_inPos = end + 4;
        return parseHead(head);
    }
    case Phase::Identity:
    case Phase::ChunkData: {
        const qint64 take = std::min({m_left, inSize(), room});
        deliver(take);
        m_left -= take;
        if (m_left > 0)
            return take > 0 && take == room;
        m_phase = m_phase == Phase::Identity ? Phase::Done : Phase::ChunkEnd;
        return true;
    }
    case Phase::UntilClose: {
        const qint64 take = std::min(inSize(), room);
        deliver(take);
        return take > 0 && take == room;
    }
    case Phase::ChunkSize:
    case Phase::Trailers:
        return parseChunkLine();
    case Phase::ChunkEnd:
        if (inSize() < 2)
            return false;
        if (std::memcmp(m_in.constData() + m_inPos, "\r\n", 2) != 0) {
            fail(ProtocolFailure, QStringLiteral("A chunk of the reply is malformed"));
            return false;
        }
        m_inPos += 2;
        m_phase = Phase::ChunkSize;
        return true;
    case Phase::Done:
        break;
    }
    return false;
}

// One line of a chunked body: a chunk's size, or a trailer line after the last chunk.
bool CHttpTransferReply::parseChunkLine()
{
    const int end = m_in.indexOf("\r\n", m_inPos);
    if (end < 0) {
        if (inSize() > chunkLineLimit)
            fail(ProtocolFailure, QStringLiteral("A chunk of the reply is malformed"));
        return false;
    }
    const QByteArray line = m_in.mid(m_inPos, end - m_inPos);
    m_inPos = end + 2;
    if (m_phase == Phase::Trailers) {
        if (line.isEmpty())
            m_phase = Phase::Done;
        return true;
    }
    const int extension = line.indexOf(';');
    const QByteArray digits = (extension < 0 ? line : line.left(extension)).trimmed();
    bool ok = digits.size() <= 15;
    const qint64 size = ok ? digits.toLongLong(&ok, 16) : 0;
    if (!ok || size < 0) {
        fail(ProtocolFailure, QStringLiteral("A chunk of the reply is malformed"));
        return false;
    }
    m_left = size;
    m_phase = size == 0 ? Phase::Trailers : Phase::ChunkData;
    return true;
}

bool CHttpTransferReply::parseHead(const QByteArray &head)
{
    const QList<QByteArray> lines = head.split('\n');
    const QByteArray statusLine = lines.value(0).trimmed();
    const QList<QByteArray> parts = statusLine.split(' ');
    bool ok = false;
    const int status = parts.value(1).toInt(&ok);
    if (!statusLine.startsWith("HTTP/1.") || !ok || status < 100 || status > 999) {
        fail(ProtocolFailure, QStringLiteral("The reply is not HTTP/1.1"));
        return false;
    }
    if (status >= 100 && status < 200 && status != 101)
        return true; // an interim reply; the real one follows
    m_status = status;
    m_reason = QString::fromLatin1(parts.mid(2).join(' '));
    m_keepAlive = statusLine.startsWith("HTTP/1.1");
    QByteArray contentLength;
    bool chunked = false;
    for (int i = 1; i < lines.size(); ++i) {
        const int colon = lines[i].indexOf(':');
        if (colon <= 0)
            continue;
        const QByteArray name = lines[i].left(colon).trimmed();
        const QByteArray value = lines[i].mid(colon + 1).trimmed();
        if (headerIs(name, "Connection"))
            m_keepAlive = value.toLower().contains("keep-alive")
                          || (m_keepAlive && !value.toLower().contains("close"));
        else if (headerIs(name, "Transfer-Encoding"))
            chunked = value.toLower().contains("chunked");
        else if (headerIs(name, "Content-Length")) {
            if (!contentLength.isNull() && contentLength != value) {
                fail(ProtocolFailure, QStringLiteral("The reply gives two lengths"));
                return false;
            }
            contentLength = value;
        }
        const QByteArray earlier = rawHeader(name);
        setRawHeader(name, earlier.isEmpty() ? value : earlier + ", " + value);
    }
    setAttribute(QNetworkRequest::HttpStatusCodeAttribute, status);
    setAttribute(QNetworkRequest::HttpReasonPhraseAttribute, m_reason.toLatin1());
    static const int redirects[] = {301, 302, 303, 305, 307, 308};
    if (std::find(std::begin(redirects), std::end(redirects), status) != std::end(redirects)
        && hasRawHeader("Location"))
        setAttribute(QNetworkRequest::RedirectionTargetAttribute,
                     QUrl::fromEncoded(rawHeader("Location")));
    if (status == 101 || status == 204 || status == 304) {
        m_phase = Phase::Done;
    } else if (chunked) {
        m_phase = Phase::ChunkSize;
    } else if (!contentLength.isNull()) {
        m_left = contentLength.toLongLong(&ok);
        if (!ok || m_left < 0) {
            fail(ProtocolFailure, QStringLiteral("The reply's length is not a number"));
            return false;
        }
        m_phase = m_left == 0 ? Phase::Done : Phase::Identity;
    } else {
        m_phase = Phase::UntilClose;
        m_keepAlive = false;
    }
    emit metaDataChanged();
    return !m_ended;
}

void CHttpTransferReply::onClosed()
{
    if (m_ended || !m_socket)
        return;
    // What the socket still holds is the reply's, whoever reads it.
    if (m_socket->bytesAvailable() > 0) {
        m_lastActivity.start();
        takeSocketInput();
    }
    if (m_ended)
        return;
    if (m_phase == Phase::UntilClose) {
        m_keepAlive = false;
        m_phase = Phase::Done;
        finishExchange();
        return;
    }
    const QAbstractSocket::SocketError error = m_socket->error();
    if (m_reused && !m_answered && !m_staleRetried
        && error != QAbstractSocket::SslHandshakeFailedError) {
        // The server closed the kept-alive connection before it read this request: once more
        // on a new connection, signed anew (the service refuses a message token seen twice).
        m_staleRetried = true;
        releaseSocket(false);
        QNetworkRequest again = request();
        if (m_pool && m_pool->resigner() && !m_pool->resigner()(again)) {
            fail(AuthenticationRequiredError, QStringLiteral("No signing key"));
            return;
        }
        setRequest(again);
        m_reader.reset();
        m_in.clear();
        m_inPos = 0;
        start(true);
        return;
    }
    if (error == QAbstractSocket::SslHandshakeFailedError && !m_sslErrorText.isEmpty()) {
        fail(SslHandshakeFailedError, m_sslErrorText);
        return;
    }
    const bool cut = m_answered || error == QAbstractSocket::RemoteHostClosedError
                     || error == QAbstractSocket::UnknownSocketError;
    fail(cut ? RemoteHostClosedError : socketError(error),
         cut ? QStringLiteral("The connection closed before the whole reply arrived")
             : m_socket->errorString());
}

void CHttpTransferReply::finishExchange()
{
    const bool bodySent = !m_reader || m_reader->atEnd();
    releaseSocket(m_keepAlive && bodySent && inSize() == 0);
    if (!(m_status >= 200 && m_status < 300) && !isRedirect()) {
        setError(statusError(m_status), QStringLiteral("Error transferring %1 - server replied: %2")
                                                .arg(displayUrl(), m_reason));
    }
    if (m_bodySize > 0 && m_bodyReported < m_bodySize && bodySent)
        emit uploadProgress(m_bodySize, m_bodySize);
    endWith(Announce::Later);
}

void CHttpTransferReply::releaseSocket(bool keep)
{
    m_inactivity.stop();
    if (!m_socket)
        return;
    QSslSocket *socket = m_socket;
    m_socket = nullptr;
    disconnect(socket, nullptr, this, nullptr);
    if (keep && m_pool && socket->state() == QAbstractSocket::ConnectedState
        && socket->bytesToWrite() == 0) {
        m_pool->putIdle(url(), socket);
        return;
    }
    // Still our child: deleted with us should no event loop be left to delete it later (a reply
    // destroyed after the worker thread ended).
    CHttpConnectionPool::discard(socket);
}

void CHttpTransferReply::fail(NetworkError error, const QString &text)
{
    if (m_ended)
        return;
    releaseSocket(false);
    setError(error, text);
    endWith(Announce::Later);
}

void CHttpTransferReply::endWith(Announce announce)
{
    m_ended = true;
    m_reader.reset();
    if (announce == Announce::Later) {
        // Not from inside the socket's signal: a receiver that waits in an event loop of its own
        // (a synchronous request) would keep the socket from telling of its next reply.
        QMetaObject::invokeMethod(
                this, [this] { announceEnd(); }, Qt::QueuedConnection);
        return;
    }
    announceEnd();
}

void CHttpTransferReply::announceEnd()
{
    setFinished(true);
    QPointer<CHttpTransferReply> self(this);
    if (error() != NoError)
        emit errorOccurred(error());
    if (self)
        emit finished();
}

void CHttpTransferReply::abort()
{
    if (m_ended)
        return;
    releaseSocket(false);
    setError(OperationCanceledError, QStringLiteral("Operation canceled"));
    close();
    endWith(Announce::Now); // at once, as the access manager's replies do
}

qint64 CHttpTransferReply::bytesAvailable() const
{
    const qint64 straight =
            readsStraight() ? std::min<qint64>(m_left, m_socket->bytesAvailable()) : 0;
    return m_out.size() - m_outPos + straight + QNetworkReply::bytesAvailable();
}

void CHttpTransferReply::setReadBufferSize(qint64 size)
{
    QNetworkReply::setReadBufferSize(size);
    if (m_socket)
        m_socket->setReadBufferSize(size);
}

qint64 CHttpTransferReply::readData(char *data, qint64 maxSize)
{
    if (readsStraight())
        return readStraight(data, maxSize);
    const qint64 count = std::min<qint64>(maxSize, m_out.size() - m_outPos);
    if (count <= 0)
        return m_ended ? -1 : 0;
    std::memcpy(data, m_out.constData() + m_outPos, size_t(count));
    m_outPos += int(count);
    if (m_outPos == m_out.size()) {
        m_out.clear();
        m_outPos = 0;
    }
    return count;
}

qint64 CHttpTransferReply::readStraight(char *data, qint64 maxSize)
{
    const qint64 count = m_socket->read(data, std::min(maxSize, m_left));
    if (count <= 0)
        return 0; // a socket error ends the exchange through onClosed
    m_left -= count;
    m_bodyDelivered += count;
    if (m_left == 0) {
        m_phase = Phase::Done;
        // Not from inside the reader's read: the end hands the socket back to the pool.
        QMetaObject::invokeMethod(
                this,
                [this] {
                    if (!m_ended && m_phase == Phase::Done)
                        finishExchange();
                },
                Qt::QueuedConnection);
    }
    return count;
}

bool CHttpTransferReply::isRedirect() const
{
    return attribute(QNetworkRequest::RedirectionTargetAttribute).isValid();
}

QNetworkReply::NetworkError CHttpTransferReply::statusError(int status)
{
    switch (status) {
    case 400:
    case 418:
        return ProtocolInvalidOperationError;
    case 401:
        return AuthenticationRequiredError;
    case 403:
        return ContentAccessDenied;
    case 404:
        return ContentNotFoundError;
    case 405:
        return ContentOperationNotPermittedError;
    case 407:
        return ProxyAuthenticationRequiredError;
    case 409:
        return ContentConflictError;
    case 410:
        return ContentGoneError;
    case 500:
        return InternalServerError;
    case 501:
        return OperationNotImplementedError;
    case 503:
        return ServiceUnavailableError;
    default:
        return status > 500 ? UnknownServerError : UnknownContentError;
    }
}

QNetworkReply::NetworkError CHttpTransferReply::socketError(QAbstractSocket::SocketError error)
{
    switch (error) {
    case QAbstractSocket::ConnectionRefusedError:
        return ConnectionRefusedError;
    case QAbstractSocket::RemoteHostClosedError:
        return RemoteHostClosedError;
    case QAbstractSocket::HostNotFoundError:
        return HostNotFoundError;
    case QAbstractSocket::SocketTimeoutError:
        return TimeoutError;
    case QAbstractSocket::SslHandshakeFailedError:
    case QAbstractSocket::SslInternalError:
    case QAbstractSocket::SslInvalidUserDataError:
        return SslHandshakeFailedError;
    default:
        return UnknownNetworkError;
    }
}

} // namespace Tavrin::Web
