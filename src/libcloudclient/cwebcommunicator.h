#pragma once

#include "libcloudclient/ccloudendpoints.h"
#include "libcloudclient/cloginresponses.h"
#include "libcloudclient/libcloudclient_export.h"
#include "libcloudclient/weberror.h"

#include <QDate>
#include <QDateTime>
#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

class QNetworkReply;

namespace Tavrin::Web {

class CBeginUploadProjectRequestHandle;
class CBucketCreateRequestHandle;
class CBucketGetRequestHandle;
class CHttpConnectionPool;
class CCreateProjectLinkRequestHandle;
class CDownloadFileHandle;
class CListFilesFromLocationsRequestHandle;
class CLoginRequestHandle;
class CNetworkRequestBuilder;
class CObjectCleanupRequestHandle;
class CObjectDeleteRequestHandle;
class CObjectExistsRequestHandle;
class CObjectSpaceRequestHandle;
class CRequestHandle;
class CSendProjectLinkRequestHandle;
class CUploadFileMultiPartRequestHandle;
class CUploadFileRequestHandle;
class CUploadFileRequestParameter;
class CUserProjectsRequestHandle;
class Check2StepAuthenticationRequestHandle;
class PrepareProjectToDownloadRequestHandle;
class ProjectPreparationToDownloadStatusRequestHandle;
class ProjectReadyToDownloadRequestHandle;

// The one place where the cloud client talks HTTP: one operation per endpoint, and the login
// state of the account. Lives on the cloud worker thread; the handles it returns have no
// parent and belong to the caller.
class LIBCLOUDCLIENT_EXPORT CWebCommunicator : public QObject
{
    Q_OBJECT
public:
    static constexpr int TEN_SEC_IN_MILISEC = 10000;
    static constexpr int THREE_SEC_IN_MILISEC = 3000;
    static constexpr qint64 MAXIMUM_SINGLE_UPLOADSIZE = 5242880;
    static constexpr int TOKEN_EXPIRATION_INTERVAL = 600;
    static const char REQUEST_METHOD_GET[];
    static const char REQUEST_METHOD_POST[];
    static const char REQUEST_METHOD_PUT[];
    static const char HEADER_TYPE_WWW_FORM_URLENCODED[];
    static const char TRUE_STRING[];
    static const char FALSE_STRING[];
    static const char LOGIN_GRANT_TYPE[];
    static const char LOGIN_KEEPINMIND[];
    static const char LOGIN_USERNAME[];
    static const char LOGIN_PASSWORD[];
    static const char LOGIN_CODE[];

    using Clock = std::function<QDateTime()>;
    // Whether a request's failure is also reported on errorOccurred. A transfer reports its
    // own failure, once, after it has cleaned up; its requests are not forwarded.
    enum class Forward { No, Yes };

    explicit CWebCommunicator(QObject *parent = nullptr);
    CWebCommunicator(const CCloudEndpoints &endpoints, QObject *parent = nullptr);
    ~CWebCommunicator() override;

    void setLoginData(const CLoginResponse &response);
    bool isLoggedIn() const;
    QString companyId() const;
    void resetLogin();
    void prepare();
    void initServerTimeOffset();
    QDateTime getCurrentServerTime();
    // Credentials for signing and the service address; false when they could not be had.
    bool getClientCredentials();
    bool hasServiceCredentials() const;
    static QString createBucketName(const QString &firstPart, const QString &secondPart,
                                    const QString &suffix);
    static QString linkPartsConcat(const QStringList &parts);
    // The clock of the login validity; the system's UTC clock unless a test sets another.
    void setClock(const Clock &clock) { m_clock = clock; }
    CNetworkRequestBuilder &requestBuilder() { return *m_requestBuilder; }
    QNetworkAccessManager *networkAccessManager() { return m_networkAccessManager.get(); }
    CHttpConnectionPool *transferConnections() { return m_transfers; }
    // Time without progress after which any request of this communicator is given up.
    void setRequestTimeout(int timeoutMs);
    int requestTimeout() const { return m_requestTimeoutMs; }
    // How long the service's clock is waited for before the offset stays 0; shorter for tests.
    void setServerTimeWait(int ms) { m_serverTimeWaitMs = ms; }
    // How long the end of a project upload is waited for; shorter for tests.
    void setFinishUploadWait(int ms) { m_finishUploadWaitMs = ms; }

