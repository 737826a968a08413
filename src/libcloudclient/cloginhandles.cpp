#include "libcloudclient/cloginhandles.h"

namespace Tavrin::Web {

void Check2StepAuthenticationRequestHandle::processRequestFinished(const QString &text,
                                                                   int networkError)
{
    emit requestFinished(
            makeResponse(text, networkError, &Check2StepAuthenticationResponse::fromJSON));
}

void CLoginRequestHandle::processRequestFinished(const QString &text, int networkError)
{
    emit requestFinished(makeResponse(text, networkError, &CLoginResponse::fromJson));
}

// A reply that failed in time maps its own network error; a time-out reports status 2,
// which maps to ErrorUnknown.
CClientCredentialsResponse CClientCredentialsRequestHandle::sync(int timeoutMs, int &networkError)
{
    const QString text = CRequestHandle::sync(timeoutMs, networkError);
    if (networkError == 0)
        networkError = m_lastNetworkError;
    return makeResponse(text, networkError, &CClientCredentialsResponse::fromXml);
}

void CClientCredentialsRequestHandle::processRequestFinished(const QString &text, int networkError)
{
    emit requestFinished(makeResponse(text, networkError, &CClientCredentialsResponse::fromXml));
}

void CResetPasswordRequestHandle::processRequestFinished(const QString &, int)
{
    deleteLater();
}

CClientLogosResponse CClientLogosRequestHandle::sync(int timeoutMs, int &networkError)
{
    const QString text = CRequestHandle::sync(timeoutMs, networkError);
    if (networkError == 0)
        networkError = m_lastNetworkError;
    return makeResponse(text, networkError, &CClientLogosResponse::fromXml);
}

void CClientLogosRequestHandle::processRequestFinished(const QString &text, int networkError)
{
    emit requestFinished(makeResponse(text, networkError, &CClientLogosResponse::fromXml));
}

} // namespace Tavrin::Web
