#include "libcloudclient/cloginresponses.h"

#include "libcloudclient/cprojectresponses.h"
#include "libcloudclient/cxmlreplyreader.h"
#include "liblogging/clogger.h"
#include "libmisc/boundedjson.h"

#include <QJsonDocument>

using Tavrin::Logging::CLogger;

namespace Tavrin::Web {

bool CLoginResponse::tryParse(const QString &text, QJsonObject &object)
{
    QString error;
    const QJsonDocument document = parseJsonReply(text, &error);
    if (document.isNull()) {
        // The offset and the parser's own words; the body may hold anything the server echoed
        // and is not logged. A body refused for its size or depth keeps the bounded reader's
        // reason at offset 0.
        int offset = 0;
        const QByteArray utf8 = text.toUtf8();
        if (utf8.size() <= MaximumJsonReplyLength) {
            QJsonParseError parseError{};
            QJsonDocument::fromJson(utf8, &parseError);
            if (parseError.error != QJsonParseError::NoError) {
                offset = parseError.offset;
                error = parseError.errorString();
            }
        }
        CLogger::logMessage(CLogger::Error, QStringLiteral("Tavrin::Web::CLoginResponse"),
                            QStringLiteral("Error during parsing Login response. \nOffset to "
                                           "error location in data: ")
                                    + QString::number(offset) + QStringLiteral("\nMessage: \n")
                                    + error);
        return false;
    }
    object = document.object();
    return true;
}

void CLoginResponse::readLoginData(const QJsonObject &object)
{
    auto text = [&object](const char *key) {
        return object.value(QLatin1String(key)).toString();
    };
    d->bearerToken = text("access_token");
    const QJsonValue expiresIn = object.value(QLatin1String("expires_in"));
    d->expiresIn = Misc::BoundedJson::toInt(expiresIn).value_or(0);
    d->userName = text("userName");
    d->userFirstName = text("userFirstName");
    d->userLastName = text("userLastName");
    d->userCompanyId = text("userCompanyId");
    d->userRole = text("userRoles");
    d->persistent = text(".persistent");
    d->issued = text(".issued");
    d->expires = QDateTime::fromString(text(".expires"), Qt::RFC2822Date);
}

void CLoginResponse::fromJson(const QString &text)
{
    if (d->cancelled) {
        d->success = false;
        return;
    }
    QJsonObject object;
    if (!tryParse(text, object)) {
        d->success = false;
        d->successfulRequest = false;
        d->errorCode = ErrorInvalidResponse;
        return;
    }
    // A body without "error" is a login only when the transport went well: an error page
    // that happens to be JSON is none.
    d->success = d->successfulRequest && !object.contains(QLatin1String("error"));
    if (d->success)
        readLoginData(object);
    if (object.value(QLatin1String("error")).toString() == QLatin1String("invalid_grant")) {
        d->successfulRequest = true;
        d->errorCode = ErrorAuthentication;
    }
}

CTavrinWebApi::LoginResult CLoginResponse::loginResult() const
{
    if (success())
        return CTavrinWebApi::LoginResultSuccess;
    if (d->successfulRequest)
        return CTavrinWebApi::LoginResultFalseCredentials;
    if (d->cancelled)
        return CTavrinWebApi::LoginResultCancelled;
    return CTavrinWebApi::LoginResultTimeOut;
}

void Check2StepAuthenticationResponse::fromJSON(const QString &text)
{
    d->enabled = text.toLower() == QLatin1String("true");
}

void CClientCredentialsResponse::fromXml(const QString &text)
{
    const QSet<QString> names{QStringLiteral("Url"), QStringLiteral("ClientId"),
                              QStringLiteral("SecretKey"), QStringLiteral("CurrentDate")};
    CXmlReplyReader::read(text, names, [this](const QString &name, const QString &value) {
        if (name == QLatin1String("Url"))
            d->url = value;
        else if (name == QLatin1String("ClientId"))
            d->clientId = value;
        else if (name == QLatin1String("SecretKey"))
            d->secretKey = value;
        else
            d->currentDate = value;
    });
}

void CClientLogosResponse::fromXml(const QString &text)
{
    const QSet<QString> names{QStringLiteral("CurrentUserLogoPath"),
                              QStringLiteral("CompanyLogoPath")};
    CXmlReplyReader::read(text, names, [this](const QString &name, const QString &value) {
        if (name == QLatin1String("CurrentUserLogoPath"))
            d->clientLogo = value;
        else
            d->companyLogo = value;
    });
}

} // namespace Tavrin::Web
