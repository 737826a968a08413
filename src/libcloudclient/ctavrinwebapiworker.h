#pragma once

#include "libcloudclient/ccloudendpoints.h"
#include "libcloudclient/cprojectinfo.h"
#include "libcloudclient/ctavrinwebapi.h"
#include "libcloudclient/weberror.h"

#include <QDate>
#include <QDateTime>
#include <QMap>
#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QVariant>

#include <functional>

namespace Tavrin::Web { } // namespace Tavrin::Web

namespace Tavrin::Shared {
class CWorkerThread;
}

namespace Tavrin::Web {

class CBucketCreateRequestHandle;
class CBucketGetRequestHandle;
class CCreateProjectLinkRequestHandle;
class CListFilesFromLocationsRequestHandle;
class CLinkProjectResponse;
class CLoginRequestHandle;
class CLoginResponse;
class CObjectDeleteRequestHandle;
class CObjectExistsRequestHandle;
class CObjectSpaceRequestHandle;
class CProjectDownload;
class CProjectUpload;
class CRequestHandle;
class CSendLinkProjectResponse;
class CSendProjectLinkRequestHandle;
class CUserProjectsRequestHandle;
class CUserProjectsResponse;
class CWebCommunicator;
class Check2StepAuthenticationResponse;

// Does all network work of one cloud client: login, lists, links, uploads, downloads and
// snapshot logs. Lives on a worker thread of its own; the operations of the first table
// are invoked through its event queue, the getters, isLoggedIn and logout may be called from
// the owner's thread (they take the mutex).
class LIBCLOUDCLIENT_EXPORT CTavrinWebApiWorker : public QObject
{
    Q_OBJECT
public:
    // Reads the endpoint configuration on the constructing thread.
    explicit CTavrinWebApiWorker(QObject *parent = nullptr);
    CTavrinWebApiWorker(const CCloudEndpoints &endpoints, QObject *parent = nullptr);
    ~CTavrinWebApiWorker() override;

    Q_INVOKABLE void initialize();
    Q_INVOKABLE void login(const QString &user, const QString &password);
    Q_INVOKABLE void loginWithToken(const QString &tokenCode);
    Q_INVOKABLE void cancelLogin();
    Q_INVOKABLE void logout();
    Q_INVOKABLE void resetPassword(const QString &user);
    Q_INVOKABLE void queryRemoteProjects();
    Q_INVOKABLE void getClientLogos();
    Q_INVOKABLE void createProjectLink(const QString &projectId, bool downloadable,
                                       const QDate &endDate);
    Q_INVOKABLE void sendProjectLink(const QString &projectId, const QString &linkId,
                                     const QString &email);
    Q_INVOKABLE void cancelProjectLink();
    Q_INVOKABLE void downloadProject(const QString &projectId, const QString &webProjectId,
                                     const QString &webProjectFolderName,
                                     const QString &downloadPath, int maxSimultaneousDownloads,
                                     unsigned int downloadId);
    Q_INVOKABLE void abortDownload(unsigned int id);
    Q_INVOKABLE void pauseDownload(unsigned int id);
    Q_INVOKABLE void resumeDownload(unsigned int id);
    Q_INVOKABLE void uploadProject(const QString &projectId, const QString &projectName,
                                   const QString &projectPath, const QDateTime &projectCreationDate,
                                   bool astrelionUpload, int maxSimultaneousUploads,
                                   unsigned int uploadId);
    Q_INVOKABLE void abortUpload(unsigned int id);
    Q_INVOKABLE void pauseUpload(unsigned int id);
    Q_INVOKABLE void resumeUpload(unsigned int id);
    Q_INVOKABLE void uploadOmbrix(const QVariant &data);
    Q_INVOKABLE void uploadFile(const QString &bucketName, const QString &url,
                                const QString &projectFolderName, const QString &outputFilePath);

    QString currentUser() const;
    QString currentUserFirstName() const;
    QString currentUserLastName() const;
    QString currentUserCompanyId() const;
    CTavrinWebApi::UserRole currentUserRole() const;
    bool loginPending() const;
    bool isLoggedIn() const;
    bool anyUploadActive() const;
    bool anyDownloadActive() const;

    CUserProjectsRequestHandle *getUserProjects();
    CCreateProjectLinkRequestHandle *getProjectLink(const QString &projectId, bool downloadable,
                                                    const QDate &endDate);
    CSendProjectLinkRequestHandle *sendLink(const QString &projectId, const QString &linkId,
                                            const QString &email);
    QString getBucketName(const QString &firstPart, const QString &secondPart,
                          const QString &suffix);
    CBucketCreateRequestHandle *createBucket(const QString &bucketName);
    CBucketGetRequestHandle *getBucket(const QString &bucketName);
    CObjectSpaceRequestHandle *space(const QString &bucketName, const QString &relativePath);
    CObjectExistsRequestHandle *exists(const QString &bucketName, const QString &relativePath);
    CObjectDeleteRequestHandle *deleteBucket(const QString &bucketName,
                                             const QString &relativePath);
    CListFilesFromLocationsRequestHandle *listFiles(const QString &bucketName,
                                                    const QString &delimiter,
                                                    const QStringList &prefixes);

    // Moves the worker to the thread, starts it and initialises the worker there; false when
    // the thread did not start. The worker is deleted once the thread has ended.
    static bool startOnThread(CTavrinWebApiWorker *worker, Shared::CWorkerThread *thread);
    // Ends the thread (and with it a wait the worker may be in) and deletes both.
    static void stopThread(CTavrinWebApiWorker *worker, Shared::CWorkerThread *thread,
                           bool running);

