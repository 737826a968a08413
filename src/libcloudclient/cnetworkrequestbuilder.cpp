#include "libcloudclient/cnetworkrequestbuilder.h"

#include "libcloudclient/cauthheadergen.h"
#include "libcloudclient/chttptransferreply.h"
#include "liblogging/clogger.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QLocale>
#include <QUrl>
#include <QUuid>

#include <unistd.h>

using Tavrin::Logging::CLogger;

namespace Tavrin::Web {

namespace {

const QByteArray defaultClientId = QByteArrayLiteral("Merivane");
const QByteArray xmlContentType = QByteArrayLiteral("application/xml; charset=UTF-8");
const QString defaultAccept =
        QStringLiteral("text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8");
const QByteArray headerDate = QByteArrayLiteral("Date");
const QByteArray headerMessageToken = QByteArrayLiteral("X-TavrinService-MessageToken");
const QByteArray headerClientId = QByteArrayLiteral("X-TavrinService-ClientId");
const QByteArray headerAuthorization = QByteArrayLiteral("Authorization");

bool uatMarkerPresent(const CCloudEndpoints &endpoints)
{
    const QString dir = endpoints.uatMarkerDirectory.isEmpty() ? getApplicationPath()
                                                               : endpoints.uatMarkerDirectory;
    return QFileInfo::exists(dir + QStringLiteral("/UAT"));
}

QString chooseBase(const QString &production, const QString &test, const CCloudEndpoints &endpoints)
{
    const QString address = uatMarkerPresent(endpoints) ? test : production;
    CLogger::logMessage(CLogger::Info, QStringLiteral("NetworkRequestBuilder"),
                        QStringLiteral("Using service URL: ") + address);
    return address;
}

} // namespace

QString getApplicationPath()
{
    char buffer[4096];
    const QByteArray link = "/proc/" + QByteArray::number(qint64(getpid())) + "/exe";
    const ssize_t length = readlink(link.constData(), buffer, sizeof buffer - 1);
    if (length <= 0)
        return QStringLiteral(".");
    return QFileInfo(QString::fromLocal8Bit(buffer, int(length))).absolutePath();
}

CNetworkRequestBuilder::CNetworkRequestBuilder(const CCloudEndpoints &endpoints)
    : CNetworkRequestBuilder(defaultClientId, QByteArray(), endpoints)
{ }

CNetworkRequestBuilder::CNetworkRequestBuilder(const QByteArray &clientId,
                                               const QByteArray &secretKey,
                                               const CCloudEndpoints &endpoints)
    : m_clientId(clientId),
      m_secretKey(secretKey),
      m_method(QStringLiteral("GET")),
      m_tavrinWebUrl(initTavrinWebURL(endpoints)),
      m_tavrinServiceUrl(initTavrinServiceURL(endpoints))
{ }

CNetworkRequestBuilder::~CNetworkRequestBuilder() = default;

QString CNetworkRequestBuilder::initTavrinServiceURL(const CCloudEndpoints &endpoints)
{
    return chooseBase(endpoints.serviceUrl, endpoints.serviceUrlUat, endpoints);
}

QString CNetworkRequestBuilder::initTavrinWebURL(const CCloudEndpoints &endpoints)
{
    return chooseBase(endpoints.webUrl, endpoints.webUrlUat, endpoints);
}

void CNetworkRequestBuilder::init()
{
    m_request.reset();
    m_path.clear();
    m_method = QStringLiteral("GET");
    m_withAuthorization = false;
    m_transfer = false;
    m_streamedBody.reset();
    m_knownHeaders.clear();
    m_rawHeaders.clear();
    m_queryParams.clear();
    m_date.clear();
    m_messageToken.clear();
    m_userAgent = QCoreApplication::applicationName() + QStringLiteral(" / ")
                  + QCoreApplication::applicationVersion();
    m_userAgent.remove(QLatin1Char(' '));
}

CNetworkRequestBuilder &CNetworkRequestBuilder::initializeRequest(bool webRequest,
                                                                  const QString &path)
{
    init();
    m_path = path;
    m_webRequest = webRequest;
    return *this;
}

CNetworkRequestBuilder &CNetworkRequestBuilder::initializeWebRequest(const QString &path)
{
    return initializeRequest(true, path)
            .withUserAgentHeader()
            .withContentTypeHeader(QByteArray())
            .withClientIdHeader();
}

CNetworkRequestBuilder &CNetworkRequestBuilder::initializeServiceRequest(const QString &path)
{
    initializeRequest(false, path)
            .withUserAgentHeader()
            .withContentTypeHeader(QByteArray())
            .withClientIdHeader()
            .withAcceptHeader(QString());
    m_date = getCurrentTimeUtc();
    m_rawHeaders.insert(headerDate, m_date);
    m_messageToken = newMessageToken();
    m_rawHeaders.insert(headerMessageToken, m_messageToken);
    return *this;
}

CNetworkRequestBuilder &CNetworkRequestBuilder::usingMethod(const QString &method)
{
    m_method = method;
    return *this;
}

CNetworkRequestBuilder &CNetworkRequestBuilder::withParam(const QString &key, const QString &value)
{
    m_queryParams.append(key + QLatin1Char('=')
                         + QString::fromLatin1(QUrl::toPercentEncoding(value)));
    return *this;
}

CNetworkRequestBuilder &CNetworkRequestBuilder::withHeader(QNetworkRequest::KnownHeaders header,
                                                           const QString &value)
{
    m_knownHeaders.insert(header, value);
    return *this;
}

CNetworkRequestBuilder &CNetworkRequestBuilder::withHeader(const QString &name,
                                                           const QString &value)
{
    m_rawHeaders.insert(name.toUtf8(), value.toUtf8());
    return *this;
}

CNetworkRequestBuilder &CNetworkRequestBuilder::withContentTypeHeader(const QByteArray &contentType)
{
    const QByteArray value = contentType.isNull() ? xmlContentType : contentType;
    return withHeader(QNetworkRequest::ContentTypeHeader,
                      QString::fromUtf8(value.constData())); // up to the first zero byte
}

CNetworkRequestBuilder &CNetworkRequestBuilder::withAcceptHeader(const QString &accept)
{
    return withHeader(QStringLiteral("Accept"), accept.isEmpty() ? defaultAccept : accept);
}

CNetworkRequestBuilder &CNetworkRequestBuilder::withUserAgentHeader()
{
    return withHeader(QNetworkRequest::UserAgentHeader, m_userAgent);
}

CNetworkRequestBuilder &CNetworkRequestBuilder::withClientIdHeader()
{
    m_rawHeaders.insert(headerClientId, m_clientId);
    return *this;
}

CNetworkRequestBuilder &CNetworkRequestBuilder::withWebProjectIdHeader(const QString &webProjectId)
{
    return withHeader(QStringLiteral("WebProjectId"), webProjectId);
}

CNetworkRequestBuilder &CNetworkRequestBuilder::withAuthHeader()
{
    m_withAuthorization = true;
    return *this;
}

CNetworkRequestBuilder &CNetworkRequestBuilder::asTransfer()
{
    m_transfer = true;
    return *this;
}

CNetworkRequestBuilder &CNetworkRequestBuilder::withStreamedBody(const CBase64FileBody &body)
{
    m_streamedBody = body;
    return asTransfer();
}

QString CNetworkRequestBuilder::encodePath(const QString &path)
{
    QStringList segments = path.split(QLatin1Char('/'));
    for (QString &segment : segments)
        segment = QString::fromLatin1(QUrl::toPercentEncoding(segment));
    return segments.join(QLatin1Char('/'));
}

QString CNetworkRequestBuilder::appendParams() const
{
    if (m_queryParams.isEmpty())
        return QString();
    return QLatin1Char('?') + m_queryParams.join(QLatin1Char('&'));
}

void CNetworkRequestBuilder::appendKnownHeaders(QNetworkRequest &request) const
{
    for (auto it = m_knownHeaders.cbegin(); it != m_knownHeaders.cend(); ++it)
        request.setHeader(it.key(), it.value());
}

void CNetworkRequestBuilder::appendRawHeaders(QNetworkRequest &request) const
{
    for (auto it = m_rawHeaders.cbegin(); it != m_rawHeaders.cend(); ++it)
        request.setRawHeader(it.key(), it.value());
}

CNetworkRequestBuilder::operator QNetworkRequest()
{
    const QString base = m_webRequest ? m_tavrinWebUrl : m_tavrinServiceUrl;
    // An empty service address (no credentials) gives an empty URL, which is never sent.
    const QUrl url = base.isEmpty()
                             ? QUrl()
                             : QUrl(base + encodePath(m_path) + appendParams(), QUrl::TolerantMode);
    m_request = std::make_unique<QNetworkRequest>(url);
    appendKnownHeaders(*m_request);
    appendRawHeaders(*m_request);
    m_request->setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                            QNetworkRequest::ManualRedirectPolicy);
    if (!m_webRequest) {
        m_request->setAttribute(SignedPathAttribute, m_path);
        m_request->setAttribute(MethodAttribute, m_method);
    }
    if (m_transfer)
        m_request->setAttribute(CHttpTransferReply::TransferAttribute, true);
    if (m_streamedBody) {
        m_request->setAttribute(CHttpTransferReply::StreamedBodyAttribute,
                                QVariant::fromValue(*m_streamedBody));
    }
    if (m_withAuthorization)
        buildAndAppendAuthHeader(*m_request);
    return *m_request;
}