    CLoginRequestHandle *login(const QString &user, const QString &password);
    CLoginRequestHandle *loginWithToken(const QString &user, const QString &password,
                                        const QString &code);
    Check2StepAuthenticationRequestHandle *check2StepAuthentication(const QString &user);
    void resetPassword(const QString &user);
    void getLogosLinks(QString &userLogo, QString &companyLogo);
    CUserProjectsRequestHandle *getUserProjects();
    CCreateProjectLinkRequestHandle *getProjectLink(const QString &projectId, bool downloadable,
                                                    const QDate &endDate);
    CSendProjectLinkRequestHandle *sendProjectLink(const QString &projectId, const QString &linkId,
                                                   const QString &receiver);
    ProjectReadyToDownloadRequestHandle *isProjectReadyToDownload(const QString &projectId,
                                                                  const QString &webProjectId);
    PrepareProjectToDownloadRequestHandle *prepareProjectToDownload(const QString &projectId,
                                                                    const QString &webProjectId);
    ProjectPreparationToDownloadStatusRequestHandle *projectPreparationStatus(
            const QString &projectId, const QString &webProjectId);
    CBeginUploadProjectRequestHandle *beginUploadProject(const QString &projectId,
                                                         const QString &projectName,
                                                         const QDateTime &creationDate,
                                                         bool astrelionImport);
    // ErrorNone only when the service took the finish within the time limit.
    Error finishUploadProject(const QString &projectId, bool astrelionImport);
    void abortUploadProject(const QString &projectId);
    QNetworkReply *uploadOmbrixData(const QVariant &data);

    CBucketGetRequestHandle *bucketGetBucket(const QString &bucketName,
                                             Forward forward = Forward::Yes);
    CBucketCreateRequestHandle *bucketCreateBucket(const QString &bucketName,
                                                   Forward forward = Forward::Yes);
    CObjectDeleteRequestHandle *bucketDelete(const QString &bucketName,
                                             const QString &relativePath);
    CObjectSpaceRequestHandle *bucketSpace(const QString &bucketName, const QString &relativePath);
    CObjectExistsRequestHandle *bucketExists(const QString &bucketName,
                                             const QString &relativePath);
    CObjectCleanupRequestHandle *bucketCleanup(const QString &bucketName,
                                               const QString &relativePath, bool keepNewestVersion);
    CListFilesFromLocationsRequestHandle *bucketListOfFiles(const QString &bucketName,
                                                            const QString &delimiter,
                                                            const QStringList &prefixes,
                                                            Forward forward = Forward::Yes);
    CUploadFileRequestHandle *bucketUploadFile(const CUploadFileRequestParameter &parameter,
                                               Forward forward = Forward::Yes);
    CUploadFileMultiPartRequestHandle *bucketUploadMultiPartFile(
            const CUploadFileRequestParameter &parameter);
    void startTranscoding(const CUploadFileRequestParameter &parameter);
    CDownloadFileHandle *bucketDownloadFile(const QString &bucketName, const QString &fileKey,
                                            const QString &localFilePath, qint64 fileSize);

signals:
    void errorOccurred(Tavrin::Web::Error error);

private slots:
    void multipartUploadAbort(QObject *handle, const QString &multipartUploadId);
    void multipartUploadNextPart(QObject *handle, const QString &uploadId, qint64 offset,
                                 qint64 length, int partNumber);
    void multipartUploadFinish(QObject *handle, const QString &uploadId,
                               const QString &projectFolderName);

private:
    enum class Retry { No, Yes };

    // Sends the request the builder holds with the body and gives the reply to the handle.
    void send(CRequestHandle *handle, QNetworkAccessManager::Operation operation,
              const QByteArray &body, Forward forward, Retry retry);
    QNetworkReply *sendRequest(QNetworkAccessManager::Operation operation, QNetworkRequest request,
                               const QByteArray &body);
    bool resign(QNetworkRequest &request) const;
    CNetworkRequestBuilder &webRequest(const QString &path, const char *method);
    CNetworkRequestBuilder &serviceRequest(const QString &path, const char *method);
    QDateTime now() const { return m_clock ? m_clock() : QDateTime::currentDateTimeUtc(); }

    std::unique_ptr<CNetworkRequestBuilder> m_requestBuilder;
    CLoginResponse m_loginResponse;
    std::unique_ptr<QNetworkAccessManager> m_networkAccessManager;
    // Transfer bodies go over connections of their own; a child, so it moves with us.
    CHttpConnectionPool *m_transfers = nullptr;
    qint64 m_serverTimeOffset = 0;
    int m_requestTimeoutMs = CCloudEndpoints::DefaultRequestTimeoutMs;
    int m_serverTimeWaitMs = THREE_SEC_IN_MILISEC;
    int m_finishUploadWaitMs = TEN_SEC_IN_MILISEC;
    bool m_loggedIn = false;
    QList<QSslCertificate> m_caCertificates;
    bool m_trustUsable = true;
    Clock m_clock;
};

} // namespace Tavrin::Web
