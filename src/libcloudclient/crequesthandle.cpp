/*
 * Drives one request from the moment its reply is set until the body is handed to processing.
 * Signals of the reply fill a bounded buffer, while a watchdog aborts a reply that has stalled.
 * When the reply finishes, its outcome is worked out from the handle's own flags, the network
 * error and the status, in that order. A failure is then either sent again, which puts a new reply
 * into the same handle, or passed on with its error code. Since replies are replaced this way, the
 * slots that read or finish a reply first check that the signal came from the current one.
 */
#include "libcloudclient/crequesthandle.h"

#include "libcloudclient/chttptransferreply.h"
#include "libcloudclient/crefusedreply.h"
#include "liblogging/clogger.h"

#include <QEventLoop>
#include <QMetaEnum>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QTimer>

#include <algorithm>

using Tavrin::Logging::CLogger;

namespace Tavrin::Web {

// The timer is made a child of the handle so that it moves along when the handle is moved to
// another thread.
CRequestHandle::CRequestHandle(QObject *parent) : QObject(parent), m_watchdog(this)
{
    registerErrorMetaType();
    connect(&m_watchdog, &QTimer::timeout, this, &CRequestHandle::onWatchdog);
}

CRequestHandle::~CRequestHandle() = default;

// Takes ownership of the reply and starts its attempt with an empty body. The retry count is left
// alone, as retry() comes through here too. The reply must still have its finished() signal to
// emit, since that signal is what leads to processing.
void CRequestHandle::setReply(QNetworkReply *reply)
{
    // Deleted later, not at once: on a retry this runs inside the old reply's own finished()
    // signal.
    if (m_reply)
        m_reply->deleteLater();
    m_reply = reply;
    m_data.clear();
    m_bodyTooLong = false;
    if (!reply)
        return;
    reply->setParent(this);
    // Caps what piles up unread in the network layer, so a long body arrives in pieces and
    // readBody() can check its bound along the way.
    reply->setReadBufferSize(ReadBufferBytes);
    connect(reply, &QIODevice::readyRead, this, &CRequestHandle::onReplyReadyRead);
    // The headers arrive with this signal, so a body announced as too long can be refused before
    // its data comes.
    connect(reply, &QNetworkReply::metaDataChanged, this, &CRequestHandle::onReplyReadyRead);
    connect(reply, &QNetworkReply::finished, this, &CRequestHandle::onReplyFinished);
    connect(reply, &QNetworkReply::uploadProgress, this, &CRequestHandle::onReplyUploadProgress);
    watch(reply);
}

void CRequestHandle::setTimeout(int timeoutMs)
{
    m_timeoutMs = std::max(1, timeoutMs);
    // Only the rhythm of the checks changes; the time already spent without progress still counts
    // against the new limit.
    if (m_watchdog.isActive())
        m_watchdog.start(std::max(10, m_timeoutMs / 10));
}

// Every reply a handle takes is watched: bytes moving either way count as progress.
void CRequestHandle::watch(QNetworkReply *reply)
{
    // Clears the mark of an earlier attempt, which would otherwise make the new reply count as
    // timed out.
    m_timedOut = false;
    m_watchdog.stop();
    if (!reply || reply->isFinished())
        return;
    auto touch = [this] {
        m_lastActivity.start();
    };
    connect(reply, &QIODevice::readyRead, this, touch);
    connect(reply, &QNetworkReply::downloadProgress, this, touch);
    connect(reply, &QNetworkReply::uploadProgress, this, touch);
    // Counting starts now, so waiting for the first byte is limited as well.
    m_lastActivity.start();
    // Checked now and then rather than restarted for every piece that moves.
    m_watchdog.start(std::max(10, m_timeoutMs / 10));
}

void CRequestHandle::onWatchdog()
{
    if (!m_reply || m_reply->isFinished()) {
        m_watchdog.stop();
        return;
    }
    if (!m_lastActivity.hasExpired(m_timeoutMs))
        return;
    m_watchdog.stop();
    // Set before the abort, which can emit finished() from within the call. onReplyFinished() then
    // sees a time-out, which may be retried, instead of a cancellation, which may not.
    m_timedOut = true;
    m_reply->abort();
}

QNetworkReply::NetworkError CRequestHandle::transportError() const
{
    if (!m_reply)
        return QNetworkReply::NoError;
    // Asked before the reply's own error, because giving up a long body aborts the reply and would
    // otherwise look like a cancellation.
    if (m_bodyTooLong)
        return QNetworkReply::UnknownContentError;
    return m_timedOut ? QNetworkReply::TimeoutError : m_reply->error();
}

QNetworkReply::NetworkError CRequestHandle::replyError() const
{
    if (!m_reply)
        return QNetworkReply::NoError;
    if (transportError() != QNetworkReply::NoError)
        return transportError();
    // A reply without an HTTP status is judged by its transport error alone. With a status, 204
    // passes, while a 302 that the network layer reports without error becomes
    // UnknownContentError.
    const QVariant status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (status.isValid() && !isSuccessStatus(status.toInt()))
        return QNetworkReply::UnknownContentError;
    return QNetworkReply::NoError;
}

QString CRequestHandle::replyErrorText() const
{
    if (m_timedOut)
        return QStringLiteral("No answer within %1 ms").arg(m_timeoutMs);
    if (m_bodyTooLong)
        return QStringLiteral("The reply's body is longer than %1 bytes").arg(MaximumBodyBytes);
    // The text is asked for after replyError() has found a failure, so no network error here means
    // that the status was the cause.
    if (m_reply->error() == QNetworkReply::NoError) {
        return QStringLiteral("The server replied with status %1")
                .arg(m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt());
    }
    return withoutQuery(m_reply->errorString());
}

void CRequestHandle::setRetry(const Sender &sender, const QByteArray &body)
{
    m_retryEnabled = true;
    m_sender = sender;
    m_requestBody = body;
}

void CRequestHandle::abort()
{
    if (m_reply)
        m_reply->abort();
}

QString CRequestHandle::loggingCategory() const
{
    // The class name comes from the meta-object, so a subclass with its own Q_OBJECT logs under
    // its own name.
    return QString::fromLatin1(metaObject()->className());
}

QString CRequestHandle::getOperationName(int operation)
{
    switch (operation) {
    case QNetworkAccessManager::HeadOperation:
        return QStringLiteral("Head");
    case QNetworkAccessManager::DeleteOperation:
        return QStringLiteral("Delete");
    case QNetworkAccessManager::CustomOperation:
        return QStringLiteral("Custom");
    default:
        return QStringLiteral("Unknown");
    }
}

bool CRequestHandle::bodyUnreadable() const
{
    // The cast gives null for other kinds of reply and for no reply, and the answer is then false.
    const auto *transfer = qobject_cast<const CHttpTransferReply *>(m_reply);
    return transfer && transfer->bodyUnreadable();
}

// Tells whether another attempt is allowed; it does not ask whether the last one failed, which
// onReplyFinished() checks first. With a limit of 5 retries, a request goes out at most six times
// through that path.
bool CRequestHandle::canRetry() const
{
    if (!m_retryEnabled || m_retryCount >= MaximumRetries || !m_reply || m_bodyTooLong
        || bodyUnreadable())
        return false;
    const QNetworkReply::NetworkError error = replyError();
    // A 3xx that is not followed says the same each time it is asked.
    const int status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // A time-out is exempt, since a reply that stalled after its headers may well complete on
    // another try.
    if (!m_timedOut && status >= 300 && status < 400)
        return false;
    // A refused signature is tried again when the request is signed anew each time: Qt itself
    // replays a request on a dropped keep-alive connection, and the service refuses the
    // replayed message token.
    if (error == QNetworkReply::AuthenticationRequiredError)
        return bool(m_resigner);
    return error != QNetworkReply::OperationCanceledError
           && error != QNetworkReply::ContentNotFoundError;
}

QString CRequestHandle::withoutQuery(const QString &text)
{
    // Cuts from each question mark up to the next blank: "GET /list?user=ann failed" becomes "GET
    // /list failed".
    static const QRegularExpression query(QStringLiteral("\\?[^\\s]*"));
    return QString(text).remove(query);
}

void CRequestHandle::processRequestError()
{
    const QNetworkReply::NetworkError error = replyError();
    // Cancellations and refused logins are not logged. Other failures are logged for each attempt,
    // even when a retry follows.
    if (error == QNetworkReply::OperationCanceledError
        || error == QNetworkReply::AuthenticationRequiredError)
        return;
    const QMetaEnum names = QMetaEnum::fromType<QNetworkReply::NetworkError>();
    CLogger::logMessage(CLogger::Error, loggingCategory(),
                        QStringLiteral("Network Error: \"") + QLatin1String(names.valueToKey(error))
                                + QStringLiteral("\" occured.\n Message: \n") + replyErrorText());
}

void CRequestHandle::processRequestFinished(const QString &, int) { }

void CRequestHandle::processUploadProgress(qint64, qint64) { }

bool CRequestHandle::requestForRetry(QNetworkRequest &request) const
{
    // The request is copied from the current reply, so this has to run before setReply() replaces
    // it. Without a resigner, it goes out unchanged.
    request = m_reply->request();
    return !m_resigner || m_resigner(request);
}

void CRequestHandle::retry()
{
    const QNetworkAccessManager::Operation operation = m_reply->operation();
    QNetworkRequest request;
    if (operation != QNetworkAccessManager::GetOperation
        && operation != QNetworkAccessManager::PutOperation
        && operation != QNetworkAccessManager::PostOperation) {
        CLogger::logMessage(CLogger::Warning, loggingCategory(),
                            QStringLiteral("Retry mechanism doesn't support ")
                                    + getOperationName(operation) + QStringLiteral(" operation."));
    } else if (!requestForRetry(request)) {
        // A request that could not be signed gets a reply that carries the error, so the failure
        // is handled like that of a reply from the network.
        setReply(new CRefusedReply(operation, request, QNetworkReply::AuthenticationRequiredError,
                                   QStringLiteral("No signing key")));
    } else {
        setReply(m_sender(operation, request, m_requestBody));
    }
    // Attempts refused for want of a key count too, so they also use up the limit in canRetry().
    ++m_retryCount;
}

QString CRequestHandle::bodyText(const QByteArray &data)
{
    // Text ends at the first zero byte: "ab", a zero and "cd" give "ab".
    const int zero = data.indexOf('\0');
    return QString::fromUtf8(zero < 0 ? data : data.left(zero));
}

// Drops the reply but keeps m_data, so sync() can still return the body after processing is over.
void CRequestHandle::releaseReply()
{
    m_watchdog.stop();
    if (m_reply) {
        m_reply->deleteLater();
        m_reply = nullptr;
    }
}

bool CRequestHandle::readBody(QNetworkReply *reply)
{
    // Once a body is given up it stays so until the next setReply(), and later pieces are not
    // collected.
    if (m_bodyTooLong)
        return false;
    if (!reply->isOpen())
        return true;
    // A body announced longer than the bound is not worth its first byte.
    bool announced = false;
    const qint64 length =
            reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&announced);
    if (announced && length > MaximumBodyBytes) {
        m_bodyTooLong = true;
        m_data.clear();
        return false;
    }
    const qint64 available = reply->bytesAvailable();
    // Compared by subtraction against the room left. The bound itself is allowed: with 60 MiB
    // kept, 4 MiB more still fit, but one byte beyond that ends the body.
    if (available > MaximumBodyBytes - m_data.size()) {
        m_bodyTooLong = true;
        m_data.clear();
        return false;
    }
    if (available > 0)
        m_data += reply->read(available);
    return true;
}

