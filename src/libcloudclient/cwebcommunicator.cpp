/*
 * Builds the cloud requests, sends them and hands back a handle or reply for the answer. Most
 * methods follow one path: webRequest() or serviceRequest() fills the shared request builder, then
 * send() copies the request out, passes it through sendRequest() and attaches the reply to a
 * handle. Because that builder is shared, a request must be sent before the next one is begun. Web
 * requests rely on the bearer token from setLoginData(), signed storage requests on the key and
 * address from getClientCredentials(). sendRequest() is the one gate to the network and applies
 * the checks on certificates and signing key.
 */
#include "libcloudclient/cwebcommunicator.h"

#include "libcloudclient/cbeginuploadprojectrequesthandle.h"
#include "libcloudclient/cbuckethandles.h"
#include "libcloudclient/cdownloadfilehandle.h"
#include "libcloudclient/chttpconnectionpool.h"
#include "libcloudclient/chttptransferreply.h"
#include "libcloudclient/cloginhandles.h"
#include "libcloudclient/cnetworkrequestbuilder.h"
#include "libcloudclient/cprojecthandles.h"
#include "libcloudclient/crefusedreply.h"
#include "libcloudclient/crequestbodies.h"
#include "libcloudclient/cuploadfilemultipartrequesthandle.h"
#include "libcloudclient/cuploadfilerequesthandle.h"
#include "libcloudclient/webconstants.h"
#include "liblogging/clogger.h"
#include "libmisc/boundedread.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QNetworkReply>
#include <QRegularExpression>

using Tavrin::Logging::CLogger;

