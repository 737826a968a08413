#pragma once

#include "libcloudclient/cabstractuploadfilerequesthandle.h"
#include "libcloudclient/ctransferresponses.h"

#include <QDateTime>

namespace Tavrin::Web {

// A file sent whole in one request. It counts as stored only when the service answered with
// success and the file is still as it was read: a file changed meanwhile is an error.
class LIBCLOUDCLIENT_EXPORT CUploadFileRequestHandle : public CAbstractUploadFileRequestHandle
{
    Q_OBJECT
public:
    explicit CUploadFileRequestHandle(const CUploadFileRequestParameter &parameter,
                                      QObject *parent = nullptr);

    void setFileSize(qint64 size) { m_fileSize = size; }
    // The modification time of the file when it was read.
    void setFileModified(const QDateTime &modified) { m_fileModified = modified; }
    void processRequestFinished(const QString &text, int networkError) override;
    void processUploadProgress(qint64 bytesSent, qint64 bytesTotal) override;
    void triggerAbortUpload() override;

signals:
    void requestFinished(Tavrin::Web::CUploadFileResponse response);

private:
    QDateTime m_fileModified;
};

} // namespace Tavrin::Web
