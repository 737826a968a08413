#pragma once

#include "libcloudclient/cresponse.h"

#include <QString>

// Responses of the project upload, the file uploads and the file download.
namespace Tavrin::Web {

class CBeginUploadProjectResponseData : public CResponseData
{
public:
    QString bucketName;
};

class LIBCLOUDCLIENT_EXPORT CBeginUploadProjectResponse
    : public CSharedResponse<CBeginUploadProjectResponseData>
{
public:
    void fromXml(const QString &text);
    QString bucketName() const { return d->bucketName; }
};

class LIBCLOUDCLIENT_EXPORT CDownloadFileResponse : public CSharedResponse<CResponseData>
{
public:
    void setSuccessfulRequest(bool successful) { d->successfulRequest = successful; }
    // A local check that failed after the transfer itself went well.
    void setError(Error error)
    {
        d->errorCode = error;
        d->successfulRequest = false;
    }
};

class LIBCLOUDCLIENT_EXPORT CUploadFileResponse : public CSharedResponse<CResponseData>
{
public:
    // A local check that failed after the transfer itself went well.
    void setError(Error error)
    {
        d->errorCode = error;
        d->successfulRequest = false;
    }
};

class CUploadFileMultiPartInitResponseData : public CResponseData
{
public:
    QString uploadId;
};

class LIBCLOUDCLIENT_EXPORT CUploadFileMultiPartInitResponse
    : public CSharedResponse<CUploadFileMultiPartInitResponseData>
{
public:
    void fromXML(const QString &text);
    QString uploadId() const { return d->uploadId; }
};

class CUploadFileMultiPartFinishedResponseData : public CResponseData
{
public:
    bool successful = false;
};

// Counts as successful only in its finished form and with a good network outcome.
class LIBCLOUDCLIENT_EXPORT CUploadFileMultiPartFinishedResponse
    : public CSharedResponse<CUploadFileMultiPartFinishedResponseData>
{
public:
    void fromFinishedXML(const QString &text);
    void fromAbortedXML(const QString &text);
    bool successful() const { return d->successful; }
};

} // namespace Tavrin::Web

Q_DECLARE_METATYPE(Tavrin::Web::CBeginUploadProjectResponse)
Q_DECLARE_METATYPE(Tavrin::Web::CDownloadFileResponse)
Q_DECLARE_METATYPE(Tavrin::Web::CUploadFileResponse)
Q_DECLARE_METATYPE(Tavrin::Web::CUploadFileMultiPartInitResponse)
Q_DECLARE_METATYPE(Tavrin::Web::CUploadFileMultiPartFinishedResponse)