QByteArray CNetworkRequestBuilder::signature(const QByteArray &method, const QByteArray &date,
                                             const QByteArray &token, const QByteArray &path) const
{
    const QByteArray toSign = method + '\n' + date + '\n' + token + '\n' + m_clientId + '\n' + path;
    return QByteArrayLiteral("TavrinService ")
           + CAuthHeaderGen::generateHmacSha256(m_secretKey, toSign);
}

void CNetworkRequestBuilder::buildAndAppendAuthHeader(QNetworkRequest &request) const
{
    if (m_webRequest) {
        request.setRawHeader(headerAuthorization,
                             QByteArrayLiteral("Bearer ") + m_bearerToken.toUtf8());
        return;
    }
    request.setRawHeader(headerAuthorization,
                         signature(m_method.toUtf8(), m_date, m_messageToken, m_path.toUtf8()));
}

void CNetworkRequestBuilder::resign(QNetworkRequest &request) const
{
    const QVariant path = request.attribute(SignedPathAttribute);
    if (!path.isValid())
        return;
    const QByteArray date = getCurrentTimeUtc();
    const QByteArray token = newMessageToken();
    request.setRawHeader(headerDate, date);
    request.setRawHeader(headerMessageToken, token);
    request.setRawHeader(headerClientId, m_clientId);
    if (request.hasRawHeader(headerAuthorization)) {
        request.setRawHeader(headerAuthorization,
                             signature(request.attribute(MethodAttribute).toString().toUtf8(), date,
                                       token, path.toString().toUtf8()));
    }
}

