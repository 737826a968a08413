#pragma once

#include "libcloudclient/cabstractuploadfilerequesthandle.h"
#include "libcloudclient/ctransferresponses.h"

namespace Tavrin::Web {

// A file sent whole in one request.
class LIBCLOUDCLIENT_EXPORT CUploadFileRequestHandle : public CAbstractUploadFileRequestHandle
{
    Q_OBJECT
public:
    explicit CUploadFileRequestHandle(const CUploadFileRequestParameter &parameter,
                                      QObject *parent = nullptr);

    void setFileSize(qint64 size) { m_fileSize = size; }
    void processRequestFinished(const QString &text, int networkError) override;
    void processUploadProgress(qint64 bytesSent, qint64 bytesTotal) override;
    void triggerAbortUpload() override;

signals:
    void requestFinished(Tavrin::Web::CUploadFileResponse response);
};

} // namespace Tavrin::Web
