#pragma once

#include "libcloudclient/ctavrinwebapi.h"

#include <QObject>

namespace Tavrin::Shared {
class CWorkerThread;
}

namespace Tavrin::Web {

class CTavrinWebApiWorker;

// The facade's state: the worker thread and its worker, the id counters, and the relay of the
// worker's signals onto the facade's thread. Lives on the facade's thread.
class LIBCLOUDCLIENT_EXPORT CTavrinWebApiPrivate : public QObject
{
    Q_OBJECT
public:
    CTavrinWebApiPrivate();
    ~CTavrinWebApiPrivate() override;

    void login(const QString &user, const QString &password);
    void loginWithToken(const QString &tokenCode);
    void cancelLogin();
    void logout();
    void resetPassword(const QString &user);
    void getClientLogos();
    void queryRemoteProjects();
    void createLinkProject(const QString &projectId, bool downloadable, const QDate &endDate);
    void sendLinkProject(const QString &projectId, const QString &linkId, const QString &receiver);
    void cancelShareRequest();
    unsigned int downloadProject(const QString &projectId, const QString &webProjectId,
                                 const QString &webProjectFolderName, const QString &downloadPath,
                                 int maxSimultaneousDownloads);
    void abortDownload(unsigned int id);
    void pauseDownload(unsigned int id);
    void resumeDownload(unsigned int id);
    unsigned int uploadProject(const QString &projectId, const QString &projectName,
                               const QString &projectPath, const QDateTime &projectCreationDate,
                               int maxSimultaneousUploads);
    unsigned int uploadAXProject(const QString &projectName, const QString &projectPath,
                                 const QDateTime &projectCreationDate);
    void abortUpload(unsigned int id);
    void pauseUpload(unsigned int id);
    void resumeUpload(unsigned int id);
    void uploadFile(const QString &bucketName, const QString &url, const QString &projectFolderName,
                    const QString &outputFilePath);

    QString currentUser() const;
    QString currentUserFirstName() const;
    QString currentUserLastName() const;
    QString currentUserCompanyId() const;
    CTavrinWebApi::UserRole currentUserRole() const;
    CTavrinWebApi::LoginStatus loginStatus() const;
    bool anyUploadActive() const;
    bool anyDownloadActive() const;

    // The braced GUID text the desktop tool derives from a project name.
    static QString axProjectId(const QString &projectName);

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
    void logoPathsReceived(const QString &userLogo, const QString &companyLogo);
    void currentUserChanged(const QString &user);
    void loginResult(const QString &userName, Tavrin::Web::CTavrinWebApi::LoginResult loginResult);
    void loginStatusChanged();
    void projectInfoReceived(const QList<Tavrin::Web::CProjectInfo> &projectInfoList);
    void linkInfoReceived(const QString &projectId, const QString &linkId);
    void sendLinkConfirmationReceived(bool sendingStatus);
    void errorOccurred(Tavrin::Web::Error error);
    void tokenAuthenticationNeeded();
    void projectListFailed(Tavrin::Web::Error error);

private:
    template<typename... Args>
    void post(const char *method, Args... args);

    Shared::CWorkerThread *m_workerThread = nullptr;
    CTavrinWebApiWorker *m_worker = nullptr;
    bool m_workerRunning = false;
    unsigned int m_downloadIdCounter = 0;
    unsigned int m_uploadIdCounter = 0;
};

} // namespace Tavrin::Web