    // The worker's communicator, for tests on the worker's thread; null before initialize.
    CWebCommunicator *communicator() const { return m_communicator; }
    // The clock of the login validity, for tests; from any thread once initialised. The clock
    // is called on the worker's thread and on the callers of isLoggedIn.
    void setClock(const std::function<QDateTime()> &clock);

signals:
    void uploadFileProgressChanged(unsigned int uploadId, const QString &fileName, int progress);
    void currentUploadFilesChanged(unsigned int uploadId, const QStringList &currentUploadFiles);
    void uploadTotalProgressChanged(unsigned int uploadId, int value);
    void filesToUploadTotalChanged(unsigned int uploadId, int value);
    void completedUploadFilesChanged(unsigned int uploadId, int value);
    void uploadActiveChanged(unsigned int uploadId, bool bValue);
    void anyUploadActiveChanged(bool bValue);
    void uploadFinished(unsigned int uploadId);
    void downloadFileProgressChanged(unsigned int downloadId, const QString &fileName,
                                     int progress);
    void currentDownloadFilesChanged(unsigned int downloadId,
                                     const QStringList &currentDownloadFiles);
    void downloadTotalProgressChanged(unsigned int downloadId, int value);
    void filesToDownloadTotalChanged(unsigned int downloadId, int value);
    void completedDownloadFilesChanged(unsigned int downloadId, int value);
    void downloadActiveChanged(unsigned int downloadId, bool bValue);
    void anyDownloadActiveChanged(bool bValue);
    void downloadFinished(unsigned int downloadId);
    void currentUserChanged(const QString &user);
    void loginResult(const QString &userName, Tavrin::Web::CTavrinWebApi::LoginResult loginResult);
    void loginStatusChanged();
    void linkInfoReceived(const QString &projectId, const QString &linkId);
    void sendLinkConfirmationReceived(bool sendingStatus);
    void projectInfoReceived(const QList<Tavrin::Web::CProjectInfo> &projectInfoList);
    void errorOccurred(Tavrin::Web::Error error);
    void logoPathsReceived(const QString &userLogo, const QString &companyLogo);
    void tokenAuthenticationNeeded();
    void uploadOmbrixFinished(int status);
    // The project list could not be fetched (not when it was cancelled); no list follows.
    void projectListFailed(Tavrin::Web::Error error);

private slots:
    void handleCheck2StepsAuthenticationResponse(
            const Tavrin::Web::Check2StepAuthenticationResponse &response);
    void handleLoginResponse(const Tavrin::Web::CLoginResponse &response);
    void handleFileUploadProgressChanged(unsigned int uploadId, const QString &fileName,
                                         int progress);
    void handleTotalUploadProgressChanged(unsigned int uploadId, int filesCompleted, int filesTotal,
                                          int progress, const QStringList &currentUploadFiles);
    void handleFileDownloadProgressChanged(unsigned int downloadId, const QString &fileName,
                                           int progress);
    void handleTotalDownloadProgressChanged(unsigned int downloadId, int filesCompleted,
                                            int filesTotal, int progress,
                                            const QStringList &currentDownloadFiles);
    void handleUploadCompleted(unsigned int uploadId);
    void handleDownloadCompleted(unsigned int downloadId);
    void handleUploadError(unsigned int uploadId, Tavrin::Web::Error error);
    void handleDownloadError(unsigned int downloadId, Tavrin::Web::Error error);
    void handleUserProjectsResponse(const Tavrin::Web::CUserProjectsResponse &response);
    void handleCreateProjectLinkResponse(const Tavrin::Web::CLinkProjectResponse &response);
    void handleSendProjectLinkResponse(const Tavrin::Web::CSendLinkProjectResponse &response);

private:
    void sendLogin(const QString &tokenCode, bool withCode);
    bool loggedOutSinceLogin() const;
    void resetLoginAfterLogout();
    bool ensureServiceCredentials();
    void setCurrentUser(const QString &user);
    void setCurrentUserFirstName(const QString &name);
    void setCurrentUserLastName(const QString &name);
    void setCurrentUserCompanyId(const QString &companyId);
    void setCurrentUserRole(const QString &role);
    void setLoginPending(bool pending);
    void setAnyUploadActive(bool active);
    void setAnyDownloadActive(bool active);

    CCloudEndpoints m_endpoints;
    CWebCommunicator *m_communicator = nullptr;
    QMap<unsigned int, CProjectUpload *> m_uploads;
    QMap<unsigned int, CProjectDownload *> m_downloads;
    QPointer<CRequestHandle> m_pendingLinkRequest;
    QList<unsigned int> m_activeUploads;
    QList<unsigned int> m_activeDownloads;
    // Never held while a request is waited for: the callers on other threads would wait too,
    // and the nested event loop of the wait may run a call that takes it again.
    mutable QMutex m_mutex;
    QPointer<CLoginRequestHandle> m_pendingLoginRequest;
    QString m_currentUser;
    QString m_loginUser;
    QString m_loginPassword;
    QString m_firstName;
    QString m_lastName;
    QString m_companyId;
    CTavrinWebApi::UserRole m_role = CTavrinWebApi::UserRoleGuest;
    bool m_anyUploadActive = false;
    bool m_anyDownloadActive = false;
    bool m_loginPending = false;
    // Logouts so far, and their count when the last login was sent: a login that sees another
    // count has been logged out of while it ran.
    int m_logouts = 0;
    int m_logoutsAtLogin = 0;
    // A logout whose reset of the communicator waits in this thread's queue.
    bool m_logoutPending = false;
};

} // namespace Tavrin::Web
