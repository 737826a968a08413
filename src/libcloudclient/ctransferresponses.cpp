#include "libcloudclient/ctransferresponses.h"

#include "libcloudclient/cxmlreplyreader.h"

namespace Tavrin::Web {

void CBeginUploadProjectResponse::fromXml(const QString &text)
{
    CXmlReplyReader::readElement(text, QStringLiteral("BucketName"),
                                 [this](const QString &v) { d->bucketName = v; });
}

void CUploadFileMultiPartInitResponse::fromXML(const QString &text)
{
    CXmlReplyReader::readElement(text, QStringLiteral("MultipartUploadId"),
                                 [this](const QString &v) { d->uploadId = v; });
}

void CUploadFileMultiPartFinishedResponse::fromFinishedXML(const QString &)
{
    d->successful = true;
}

// An aborted multipart upload never counts as a success, whatever the network said.
void CUploadFileMultiPartFinishedResponse::fromAbortedXML(const QString &)
{
    d->successful = false;
    d->successfulRequest = false;
    if (d->errorCode == ErrorNone)
        d->errorCode = ErrorCancelled;
}

} // namespace Tavrin::Web
