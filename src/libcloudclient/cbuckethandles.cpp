/*
 * Turns the text replies of the bucket endpoints into typed responses. Both ways in, sync() and
 * processRequestFinished(), go through makeResponse() with the outcome and the parser of the
 * response type. The file listing differs: it parses in a step of its own and reports failure with
 * errorOccurred.
 */
#include "libcloudclient/cbuckethandles.h"

namespace Tavrin::Web {

CBucketCreateResponse CBucketCreateRequestHandle::sync(int timeoutMs)
{
    int status = 0;
    // The base overload is named in full because the sync(int) of this class hides it; it fills
    // status, which syncOutcome() turns into the error value makeResponse() takes.
    const QString text = CRequestHandle::sync(timeoutMs, status);
    return makeResponse(text, syncOutcome(status), &CBucketCreateResponse::fromXML);
}

void CBucketCreateRequestHandle::processRequestFinished(const QString &text, int networkError)
{
    emit requestFinished(makeResponse(text, networkError, &CBucketCreateResponse::fromXML));
}

CBucketGetResponse CBucketGetRequestHandle::sync(int timeoutMs)
{
    int status = 0;
    const QString text = CRequestHandle::sync(timeoutMs, status);
    return makeResponse(text, syncOutcome(status), &CBucketGetResponse::fromXML);
}

void CBucketGetRequestHandle::processRequestFinished(const QString &text, int networkError)
{
    emit requestFinished(makeResponse(text, networkError, &CBucketGetResponse::fromXML));
}

void CObjectCleanupRequestHandle::processRequestFinished(const QString &text, int networkError)
{
    emit requestFinished(makeResponse(text, networkError, &CObjectCleanupResponse::fromXML));
}

void CObjectDeleteRequestHandle::processRequestFinished(const QString &text, int networkError)
{
    emit requestFinished(makeResponse(text, networkError, &CObjectDeleteResponse::fromXML));
}

void CObjectExistsRequestHandle::processRequestFinished(const QString &text, int networkError)
{
    emit requestFinished(makeResponse(text, networkError, &CObjectExistsResponse::fromXML));
}

void CObjectSpaceRequestHandle::processRequestFinished(const QString &text, int networkError)
{
    emit requestFinished(makeResponse(text, networkError, &CObjectSpaceResponse::fromXML));
}

// Emits either errorOccurred or requestFinished for a reply, not both, so a listener to
// requestFinished gets no failed listing.
void CListFilesFromLocationsRequestHandle::processRequestFinished(const QString &text,
                                                                  int networkError)
{
    const auto response = makeResponse<CListOfFilesFromLocationResponse>(text, networkError);
    if (!response.successfulRequest()) {
        emit errorOccurred(response.errorCode());
        return;
    }
    // A copy, since response is const and fromXML() writes into it.
    CListOfFilesFromLocationResponse read = response;
    read.fromXML(text);
    // Checked a second time because parsing can itself fail the response: a truncated listing, or
    // one whose count disagrees, arrives with no network error.
    if (!read.successfulRequest()) {
        emit errorOccurred(read.errorCode());
        return;
    }
    emit requestFinished(read);
}

} // namespace Tavrin::Web
