#include "libcloudclient/ctavrinwebapi.h"

#include "libcloudclient/ctavrinwebapiprivate.h"

namespace Tavrin::Web {

void CWebMetaTypeRegistration::initalize()
{
    static const bool registered = [] {
        registerErrorMetaType();
        qRegisterMetaType<CTavrinWebApi::LoginResult>("CTavrinWebApi::LoginResult");
        qRegisterMetaType<CTavrinWebApi::LoginResult>("Tavrin::Web::CTavrinWebApi::LoginResult");
        qRegisterMetaType<CTavrinWebApi::LoginStatus>("CTavrinWebApi::LoginStatus");
        qRegisterMetaType<QList<CProjectInfo>>("QList<CProjectInfo>");
        qRegisterMetaType<QList<CProjectInfo>>("QList<Tavrin::Web::CProjectInfo>");
        qRegisterMetaType<Base::CErrorCode>("Tavrin::Base::CErrorCode");
        return true;
    }();
    Q_UNUSED(registered)
}

void CTavrinWebLibrary::initialize()
{
    CWebMetaTypeRegistration::initalize();
}

void CTavrinWebLibrary::finalize() { }

CTavrinWebApi::CTavrinWebApi(QObject *parent) : QObject(parent), d(new CTavrinWebApiPrivate)
{
    registerErrorMetaType();
    using P = CTavrinWebApiPrivate;
    using F = CTavrinWebApi;
    const auto queued = Qt::QueuedConnection;
    connect(d, &P::uploadFileProgressChanged, this, &F::uploadFileProgressChanged, queued);
    connect(d, &P::currentUploadFilesChanged, this, &F::currentUploadFilesChanged, queued);
    connect(d, &P::uploadTotalProgressChanged, this, &F::uploadTotalProgressChanged, queued);
    connect(d, &P::filesToUploadTotalChanged, this, &F::filesToUploadTotalChanged, queued);
    connect(d, &P::completedUploadFilesChanged, this, &F::completedUploadFilesChanged, queued);
    connect(d, &P::uploadActiveChanged, this, &F::uploadActiveChanged, queued);
    connect(d, &P::anyUploadActiveChanged, this, &F::anyUploadActiveChanged, queued);
    connect(d, &P::uploadFinished, this, &F::uploadFinished, queued);
    connect(d, &P::downloadFileProgressChanged, this, &F::downloadFileProgressChanged, queued);
    connect(d, &P::currentDownloadFilesChanged, this, &F::currentDownloadFilesChanged, queued);
    connect(d, &P::downloadTotalProgressChanged, this, &F::downloadTotalProgressChanged, queued);
    connect(d, &P::filesToDownloadTotalChanged, this, &F::filesToDownloadTotalChanged, queued);
    connect(d, &P::completedDownloadFilesChanged, this, &F::completedDownloadFilesChanged, queued);
    connect(d, &P::downloadActiveChanged, this, &F::downloadActiveChanged, queued);
    connect(d, &P::anyDownloadActiveChanged, this, &F::anyDownloadActiveChanged, queued);
    connect(d, &P::downloadFinished, this, &F::downloadFinished, queued);
    connect(d, &P::logoPathsReceived, this, &F::logoPathsReceived, queued);
    connect(d, &P::currentUserChanged, this, &F::currentUserChanged, queued);
    connect(d, &P::loginResult, this, &F::loginResult, queued);
    connect(d, &P::loginStatusChanged, this, &F::loginStatusChanged, queued);
    connect(d, &P::projectInfoReceived, this, &F::projectInfoReceived, queued);
    connect(d, &P::linkInfoReceived, this, &F::linkInfoReceived, queued);
    connect(d, &P::sendLinkConfirmationReceived, this, &F::sendLinkConfirmationReceived, queued);
    connect(d, &P::tokenAuthenticationNeeded, this, &F::tokenAuthenticationNeeded, queued);
    connect(d, &P::errorOccurred, this, &F::onErrorOccured, queued);
    connect(d, &P::projectListFailed, this, &F::onProjectListFailed, queued);
}

CTavrinWebApi::~CTavrinWebApi()
{
    delete d;
}

Base::CErrorCode CTavrinWebApi::createErrorCode(Error error)
{
    return Base::CErrorCode(0x130100u | unsigned(error));
}

void CTavrinWebApi::onErrorOccured(Error error)
{
    emit errorOccurred(createErrorCode(error));
}

void CTavrinWebApi::onProjectListFailed(Error error)
{
    emit projectListFailed(createErrorCode(error));
}

void CTavrinWebApi::login(const QString &user, const QString &password)
{
    d->login(user, password);
}

void CTavrinWebApi::loginWithToken(const QString &tokenCode)
{
    d->loginWithToken(tokenCode);
}

void CTavrinWebApi::cancelLogin()
{
    d->cancelLogin();
}

void CTavrinWebApi::logout()
{
    d->logout();
}

void CTavrinWebApi::resetPassword(const QString &user)
{
    d->resetPassword(user);
}

void CTavrinWebApi::getClientLogos()
{
    d->getClientLogos();
}

void CTavrinWebApi::queryRemoteProjects()
{
    d->queryRemoteProjects();
}

void CTavrinWebApi::createLinkProject(const QString &projectId, bool downloadable,
                                      const QDate &endDate)
{
    d->createLinkProject(projectId, downloadable, endDate);
}

void CTavrinWebApi::sendLinkProject(const QString &projectId, const QString &linkId,
                                    const QString &receiver)
{
    d->sendLinkProject(projectId, linkId, receiver);
}

void CTavrinWebApi::cancelShare()
{
    d->cancelShareRequest();
}

unsigned int CTavrinWebApi::downloadProject(const QString &projectId, const QString &webProjectId,
                                            const QString &webProjectFolderName,
                                            const QString &downloadPath,
                                            int maxSimultaneousDownloads)
{
    return d->downloadProject(projectId, webProjectId, webProjectFolderName, downloadPath,
                              maxSimultaneousDownloads);
}

void CTavrinWebApi::abortDownload(unsigned int id)
{
    d->abortDownload(id);
}

void CTavrinWebApi::pauseDownload(unsigned int id)
{
    d->pauseDownload(id);
}

void CTavrinWebApi::resumeDownload(unsigned int id)
{
    d->resumeDownload(id);
}

unsigned int CTavrinWebApi::uploadProject(const QString &projectId, const QString &projectName,
                                          const QString &projectPath,
                                          const QDateTime &projectCreationDate,
                                          int maxSimultaneousUploads)
{
    return d->uploadProject(projectId, projectName, projectPath, projectCreationDate,
                            maxSimultaneousUploads);
}

unsigned int CTavrinWebApi::uploadAXProject(const QString &projectName, const QString &projectPath,
                                            const QDateTime &projectCreationDate)
{
    return d->uploadAXProject(projectName, projectPath, projectCreationDate);
}

void CTavrinWebApi::abortUpload(unsigned int id)
{
    d->abortUpload(id);
}

void CTavrinWebApi::pauseUpload(unsigned int id)
{
    d->pauseUpload(id);
}

void CTavrinWebApi::resumeUpload(unsigned int id)
{
    d->resumeUpload(id);
}

QString CTavrinWebApi::currentUser() const
{
    return d->currentUser();
}

CTavrinWebApi::LoginStatus CTavrinWebApi::loginStatus() const
{
    return d->loginStatus();
}

bool CTavrinWebApi::anyUploadActive() const
{
    return d->anyUploadActive();
}

bool CTavrinWebApi::anyDownloadActive() const
{
    return d->anyDownloadActive();
}

QString CTavrinWebApi::currentUserCompanyId() const
{
    return d->currentUserCompanyId();
}

QString CTavrinWebApi::currentUserFirstName() const
{
    return d->currentUserFirstName();
}

QString CTavrinWebApi::currentUserLastName() const
{
    return d->currentUserLastName();
}

CTavrinWebApi::UserRole CTavrinWebApi::currentUserRole() const
{
    return d->currentUserRole();
}

} // namespace Tavrin::Web