namespace Tavrin::Web {

namespace Route = Constants::Route;

// The method is given twice per request, as this text to the builder and as an operation to
// send(). The two must name the same method.
const char CWebCommunicator::REQUEST_METHOD_GET[] = "GET";
const char CWebCommunicator::REQUEST_METHOD_POST[] = "POST";
const char CWebCommunicator::REQUEST_METHOD_PUT[] = "PUT";
const char CWebCommunicator::HEADER_TYPE_WWW_FORM_URLENCODED[] =
        "application/x-www-form-urlencoded; charset=UTF-8";
const char CWebCommunicator::TRUE_STRING[] = "true";
const char CWebCommunicator::FALSE_STRING[] = "false";
// The login texts below are form fields. Where a value belongs they hold %1, the placeholder
// QString::arg() fills.
const char CWebCommunicator::LOGIN_GRANT_TYPE[] = "grant_type=password";
const char CWebCommunicator::LOGIN_KEEPINMIND[] = "keepInMind=true";
const char CWebCommunicator::LOGIN_USERNAME[] = "username=%1";
const char CWebCommunicator::LOGIN_PASSWORD[] = "password=%1";
const char CWebCommunicator::LOGIN_CODE[] = "twoFactorAuthenticationCode=%1";

namespace {

const QString communicatorLogSource = QStringLiteral("Tavrin::Web::WebCommunicator");

} // namespace

CWebCommunicator::CWebCommunicator(QObject *parent)
    : CWebCommunicator(CCloudEndpoints(), parent) { }

// The CA certificates are loaded once, here, and stay the same for the life of the object. The
// connection pool is a child of this object, so Qt deletes it along with it.
CWebCommunicator::CWebCommunicator(const CCloudEndpoints &endpoints, QObject *parent)
    : QObject(parent),
      m_requestBuilder(std::make_unique<CNetworkRequestBuilder>(endpoints)),
      m_networkAccessManager(std::make_unique<QNetworkAccessManager>()),
      m_transfers(new CHttpConnectionPool(this)),
      m_caCertificates(endpoints.caCertificates())
{
    registerErrorMetaType();
    // Makes the streamed body type known to Qt's meta-type system before the first multipart
    // request can use it.
    qRegisterMetaType<CBase64FileBody>();
    // Runs in the body because it also sets the pool's time limit, so m_transfers must already
    // exist.
    setRequestTimeout(endpoints.requestTimeoutMs);
    // The pool can ask for a fresh signature before it sends a request. One without a signed path
    // is accepted as it stands and yields true; a signed one yields false when there is no key to
    // sign with.
    m_transfers->setResigner([this](QNetworkRequest &request) {
        return !request.attribute(CNetworkRequestBuilder::SignedPathAttribute).isValid()
               || resign(request);
    });
    if (!endpoints.caCertificatesFile.isEmpty() && m_caCertificates.isEmpty()) {
        // A configured trust that cannot be read must not widen to the system's CAs.
        CLogger::logMessage(CLogger::Error, communicatorLogSource,
                            QStringLiteral("Cannot read the cloud CA certificates: ")
                                    + endpoints.caCertificatesFile);
        // From here on sendRequest() refuses each request before it reaches the network. An empty
        // file name skips this branch, and then m_caCertificates decides alone.
        m_trustUsable = false;
    }
}

CWebCommunicator::~CWebCommunicator() = default;

// Sets the limit in both places that keep one: the value send() gives to each new handle, and the
// pool's inactivity limit. A handle already sent keeps the limit it was given.
void CWebCommunicator::setRequestTimeout(int timeoutMs)
{
    m_requestTimeoutMs = timeoutMs;
    m_transfers->setInactivityTimeout(timeoutMs);
}

// The token is copied into the builder, so web requests begun after this call can carry it.
// login() and loginWithToken() do not call this themselves: until it is called with their answer,
// the object stays logged out.
void CWebCommunicator::setLoginData(const CLoginResponse &response)
{
    m_loginResponse = response;
    m_loggedIn = true;
    m_requestBuilder->setBearerToken(response.bearerToken());
}

bool CWebCommunicator::isLoggedIn() const
{
    // The token counts as expired TOKEN_EXPIRATION_INTERVAL seconds early, so a request begun just
    // after this check does not run out on its way. If the interval were 60 and the token ended at
    // 12:00:00, the answer would turn false at 11:59:00.
    return m_loggedIn && now().addSecs(TOKEN_EXPIRATION_INTERVAL) < m_loginResponse.expires();
}

QString CWebCommunicator::companyId() const
{
    // Tests the flag and not isLoggedIn(), so the company id stays available after the token has
    // expired, until resetLogin().
    return m_loggedIn ? m_loginResponse.userCompanyId() : QString();
}

// Clears the login both here and in the builder. Leaving out the builder would let later web
// requests go on with the old login data.
void CWebCommunicator::resetLogin()
{
    m_loggedIn = false;
    m_loginResponse = CLoginResponse();
    m_requestBuilder->clearLoginData();
}

bool CWebCommunicator::hasServiceCredentials() const
{
    // A key without an address, or an address without a key, is not enough for a signed storage
    // request, so both are required.
    return m_requestBuilder->hasSigningKey() && !m_requestBuilder->serviceBaseUrl().isEmpty();
}

// Shortens the first two parts to nine characters each but takes the suffix whole, then keeps only
// a-z, 0-9 and the hyphen. "Site_Survey", "Müller" and "-01" give "Site_SurvMüller-01", then
// "site_survmüller-01" and at last "site-survmller-01". Different inputs can give the same name:
// parts that differ only after the ninth character do.
QString CWebCommunicator::createBucketName(const QString &firstPart, const QString &secondPart,
                                           const QString &suffix)
{
    static const QRegularExpression invalid(QStringLiteral("[^a-z0-9-]"));
    QString name = (firstPart.left(9) + secondPart.left(9) + suffix).toLower();
    // Must come before remove(), which would otherwise drop the underscores instead of keeping
    // them as hyphens.
    name.replace(QLatin1Char('_'), QLatin1Char('-'));
    return name.remove(invalid);
}

QString CWebCommunicator::linkPartsConcat(const QStringList &parts)
{
    // Empty parts are kept, so "a", "" and "b" give "a//b". Callers should pass no empty id.
    return parts.join(QLatin1Char('/'));
}

// Renews the signature of a request that was built earlier, for the pool and for retries. It
// returns false and leaves the request untouched when the key is gone, for example after a failed
// getClientCredentials().
bool CWebCommunicator::resign(QNetworkRequest &request) const
{
    if (!m_requestBuilder->hasSigningKey())
        return false;
    m_requestBuilder->resign(request);
    return true;
}

// All requests pass here, repeated ones included, so a rule added here holds for each of them. A
// request that may not go out gets a CRefusedReply instead of a null pointer, so callers handle
// refusal like any other failed reply. The request is taken by value because its TLS settings may
// be changed below.
QNetworkReply *CWebCommunicator::sendRequest(QNetworkAccessManager::Operation operation,
                                             QNetworkRequest request, const QByteArray &body)
{
    if (!m_trustUsable) {
        return new CRefusedReply(operation, request, QNetworkReply::SslHandshakeFailedError,
                                 QStringLiteral("No usable CA certificates"));
    }
    // An empty list leaves the request's own TLS configuration alone. A filled one replaces the
    // accepted CAs, for the pool as well as for the access manager, which is why it is set before
    // either is chosen.
    if (!m_caCertificates.isEmpty()) {
        QSslConfiguration ssl = request.sslConfiguration();
        ssl.setCaCertificates(m_caCertificates);
        request.setSslConfiguration(ssl);
    }
    // Both marks are needed. The status request in getCurrentServerTime() is built without
    // withAuthHeader(), so that it can go out before any key has been fetched.
    const bool signedRequest =
            request.attribute(CNetworkRequestBuilder::SignedPathAttribute).isValid()
            && request.hasRawHeader("Authorization");
    // Without a key the signature could not be valid, so the request is stopped here and reported
    // as an authentication error.
    if (signedRequest && !m_requestBuilder->hasSigningKey()) {
        CLogger::logMessage(CLogger::Error, communicatorLogSource,
                            QStringLiteral("No client credentials; the service request is not "
                                           "sent."));
        return new CRefusedReply(operation, request, QNetworkReply::AuthenticationRequiredError,
                                 QStringLiteral("No client credentials"));
    }
    // The pool takes only transfer requests that use HTTPS. A transfer request to a plain HTTP
    // address falls through to the access manager.
    if (request.attribute(CHttpTransferReply::TransferAttribute).toBool()
        && isHttpsRequest(request))
        return m_transfers->send(operation, request, body);
    return sendCloudRequest(m_networkAccessManager.get(), operation, request, body);
}

// Takes the request as it now stands in the builder, so the builder must be filled just before.
// Forward::Yes passes the handle's errors on through errorOccurred(); with Forward::No only the
// handle reports them. Retry::Yes gives the handle the means to send the same request and body
// again.
void CWebCommunicator::send(CRequestHandle *handle, QNetworkAccessManager::Operation operation,
                            const QByteArray &body, Forward forward, Retry retry)
{
    // A copy, so that the next use of the shared builder cannot change a request already under
    // way.
    const QNetworkRequest request = *m_requestBuilder;
    // Connected before the reply is attached, so that an error raised while attaching it is not
    // lost.
    if (forward == Forward::Yes)
        connect(handle, &CRequestHandle::errorOccurred, this, &CWebCommunicator::errorOccurred);
    handle->setTimeout(m_requestTimeoutMs);
    handle->setReply(sendRequest(operation, request, body));
    if (retry == Retry::Yes) {
        // The handle can outlive this object, so the functions stored in it hold a guarded pointer
        // instead of a bare this.
        QPointer<CWebCommunicator> sender(this);
        handle->setRetry(
                [sender](QNetworkAccessManager::Operation operation, const QNetworkRequest &request,
                         const QByteArray &body) -> QNetworkReply * {
                    // The handle still gets a reply to work with, one that reports the operation
                    // as cancelled.
                    if (!sender) {
                        return new CRefusedReply(operation, request,
                                                 QNetworkReply::OperationCanceledError,
                                                 QStringLiteral("The cloud client has ended"));
                    }
                    // Goes through sendRequest() again, so a repeat is checked anew: if the key
                    // was cleared since the first attempt, the signed request is refused.
                    return sender->sendRequest(operation, request, body);
                },
                body);
        QPointer<CWebCommunicator> self(this);
        // Gives false when this object is gone or has no key, which tells the handle that no new
        // signature could be made.
        handle->setResigner([self](QNetworkRequest &r) { return self && self->resign(r); });
    }
}

// Starts a new web request in the shared builder and returns that builder for chaining. The bearer
// token is not asked for here; callers that need it add withAuthHeader().
CNetworkRequestBuilder &CWebCommunicator::webRequest(const QString &path, const char *method)
{
    return m_requestBuilder->initializeWebRequest(path).usingMethod(QLatin1String(method));
}

// The storage service's requests go over the transfer connections: a project's transfer sends
// many of them one after another, each waiting for the last.
CNetworkRequestBuilder &CWebCommunicator::serviceRequest(const QString &path, const char *method)
{
    // Unlike webRequest(), this asks for the authorization header itself, so callers must have the
    // client credentials first. Otherwise sendRequest() refuses the request.
    return m_requestBuilder->initializeServiceRequest(path)
            .usingMethod(QLatin1String(method))
            .withAuthHeader()
            .asTransfer();
}

// Sends the user name and password as a form in the body. The request is neither retried nor
// forwarded to errorOccurred(), so a refused login shows only in the returned handle.
CLoginRequestHandle *CWebCommunicator::login(const QString &user, const QString &password)
{
    m_requestBuilder->initializeRequest(true, QLatin1String(Route::LOGIN))
            .withUserAgentHeader()
            .withContentTypeHeader(HEADER_TYPE_WWW_FORM_URLENCODED)
            .usingMethod(QLatin1String(REQUEST_METHOD_PUT));
    auto *handle = new CLoginRequestHandle;
    send(handle, QNetworkAccessManager::PutOperation, CRequestBodies::loginForm(user, password),
         Forward::No, Retry::No);
    return handle;
}

// Differs from login() only in the body, which also carries the second-factor code.
CLoginRequestHandle *CWebCommunicator::loginWithToken(const QString &user, const QString &password,
                                                      const QString &code)
{
    m_requestBuilder->initializeRequest(true, QLatin1String(Route::LOGIN))
            .withUserAgentHeader()
            .withContentTypeHeader(HEADER_TYPE_WWW_FORM_URLENCODED)
            .usingMethod(QLatin1String(REQUEST_METHOD_PUT));
    auto *handle = new CLoginRequestHandle;
    send(handle, QNetworkAccessManager::PutOperation,
         CRequestBodies::loginFormWithCode(user, password, code), Forward::No, Retry::No);
    return handle;
}

// Built without withAuthHeader(), so it can be asked before anyone is logged in.
Check2StepAuthenticationRequestHandle *CWebCommunicator::check2StepAuthentication(
        const QString &user)
{
    m_requestBuilder->initializeRequest(true, QLatin1String(Route::USER_2STEP_AUTH))
            .withParam(QStringLiteral("username"), user);
    auto *handle = new Check2StepAuthenticationRequestHandle;
    send(handle, QNetworkAccessManager::GetOperation, QByteArray(), Forward::No, Retry::No);
    return handle;
}

// Returns no handle and forwards no error, so the caller does not learn the outcome from this
// object.
void CWebCommunicator::resetPassword(const QString &user)
{
    webRequest(QLatin1String(Route::ACCOUNT_RESET_PASSWORD), REQUEST_METHOD_POST);
    send(new CResetPasswordRequestHandle, QNetworkAccessManager::PostOperation,
         CRequestBodies::resetPasswordModel(user), Forward::No, Retry::No);
}

// Waits for the answer, up to TEN_SEC_IN_MILISEC, and returns true only when signed storage
// requests can be made. It needs a bearer token from setLoginData(). A failed call also drops
// credentials fetched earlier, so signed requests are refused until a later call succeeds.
bool CWebCommunicator::getClientCredentials()
{
    webRequest(QLatin1String(Route::PROJECT_COMPANY_TAVRIN_SERVICE), REQUEST_METHOD_GET)
            .withAuthHeader();
    auto *handle = new CClientCredentialsRequestHandle;
    send(handle, QNetworkAccessManager::GetOperation, QByteArray(), Forward::Yes, Retry::No);
    int networkError = 0;
    const CClientCredentialsResponse response = handle->sync(TEN_SEC_IN_MILISEC, networkError);
    handle->deleteLater();
    // An error page is no answer: a failed fetch leaves the client data empty.
    const bool answered = response.successfulRequest();
    m_requestBuilder->setClientData(answered ? response.clientId() : QString(),
                                    answered ? response.secretKey() : QString());
    m_requestBuilder->setTavrinServiceUrl(answered ? response.url() : QString());
    // Must follow the setters above, because hasServiceCredentials() reads the builder. A
    // successful answer with a key but an empty address therefore counts as unusable.
    const bool usable = response.successfulRequest() && hasServiceCredentials();
    if (!usable) {
        CLogger::logMessage(CLogger::Error, communicatorLogSource,
                            QStringLiteral("Client credentials could not be fetched."));
    }
    return usable;
}

// Waits for the answer like getClientCredentials(). Both output strings are overwritten in any
// case, so a failure clears what the caller had in them.
void CWebCommunicator::getLogosLinks(QString &userLogo, QString &companyLogo)
{
    webRequest(QLatin1String(Route::USER_LOGOS), REQUEST_METHOD_GET).withAuthHeader();
    auto *handle = new CClientLogosRequestHandle;
    send(handle, QNetworkAccessManager::GetOperation, QByteArray(), Forward::Yes, Retry::No);
    int networkError = 0;
    const CClientLogosResponse response = handle->sync(TEN_SEC_IN_MILISEC, networkError);
    handle->deleteLater();
    // An error page is no answer, whatever elements it holds.
    userLogo = response.successfulRequest() ? response.clientLogo() : QString();
    companyLogo = response.successfulRequest() ? response.companyLogo() : QString();
}

// Asks for one page of 1000000 entries instead of paging, and sends no request for a second page.
// A failure shows only in the handle.
CUserProjectsRequestHandle *CWebCommunicator::getUserProjects()
{
    webRequest(QLatin1String(Route::PROJECT), REQUEST_METHOD_GET)
            .withParam(QStringLiteral("pageSize"), QStringLiteral("1000000"))
            .withParam(QStringLiteral("onlySqlLiteProjects"), QLatin1String(TRUE_STRING))
            .withAuthHeader();
    auto *handle = new CUserProjectsRequestHandle;
    send(handle, QNetworkAccessManager::GetOperation, QByteArray(), Forward::No, Retry::No);
    return handle;
}

// The project id is sent twice, in the path and in the form body.
CCreateProjectLinkRequestHandle *CWebCommunicator::getProjectLink(const QString &projectId,
                                                                  bool downloadable,
                                                                  const QDate &endDate)
{
    webRequest(linkPartsConcat({QLatin1String(Route::PROJECT), projectId,
                                QLatin1String(Route::PROJECT_LINKS)}),
               REQUEST_METHOD_POST)
            .withContentTypeHeader(HEADER_TYPE_WWW_FORM_URLENCODED)
            .withAuthHeader();
    auto *handle = new CCreateProjectLinkRequestHandle;
    send(handle, QNetworkAccessManager::PostOperation,
         CRequestBodies::projectLinkForm(projectId, downloadable, endDate), Forward::No, Retry::No);
    return handle;
}

// Here the path holds only the project id; the link and its receiver travel in the form body.
CSendProjectLinkRequestHandle *CWebCommunicator::sendProjectLink(const QString &projectId,
                                                                 const QString &linkId,
                                                                 const QString &receiver)
{
    webRequest(linkPartsConcat({QLatin1String(Route::PROJECT), projectId,
                                QLatin1String(Route::PROJECT_LINK_SEND)}),
               REQUEST_METHOD_POST)
            .withContentTypeHeader(HEADER_TYPE_WWW_FORM_URLENCODED)
            .withAuthHeader();
    auto *handle = new CSendProjectLinkRequestHandle;
    send(handle, QNetworkAccessManager::PostOperation,
         CRequestBodies::sendLinkForm(linkId, projectId, receiver), Forward::No, Retry::No);
    return handle;
}

ProjectReadyToDownloadRequestHandle *CWebCommunicator::isProjectReadyToDownload(
        const QString &projectId, const QString &webProjectId)
{
    webRequest(linkPartsConcat({QLatin1String(Route::PROJECT), projectId}), REQUEST_METHOD_GET)
            .withWebProjectIdHeader(webProjectId)
            .withAuthHeader();
    auto *handle = new ProjectReadyToDownloadRequestHandle;
    // Not forwarded, as the download's other steps: the download reports its own failure once.
    send(handle, QNetworkAccessManager::GetOperation, QByteArray(), Forward::No, Retry::No);
    return handle;
}

// The POST has no body: the path and the web project id header say all there is to say. The
// outcome of the preparation is asked for separately, with projectPreparationStatus().
PrepareProjectToDownloadRequestHandle *CWebCommunicator::prepareProjectToDownload(
        const QString &projectId, const QString &webProjectId)
{
    webRequest(linkPartsConcat({QLatin1String(Route::PROJECT), projectId,
                                QLatin1String(Route::PREPARE_DB_FOR_DOWNLOAD_SUFFIX)}),
               REQUEST_METHOD_POST)
            .withWebProjectIdHeader(webProjectId)
            .withAuthHeader();
    auto *handle = new PrepareProjectToDownloadRequestHandle;
    // Not forwarded: the download reports its own failure once.
    send(handle, QNetworkAccessManager::PostOperation, QByteArray(), Forward::No, Retry::No);
    return handle;
}

// Uses the path of prepareProjectToDownload() with one more part at its end, and GET instead of
// POST.
ProjectPreparationToDownloadStatusRequestHandle *CWebCommunicator::projectPreparationStatus(
        const QString &projectId, const QString &webProjectId)
{
    webRequest(linkPartsConcat({QLatin1String(Route::PROJECT), projectId,
                                QLatin1String(Route::PREPARE_DB_FOR_DOWNLOAD_SUFFIX),
                                QLatin1String(Route::DB_PREPARATION_STATUS_SUFFIX)}),
               REQUEST_METHOD_GET)
            .withWebProjectIdHeader(webProjectId)
            .withAuthHeader();
    auto *handle = new ProjectPreparationToDownloadStatusRequestHandle;
    // Not forwarded: the download reports its own failure once.
    send(handle, QNetworkAccessManager::GetOperation, QByteArray(), Forward::No, Retry::No);
    return handle;
}

// Needs setLoginData() first: the body takes the company id and the user name from the login
// response, and both come from an empty response when nobody is logged in.
CBeginUploadProjectRequestHandle *CWebCommunicator::beginUploadProject(
        const QString &projectId, const QString &projectName, const QDateTime &creationDate,
        bool astrelionImport)
{
    webRequest(QLatin1String(Route::PROJECT_UPLOAD_INIT), REQUEST_METHOD_POST)
            .withAuthHeader()
            .asTransfer(); // a step of the transfer, like the storage requests
    auto *handle = new CBeginUploadProjectRequestHandle;
    // Not forwarded: the upload reports its own failure once.
    send(handle, QNetworkAccessManager::PostOperation,
         CRequestBodies::beginUploadModel(companyId(), creationDate, m_loginResponse.userName(),
                                          astrelionImport, projectId, projectName),
         Forward::No, Retry::No);
    return handle;
}

// Waits up to m_finishUploadWaitMs and returns ErrorNone only when the service confirmed the end.
// Any other result means not confirmed, which is not the same as refused: a late answer may still
// be a success.
Error CWebCommunicator::finishUploadProject(const QString &projectId, bool astrelionImport)
{
    webRequest(QLatin1String(Route::PROJECT_UPLOAD_UPLOADED), REQUEST_METHOD_POST)
            .withAuthHeader()
            .asTransfer(); // a step of the transfer, like the storage requests
    // Has this object as parent, because it may have to wait for a late answer after the method
    // returned. If the communicator goes first, it takes the handle along.
    auto *handle = new CRequestHandle(this);
    // Not forwarded: the upload reports its own failure once.
    send(handle, QNetworkAccessManager::PostOperation,
         CRequestBodies::finishUploadModel(astrelionImport, projectId), Forward::No, Retry::No);
    int status = 0;
    handle->sync(m_finishUploadWaitMs, status);
    // The translated value is used for the error code, while the raw status is still needed below
    // to recognise an answer that is late.
    const int networkError = handle->syncOutcome(status);
    // An answer that is late is not cut off: the service may still take the end of the upload.
    // The handle goes when the request ends (at the latest by its own time limit).
    if (status != 0 && handle->reply() && !handle->reply()->isFinished())
        connect(handle->reply(), &QNetworkReply::finished, handle, &QObject::deleteLater);
    else
        handle->deleteLater();
    CUploadFileResponse response;
    response.handleErrorCodes(networkError);
    if (response.successfulRequest())
        return ErrorNone;
    CLogger::logMessage(CLogger::Error, communicatorLogSource,
                        QStringLiteral("The service did not take the end of the project upload."));
    // A failure can come without an error code of its own. Passing ErrorNone on would make the
    // caller take it for success, so it becomes ErrorUnknown.
    return response.errorCode() == ErrorNone ? ErrorUnknown : response.errorCode();
}

// Waits at most THREE_SEC_IN_MILISEC and ignores the status, so cancelling cannot fail for the
// caller. Unlike finishUploadProject(), it does not keep the handle for a late answer.
void CWebCommunicator::abortUploadProject(const QString &projectId)
{
    webRequest(QLatin1String(Route::PROJECT_UPLOAD_CANCEL), REQUEST_METHOD_POST)
            .withAuthHeader()
            .asTransfer(); // a step of the transfer, like the storage requests
    auto *handle = new CRequestHandle;
    send(handle, QNetworkAccessManager::PostOperation, CRequestBodies::cancelUploadModel(projectId),
         Forward::No, Retry::No);
    int status = 0;
    handle->sync(THREE_SEC_IN_MILISEC, status);
    handle->deleteLater();
}

// Returns the bare reply, which the caller must delete. With no handle around it there is no
// retry, no time limit set by send() and no errorOccurred(). A QVariant that holds no
// QJsonDocument yields an empty document.
QNetworkReply *CWebCommunicator::uploadOmbrixData(const QVariant &data)
{
    webRequest(QLatin1String(Route::OMBRIX_LOG), REQUEST_METHOD_PUT)
            .withHeader(QStringLiteral("Content-Type"), QStringLiteral("application/json"))
            .withAuthHeader();
    const QNetworkRequest request = *m_requestBuilder;
    return sendRequest(QNetworkAccessManager::PutOperation, request,
                       CRequestBodies::jsonBody(data.value<QJsonDocument>()));
}

// Waits up to m_serverTimeWaitMs. The request is not signed, since it serves to find the clock
// offset that is set before signed requests are made. Callers must check the result with
// isValid().
QDateTime CWebCommunicator::getCurrentServerTime()
{
    m_requestBuilder->initializeServiceRequest(QLatin1String(Route::STATUS))
            .usingMethod(QLatin1String(REQUEST_METHOD_GET));
    auto *handle = new CRequestHandle;
    send(handle, QNetworkAccessManager::GetOperation, QByteArray(), Forward::No, Retry::No);
    int status = 0;
    const QString text = handle->sync(m_serverTimeWaitMs, status);
    handle->deleteLater();
    CStatusResponse response;
    response.handleErrorCodes(status);
    response.fromXML(text);
    return response.dateTime();
}

void CWebCommunicator::initServerTimeOffset()
{
    const QDateTime localUtc = QDateTime::currentDateTimeUtc();
    const QDateTime serverTime = getCurrentServerTime();
    // Positive when the server is ahead: 12:00:00 here and 12:05:00 there give 300, while 11:59:00
    // there gives -60. Without a valid answer the offset is 0, so the local clock is used as it
    // is.
    m_serverTimeOffset = serverTime.isValid() ? localUtc.secsTo(serverTime) : 0;
}

// The offset has to be measured before it is handed to the builder. Call this ahead of the first
// signed request, as the builder has no measured offset until then.
void CWebCommunicator::prepare()
{
    initServerTimeOffset();
    m_requestBuilder->setServerTimeOffset(m_serverTimeOffset);
}

// The caller chooses whether a failure is forwarded, so a mere look whether the bucket exists need
// not raise errorOccurred(). Names from createBucketName() are already in lower case and pass
// toLower() unchanged.
CBucketGetRequestHandle *CWebCommunicator::bucketGetBucket(const QString &bucketName,
                                                           Forward forward)
{
    serviceRequest(linkPartsConcat({QLatin1String(Route::BUCKET), bucketName.toLower()}),
                   REQUEST_METHOD_GET);
    auto *handle = new CBucketGetRequestHandle;
    send(handle, QNetworkAccessManager::GetOperation, QByteArray(), forward, Retry::No);
    return handle;
}

// Same path as bucketGetBucket(), but with PUT and a body that names the bucket.
CBucketCreateRequestHandle *CWebCommunicator::bucketCreateBucket(const QString &bucketName,
                                                                 Forward forward)
{
    serviceRequest(linkPartsConcat({QLatin1String(Route::BUCKET), bucketName.toLower()}),
                   REQUEST_METHOD_PUT);
    auto *handle = new CBucketCreateRequestHandle;
    send(handle, QNetworkAccessManager::PutOperation, CRequestBodies::bucketRequest(bucketName),
         forward, Retry::No);
    return handle;
}

// Bucket and object path travel in the body, so the route is fixed and the path needs no place in
// the URL. It is not retried; a failure is reported by the handle and by errorOccurred().
CObjectDeleteRequestHandle *CWebCommunicator::bucketDelete(const QString &bucketName,
                                                           const QString &relativePath)
{
    serviceRequest(QLatin1String(Route::BUCKET_DELETE), REQUEST_METHOD_POST);
    auto *handle = new CObjectDeleteRequestHandle;
    send(handle, QNetworkAccessManager::PostOperation,
         CRequestBodies::deleteObjectRequest(bucketName, relativePath), Forward::Yes, Retry::No);
    return handle;
}

CObjectSpaceRequestHandle *CWebCommunicator::bucketSpace(const QString &bucketName,
                                                         const QString &relativePath)
{
    serviceRequest(QLatin1String(Route::BUCKET_SPACE), REQUEST_METHOD_POST);
    auto *handle = new CObjectSpaceRequestHandle;
    send(handle, QNetworkAccessManager::PostOperation,
         CRequestBodies::usedSpaceRequest(bucketName, relativePath), Forward::Yes, Retry::No);
    return handle;
}

CObjectExistsRequestHandle *CWebCommunicator::bucketExists(const QString &bucketName,
                                                           const QString &relativePath)
{
    serviceRequest(QLatin1String(Route::BUCKET_EXISTS), REQUEST_METHOD_POST);
    auto *handle = new CObjectExistsRequestHandle;
    send(handle, QNetworkAccessManager::PostOperation,
         CRequestBodies::objectExistsRequest(bucketName, relativePath), Forward::Yes, Retry::No);
    return handle;
}

// keepNewestVersion is passed on in the body; nothing is listed or chosen on this side.
CObjectCleanupRequestHandle *CWebCommunicator::bucketCleanup(const QString &bucketName,
                                                             const QString &relativePath,
                                                             bool keepNewestVersion)
{
    serviceRequest(QLatin1String(Route::BUCKET_CLEANUP), REQUEST_METHOD_POST);
    auto *handle = new CObjectCleanupRequestHandle;
    send(handle, QNetworkAccessManager::PostOperation,
         CRequestBodies::cleanupRequest(bucketName, relativePath, keepNewestVersion), Forward::Yes,
         Retry::No);
    return handle;
}

// Takes several prefixes in one request. Unlike the other bucket queries it may be retried, as
// asking for a list again changes nothing in the bucket.
CListFilesFromLocationsRequestHandle *CWebCommunicator::bucketListOfFiles(
        const QString &bucketName, const QString &delimiter, const QStringList &prefixes,
        Forward forward)
{
    serviceRequest(QLatin1String(Route::BUCKET_FILES_FROM_LOCATIONS), REQUEST_METHOD_POST);
    auto *handle = new CListFilesFromLocationsRequestHandle;
    send(handle, QNetworkAccessManager::PostOperation,
         CRequestBodies::fileListRequest(bucketName, delimiter, prefixes), forward, Retry::Yes);
    return handle;
}

// Sends a whole file in one request, so it holds the file in memory and accepts at most
// MAXIMUM_SINGLE_UPLOADSIZE bytes; bucketUploadMultiPartFile() serves larger ones. It returns
// nullptr when the file cannot be opened or read whole, and then nothing was sent, so callers must
// check the result before using it.
CUploadFileRequestHandle *CWebCommunicator::bucketUploadFile(
        const CUploadFileRequestParameter &parameter, Forward forward)
{
    QFile file(parameter.uploadFileUrl());
    if (!file.open(QIODevice::ReadOnly)) {
        CLogger::logMessage(CLogger::Error, communicatorLogSource,
                            QStringLiteral("Error occurred during upload. Could not open file: ")
                                    + parameter.uploadFileUrl());
        if (forward == Forward::Yes)
            emit errorOccurred(ErrorFileAccess);
        return nullptr;
    }
    // Taken before the read, so a write that happens during it leaves the file with a newer time
    // than the one recorded.
    const QDateTime modified = QFileInfo(file).lastModified();
    // One byte more than may go whole tells a file that grew past the limit from one that fits.
    const QByteArray data = Misc::readBounded(file, MAXIMUM_SINGLE_UPLOADSIZE);
    // The first test catches a file over the limit, the second one that changed size or was read
    // short. If 500 bytes were read and the file now has 300, the sizes differ and the upload is
    // given up.
    const bool whole = data.size() <= MAXIMUM_SINGLE_UPLOADSIZE && data.size() == file.size();
    file.close();
    if (!whole) {
        CLogger::logMessage(CLogger::Error, communicatorLogSource,
                            QStringLiteral("The file changed while it was read for upload: ")
                                    + parameter.uploadFileUrl());
        if (forward == Forward::Yes)
            emit errorOccurred(ErrorFileAccess);
        return nullptr;
    }
    serviceRequest(QLatin1String(Route::BUCKET_PUTFILE), REQUEST_METHOD_PUT);
    auto *handle = new CUploadFileRequestHandle(parameter);
    // The size comes from the bytes that are sent, not from a new look at the file.
    handle->setFileSize(data.size());
    handle->setFileModified(modified);
    send(handle, QNetworkAccessManager::PutOperation,
         CRequestBodies::putFileRequest(parameter.bucketName(), data, parameter.outputFilePath(),
                                        parameter.projectFolderName()),
         forward, Retry::Yes);
    return handle;
}

// Sends only the opening request. From then on the handle leads: its signals ask for the next
// part, the finish or the abort, and the slots connected below send that step with the same
// handle, which then receives the answer to it.
CUploadFileMultiPartRequestHandle *CWebCommunicator::bucketUploadMultiPartFile(
        const CUploadFileRequestParameter &parameter)
{
    serviceRequest(QLatin1String(Route::MULTIPART_UPLOAD_INIT), REQUEST_METHOD_PUT);
    auto *handle = new CUploadFileMultiPartRequestHandle(parameter);
    send(handle, QNetworkAccessManager::PutOperation,
         CRequestBodies::multipartInitRequest(parameter.bucketName(), parameter.outputFilePath()),
         Forward::Yes, Retry::Yes);
    // Queued, so each step leaves after the handle's slot returned; the guard keeps a step
    // of a handle deleted meanwhile from being sent.
    QPointer<CUploadFileMultiPartRequestHandle> guard(handle);
    // With this object as context, Qt drops the connection when the communicator is destroyed, so
    // the captured this is not used after that.
    connect(
            handle, &CUploadFileMultiPartRequestHandle::uploadNextPart, this,
            [this, guard](const QString &id, qint64 offset, qint64 length, int part) {
                multipartUploadNextPart(guard.data(), id, offset, length, part);
            },
            Qt::QueuedConnection);
    connect(
            handle, &CUploadFileMultiPartRequestHandle::abortUpload, this,
            [this, guard](const QString &id) { multipartUploadAbort(guard.data(), id); },
            Qt::QueuedConnection);
    connect(
            handle, &CUploadFileMultiPartRequestHandle::finishUpload, this,
            [this, guard](const QString &id, const QString &folder) {
                multipartUploadFinish(guard.data(), id, folder);
            },
            Qt::QueuedConnection);
    return handle;
}

void CWebCommunicator::multipartUploadNextPart(QObject *handle, const QString &uploadId,
                                               qint64 offset, qint64 length, int partNumber)
{
    // A guard whose handle was deleted gives a null pointer, and qobject_cast passes null through,
    // so the step ends here without touching the builder. The finish and abort steps rely on the
    // same check.
    auto *multipart = qobject_cast<CUploadFileMultiPartRequestHandle *>(handle);
    if (!multipart)
        return;
    // The part is read, encoded and sent block by block as the connection drains.
    const QPair<QByteArray, QByteArray> envelope =
            CRequestBodies::multipartPartEnvelope(uploadId, partNumber);
    // The file content is framed by the two halves of the envelope, and offset and length select
    // the bytes of this part.
    serviceRequest(QLatin1String(Route::MULTIPART_UPLOAD_UPLOAD), REQUEST_METHOD_PUT)
            .withStreamedBody(CBase64FileBody(envelope.first,
                                              multipart->requestParameter().uploadFileUrl(), offset,
                                              length, envelope.second));
    // The body argument is empty because the content was given to the builder as a streamed body.
    // Forward::No matters: the opening request already connected this handle to errorOccurred(),
    // and a second connection would report each error twice.
    send(multipart, QNetworkAccessManager::PutOperation, QByteArray(), Forward::No, Retry::Yes);
}

// Sent when the handle emits finishUpload(). It names the upload by its id, so no file data is
// sent again.
void CWebCommunicator::multipartUploadFinish(QObject *handle, const QString &uploadId,
                                             const QString &projectFolderName)
{
    auto *multipart = qobject_cast<CUploadFileMultiPartRequestHandle *>(handle);
    if (!multipart)
        return;
    serviceRequest(QLatin1String(Route::MULTIPART_UPLOAD_COMPLETE), REQUEST_METHOD_PUT);
    send(multipart, QNetworkAccessManager::PutOperation,
         CRequestBodies::multipartCompleteRequest(uploadId, projectFolderName), Forward::No,
         Retry::Yes);
}

// Sent when the handle emits abortUpload(), with the same handle and retry as the other steps.
void CWebCommunicator::multipartUploadAbort(QObject *handle, const QString &multipartUploadId)
{
    auto *multipart = qobject_cast<CUploadFileMultiPartRequestHandle *>(handle);
    if (!multipart)
        return;
    serviceRequest(QLatin1String(Route::MULTIPART_UPLOAD_ABORT), REQUEST_METHOD_PUT);
    send(multipart, QNetworkAccessManager::PutOperation,
         CRequestBodies::multipartAbortRequest(multipartUploadId), Forward::No, Retry::Yes);
}

// Starts the job and returns at once. There is no handle, so a failure is neither retried nor
// forwarded through errorOccurred().
void CWebCommunicator::startTranscoding(const CUploadFileRequestParameter &parameter)
{
    serviceRequest(QLatin1String(Route::START_TRANSCODING), REQUEST_METHOD_PUT);
    const QNetworkRequest request = *m_requestBuilder;
    QNetworkReply *reply = sendRequest(
            QNetworkAccessManager::PutOperation, request,
            CRequestBodies::transcodingRequest(parameter.bucketName(), parameter.outputFilePath(),
                                               parameter.outputFilePathWithoutExtension()));
    // Nobody reads the answer; the reply only must not outlive its use.
    connect(reply, &QNetworkReply::finished, reply, &QObject::deleteLater);
}

// Returns a handle in any case, unlike bucketUploadFile(), which gives nullptr when its file
// cannot be opened. The local file is opened before anything is sent, so no data arrives without a
// place to write it.
CDownloadFileHandle *CWebCommunicator::bucketDownloadFile(const QString &bucketName,
                                                          const QString &fileKey,
                                                          const QString &localFilePath,
                                                          qint64 fileSize)
{
    auto *handle = new CDownloadFileHandle(localFilePath, fileKey, fileSize);
    if (!handle->isFileOpen())
        return handle; // its error follows once connected; nothing is sent
    // fileKey goes into the path as it is, so slashes within it become further path parts.
    serviceRequest(linkPartsConcat({QLatin1String(Route::BUCKET_DOWNLOAD), bucketName, fileKey}),
                   REQUEST_METHOD_GET)
            .withParam(QStringLiteral("download"), QLatin1String(TRUE_STRING));
    // May be retried, but is not forwarded, so callers must listen to the handle for errors.
    send(handle, QNetworkAccessManager::GetOperation, QByteArray(), Forward::No, Retry::Yes);
    return handle;
}

} // namespace Tavrin::Web
