/*
 * Runs the network side of a cloud client on a worker thread: slots start requests on one shared
 * communicator, and the handlers connected to their handles turn the replies into signals. The
 * communicator exists only after initialize(), which startOnThread() runs on the worker's thread
 * before it returns. A login goes from login() through the two-step check to sendLogin() and ends
 * in handleLoginResponse(); a logout that overtakes it is noticed by comparing counters. Transfers
 * are kept by the caller's id, with a list of the running ids from which the "any active" flags
 * follow. The mutex guards what other threads may read, and signals that announce a change of that
 * state are emitted after it is released.
 */
#include "libcloudclient/ctavrinwebapiworker.h"

#include "libcloudclient/cbuckethandles.h"
#include "libcloudclient/cloginhandles.h"
#include "libcloudclient/cprojectdownload.h"
#include "libcloudclient/cprojecthandles.h"
#include "libcloudclient/cprojectupload.h"
#include "libcloudclient/cuploadfilemultipartrequesthandle.h"
#include "libcloudclient/cuploadfilerequesthandle.h"
#include "libcloudclient/cwebcommunicator.h"
#include "liblogging/clogger.h"
#include "libsharedbase/tasks/cworkerthread.h"

#include <QDir>
#include <QFileInfo>
#include <QNetworkReply>
#include <QThread>

using Tavrin::Logging::CLogger;

