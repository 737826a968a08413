#include "libcloudclient/cbeginuploadprojectrequesthandle.h"

namespace Tavrin::Web {

// A reply that failed in time counts as failed, not as an empty success.
CBeginUploadProjectResponse CBeginUploadProjectRequestHandle::sync(int timeoutMs)
{
    int status = 0;
    const QString text = CRequestHandle::sync(timeoutMs, status);
    return makeResponse(text, syncOutcome(status), &CBeginUploadProjectResponse::fromXml);
}

void CBeginUploadProjectRequestHandle::processRequestFinished(const QString &text, int networkError)
{
    emit requestFinished(makeResponse(text, networkError, &CBeginUploadProjectResponse::fromXml));
}

} // namespace Tavrin::Web
