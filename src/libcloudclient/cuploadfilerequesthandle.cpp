#include "libcloudclient/cuploadfilerequesthandle.h"

#include "liblogging/clogger.h"

#include <QFileInfo>

using Tavrin::Logging::CLogger;

namespace Tavrin::Web {

CUploadFileRequestHandle::CUploadFileRequestHandle(const CUploadFileRequestParameter &parameter,
                                                   QObject *parent)
    : CAbstractUploadFileRequestHandle(parameter, parent)
{ }

void CUploadFileRequestHandle::processRequestFinished(const QString &text, int networkError)
{
    auto response = makeResponse<CUploadFileResponse>(text, networkError);
    const QFileInfo file(m_parameter.uploadFileUrl());
    if (response.successfulRequest() && m_fileModified.isValid()
        && (file.size() != m_fileSize || file.lastModified() != m_fileModified)) {
        CLogger::logMessage(CLogger::Error, loggingCategory(),
                            QStringLiteral("The file changed while it was sent: ")
                                    + m_parameter.uploadFileUrl());
        response.setError(ErrorFileAccess);
    }
    emit requestFinished(response);
}

void CUploadFileRequestHandle::processUploadProgress(qint64 bytesSent, qint64 bytesTotal)
{
    countUploadedBytes(bytesSent, bytesTotal, m_fileSize);
}

void CUploadFileRequestHandle::triggerAbortUpload()
{
    abort();
}

} // namespace Tavrin::Web
