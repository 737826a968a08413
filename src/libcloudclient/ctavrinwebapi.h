#pragma once

#include "libcloudclient/cprojectinfo.h"
#include "libcloudclient/libcloudclient_export.h"
#include "libcloudclient/weberror.h"
#include "libsharedbase/types/cerrorcode.h"

#include <QDate>
#include <QDateTime>
#include <QObject>
#include <QStringList>

namespace Tavrin::Web {

class CTavrinWebApiPrivate;

// The cloud client as the rest of the system sees it. Lives on the thread that creates it
// (the GUI thread) and must be called there; every operation returns at once, the network
// work runs on a worker thread of its own, and results come back as signals on this thread,
// never inside the call that started the work. Each instance has its own login.
class LIBCLOUDCLIENT_EXPORT CTavrinWebApi : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString currentUser READ currentUser NOTIFY currentUserChanged)
    Q_PROPERTY(LoginStatus loginStatus READ loginStatus NOTIFY loginStatusChanged)
    Q_PROPERTY(bool anyUploadActive READ anyUploadActive NOTIFY anyUploadActiveChanged)
    Q_PROPERTY(bool anyDownloadActive READ anyDownloadActive NOTIFY anyDownloadActiveChanged)
    Q_PROPERTY(QString currentUserCompanyId READ currentUserCompanyId NOTIFY loginStatusChanged)
    Q_PROPERTY(QString currentUserFirstName READ currentUserFirstName NOTIFY loginStatusChanged)
    Q_PROPERTY(QString currentUserLastName READ currentUserLastName NOTIFY loginStatusChanged)
    Q_PROPERTY(UserRole currentUserRole READ currentUserRole NOTIFY loginStatusChanged)

public:
    enum LoginResult {
        LoginResultSuccess = 0,
        LoginResultTimeOut = 1,
        LoginResultFalseCredentials = 2,
        LoginResultCancelled = 3
    };
    Q_ENUM(LoginResult)
    enum UploadError {
        UploadErrorNone = 0,
        UploadErrorInternal = 1,
        UploadErrorTimeOut = 2,
        UploadErrorFileAccess = 3,
        UploadErrorInvalidParameter = 4
    };
    Q_ENUM(UploadError)
    enum DownloadError {
        DownloadErrorNone = 0,
        DownloadErrorInternal = 1,
        DownloadErrorTimeOut = 2,
        DownloadErrorFileAccess = 3,
        DownloadErrorInvalidParameter = 4
    };
    Q_ENUM(DownloadError)
    enum LoginStatus {
        LoginStatusLoggedIn = 0,
        LoginStatusLoggingIn = 1,
        LoginStatusLoggedOut = 2
    };
    Q_ENUM(LoginStatus)
    enum UserRole {
        UserRoleGuest = 0,
        UserRoleZdOperator = 1,
        UserRoleCompanyOperator = 2,
        UserRoleSystemAdministrator = 3,
        UserRoleCompanyAdministrator = 4,
        UserRoleEndUser = 5
    };
    Q_ENUM(UserRole)

    explicit CTavrinWebApi(QObject *parent = nullptr);
    ~CTavrinWebApi() override;

    Q_INVOKABLE virtual void login(const QString &user, const QString &password);
    Q_INVOKABLE void loginWithToken(const QString &tokenCode);
    Q_INVOKABLE virtual void cancelLogin();
    Q_INVOKABLE virtual void logout();
    Q_INVOKABLE virtual void resetPassword(const QString &user);
    Q_INVOKABLE virtual void getClientLogos();
    Q_INVOKABLE virtual void queryRemoteProjects();
    Q_INVOKABLE virtual void createLinkProject(const QString &projectId, bool downloadable = false,
                                               const QDate &endDate = QDate::currentDate());
    Q_INVOKABLE virtual void sendLinkProject(const QString &projectId, const QString &linkId,
                                             const QString &receiver);
    Q_INVOKABLE virtual void cancelShare();
    Q_INVOKABLE virtual unsigned int downloadProject(const QString &projectId,
                                                     const QString &webProjectId,
                                                     const QString &webProjectFolderName,
                                                     const QString &downloadPath,
                                                     int maxSimultaneousDownloads = 1);
    Q_INVOKABLE virtual void abortDownload(unsigned int id);
    Q_INVOKABLE virtual void pauseDownload(unsigned int id);
    Q_INVOKABLE virtual void resumeDownload(unsigned int id);
    Q_INVOKABLE virtual unsigned int uploadProject(const QString &projectId,
                                                   const QString &projectName,
                                                   const QString &projectPath,
                                                   const QDateTime &projectCreationDate,
                                                   int maxSimultaneousUploads = 1);
    Q_INVOKABLE virtual unsigned int uploadAXProject(const QString &projectName,
                                                     const QString &projectPath,
                                                     const QDateTime &projectCreationDate);
    Q_INVOKABLE virtual void abortUpload(unsigned int id);
    Q_INVOKABLE virtual void pauseUpload(unsigned int id);
    Q_INVOKABLE virtual void resumeUpload(unsigned int id);

    QString currentUser() const;
    LoginStatus loginStatus() const;
    bool anyUploadActive() const;
    bool anyDownloadActive() const;
    QString currentUserCompanyId() const;
    QString currentUserFirstName() const;
    QString currentUserLastName() const;
    UserRole currentUserRole() const;

    static Base::CErrorCode createErrorCode(Error error);

signals:
    void uploadFileProgressChanged(unsigned int uploadId, const QString &fileName, int progress);
    void currentUploadFilesChanged(unsigned int uploadId, const QStringList &currentUploadFiles);
    void uploadTotalProgressChanged(unsigned int uploadId, int value);
    void filesToUploadTotalChanged(unsigned int uploadId, int value);
    void completedUploadFilesChanged(unsigned int uploadId, int value);
    void uploadActiveChanged(unsigned int uploadId, bool bValue);
    void anyUploadActiveChanged(bool bValue);
    void uploadFinished(unsigned int uploadId);
    void uploadErrorOccurred(unsigned int uploadId, UploadError errorCode);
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
    void downloadErrorOccurred(unsigned int downloadId, DownloadError errorCode);
    void logoPathsReceived(const QString &userLogo, const QString &companyLogo);
    void currentUserChanged(const QString &user);
    void loginResult(const QString &userName, Tavrin::Web::CTavrinWebApi::LoginResult loginResult);
    void loginStatusChanged();
    void projectInfoReceived(const QList<Tavrin::Web::CProjectInfo> &projectInfoList);
    void linkInfoReceived(const QString &projectId, const QString &linkId);
    void sendLinkConfirmationReceived(bool sendingStatus);
    void errorOccurred(Tavrin::Base::CErrorCode error);
    void tokenAuthenticationNeeded();
    // The project list asked for could not be fetched: the last list delivered still stands.
    // Apart from errorOccurred, so that it ends no transfer.
    void projectListFailed(Tavrin::Base::CErrorCode error);

private slots:
    void onErrorOccured(Tavrin::Web::Error error);
    void onProjectListFailed(Tavrin::Web::Error error);

private:
    CTavrinWebApiPrivate *d;
};

// The library's entry, called by the application shell.
class LIBCLOUDCLIENT_EXPORT CTavrinWebLibrary
{
public:
    static void initialize();
    static void finalize();
};

// Registers the meta types the client's queued signals need, each once per process.
class LIBCLOUDCLIENT_EXPORT CWebMetaTypeRegistration
{
public:
    static void initalize();
};

} // namespace Tavrin::Web
