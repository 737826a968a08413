#include "libcloudclient/ctavrinwebapiprivate.h"

#include "libcloudclient/ctavrinwebapiworker.h"
#include "liblogging/clogger.h"
#include "libsharedbase/tasks/cworkerthread.h"

#include <QCryptographicHash>

using Tavrin::Logging::CLogger;

namespace Tavrin::Web {

namespace {

const QString facadeLogSource = QStringLiteral("Tavrin::Web::TavrinWebApiPrivate");

QString argumentLine(const char *name, const QString &value)
{
    return QStringLiteral("%1: %2\n").arg(QLatin1String(name), value);
}

} // namespace

CTavrinWebApiPrivate::CTavrinWebApiPrivate()
    : m_workerThread(new Shared::CWorkerThread), m_worker(new CTavrinWebApiWorker)
{
    CWebMetaTypeRegistration::initalize();
    using W = CTavrinWebApiWorker;
    using P = CTavrinWebApiPrivate;
    connect(m_worker, &W::logoPathsReceived, this, &P::logoPathsReceived);
    connect(m_worker, &W::tokenAuthenticationNeeded, this, &P::tokenAuthenticationNeeded);
    connect(m_worker, &W::loginStatusChanged, this, &P::loginStatusChanged);
    connect(m_worker, &W::loginResult, this, &P::loginResult);
    connect(m_worker, &W::projectInfoReceived, this, &P::projectInfoReceived);
    connect(m_worker, &W::currentUserChanged, this, &P::currentUserChanged);
    connect(m_worker, &W::errorOccurred, this, &P::errorOccurred);
    connect(m_worker, &W::projectListFailed, this, &P::projectListFailed);
    connect(m_worker, &W::linkInfoReceived, this, &P::linkInfoReceived);
    connect(m_worker, &W::sendLinkConfirmationReceived, this, &P::sendLinkConfirmationReceived);
    connect(m_worker, &W::uploadFileProgressChanged, this, &P::uploadFileProgressChanged);
    connect(m_worker, &W::currentUploadFilesChanged, this, &P::currentUploadFilesChanged);
    connect(m_worker, &W::uploadTotalProgressChanged, this, &P::uploadTotalProgressChanged);
    connect(m_worker, &W::filesToUploadTotalChanged, this, &P::filesToUploadTotalChanged);
    connect(m_worker, &W::completedUploadFilesChanged, this, &P::completedUploadFilesChanged);
    connect(m_worker, &W::uploadActiveChanged, this, &P::uploadActiveChanged);
    connect(m_worker, &W::anyUploadActiveChanged, this, &P::anyUploadActiveChanged);
    connect(m_worker, &W::uploadFinished, this, &P::uploadFinished);
    connect(m_worker, &W::downloadFileProgressChanged, this, &P::downloadFileProgressChanged);
    connect(m_worker, &W::currentDownloadFilesChanged, this, &P::currentDownloadFilesChanged);
    connect(m_worker, &W::downloadTotalProgressChanged, this, &P::downloadTotalProgressChanged);
    connect(m_worker, &W::filesToDownloadTotalChanged, this, &P::filesToDownloadTotalChanged);
    connect(m_worker, &W::completedDownloadFilesChanged, this, &P::completedDownloadFilesChanged);
    connect(m_worker, &W::downloadActiveChanged, this, &P::downloadActiveChanged);
    connect(m_worker, &W::anyDownloadActiveChanged, this, &P::anyDownloadActiveChanged);
    connect(m_worker, &W::downloadFinished, this, &P::downloadFinished);
    m_workerRunning = CTavrinWebApiWorker::startOnThread(m_worker, m_workerThread);
    if (!m_workerRunning) {
        CLogger::logMessage(CLogger::Error, facadeLogSource,
                            QStringLiteral("Failed to start WebApi worker thread."));
    }
}

CTavrinWebApiPrivate::~CTavrinWebApiPrivate()
{
    CTavrinWebApiWorker::stopThread(m_worker, m_workerThread, m_workerRunning);
}

// Queued to the worker by name; nothing is posted when its thread never started.
template<typename... Args>
void CTavrinWebApiPrivate::post(const char *method, Args... args)
{
    if (m_workerRunning)
        QMetaObject::invokeMethod(m_worker, method, Qt::QueuedConnection, args...);
}

void CTavrinWebApiPrivate::login(const QString &user, const QString &password)
{
    post("login", Q_ARG(QString, user), Q_ARG(QString, password));
}

void CTavrinWebApiPrivate::loginWithToken(const QString &tokenCode)
{
    post("loginWithToken", Q_ARG(QString, tokenCode));
}

void CTavrinWebApiPrivate::cancelLogin()
{
    post("cancelLogin");
}

void CTavrinWebApiPrivate::logout()
{
    m_worker->logout();
}

void CTavrinWebApiPrivate::resetPassword(const QString &user)
{
    post("resetPassword", Q_ARG(QString, user));
}

void CTavrinWebApiPrivate::getClientLogos()
{
    post("getClientLogos");
}

void CTavrinWebApiPrivate::queryRemoteProjects()
{
    post("queryRemoteProjects");
}

void CTavrinWebApiPrivate::createLinkProject(const QString &projectId, bool downloadable,
                                             const QDate &endDate)
{
    post("createProjectLink", Q_ARG(QString, projectId), Q_ARG(bool, downloadable),
         Q_ARG(QDate, endDate));
}

void CTavrinWebApiPrivate::sendLinkProject(const QString &projectId, const QString &linkId,
                                           const QString &receiver)
{
    post("sendProjectLink", Q_ARG(QString, projectId), Q_ARG(QString, linkId),
         Q_ARG(QString, receiver));
}

void CTavrinWebApiPrivate::cancelShareRequest()
{
    post("cancelProjectLink");
}

unsigned int CTavrinWebApiPrivate::downloadProject(const QString &projectId,
                                                   const QString &webProjectId,
                                                   const QString &webProjectFolderName,
                                                   const QString &downloadPath,
                                                   int maxSimultaneousDownloads)
{
    if (projectId.isEmpty() || webProjectFolderName.isEmpty() || downloadPath.isEmpty()
        || maxSimultaneousDownloads <= 0) {
        CLogger::logMessage(CLogger::Error, facadeLogSource,
                            QStringLiteral("Invalid parameter. Values passed in:\n")
                                    + argumentLine("projectId", projectId)
                                    + argumentLine("webProjectId", webProjectId)
                                    + argumentLine("webProjectFolderName", webProjectFolderName)
                                    + argumentLine("downloadPath", downloadPath)
                                    + argumentLine("maxSimultaneousDownloads",
                                                   QString::number(maxSimultaneousDownloads)));
        emit errorOccurred(ErrorInvalidParameter);
        return 0;
    }
    const unsigned int id = ++m_downloadIdCounter;
    post("downloadProject", Q_ARG(QString, projectId), Q_ARG(QString, webProjectId),
         Q_ARG(QString, webProjectFolderName), Q_ARG(QString, downloadPath),
         Q_ARG(int, maxSimultaneousDownloads), Q_ARG(unsigned int, id));
    return id;
}

void CTavrinWebApiPrivate::abortDownload(unsigned int id)
{
    post("abortDownload", Q_ARG(unsigned int, id));
}

void CTavrinWebApiPrivate::pauseDownload(unsigned int id)
{
    post("pauseDownload", Q_ARG(unsigned int, id));
}

void CTavrinWebApiPrivate::resumeDownload(unsigned int id)
{
    post("resumeDownload", Q_ARG(unsigned int, id));
}

unsigned int CTavrinWebApiPrivate::uploadProject(const QString &projectId,
                                                 const QString &projectName,
                                                 const QString &projectPath,
                                                 const QDateTime &projectCreationDate,
                                                 int maxSimultaneousUploads)
{
    if (projectId.isEmpty() || projectName.isEmpty() || projectPath.isEmpty()
        || projectCreationDate.isNull() || maxSimultaneousUploads <= 0) {
        CLogger::logMessage(CLogger::Error, facadeLogSource,
                            QStringLiteral("Invalid parameter(s). Values passed in: \n")
                                    + argumentLine("projectId", projectId)
                                    + argumentLine("projectName", projectName)
                                    + argumentLine("projectPath", projectPath)
                                    + argumentLine("projectCreationDate",
                                                   projectCreationDate.toString(Qt::ISODate))
                                    + argumentLine("maxSimultaneousUploads",
                                                   QString::number(maxSimultaneousUploads)));
        emit errorOccurred(ErrorInvalidParameter);
        return 0;
    }
    const unsigned int id = ++m_uploadIdCounter;
    post("uploadProject", Q_ARG(QString, projectId), Q_ARG(QString, projectName),
         Q_ARG(QString, projectPath), Q_ARG(QDateTime, projectCreationDate), Q_ARG(bool, false),
         Q_ARG(int, maxSimultaneousUploads), Q_ARG(unsigned int, id));
    return id;
}

QString CTavrinWebApiPrivate::axProjectId(const QString &projectName)
{
    const QByteArray digest =
            QCryptographicHash::hash(projectName.toUtf8().toHex(), QCryptographicHash::Md5).toHex();
    QString text = QString::fromLatin1(digest);
    for (int position : {8, 13, 18, 23})
        text.insert(position, QLatin1Char('-'));
    return QLatin1Char('{') + text + QLatin1Char('}');
}

unsigned int CTavrinWebApiPrivate::uploadAXProject(const QString &projectName,
                                                   const QString &projectPath,
                                                   const QDateTime &projectCreationDate)
{
    const unsigned int id = ++m_uploadIdCounter;
    post("uploadProject", Q_ARG(QString, axProjectId(projectName)), Q_ARG(QString, projectName),
         Q_ARG(QString, projectPath), Q_ARG(QDateTime, projectCreationDate), Q_ARG(bool, true),
         Q_ARG(int, 1), Q_ARG(unsigned int, id));
    return id;
}

void CTavrinWebApiPrivate::abortUpload(unsigned int id)
{
    post("abortUpload", Q_ARG(unsigned int, id));
}

void CTavrinWebApiPrivate::pauseUpload(unsigned int id)
{
    post("pauseUpload", Q_ARG(unsigned int, id));
}

void CTavrinWebApiPrivate::resumeUpload(unsigned int id)
{
    post("resumeUpload", Q_ARG(unsigned int, id));
}

void CTavrinWebApiPrivate::uploadFile(const QString &bucketName, const QString &url,
                                      const QString &projectFolderName,
                                      const QString &outputFilePath)
{
    post("uploadFile", Q_ARG(QString, bucketName), Q_ARG(QString, url),
         Q_ARG(QString, projectFolderName), Q_ARG(QString, outputFilePath));
}

QString CTavrinWebApiPrivate::currentUser() const
{
    return m_worker->currentUser();
}

QString CTavrinWebApiPrivate::currentUserFirstName() const
{
    return m_worker->currentUserFirstName();
}

QString CTavrinWebApiPrivate::currentUserLastName() const
{
    return m_worker->currentUserLastName();
}

QString CTavrinWebApiPrivate::currentUserCompanyId() const
{
    return m_worker->currentUserCompanyId();
}

CTavrinWebApi::UserRole CTavrinWebApiPrivate::currentUserRole() const
{
    return m_worker->currentUserRole();
}

CTavrinWebApi::LoginStatus CTavrinWebApiPrivate::loginStatus() const
{
    if (m_worker->isLoggedIn())
        return CTavrinWebApi::LoginStatusLoggedIn;
    if (m_worker->loginPending())
        return CTavrinWebApi::LoginStatusLoggingIn;
    return CTavrinWebApi::LoginStatusLoggedOut;
}

bool CTavrinWebApiPrivate::anyUploadActive() const
{
    return m_worker->anyUploadActive();
}

bool CTavrinWebApiPrivate::anyDownloadActive() const
{
    return m_worker->anyDownloadActive();
}

} // namespace Tavrin::Web