QByteArray CNetworkRequestBuilder::newMessageToken()
{
    return QUuid::createUuid().toString(QUuid::WithBraces).toLower().toUtf8();
}

QByteArray CNetworkRequestBuilder::getCurrentTimeUtc() const
{
    const QDateTime now = QDateTime::currentDateTimeUtc().addSecs(m_serverTimeOffset);
    return QLocale(QLocale::English)
                   .toString(now, QStringLiteral("ddd, dd MMM yyyy hh:mm:ss"))
                   .toUtf8()
           + " GMT";
}

void CNetworkRequestBuilder::setServerTimeOffset(qint64 seconds)
{
    m_serverTimeOffset = seconds;
}

void CNetworkRequestBuilder::setBearerToken(const QString &token)
{
    m_bearerToken = token;
}

void CNetworkRequestBuilder::setClientData(const QString &clientId, const QString &secretKey)
{
    m_clientId = clientId.toUtf8();
    m_secretKey = secretKey.toUtf8();
}

void CNetworkRequestBuilder::clearLoginData()
{
    m_bearerToken.clear();
    m_clientId = defaultClientId;
    m_secretKey.clear();
}

void CNetworkRequestBuilder::setTavrinServiceUrl(const QString &url)
{
    if (url == m_tavrinServiceUrl)
        return;
    if (!CCloudEndpoints::isHttpsBase(url)) {
        CLogger::logMessage(CLogger::Error, QStringLiteral("NetworkRequestBuilder"),
                            QStringLiteral("The service address of the account is not an "
                                           "absolute HTTPS address; service requests stay off"));
        m_tavrinServiceUrl.clear();
        return;
    }
    m_tavrinServiceUrl = url;
}

} // namespace Tavrin::Web
