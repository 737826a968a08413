#include "libcloudclient/cuploadfilemultipartrequesthandle.h"

#include "liblogging/clogger.h"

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
    if (m_file.isOpen() && m_nextOffset >= m_fileSize) {
        m_state = StateCompleting;
        emit finishUpload(m_multipartUploadId, m_parameter.projectFolderName());
        return;
    }
    // A file that shrank or went away since it was opened cannot be sent whole.
    if (!m_file.isOpen() || m_file.size() < m_fileSize) {
        m_state = StateReadFailure;
        emit abortUpload(m_multipartUploadId);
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

void CUploadFileMultiPartRequestHandle::processRequestFinished(const QString &text,
                                                               int networkError)
{
    if (m_finished)
        return;
    if (networkError != QNetworkReply::NoError) {
        // The part cut short by an abort; the abort request's reply ends the handle.
        if (m_state == StateAborted && networkError == QNetworkReply::OperationCanceledError)
            return;
        // Failed for good after the retries: end as an aborted upload that did not succeed.
        auto response = makeResponse<CUploadFileMultiPartFinishedResponse>(text, networkError);
        response.fromAbortedXML(text);
        finishWith(response);
        return;
    }
    if (text.contains(QLatin1String("InitMultipartUploadResponse"))) {
        const auto init =
                makeResponse(text, networkError, &CUploadFileMultiPartInitResponse::fromXML);
        m_multipartUploadId = init.uploadId();
        if (m_state == StateCreated)
            m_state = StateInitialised;
        handleUpload();
    } else if (text.contains(QLatin1String("PutMultipartUploadResponse"))) {
        m_partInFlight = false;
        handleUpload();
    } else if (text.contains(QLatin1String("AbortMultipartUploadResponse"))) {
        auto response = makeResponse<CUploadFileMultiPartFinishedResponse>(text, networkError);
        response.fromAbortedXML(text);
        if (m_state == StateReadFailure)
            response.data()->errorCode = ErrorFileAccess;
        finishWith(response);
    } else if (text.contains(QLatin1String("CompleteMultipartUploadResponse"))) {
        auto response = makeResponse<CUploadFileMultiPartFinishedResponse>(text, networkError);
        response.fromFinishedXML(text);
        finishWith(response);
    }
}

void CUploadFileMultiPartRequestHandle::processUploadProgress(qint64 bytesSent, qint64 bytesTotal)
{
    if (m_partSize > 0)
        countUploadedBytes(bytesSent, bytesTotal, m_partSize);
}

void CUploadFileMultiPartRequestHandle::triggerAbortUpload()
{
    if (m_finished)
        return;
    m_state = StateAborted;
    m_partSize = 0;
    abort();
    emit abortUpload(m_multipartUploadId);
}

} // namespace Tavrin::Web
