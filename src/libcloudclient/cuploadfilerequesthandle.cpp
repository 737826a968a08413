#include "libcloudclient/cuploadfilerequesthandle.h"

namespace Tavrin::Web {

CUploadFileRequestHandle::CUploadFileRequestHandle(const CUploadFileRequestParameter &parameter,
                                                   QObject *parent)
    : CAbstractUploadFileRequestHandle(parameter, parent)
{ }

void CUploadFileRequestHandle::processRequestFinished(const QString &text, int networkError)
{
    emit requestFinished(makeResponse<CUploadFileResponse>(text, networkError));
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
