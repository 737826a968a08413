#pragma once

#include "libcloudclient/cloginresponses.h"
#include "libcloudclient/crequesthandle.h"

// Handles of the login family, the client credentials and the client logos.
namespace Tavrin::Web {

class LIBCLOUDCLIENT_EXPORT Check2StepAuthenticationRequestHandle : public CRequestHandle
{
    Q_OBJECT
public:
    Check2StepAuthenticationRequestHandle() = default;
    void processRequestFinished(const QString &text, int networkError) override;
signals:
    void requestFinished(Tavrin::Web::Check2StepAuthenticationResponse response);
};

class LIBCLOUDCLIENT_EXPORT CLoginRequestHandle : public CRequestHandle
{
    Q_OBJECT
public:
    CLoginRequestHandle() = default;
    void processRequestFinished(const QString &text, int networkError) override;
signals:
    void requestFinished(Tavrin::Web::CLoginResponse response);
};

class LIBCLOUDCLIENT_EXPORT CClientCredentialsRequestHandle : public CRequestHandle
{
    Q_OBJECT
public:
    CClientCredentialsRequestHandle() = default;
    CClientCredentialsResponse sync(int timeoutMs, int &networkError);
    void processRequestFinished(const QString &text, int networkError) override;
signals:
    void requestFinished(Tavrin::Web::CClientCredentialsResponse response);
};

// Disposes of itself when its answer arrives; emits nothing.
class LIBCLOUDCLIENT_EXPORT CResetPasswordRequestHandle : public CRequestHandle
{
    Q_OBJECT
public:
    CResetPasswordRequestHandle() = default;
    void processRequestFinished(const QString &text, int networkError) override;
signals:
    void requestFinished();
};

class LIBCLOUDCLIENT_EXPORT CClientLogosRequestHandle : public CRequestHandle
{
    Q_OBJECT
public:
    CClientLogosRequestHandle() = default;
    CClientLogosResponse sync(int timeoutMs, int &networkError);
    void processRequestFinished(const QString &text, int networkError) override;
signals:
    void requestFinished(Tavrin::Web::CClientLogosResponse response);
};

} // namespace Tavrin::Web
