#include "libcloudclient/cdownloadfilehandle.h"

#include "libcloudclient/chttptransferreply.h"
#include "libcloudclient/crefusedreply.h"
#include "liblogging/clogger.h"

#include <QDir>
#include <QFileInfo>
#include <QNetworkReply>

using Tavrin::Logging::CLogger;

namespace Tavrin::Web {

CDownloadFileHandle::CDownloadFileHandle(const QString &localPath, const QString &remotePath,
                                         qint64 listedSize, QObject *parent)
    : CRequestHandle(parent),
      m_remotePath(remotePath),
      m_localPath(localPath),
      m_localFile(localPath),
      m_listedSize(listedSize)
{
    const QString folder = QFileInfo(localPath).absolutePath();
    if (!QDir().mkpath(folder)) {
        CLogger::logMessage(CLogger::Error, loggingCategory(),
                            QStringLiteral("Couldn't create download path: \"") + folder
                                    + QLatin1Char('"'));
        reportLater(ErrorCreatePath);
        return;
    }
    m_fileOpen = m_localFile.open(QIODevice::WriteOnly | QIODevice::Truncate);
    if (!m_fileOpen) {
        CLogger::logMessage(CLogger::Error, loggingCategory(),
                            QStringLiteral("Couldn't open file: \"")
                                    + QFileInfo(localPath).absoluteFilePath() + QLatin1Char('"'));
        reportLater(ErrorFileAccess);
    }
}

void CDownloadFileHandle::reportLater(Error error)
{
    m_failed = true;
    QMetaObject::invokeMethod(
            this, [this, error] { emit errorOccurred(error); }, Qt::QueuedConnection);
}

void CDownloadFileHandle::setReply(QNetworkReply *reply)
{
    if (m_reply)
        m_reply->deleteLater();
    m_reply = reply;
    if (!reply)
        return;
    reply->setParent(this);
    // The network thread stops reading ahead once this much waits, so a slow disk or a busy
    // worker never makes the whole file pile up in memory.
    reply->setReadBufferSize(ReadBufferBytes);
    connect(reply, &QNetworkReply::metaDataChanged, this,
            &CDownloadFileHandle::onReplyMetaDataChanged);
    connect(reply, &QNetworkReply::readyRead, this, &CDownloadFileHandle::onReplyReadyRead);
    connect(reply, &QNetworkReply::finished, this, &CDownloadFileHandle::onReplyFinished);
    watch(reply);
}

void CDownloadFileHandle::refuseOversizedBody()
{
    CLogger::logMessage(CLogger::Error, loggingCategory(),
                        QStringLiteral("The reply is longer than the listed size of ")
                                + m_remotePath);
    m_failed = true;
    m_reply->abort();
    emit errorOccurred(ErrorInvalidResponse);
}

void CDownloadFileHandle::onReplyMetaDataChanged()
{
    if (!m_reply || sender() != m_reply || m_aborted || m_failed || !replyIsSuccess())
        return;
    bool ok = false;
    const qint64 announced = m_reply->rawHeader("Content-Length").trimmed().toLongLong(&ok);
    if (ok && announced > m_listedSize)
        refuseOversizedBody();
}

bool CDownloadFileHandle::replyIsSuccess() const
{
    const int status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    return status >= 200 && status < 300;
}

void CDownloadFileHandle::onReplyReadyRead()
{
    if (!m_reply || sender() != m_reply)
        return;
    const QByteArray bytes = m_reply->read(m_reply->bytesAvailable());
    // Error pages and redirect bodies are not file content.
    if (!m_fileOpen || m_aborted || m_failed || !replyIsSuccess())
        return;
    if (bytes.size() > m_listedSize - m_bytesRead) {
        refuseOversizedBody();
        return;
    }
    m_bytesRead += bytes.size();
    if (m_localFile.write(bytes) != bytes.size()) {
        CLogger::logMessage(CLogger::Error, loggingCategory(),
                            QStringLiteral("Error while writing to file: \"")
                                    + m_localFile.fileName() + QStringLiteral("\" "));
        m_failed = true;
        m_reply->abort();
        emit errorOccurred(ErrorFileWrite);
        return;
    }
    emit downloadedBytesChanged(m_bytesRead, bytes.size(), m_listedSize, m_remotePath);
}

// A retry starts from an empty file as a redirect does: only rewound, a shorter second answer
// would leave the tail of the first behind it.
void CDownloadFileHandle::restartFile()
{
    const qint64 counted = m_bytesRead;
    m_bytesRead = 0;
    emit downloadedBytesChanged(0, -counted, m_listedSize, m_remotePath);
    if (m_fileOpen) {
        m_localFile.resize(0);
        m_localFile.seek(0);
    }
}

void CDownloadFileHandle::onReplyFinished()
{
    QNetworkReply *reply = m_reply;
    if (!reply || sender() != reply)
        return;
    if (m_aborted || m_failed) {
        releaseReply();
        return;
    }
    if (reply->bytesAvailable() > 0)
        onReplyReadyRead();
    if (m_failed) {
        releaseReply();
        return;
    }
    const QVariant target = reply->attribute(QNetworkRequest::RedirectionTargetAttribute);
    const QNetworkReply::NetworkError error = transportError();
    if (error != QNetworkReply::NoError) {
        processRequestError();
        if (canRetry()) {
            retry();
            return;
        }
        m_lastNetworkError = error;
        auto response = makeResponse<CDownloadFileResponse>(QString(), error);
        emit requestFinished(response);
        releaseReply();
        return;
    }
    if (target.isValid()) {
        if (!redirect(reply->url().resolved(target.toUrl())))
            finishWith(ErrorServer);
        return;
    }
    if (!replyIsSuccess()) {
        finishWith(ErrorServer);
        return;
    }
    m_localFile.flush();
    if (m_bytesRead != m_listedSize || m_localFile.size() != m_listedSize) {
        CLogger::logMessage(CLogger::Error, loggingCategory(),
                            QStringLiteral("Downloaded size differs from the listed size: ")
                                    + m_remotePath);
        finishWith(ErrorInvalidResponse);
        return;
    }
    emit requestFinished(CDownloadFileResponse());
    releaseReply();
}

void CDownloadFileHandle::finishWith(Error error)
{
    CDownloadFileResponse response;
    response.setError(error);
    emit requestFinished(response);
    releaseReply();
}

bool CDownloadFileHandle::redirect(const QUrl &target)
{
    if (target.scheme() != QLatin1String("https") || ++m_redirects > MaximumRedirects) {
        CLogger::logMessage(CLogger::Error, loggingCategory(),
                            QStringLiteral("Redirect refused (only HTTPS, at most 5 hops) for ")
                                    + m_remotePath);
        return false;
    }
    restartFile();
    QNetworkRequest request(target);
    request.setSslConfiguration(m_reply->request().sslConfiguration());
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);
    request.setAttribute(CHttpTransferReply::TransferAttribute,
                         m_reply->request().attribute(CHttpTransferReply::TransferAttribute));
    setReply(m_sender ? m_sender(QNetworkAccessManager::GetOperation, request, QByteArray())
                      : sendCloudRequest(m_reply->manager(), QNetworkAccessManager::GetOperation,
                                         request, QByteArray()));
    return true;
}

void CDownloadFileHandle::retry()
{
    restartFile();
    QNetworkRequest request;
    if (requestForRetry(request)) {
        setReply(m_sender(QNetworkAccessManager::GetOperation, request, QByteArray()));
    } else {
        setReply(new CRefusedReply(QNetworkAccessManager::GetOperation, request,
                                   QNetworkReply::AuthenticationRequiredError,
                                   QStringLiteral("No signing key")));
    }
    ++m_retryCount;
}

void CDownloadFileHandle::abortDownload()
{
    m_aborted = true;
    if (m_reply)
        m_reply->abort();
    if (m_localFile.isOpen())
        m_localFile.close();
}

} // namespace Tavrin::Web
