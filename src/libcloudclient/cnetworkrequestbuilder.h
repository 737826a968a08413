#pragma once

#include "libcloudclient/cbase64filebody.h"
#include "libcloudclient/ccloudendpoints.h"
#include "libcloudclient/libcloudclient_export.h"

#include <QByteArray>
#include <QMap>
#include <QNetworkRequest>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace Tavrin::Web {

// The directory of the running program's executable; "." when it cannot be read.
LIBCLOUDCLIENT_EXPORT QString getApplicationPath();

// Builds one request at a time and keeps the login data that signs them: service requests
// carry an HMAC-SHA256 signature, web requests the bearer token. Lives on the cloud worker
// thread; not reentrant (convert a request before starting the next).
class LIBCLOUDCLIENT_EXPORT CNetworkRequestBuilder
{
public:
    // Attributes that let a request be signed again for a retry.
    static constexpr QNetworkRequest::Attribute SignedPathAttribute = QNetworkRequest::User;
    static constexpr QNetworkRequest::Attribute MethodAttribute =
            QNetworkRequest::Attribute(QNetworkRequest::User + 1);

    explicit CNetworkRequestBuilder(const CCloudEndpoints &endpoints = CCloudEndpoints());
    CNetworkRequestBuilder(const QByteArray &clientId, const QByteArray &secretKey,
                           const CCloudEndpoints &endpoints = CCloudEndpoints());
    ~CNetworkRequestBuilder();

    CNetworkRequestBuilder &initializeRequest(bool webRequest, const QString &path);
    CNetworkRequestBuilder &initializeWebRequest(const QString &path);
    CNetworkRequestBuilder &initializeServiceRequest(const QString &path);
    CNetworkRequestBuilder &usingMethod(const QString &method);
    CNetworkRequestBuilder &withParam(const QString &key, const QString &value);
    CNetworkRequestBuilder &withHeader(QNetworkRequest::KnownHeaders header, const QString &value);
    CNetworkRequestBuilder &withHeader(const QString &name, const QString &value);
    CNetworkRequestBuilder &withContentTypeHeader(const QByteArray &contentType);
    CNetworkRequestBuilder &withAcceptHeader(const QString &accept);
    CNetworkRequestBuilder &withUserAgentHeader();
    CNetworkRequestBuilder &withClientIdHeader();
    CNetworkRequestBuilder &withWebProjectIdHeader(const QString &webProjectId);
    CNetworkRequestBuilder &withAuthHeader();
    // A transfer body: sent over the client's own kept-alive connections, the body streamed
    // from a file when one is given.
    CNetworkRequestBuilder &asTransfer();
    CNetworkRequestBuilder &withStreamedBody(const CBase64FileBody &body);

    operator QNetworkRequest();

    // A signed service request made anew: fresh date, message token and signature.
    void resign(QNetworkRequest &request) const;

    QByteArray getCurrentTimeUtc() const;
    void setServerTimeOffset(qint64 seconds);
    void setBearerToken(const QString &token);
    void setClientData(const QString &clientId, const QString &secretKey);
    void clearLoginData();
    // Only absolute HTTPS addresses are taken; anything else empties the service address.
    void setTavrinServiceUrl(const QString &url);

    bool hasSigningKey() const { return !m_secretKey.isEmpty(); }
    QString serviceBaseUrl() const { return m_tavrinServiceUrl; }
    QString webBaseUrl() const { return m_tavrinWebUrl; }
    QByteArray clientId() const { return m_clientId; }

    // Path segments percent-encoded for the wire; the signature covers the text before.
    static QString encodePath(const QString &path);
    static QString initTavrinServiceURL(const CCloudEndpoints &endpoints);
    static QString initTavrinWebURL(const CCloudEndpoints &endpoints);

private:
    void init();
    QString appendParams() const;
    void appendKnownHeaders(QNetworkRequest &request) const;
    void appendRawHeaders(QNetworkRequest &request) const;
    void buildAndAppendAuthHeader(QNetworkRequest &request) const;
    QByteArray signature(const QByteArray &method, const QByteArray &date, const QByteArray &token,
                         const QByteArray &path) const;
    static QByteArray newMessageToken();

    QMap<QByteArray, QByteArray> m_rawHeaders;
    QMap<QNetworkRequest::KnownHeaders, QString> m_knownHeaders;
    QStringList m_queryParams;
    QString m_path;
    std::unique_ptr<QNetworkRequest> m_request;
    QByteArray m_clientId;
    QString m_userAgent;
    QByteArray m_secretKey;
    QString m_method;
    QByteArray m_date;
    QString m_bearerToken;
    qint64 m_serverTimeOffset = 0;
    QByteArray m_messageToken;
    QString m_tavrinWebUrl;
    QString m_tavrinServiceUrl;
    std::optional<CBase64FileBody> m_streamedBody;
    bool m_withAuthorization = false;
    bool m_transfer = false;
    bool m_webRequest = false;
};

} // namespace Tavrin::Web