namespace Tavrin::Web {

namespace {

const QString workerLogSource = QStringLiteral("Tavrin::Web::TavrinWebApiWorker");

// Gives a folder path forward slashes and exactly one added slash if it has none at the end: on
// Windows "C:\data\p1" becomes "C:/data/p1/", while "/data/p1/" stays as it is. An empty path
// would become "/", the root, so uploadProject() turns empty paths away first.
QString normalisedFolder(const QString &path)
{
    QString folder = QDir::fromNativeSeparators(path);
    if (!folder.endsWith(QLatin1Char('/')))
        folder.append(QLatin1Char('/'));
    return folder;
}

// Logs at error level whatever the text says, with the transfer id attached as a separate value.
// QLatin1String wraps the text without converting it, so it has to be a Latin-1 literal.
void logWithId(const char *text, unsigned int id)
{
    const QVariant value(id);
    CLogger::logMessage(CLogger::Error, workerLogSource, QLatin1String(text), &value);
}

} // namespace

CTavrinWebApiWorker::CTavrinWebApiWorker(QObject *parent)
    : CTavrinWebApiWorker(CCloudEndpoints::fromSettings(), parent)
{ }

CTavrinWebApiWorker::CTavrinWebApiWorker(const CCloudEndpoints &endpoints, QObject *parent)
    : QObject(parent), m_endpoints(endpoints)
{
    // Error is an argument of signals that cross from the worker's thread to the owner's, and a
    // queued connection can only carry types known to the meta-type system.
    registerErrorMetaType();
}

// Runs on the worker's thread through deleteLater when that thread ran, or directly from
// stopThread() when it never did.
CTavrinWebApiWorker::~CTavrinWebApiWorker()
{
    // Transfers first: their handles refer to the communicator.
    qDeleteAll(findChildren<CProjectUpload *>(QString(), Qt::FindDirectChildrenOnly));
    // Direct children only, because deleting a transfer also deletes its own children; a deeper
    // search could put an object on the list that is already gone by its turn.
    qDeleteAll(findChildren<CProjectDownload *>(QString(), Qt::FindDirectChildrenOnly));
    // Still null when initialize() never ran, which delete accepts.
    delete m_communicator;
}

// Has to be called from the thread the worker lives in at that moment, since moveToThread() can
// only push an object away from its current thread. The worker must have no parent, as Qt refuses
// to move a child.
bool CTavrinWebApiWorker::startOnThread(CTavrinWebApiWorker *worker, Shared::CWorkerThread *thread)
{
    worker->moveToThread(thread);
    // Connected before the start, so that the worker is cleaned up however soon the thread ends.
    // Qt still carries out deferred deletions for objects of a thread when finished is emitted.
    connect(thread, &QThread::finished, worker, &QObject::deleteLater);
    if (!thread->blockingStart())
        return false;
    // Blocks until initialize() has returned, so the communicator exists as soon as the caller
    // gets true. Called from the worker's own thread this would deadlock.
    QMetaObject::invokeMethod(worker, "initialize", Qt::BlockingQueuedConnection);
    return true;
}

// The running flag is the result of startOnThread(). It decides who deletes the worker, and a
// wrong value would either delete it twice or not at all. Must be called from outside the given
// thread, which cannot wait for itself.
void CTavrinWebApiWorker::stopThread(CTavrinWebApiWorker *worker, Shared::CWorkerThread *thread,
                                     bool running)
{
    if (running) {
        // Quitting also ends a wait the worker may be in; it is deleted once its thread has
        // unwound, never inside one of its own calls.
        thread->quit();
        // When this returns, the deleteLater connected in startOnThread() has been carried out, so
        // the worker pointer is no longer valid.
        thread->wait();
    } else {
        // The thread never ran, so no finished signal comes and no event loop would handle a
        // deleteLater; with no thread using the worker it can be deleted from here.
        delete worker;
    }
    delete thread;
}

// From another thread the call blocks until the worker's event loop has run it, so the thread must
// be running. Before initialize() there is no communicator and the clock is dropped. As
// isLoggedIn() may call the clock with the mutex held, the clock must not call a method of this
// worker that locks it.
void CTavrinWebApiWorker::setClock(const std::function<QDateTime()> &clock)
{
    // Set on the worker's thread and under the lock, so that no reader sees it half changed.
    const auto set = [this, clock] {
        QMutexLocker lock(&m_mutex);
        if (m_communicator)
            m_communicator->setClock(clock);
    };
    if (thread() == QThread::currentThread())
        set();
    else
        QMetaObject::invokeMethod(this, set, Qt::BlockingQueuedConnection);
}

// Creates the communicator here and not in the constructor, so that it belongs to the worker's
// thread and its events are delivered there. A second call changes nothing.
void CTavrinWebApiWorker::initialize()
{
    if (m_communicator)
        return;
    m_communicator = new CWebCommunicator(m_endpoints);
    connect(m_communicator, &CWebCommunicator::errorOccurred, this,
            &CTavrinWebApiWorker::errorOccurred);
}

// First step of a login: asks whether the account uses two-step authentication. Name and password
// are kept in members because they are sent only later, after that reply or after the operator has
// entered a code.
void CTavrinWebApiWorker::login(const QString &user, const QString &password)
{
    m_loginUser = user;
    m_loginPassword = password;
    auto *handle = m_communicator->check2StepAuthentication(user);
    connect(handle, &Check2StepAuthenticationRequestHandle::requestFinished, this,
            &CTavrinWebApiWorker::handleCheck2StepsAuthenticationResponse);
    connect(handle, &CRequestHandle::errorOccurred, this, &CTavrinWebApiWorker::errorOccurred);
}

// Branches the login: with two-step authentication it stops here, and the owner is expected to
// answer tokenAuthenticationNeeded with loginWithToken(); without it the login is sent at once.
void CTavrinWebApiWorker::handleCheck2StepsAuthenticationResponse(
        const Check2StepAuthenticationResponse &response)
{
    // sender() is null when the slot is called as a plain function. The handle is still emitting
    // its signal, so it may only be deleted later.
    if (sender())
        sender()->deleteLater();
    if (response.enabled()) {
        emit tokenAuthenticationNeeded();
        return;
    }
    sendLogin(QString(), false);
}

// Uses the name and password remembered by login(), so it has to follow a login() call.
void CTavrinWebApiWorker::loginWithToken(const QString &tokenCode)
{
    sendLogin(tokenCode, true);
}

// Common end of both login paths. The withCode flag picks the request, so the code itself needs no
// special value that means "none".
void CTavrinWebApiWorker::sendLogin(const QString &tokenCode, bool withCode)
{
    setLoginPending(true);
    {
        // Reset and snapshot share one lock, so a logout from another thread counts either before
        // this login or after it. With m_logouts at 2 the snapshot is 2; a logout during the login
        // makes it 3, and loggedOutSinceLogin() turns true.
        QMutexLocker lock(&m_mutex);
        m_communicator->resetLogin();
        m_logoutsAtLogin = m_logouts;
    }
    CLoginRequestHandle *handle =
            withCode ? m_communicator->loginWithToken(m_loginUser, m_loginPassword, tokenCode)
                     : m_communicator->login(m_loginUser, m_loginPassword);
    m_pendingLoginRequest = handle;
    connect(handle, &CLoginRequestHandle::requestFinished, this,
            &CTavrinWebApiWorker::handleLoginResponse);
    connect(handle, &CRequestHandle::errorOccurred, this, &CTavrinWebApiWorker::errorOccurred);
}

// Affects only a login request that is already under way; without one it does nothing.
void CTavrinWebApiWorker::cancelLogin()
{
    if (m_pendingLoginRequest) {
        CLoginRequestHandle *handle = m_pendingLoginRequest;
        // Emptied before abort(), so that a slot that runs during the abort, or a second cancel,
        // finds no pending request.
        m_pendingLoginRequest.clear();
        handle->abort();
    }
}

bool CTavrinWebApiWorker::loggedOutSinceLogin() const
{
    QMutexLocker lock(&m_mutex);
    return m_logouts != m_logoutsAtLogin;
}

// Ends a login in one of three ways: success, failure, or success overtaken by a logout. The
// logout count is checked again after each step that may run other events. For example, with the
// snapshot at 4, a logout during getClientCredentials() raises the count to 5: prepare() is
// skipped, the block further down resets the communicator, and the result becomes
// LoginResultCancelled.
void CTavrinWebApiWorker::handleLoginResponse(const CLoginResponse &response)
{
    CTavrinWebApi::LoginResult result = response.loginResult();
    if (response.success() && !loggedOutSinceLogin()) {
        // These setters lock the mutex themselves. QMutex is not recursive by default, so they
        // must stay outside the locked block that follows.
        setCurrentUser(response.userName());
        setCurrentUserCompanyId(response.userCompanyId());
        setCurrentUserFirstName(response.userFirstName());
        setCurrentUserLastName(response.userLastName());
        setCurrentUserRole(response.userRole());
        {
            // The login data decide what isLoggedIn() answers on other threads, hence the lock; it
            // is released again before the waits below.
            QMutexLocker lock(&m_mutex);
            m_communicator->setLoginData(response);
        }
        // Both wait for their replies in a nested event loop, where a logout may come in.
        m_communicator->getClientCredentials();
        if (!loggedOutSinceLogin())
            m_communicator->prepare();
        m_loginUser.clear();
        m_loginPassword.clear();
    } else if (!response.success()) {
        setCurrentUser(QString());
    }
    // Also reached when the logout came before this reply was handled, in which case the block
    // above was skipped and nothing had been stored.
    if (response.success() && loggedOutSinceLogin()) {
        // The operator logged out while the login was under way: what it fetched goes too.
        {
            QMutexLocker lock(&m_mutex);
            m_communicator->resetLogin();
        }
        setCurrentUser(QString());
        m_loginUser.clear();
        m_loginPassword.clear();
        result = CTavrinWebApi::LoginResultCancelled;
    }
    // Only now, after the waits, so that loginPending() stays true until the credentials have been
    // asked for. The result goes out last, when receivers can read the final state.
    setLoginPending(false);
    m_pendingLoginRequest.clear();
    if (sender())
        sender()->deleteLater();
    emit loginResult(response.userName(), result);
}

// Logged out for the callers at once; the communicator, which only its own thread touches, is
// reset there.
void CTavrinWebApiWorker::logout()
{
    {
        // Two marks for two readers: the flag makes isLoggedIn() false from this moment on, and
        // the counter tells a login still under way that its result is no longer wanted.
        QMutexLocker lock(&m_mutex);
        ++m_logouts;
        m_logoutPending = true;
    }
    // Queued and not blocking, because the worker may be waiting for a reply and the caller should
    // not wait with it. On the worker's own thread the reset happens before the signal below.
    if (thread() == QThread::currentThread())
        resetLoginAfterLogout();
    else
        QMetaObject::invokeMethod(this, &CTavrinWebApiWorker::resetLoginAfterLogout,
                                  Qt::QueuedConnection);
    emit loginStatusChanged();
}

// Resets the communicator and drops the pending flag under one lock. Were the flag cleared first
// on its own, another thread could briefly see the old login as valid again.
void CTavrinWebApiWorker::resetLoginAfterLogout()
{
    QMutexLocker lock(&m_mutex);
    if (m_communicator)
        m_communicator->resetLogin();
    m_logoutPending = false;
}

void CTavrinWebApiWorker::resetPassword(const QString &user)
{
    m_communicator->resetPassword(user);
}

// The list arrives in handleUserProjectsResponse(), which reports success or failure through
// separate signals; a cancelled request emits neither of them.
void CTavrinWebApiWorker::queryRemoteProjects()
{
    CUserProjectsRequestHandle *handle = getUserProjects();
    connect(handle, &CUserProjectsRequestHandle::requestFinished, this,
            &CTavrinWebApiWorker::handleUserProjectsResponse);
    connect(handle, &CRequestHandle::errorOccurred, this, &CTavrinWebApiWorker::errorOccurred);
}

void CTavrinWebApiWorker::handleUserProjectsResponse(const CUserProjectsResponse &response)
{
    // A list that did not come is no empty cloud. Told apart from errorOccurred, which ends
    // every running transfer: a list that failed leaves them running.
    if (!response.successfulRequest() || response.errorCode() != ErrorNone) {
        if (sender())
            sender()->deleteLater();
        if (!response.cancelled())
            emit projectListFailed(response.errorCode());
        return;
    }
    QList<CProjectInfo> projects;
    // A const list keeps the range-based loop from detaching, that is copying, the shared data.
    const QList<CProjectResponseData> records = response.projects();
    for (const CProjectResponseData &record : records) {
        // A negative disk usage is raised to 0 before the conversion; as an unsigned 64-bit
        // number, -1 would read as 18446744073709551615.
        projects.append(CProjectInfo(record.projectName, record.projectId, record.webProjectId,
                                     record.projectFolderName, record.projectDate,
                                     quint64(std::max<qint64>(0, record.diskUsage))));
    }
    if (sender())
        sender()->deleteLater();
    emit projectInfoReceived(projects);
}

void CTavrinWebApiWorker::getClientLogos()
{
    // Without the lock: the callers on other threads must not wait for the reply.
    QString userLogo;
    QString companyLogo;
    // Fills both strings by reference. The signal follows whatever came back, so receivers have to
    // cope with empty paths.
    m_communicator->getLogosLinks(userLogo, companyLogo);
    emit logoPathsReceived(userLogo, companyLogo);
}

// Shares m_pendingLinkRequest with sendProjectLink(), so cancelProjectLink() reaches whichever of
// the two was started last.
void CTavrinWebApiWorker::createProjectLink(const QString &projectId, bool downloadable,
                                            const QDate &endDate)
{
    CCreateProjectLinkRequestHandle *handle = getProjectLink(projectId, downloadable, endDate);
    connect(handle, &CCreateProjectLinkRequestHandle::requestFinished, this,
            &CTavrinWebApiWorker::handleCreateProjectLinkResponse);
    connect(handle, &CRequestHandle::errorOccurred, this, &CTavrinWebApiWorker::errorOccurred);
    // The response handler deletes the handle after a reply; this connection does so after an
    // error. If both happen, the second deleteLater does no harm, and the QPointer empties itself
    // once the handle is gone.
    connect(handle, &CRequestHandle::errorOccurred, handle, &QObject::deleteLater);
    m_pendingLinkRequest = handle;
}

// Follows the same pattern as createProjectLink(), for a link id that linkInfoReceived has
// delivered.
void CTavrinWebApiWorker::sendProjectLink(const QString &projectId, const QString &linkId,
                                          const QString &email)
{
    CSendProjectLinkRequestHandle *handle = sendLink(projectId, linkId, email);
    connect(handle, &CSendProjectLinkRequestHandle::requestFinished, this,
            &CTavrinWebApiWorker::handleSendProjectLinkResponse);
    connect(handle, &CRequestHandle::errorOccurred, this, &CTavrinWebApiWorker::errorOccurred);
    connect(handle, &CRequestHandle::errorOccurred, handle, &QObject::deleteLater);
    m_pendingLinkRequest = handle;
}

void CTavrinWebApiWorker::cancelProjectLink()
{
    if (m_pendingLinkRequest) {
        CRequestHandle *handle = m_pendingLinkRequest;
        // Emptied before the abort for the same reason as in cancelLogin().
        m_pendingLinkRequest.clear();
        handle->abort();
    }
}

void CTavrinWebApiWorker::handleCreateProjectLinkResponse(const CLinkProjectResponse &response)
{
    if (sender())
        sender()->deleteLater();
    m_pendingLinkRequest.clear();
    emit linkInfoReceived(response.projectId(), response.linkId());
}

void CTavrinWebApiWorker::handleSendProjectLinkResponse(const CSendLinkProjectResponse &response)
{
    if (sender())
        sender()->deleteLater();
    m_pendingLinkRequest.clear();
    emit sendLinkConfirmationReceived(response.sendingStatus());
}

// Signing needs the account's credentials: fetched again when the login lost them.
bool CTavrinWebApiWorker::ensureServiceCredentials()
{
    // Called without the mutex, because getClientCredentials() waits in a nested event loop that
    // may run calls which lock it.
    if (m_communicator->hasServiceCredentials())
        return true;
    // The order matters: without a login no request is sent and the answer is false. isLoggedIn()
    // has released the mutex again before the wait starts.
    return isLoggedIn() && m_communicator->getClientCredentials();
}

// Registers the upload, connects it, prepares it and starts it once the credentials are there. The
// caller chooses uploadId, and it is the key for abort, pause and resume as well as for the
// progress signals.
void CTavrinWebApiWorker::uploadProject(const QString &projectId, const QString &projectName,
                                        const QString &projectPath,
                                        const QDateTime &projectCreationDate, bool astrelionUpload,
                                        int maxSimultaneousUploads, unsigned int uploadId)
{
    if (projectPath.isEmpty()) {
        // Made a folder, an empty path would read as the file system's root.
        logWithId("Cannot upload a project without a folder.", uploadId);
        emit errorOccurred(ErrorInvalidParameter);
        return;
    }
    setAnyUploadActive(true);
    m_activeUploads.append(uploadId);
    // A child of the worker, so the destructor finds it even after handleUploadError() has taken
    // it out of m_uploads.
    auto *upload = new CProjectUpload(*m_communicator, uploadId, this);
    m_uploads.insert(uploadId, upload);
    connect(upload, &CProjectUpload::totalUploadProgressChanged, this,
            &CTavrinWebApiWorker::handleTotalUploadProgressChanged);
    connect(upload, &CProjectUpload::fileUploadProgressChanged, this,
            &CTavrinWebApiWorker::handleFileUploadProgressChanged);
    connect(upload, &CProjectUpload::uploadCompleted, this,
            &CTavrinWebApiWorker::handleUploadCompleted);
    connect(upload, &CProjectUpload::errorOccurred, this, &CTavrinWebApiWorker::handleUploadError);
    upload->init(projectId, projectName, normalisedFolder(projectPath), projectCreationDate,
                 astrelionUpload, maxSimultaneousUploads);
    // The id is registered by now, which handleUploadError() needs: it aborts an upload only while
    // its id is listed as active, then clears the flag if no other upload runs.
    if (!ensureServiceCredentials()) {
        handleUploadError(uploadId, ErrorAuthentication);
        return;
    }
    upload->start();
}

void CTavrinWebApiWorker::downloadProject(const QString &projectId, const QString &webProjectId,
                                          const QString &webProjectFolderName,
                                          const QString &downloadPath, int maxSimultaneousDownloads,
                                          unsigned int downloadId)
{
    // One folder, one download: the second to finish would swap the first out and delete it.
    const QString target = QDir::cleanPath(normalisedFolder(downloadPath));
    // Goes through the running ids and not through m_downloads, where a completed download keeps
    // its entry; a folder is free again once its download has finished. cleanPath() on both sides
    // makes different spellings equal: "/data/a/../b/" and "/data/b/" both become "/data/b".
    for (unsigned int running : qAsConst(m_activeDownloads)) {
        const CProjectDownload *other = m_downloads.value(running);
        if (other && QDir::cleanPath(other->downloadPath()) == target) {
            logWithId("Refusing a second download into the folder of a running one.", downloadId);
            emit errorOccurred(ErrorCreatePath);
            return;
        }
    }
    // Set only after the folder check, so a refused download leaves the lists and the flag as they
    // were.
    setAnyDownloadActive(true);
    m_activeDownloads.append(downloadId);
    auto *download = new CProjectDownload(*m_communicator, downloadId, this);
    m_downloads.insert(downloadId, download);
    connect(download, &CProjectDownload::totalDownloadProgressChanged, this,
            &CTavrinWebApiWorker::handleTotalDownloadProgressChanged);
    connect(download, &CProjectDownload::fileDownloadProgressChanged, this,
            &CTavrinWebApiWorker::handleFileDownloadProgressChanged);
    connect(download, &CProjectDownload::downloadCompleted, this,
            &CTavrinWebApiWorker::handleDownloadCompleted);
    connect(download, &CProjectDownload::errorOccurred, this,
            &CTavrinWebApiWorker::handleDownloadError);
    if (!download->init(normalisedFolder(downloadPath), projectId, webProjectId,
                        webProjectFolderName, maxSimultaneousDownloads))
        return;
    if (!ensureServiceCredentials()) {
        handleDownloadError(downloadId, ErrorAuthentication);
        return;
    }
    download->start();
}

void CTavrinWebApiWorker::handleFileUploadProgressChanged(unsigned int uploadId,
                                                          const QString &fileName, int progress)
{
    emit uploadFileProgressChanged(uploadId, fileName, progress);
}

// Splits one progress report into four signals, each with the id, so that receivers can connect to
// just the value they show.
void CTavrinWebApiWorker::handleTotalUploadProgressChanged(unsigned int uploadId,
                                                           int filesCompleted, int filesTotal,
                                                           int progress,
                                                           const QStringList &currentUploadFiles)
{
    emit uploadTotalProgressChanged(uploadId, progress);
    emit currentUploadFilesChanged(uploadId, currentUploadFiles);
    emit filesToUploadTotalChanged(uploadId, filesTotal);
    emit completedUploadFilesChanged(uploadId, filesCompleted);
}

void CTavrinWebApiWorker::handleFileDownloadProgressChanged(unsigned int downloadId,
                                                            const QString &fileName, int progress)
{
    emit downloadFileProgressChanged(downloadId, fileName, progress);
}

void CTavrinWebApiWorker::handleTotalDownloadProgressChanged(
        unsigned int downloadId, int filesCompleted, int filesTotal, int progress,
        const QStringList &currentDownloadFiles)
{
    emit downloadTotalProgressChanged(downloadId, progress);
    emit currentDownloadFilesChanged(downloadId, currentDownloadFiles);
    emit filesToDownloadTotalChanged(downloadId, filesTotal);
    emit completedDownloadFilesChanged(downloadId, filesCompleted);
}

// The list is checked after the signal. A directly connected receiver that starts the next upload
// at once thus keeps the flag on, without an off and on in between.
void CTavrinWebApiWorker::handleUploadCompleted(unsigned int uploadId)
{
    m_activeUploads.removeAll(uploadId);
    emit uploadFinished(uploadId);
    if (m_activeUploads.isEmpty())
        setAnyUploadActive(false);
}

// Here the id is still listed while downloadFinished is emitted, so a directly connected receiver
// still finds the folder taken in downloadProject().
void CTavrinWebApiWorker::handleDownloadCompleted(unsigned int downloadId)
{
    emit downloadFinished(downloadId);
    m_activeDownloads.removeAll(downloadId);
    if (m_activeDownloads.isEmpty())
        setAnyDownloadActive(false);
}

// Handles errors of one upload without touching the others: with 3 and 5 running, an error of 3
// leaves 5 and the flag stays on; an error of 5 then switches it off. For an id no longer active
// the error is only passed on.
void CTavrinWebApiWorker::handleUploadError(unsigned int uploadId, Error error)
{
    if (m_activeUploads.contains(uploadId)) {
        // Removed before the abort, so that an error reported during abort() finds the id gone and
        // does not abort a second time.
        m_activeUploads.removeAll(uploadId);
        if (CProjectUpload *upload = m_uploads.take(uploadId))
            upload->abort();
    }
    if (m_activeUploads.isEmpty())
        setAnyUploadActive(false);
    emit errorOccurred(error);
}

// Mirrors handleUploadError(). Once taken from m_downloads, the id is unknown to pauseDownload()
// and resumeDownload(), which then report ErrorInvalidParameter.
void CTavrinWebApiWorker::handleDownloadError(unsigned int downloadId, Error error)
{
    if (m_activeDownloads.contains(downloadId)) {
        m_activeDownloads.removeAll(downloadId);
        if (CProjectDownload *download = m_downloads.take(downloadId))
            download->abort();
    }
    if (m_activeDownloads.isEmpty())
        setAnyDownloadActive(false);
    emit errorOccurred(error);
}

void CTavrinWebApiWorker::abortDownload(unsigned int id)
{
    if (CProjectDownload *download = m_downloads.value(id)) {
        download->abort();
        // An aborted download ends nothing else, so its id is freed here.
        if (m_activeDownloads.removeAll(id) > 0 && m_activeDownloads.isEmpty())
            setAnyDownloadActive(false);
        return;
    }
    // An unknown id is passed over silently while no download runs, as when an abort arrives after
    // the last download has already failed. With others running it is reported as an error.
    if (!anyDownloadActive())
        return;
    logWithId("Invalid id, project download not found.", id);
    emit errorOccurred(ErrorInvalidParameter);
}

// Leaves m_activeDownloads alone: a paused download still counts as active and keeps its folder
// reserved against a second one.
void CTavrinWebApiWorker::pauseDownload(unsigned int id)
{
    if (CProjectDownload *download = m_downloads.value(id)) {
        download->pause();
        return;
    }
    logWithId("Cannot pause download. Invalid id, project download not found.", id);
    emit errorOccurred(ErrorInvalidParameter);
}

void CTavrinWebApiWorker::resumeDownload(unsigned int id)
{
    if (CProjectDownload *download = m_downloads.value(id)) {
        download->resume();
        return;
    }
    logWithId("Cannot resume download. Invalid id, project download not found.", id);
    emit errorOccurred(ErrorInvalidParameter);
}

// Unlike abortDownload(), reports an unknown id even when no upload is running.
void CTavrinWebApiWorker::abortUpload(unsigned int id)
{
    if (CProjectUpload *upload = m_uploads.value(id)) {
        upload->abort();
        // An aborted upload ends nothing else, so its id is freed here.
        if (m_activeUploads.removeAll(id) > 0 && m_activeUploads.isEmpty())
            setAnyUploadActive(false);
        return;
    }
    logWithId("Cannot abort upload. Invalid id, project upload not found.", id);
    emit errorOccurred(ErrorInvalidParameter);
}

// A paused upload stays in m_activeUploads, so anyUploadActive() remains true until it completes,
// fails or is aborted.
void CTavrinWebApiWorker::pauseUpload(unsigned int id)
{
    if (CProjectUpload *upload = m_uploads.value(id)) {
        upload->pause();
        return;
    }
    logWithId("Cannot pause upload. Invalid id, project upload not found.", id);
    emit errorOccurred(ErrorInvalidParameter);
}

void CTavrinWebApiWorker::resumeUpload(unsigned int id)
{
    if (CProjectUpload *upload = m_uploads.value(id)) {
        upload->resume();
        return;
    }
    logWithId("Cannot resume upload. Invalid id, project upload not found.", id);
    emit errorOccurred(ErrorInvalidParameter);
}

// Without a login nothing is sent and uploadOmbrixFinished is not emitted, so a caller must not
// wait for it unconditionally.
void CTavrinWebApiWorker::uploadOmbrix(const QVariant &data)
{
    if (!isLoggedIn())
        return;
    auto *handle = new OmbrixLogsRequestHandle;
    QNetworkReply *reply = m_communicator->uploadOmbrixData(data);
    handle->setTimeout(m_communicator->requestTimeout());
    handle->setReply(reply);
    connect(handle, &CRequestHandle::errorOccurred, this, &CTavrinWebApiWorker::errorOccurred);
    connect(reply, &QNetworkReply::finished, this, [this, reply, handle] {
        reply->readAll();
        // Without an HTTP response, for instance after a failed connection, the attribute is
        // invalid and toInt() gives 0; receivers therefore see 0 as "no answer" and other values
        // as the server's status.
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        handle->deleteLater();
        emit uploadOmbrixFinished(status);
    });
}

// The url is used as a local file path, since its size is read through QFileInfo.
void CTavrinWebApiWorker::uploadFile(const QString &bucketName, const QString &url,
                                     const QString &projectFolderName,
                                     const QString &outputFilePath)
{
    const CUploadFileRequestParameter parameter(bucketName, url, projectFolderName, outputFilePath,
                                                false);
    CRequestHandle *handle = nullptr;
    // A file of exactly the maximum still goes up in a single request; one byte more takes the
    // multipart way. QFileInfo reports 0 for a file that does not exist, so that case takes the
    // single request.
    if (QFileInfo(url).size() > CWebCommunicator::MAXIMUM_SINGLE_UPLOADSIZE)
        handle = m_communicator->bucketUploadMultiPartFile(parameter);
    else
        handle = m_communicator->bucketUploadFile(parameter);
    // The worker becomes the owner of the handle, which is not returned to the caller.
    if (handle)
        handle->setParent(this);
}

// Like the getters below, returns a copy made under the lock, so the caller's value does not
// change when a later login replaces the member.
QString CTavrinWebApiWorker::currentUser() const
{
    QMutexLocker lock(&m_mutex);
    return m_currentUser;
}

QString CTavrinWebApiWorker::currentUserFirstName() const
{
    QMutexLocker lock(&m_mutex);
    return m_firstName;
}

QString CTavrinWebApiWorker::currentUserLastName() const
{
    QMutexLocker lock(&m_mutex);
    return m_lastName;
}

QString CTavrinWebApiWorker::currentUserCompanyId() const
{
    QMutexLocker lock(&m_mutex);
    return m_companyId;
}

CTavrinWebApi::UserRole CTavrinWebApiWorker::currentUserRole() const
{
    QMutexLocker lock(&m_mutex);
    return m_role;
}

bool CTavrinWebApiWorker::loginPending() const
{
    QMutexLocker lock(&m_mutex);
    return m_loginPending;
}

// The flag comes first: between logout() and the queued reset the communicator may still hold the
// old login. The null check covers calls before initialize().
bool CTavrinWebApiWorker::isLoggedIn() const
{
    QMutexLocker lock(&m_mutex);
    return !m_logoutPending && m_communicator && m_communicator->isLoggedIn();
}

bool CTavrinWebApiWorker::anyUploadActive() const
{
    QMutexLocker lock(&m_mutex);
    return m_anyUploadActive;
}

bool CTavrinWebApiWorker::anyDownloadActive() const
{
    QMutexLocker lock(&m_mutex);
    return m_anyDownloadActive;
}

// Emits only on a real change and only after the inner scope has released the mutex; a directly
// connected slot that calls currentUser() would otherwise deadlock.
void CTavrinWebApiWorker::setCurrentUser(const QString &user)
{
    {
        QMutexLocker lock(&m_mutex);
        if (m_currentUser == user)
            return;
        m_currentUser = user;
    }
    emit currentUserChanged(user);
}

void CTavrinWebApiWorker::setCurrentUserFirstName(const QString &name)
{
    QMutexLocker lock(&m_mutex);
    m_firstName = name;
}

void CTavrinWebApiWorker::setCurrentUserLastName(const QString &name)
{
    QMutexLocker lock(&m_mutex);
    m_lastName = name;
}

void CTavrinWebApiWorker::setCurrentUserCompanyId(const QString &companyId)
{
    QMutexLocker lock(&m_mutex);
    m_companyId = companyId;
}

// Maps the server's role name to the enum by exact, case-sensitive match: "END_USER" gives
// UserRoleEndUser, while "end_user" or a role not listed gives UserRoleGuest. The table is built
// once and only read afterwards.
void CTavrinWebApiWorker::setCurrentUserRole(const QString &role)
{
    static const QMap<QString, CTavrinWebApi::UserRole> roles{
            {QStringLiteral("ZD_OPERATOR"), CTavrinWebApi::UserRoleZdOperator},
            {QStringLiteral("COMPANY_OPERATOR"), CTavrinWebApi::UserRoleCompanyOperator},
            {QStringLiteral("SYSTEM_ADMINISTRATOR"), CTavrinWebApi::UserRoleSystemAdministrator},
            {QStringLiteral("COMPANY_ADMINISTRATOR"), CTavrinWebApi::UserRoleCompanyAdministrator},
            {QStringLiteral("END_USER"), CTavrinWebApi::UserRoleEndUser}};
    QMutexLocker lock(&m_mutex);
    m_role = roles.value(role, CTavrinWebApi::UserRoleGuest);
}

// The signal carries no value and is also emitted by logout(), so receivers have to read
// loginPending() and isLoggedIn() themselves.
void CTavrinWebApiWorker::setLoginPending(bool pending)
{
    {
        QMutexLocker lock(&m_mutex);
        if (m_loginPending == pending)
            return;
        m_loginPending = pending;
    }
    emit loginStatusChanged();
}

// Called after each change of m_activeUploads; the comparison reduces these calls to one signal
// per real change.
void CTavrinWebApiWorker::setAnyUploadActive(bool active)
{
    {
        QMutexLocker lock(&m_mutex);
        if (m_anyUploadActive == active)
            return;
        m_anyUploadActive = active;
    }
    emit anyUploadActiveChanged(active);
}

// Announced too, so that the facade's property notifies its change.
void CTavrinWebApiWorker::setAnyDownloadActive(bool active)
{
    {
        QMutexLocker lock(&m_mutex);
        if (m_anyDownloadActive == active)
            return;
        m_anyDownloadActive = active;
    }
    emit anyDownloadActiveChanged(active);
}

// Holds the mutex only while the request is created. The reply comes later through the handle's
// signals, which the caller has to connect. Needs initialize() to have run, as do the other
// wrappers here that use m_communicator.
CUserProjectsRequestHandle *CTavrinWebApiWorker::getUserProjects()
{
    QMutexLocker lock(&m_mutex);
    return m_communicator->getUserProjects();
}

CCreateProjectLinkRequestHandle *CTavrinWebApiWorker::getProjectLink(const QString &projectId,
                                                                     bool downloadable,
                                                                     const QDate &endDate)
{
    QMutexLocker lock(&m_mutex);
    return m_communicator->getProjectLink(projectId, downloadable, endDate);
}

CSendProjectLinkRequestHandle *CTavrinWebApiWorker::sendLink(const QString &projectId,
                                                             const QString &linkId,
                                                             const QString &email)
{
    QMutexLocker lock(&m_mutex);
    return m_communicator->sendProjectLink(projectId, linkId, email);
}

// Calls a static function of the communicator class, so unlike its neighbours it also works before
// initialize().
QString CTavrinWebApiWorker::getBucketName(const QString &firstPart, const QString &secondPart,
                                           const QString &suffix)
{
    QMutexLocker lock(&m_mutex);
    return CWebCommunicator::createBucketName(firstPart, secondPart, suffix);
}

// This and the bucket calls below pass their arguments on unchanged and return the handle without
// connecting it, so errors do not reach errorOccurred of the worker through a connection made
// here.
CBucketCreateRequestHandle *CTavrinWebApiWorker::createBucket(const QString &bucketName)
{
    QMutexLocker lock(&m_mutex);
    return m_communicator->bucketCreateBucket(bucketName);
}

CBucketGetRequestHandle *CTavrinWebApiWorker::getBucket(const QString &bucketName)
{
    QMutexLocker lock(&m_mutex);
    return m_communicator->bucketGetBucket(bucketName);
}

CObjectSpaceRequestHandle *CTavrinWebApiWorker::space(const QString &bucketName,
                                                      const QString &relativePath)
{
    QMutexLocker lock(&m_mutex);
    return m_communicator->bucketSpace(bucketName, relativePath);
}

CObjectExistsRequestHandle *CTavrinWebApiWorker::exists(const QString &bucketName,
                                                        const QString &relativePath)
{
    QMutexLocker lock(&m_mutex);
    return m_communicator->bucketExists(bucketName, relativePath);
}

// Despite its name it takes a path within the bucket too, and returns a handle for deleting
// objects.
CObjectDeleteRequestHandle *CTavrinWebApiWorker::deleteBucket(const QString &bucketName,
                                                              const QString &relativePath)
{
    QMutexLocker lock(&m_mutex);
    return m_communicator->bucketDelete(bucketName, relativePath);
}

// Takes several prefixes in one call and answers through a single handle.
CListFilesFromLocationsRequestHandle *CTavrinWebApiWorker::listFiles(const QString &bucketName,
                                                                     const QString &delimiter,
                                                                     const QStringList &prefixes)
{
    QMutexLocker lock(&m_mutex);
    return m_communicator->bucketListOfFiles(bucketName, delimiter, prefixes);
}

} // namespace Tavrin::Web
