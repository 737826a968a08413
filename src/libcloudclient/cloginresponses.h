#pragma once

#include "libcloudclient/cresponse.h"
#include "libcloudclient/ctavrinwebapi.h"

#include <QDateTime>
#include <QJsonObject>
#include <QString>

// Responses of the login, the two-step check, the client credentials and the client logos.
namespace Tavrin::Web {

class CLoginResponseData : public CResponseData
{
public:
    QString bearerToken;
    int expiresIn = 0;
    QString userName;
    QString userFirstName;
    QString userLastName;
    QString userCompanyId;
    QString userRole;
    QString persistent;
    QString issued;
    QDateTime expires;
    bool success = false;
};

class LIBCLOUDCLIENT_EXPORT CLoginResponse : public CSharedResponse<CLoginResponseData>
{
public:
    void fromJson(const QString &text);
    static bool tryParse(const QString &text, QJsonObject &object);
    void readLoginData(const QJsonObject &object);

    QString bearerToken() const { return d->bearerToken; }
    int expiresIn() const { return d->expiresIn; }
    QString userName() const { return d->userName; }
    QString userFirstName() const { return d->userFirstName; }
    QString userLastName() const { return d->userLastName; }
    QString userCompanyId() const { return d->userCompanyId; }
    QString userRole() const { return d->userRole; }
    QString persistent() const { return d->persistent; }
    QString issued() const { return d->issued; }
    QDateTime expires() const { return d->expires; }
    bool success() const { return d->success && !d->cancelled; }
    CTavrinWebApi::LoginResult loginResult() const;
};

class Check2StepAuthenticationResponseData : public CResponseData
{
public:
    bool enabled = false;
};

class LIBCLOUDCLIENT_EXPORT Check2StepAuthenticationResponse
    : public CSharedResponse<Check2StepAuthenticationResponseData>
{
public:
    void fromJSON(const QString &text);
    bool enabled() const { return d->enabled; }
};

// Held in memory only: never written to a file, a setting or the log.
class CClientCredentialsResponseData : public CResponseData
{
public:
    QString url;
    QString clientId;
    QString secretKey;
    QString currentDate;
};

class LIBCLOUDCLIENT_EXPORT CClientCredentialsResponse
    : public CSharedResponse<CClientCredentialsResponseData>
{
public:
    void fromXml(const QString &text);
    QString url() const { return d->url; }
    QString clientId() const { return d->clientId; }
    QString secretKey() const { return d->secretKey; }
    QString currentDate() const { return d->currentDate; }
};

class CClientLogosResponseData : public CResponseData
{
public:
    QString clientLogo;
    QString companyLogo;
};

class LIBCLOUDCLIENT_EXPORT CClientLogosResponse : public CSharedResponse<CClientLogosResponseData>
{
public:
    void fromXml(const QString &text);
    QString clientLogo() const { return d->clientLogo; }
    QString companyLogo() const { return d->companyLogo; }
};

} // namespace Tavrin::Web

Q_DECLARE_METATYPE(Tavrin::Web::CLoginResponse)
Q_DECLARE_METATYPE(Tavrin::Web::Check2StepAuthenticationResponse)
Q_DECLARE_METATYPE(Tavrin::Web::CClientCredentialsResponse)
Q_DECLARE_METATYPE(Tavrin::Web::CClientLogosResponse)
