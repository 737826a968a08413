#pragma once

#include "libcloudclient/crequesthandle.h"
#include "libcloudclient/cuploadfilerequestparameter.h"

namespace Tavrin::Web {

// Base of the file upload handles: counts the bytes of one file as they travel.
class LIBCLOUDCLIENT_EXPORT CAbstractUploadFileRequestHandle : public CRequestHandle
{
    Q_OBJECT
public:
    explicit CAbstractUploadFileRequestHandle(const CUploadFileRequestParameter &parameter,
                                              QObject *parent = nullptr);

    CUploadFileRequestParameter requestParameter() const { return m_parameter; }
    void initUploadState();
    qint64 fileSize() const { return m_fileSize; }

public slots:
    virtual void triggerAbortUpload() = 0;

signals:
    void uploadedBytes(qint64 totalUploadedSize, qint64 stepUploadedSize, qint64 totalFileBytes,
                       const QString &uploadFile);

protected:
    // The file's bytes are the last payloadSize bytes of a request of bytesTotal.
    void countUploadedBytes(qint64 bytesSent, qint64 bytesTotal, qint64 payloadSize);

    CUploadFileRequestParameter m_parameter;
    qint64 m_requestCountedBytes = 0;
    qint64 m_fileSize = 0;
    qint64 m_fileUploadedBytes = 0;
};

} // namespace Tavrin::Web
