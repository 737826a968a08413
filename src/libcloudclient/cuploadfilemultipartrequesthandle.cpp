#include "libcloudclient/cuploadfilemultipartrequesthandle.h"

#include "liblogging/clogger.h"

#include <QFileInfo>
#include <QNetworkReply>

#include <algorithm>

using Tavrin::Logging::CLogger;

namespace Tavrin::Web {

CUploadFileMultiPartRequestHandle::CUploadFileMultiPartRequestHandle(
        const CUploadFileRequestParameter &parameter, QObject *parent)
    : CAbstractUploadFileRequestHandle(parameter, parent),
      m_file(parameter.uploadFileUrl()),
      m_uploadBeginTimeUtc(QDateTime::currentDateTimeUtc())
{
    if (m_file.open(QIODevice::ReadOnly)) {
        m_fileSize = m_file.size();
        m_fileModified = QFileInfo(m_file).lastModified();
        return;
    }
    CLogger::logMessage(CLogger::Error, loggingCategory(),
                        QStringLiteral("Couldn't open upload file: \"") + parameter.uploadFileUrl()
                                + QLatin1Char('"'));
    // Reported once the owner has connected the handle.
    QMetaObject::invokeMethod(
            this, [this] { emit errorOccurred(ErrorFileAccess); }, Qt::QueuedConnection);
}

void CUploadFileMultiPartRequestHandle::triggerPauseUpload()
{
    m_paused = true;
}

void CUploadFileMultiPartRequestHandle::triggerResumeUpload()
{
    m_paused = false;
    handleUpload();
}

void CUploadFileMultiPartRequestHandle::handleUpload()
{
    if (m_paused || m_finished || m_partInFlight || m_state != StateInitialised)
        return;
    m_partSize = 0;
    // A file that changed or went away since it was opened cannot be sent whole; the parts
    // already stored are dropped.
    if (!m_file.isOpen() || !fileUnchanged()) {
        CLogger::logMessage(CLogger::Error, loggingCategory(),
                            QStringLiteral("The file changed while it was sent: ")
                                    + m_parameter.uploadFileUrl());
        m_state = StateReadFailure;
        emit abortUpload(m_multipartUploadId);
        return;
    }
    if (m_nextOffset >= m_fileSize) {
        m_state = StateCompleting;
        emit finishUpload(m_multipartUploadId, m_parameter.projectFolderName());
        return;
    }
    m_requestCountedBytes = 0;
    m_partSize = std::min(PartSize, m_fileSize - m_nextOffset);
    m_partInFlight = true;
    emit uploadNextPart(m_multipartUploadId, m_nextOffset, m_partSize, m_nextPartNumber);
    m_nextOffset += m_partSize;
    ++m_nextPartNumber;
}

void CUploadFileMultiPartRequestHandle::finishWith(CUploadFileMultiPartFinishedResponse response)
{
    m_finished = true;
    m_lastResponse = response;
    emit requestFinished(response);
}

bool CUploadFileMultiPartRequestHandle::fileUnchanged() const
{
    const QFileInfo file(m_parameter.uploadFileUrl());
    return file.size() == m_fileSize && file.lastModified() == m_fileModified;
}

void CUploadFileMultiPartRequestHandle::failWith(Error error, const QString &reason)
{
    CLogger::logMessage(CLogger::Error, loggingCategory(),
                        reason + QStringLiteral(": ") + m_parameter.uploadFileUrl());
    CUploadFileMultiPartFinishedResponse response;
    response.fromAbortedXML(QString());
    response.data()->errorCode = error;
    finishWith(response);
}

void CUploadFileMultiPartRequestHandle::processRequestFinished(const QString &text,
                                                               int networkError)
{
    if (m_finished)
        return;
    if (networkError != QNetworkReply::NoError) {
        // The part cut short by an abort; the abort request's reply ends the handle.
        if (m_state == StateAborted && networkError == QNetworkReply::OperationCanceledError)
            return;
        if (m_state == StateInitialised && bodyUnreadable()) {
            // The file failed to give the part's bytes: no network fault to retry, and the
            // service drops the parts it holds; the abort's answer ends the file as unreadable.
            m_state = StateReadFailure;
            m_partInFlight = false;
            m_partSize = 0;
            emit abortUpload(m_multipartUploadId);
            return;
        }
        if (m_abortWhenBegun) {
            // Aborted before it began: the service has no upload to drop.
            auto response = makeResponse<CUploadFileMultiPartFinishedResponse>(
                    QString(), QNetworkReply::NoError);
            response.fromAbortedXML(QString());
            finishWith(response);
            return;
        }
        // Failed for good after the retries: end as an aborted upload that did not succeed.
        auto response = makeResponse<CUploadFileMultiPartFinishedResponse>(text, networkError);
        response.fromAbortedXML(text);
        finishWith(response);
        return;
    }
    const bool aborting = m_state == StateAborted || m_state == StateReadFailure;
    if (m_state == StateCreated && text.contains(QLatin1String("InitMultipartUploadResponse"))) {
        const auto init =
                makeResponse(text, networkError, &CUploadFileMultiPartInitResponse::fromXML);
        if (init.uploadId().isEmpty()) {
            failWith(ErrorInvalidResponse, QStringLiteral("No multipart upload id in the answer"));
            return;
        }
        m_multipartUploadId = init.uploadId();
        if (m_abortWhenBegun) {
            m_state = StateAborted;
            emit abortUpload(m_multipartUploadId);
            return;
        }
        m_state = StateInitialised;
        handleUpload();
    } else if (m_state == StateInitialised && m_partInFlight
               && text.contains(QLatin1String("PutMultipartUploadResponse"))) {
        m_partInFlight = false;
        handleUpload();
    } else if (aborting && text.contains(QLatin1String("AbortMultipartUploadResponse"))) {
        auto response = makeResponse<CUploadFileMultiPartFinishedResponse>(text, networkError);
        response.fromAbortedXML(text);
        if (m_state == StateReadFailure)
            response.data()->errorCode = ErrorFileAccess;
        finishWith(response);
    } else if (m_state == StateCompleting
               && text.contains(QLatin1String("CompleteMultipartUploadResponse"))) {
        auto response = makeResponse<CUploadFileMultiPartFinishedResponse>(text, networkError);
        response.fromFinishedXML(text);
        finishWith(response);
    } else if (aborting) {
        // The abort was not confirmed; the upload ends failed all the same.
        failWith(m_state == StateReadFailure ? ErrorFileAccess : ErrorCancelled,
                 QStringLiteral("Unexpected answer to the multipart abort"));
    } else {
        failWith(ErrorInvalidResponse, QStringLiteral("Unexpected answer in a multipart upload"));
    }
}

void CUploadFileMultiPartRequestHandle::processUploadProgress(qint64 bytesSent, qint64 bytesTotal)
{
    if (m_partSize > 0)
        countUploadedBytes(bytesSent, bytesTotal, m_partSize);
}

void CUploadFileMultiPartRequestHandle::triggerAbortUpload()
{
    if (m_finished || m_abortWhenBegun)
        return;
    // The service may already have begun the upload: without the id of its answer the abort
    // would leave it there for good. The answer is awaited and the abort sent with its id.
    if (m_state == StateCreated) {
        m_abortWhenBegun = true;
        return;
    }
    m_state = StateAborted;
    m_partSize = 0;
    abort();
    emit abortUpload(m_multipartUploadId);
}

} // namespace Tavrin::Web