void CRequestHandle::onReplyReadyRead()
{
    QNetworkReply *reply = m_reply;
    // Signals of a replaced reply are ignored; what a finished one still holds is left to
    // onReplyFinished().
    if (!reply || sender() != reply || reply->isFinished())
        return;
    // Given up at once, not read to its end; the abort finishes the reply.
    if (!readBody(reply))
        reply->abort();
}

void CRequestHandle::onReplyFinished()
{
    QNetworkReply *reply = m_reply;
    if (!reply || sender() != reply)
        return;
    m_watchdog.stop();
    // Fetches the bytes that came after the last readyRead(). It has to precede replyError(), as
    // the bound may be exceeded only now.
    readBody(reply);
    const QNetworkReply::NetworkError error = replyError();
    if (error != QNetworkReply::NoError) {
        processRequestError();
        if (canRetry()) {
            retry();
            // Processing is skipped for this attempt; the handle already holds the next reply.
            return;
        }
    }
    m_lastNetworkError = error;
    // Called for failures too once no retry is due, so an override must look at the error before
    // trusting the text.
    processRequestFinished(bodyText(m_data), error);
    // The processing may have set a new reply, which must not be released here.
    if (m_reply == reply)
        releaseReply();
}

void CRequestHandle::onReplyUploadProgress(qint64 bytesSent, qint64 bytesTotal)
{
    processUploadProgress(bytesSent, bytesTotal);
}

QString CRequestHandle::sync(int timeoutMs, int &status)
{
    status = 0;
    // The reply was already processed and released, so the body that was kept is the answer.
    if (!m_reply)
        return bodyText(m_data);
    if (m_reply->isFinished())
        return bodyText(m_data);
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    bool answered = false;
    connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    // Connected after the handle's own slot, and Qt calls slots in the order of connection, so
    // onReplyFinished() has run before the loop is told to quit.
    connect(m_reply, &QNetworkReply::finished, &loop, [&loop, &answered] {
        answered = true;
        loop.quit();
    });
    timer.start(timeoutMs);
    loop.exec();
    // The worker thread's quit ends this loop as well, before any answer: that is no answer in
    // time either.
    if (!timer.isActive() || !answered) {
        status = 2;
        return QString();
    }
    const QString text = bodyText(m_data);
    releaseReply();
    return text;
}

} // namespace Tavrin::Web
