/*
 * Turns the facade's replies and transfer ids into three project lists and per-row transfer state
 * for the screens. A refresh rebuilds the local source and asks the service; the reply is matched
 * by project id and split over the lists. Transfers start from the ticked rows of one list and are
 * kept by id in hashes, through which progress and finish signals find their row. The upload and
 * download flags fall when the last transfer of their kind ends or is cancelled, and an error from
 * the facade cancels whatever is running.
 */
#include "libqmlbridge/tavrinwebapicontroller.h"

#include "libapplogic/coreapplication.h"
#include "libcloudclient/cwebaccountsettings.h"
#include "libcloudclient/projectlistitem.h"
#include "liblogging/clogger.h"
#include "libprojectdb/project/cdbfilesystemutils.h"
#include "libqmlbridge/ilocalprojectsource.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

using Tavrin::Base::CErrorCode;
using Tavrin::Logging::CLogger;
using Tavrin::Web::CProjectInfo;
using Tavrin::Web::ProjectListItem;

TavrinWebApiController::TavrinWebApiController(QObject *parent) : CTavrinWebApi(parent)
{
    // The unit's projects without any screen in between: the lists and the rescan after the
    // last download work whether or not the transfer screen was ever shown.
    if (const auto *core = Tavrin::AppLogic::CoreApplication::instance())
        m_enumeratedProjects.setEnumerator(core->projectEnumerator());
    // The controller listens to its own inherited signals, so an errorOccurred it emits itself
    // also lands in onErrorOccured; m_reportingRefusal exists for that case.
    connect(this, &CTavrinWebApi::projectInfoReceived, this,
            &TavrinWebApiController::onProjectInfoReceived);
    connect(this, &CTavrinWebApi::loginStatusChanged, this,
            &TavrinWebApiController::onLoginStatusChanged);
    connect(this, &CTavrinWebApi::downloadFinished, this,
            &TavrinWebApiController::onDownloadFinished);
    connect(this, &CTavrinWebApi::downloadTotalProgressChanged, this,
            &TavrinWebApiController::onDownloadTotalProgressChanged);
    connect(this, &CTavrinWebApi::uploadFinished, this, &TavrinWebApiController::onUploadFinished);
    connect(this, &CTavrinWebApi::uploadTotalProgressChanged, this,
            &TavrinWebApiController::onUploadTotalProgressChanged);
    connect(this, &CTavrinWebApi::errorOccurred, this, &TavrinWebApiController::onErrorOccured);
    // Sizes come back by path, so they go to the two lists whose rows stand for folders on the
    // unit; the cloud-only list has none to measure.
    connect(&m_directorySizeFinder, &Tavrin::Shared::CDirectorySizeFinder::gotSizeOfPath,
            &m_localProjects, &Tavrin::Web::ProjectListModel::onGotSizeOfPath);
    connect(&m_directorySizeFinder, &Tavrin::Shared::CDirectorySizeFinder::gotSizeOfPath,
            &m_localAndWebProjects, &Tavrin::Web::ProjectListModel::onGotSizeOfPath);
}

TavrinWebApiController::~TavrinWebApiController() = default;

void TavrinWebApiController::setLocalProjectSource(ILocalProjectSource *source)
{
    // Never left null: the header starts it at the enumerated source and this is the only place
    // that changes it, so the other methods use it unchecked.
    m_localProjectSource = source ? source : &m_enumeratedProjects;
}

QObject *TavrinWebApiController::localProjectList() const
{
    return m_localProjectList;
}

void TavrinWebApiController::setLocalProjectList(QObject *list)
{
    if (m_localProjectList == list)
        return;
    // Without this the death of a list no longer in use would run the handler below and drop its
    // successor.
    if (m_localProjectList)
        disconnect(m_localProjectList, &QObject::destroyed, this, nullptr);
    m_localProjectList = list;
    // The cast gives null for a null list and for an object that does not implement the interface;
    // both lead back to the enumerated projects.
    setLocalProjectSource(dynamic_cast<ILocalProjectSource *>(list));
    if (list)
        connect(list, &QObject::destroyed, this, [this] {
            m_localProjectList = nullptr;
            setLocalProjectSource(nullptr);
            emit localProjectListChanged();
        });
    emit localProjectListChanged();
}

unsigned int TavrinWebApiController::downloadProject(const QString &projectId,
                                                     const QString &webProjectId,
                                                     const QString &webProjectFolderName,
                                                     const QString &downloadPath,
                                                     int maxSimultaneousDownloads)
{
    return CTavrinWebApi::downloadProject(projectId, webProjectId, webProjectFolderName,
                                          downloadPath, maxSimultaneousDownloads);
}

unsigned int TavrinWebApiController::uploadProject(const QString &projectId,
                                                   const QString &projectName,
                                                   const QString &projectPath,
                                                   const QDateTime &projectCreationDate,
                                                   int maxSimultaneousUploads)
{
    return CTavrinWebApi::uploadProject(projectId, projectName, projectPath, projectCreationDate,
                                        maxSimultaneousUploads);
}

QList<ProjectListItem *> TavrinWebApiController::selectedProjects(DisplayMode displayMode) const
{
    switch (displayMode) {
    case DisplayMode::Local:
        return m_localProjects.getSelectedProjects();
    case DisplayMode::Web:
        return m_webProjects.getSelectedProjects();
    case DisplayMode::LocalAndWeb:
        return m_localAndWebProjects.getSelectedProjects();
    }
    return {};
}

ProjectListItem *TavrinWebApiController::itemFromRemote(const CProjectInfo &info)
{
    auto *item = new ProjectListItem(this);
    item->setProjectId(info.projectId());
    item->setWebProjectId(info.webProjectId());
    item->setCreationDate(info.creationDate());
    item->setProjectFolderNameWeb(info.projectFolderName());
    item->setProjectName(info.projectName());
    item->setDiskUsageWeb(info.diskUsage());
    return item;
}

void TavrinWebApiController::onProjectInfoReceived(const QList<CProjectInfo> &projectInfoList)
{
    // A working copy that shrinks: each match is taken out, and what is left after the local pass
    // goes to the cloud-only list.
    QList<CProjectInfo> remote = projectInfoList;
    QList<ProjectListItem *> local;
    QList<ProjectListItem *> web;
    QList<ProjectListItem *> localAndWeb;
    const int count = m_localProjectSource->projectCount();
    for (int i = 0; i < count; ++i) {
        const QString localId = m_localProjectSource->projectId(i);
        const QString path = m_localProjectSource->projectPath(i);
        int match = -1;
        // Searched from the back, so of two entries with one id the later wins. For remote ids 7,
        // 8, 7 and a local 7, match is 2; the remaining 7 and 8 go to the cloud-only list.
        for (int r = remote.size() - 1; r >= 0; --r) {
            if (remote.at(r).projectId() == localId) {
                match = r;
                break;
            }
        }
        ProjectListItem *item = nullptr;
        if (match >= 0) {
            item = itemFromRemote(remote.takeAt(match));
            localAndWeb.append(item);
        } else {
            item = new ProjectListItem(this);
            item->setProjectId(localId);
            item->setCreationDate(m_localProjectSource->projectCreationDate(i));
            item->setProjectName(m_localProjectSource->projectName(i));
            local.append(item);
        }
        item->setProjectPath(path);
        m_directorySizeFinder.startDirectorySizeCalculation(path);
    }
    for (const CProjectInfo &info : qAsConst(remote)) {
        ProjectListItem *item = itemFromRemote(info);
        // A cloud-only row has no folder on the unit, so its path field carries the service's
        // folder name.
        item->setProjectPath(info.projectFolderName());
        web.append(item);
    }
    // All three lists are filled before projectsChanged, so its listeners find every project
    // sorted into its new list.
    m_localProjects.updateModel(local);
    m_webProjects.updateModel(web);
    m_localAndWebProjects.updateModel(localAndWeb);
    emit projectsChanged();
}

bool TavrinWebApiController::isUsableFolderName(const QString &name)
{
    // As any other project name: a hidden folder would never show in the project list.
    return Tavrin::Database::CDBFileSystemUtils::isValidNewProjectName(name);
}

bool TavrinWebApiController::targetHoldsAnotherProject(const QString &target,
                                                       const QString &projectId) const
{
    // exists() follows links and is false for one that points nowhere; the second test still
    // counts such a link as occupying the place.
    if (!QFileInfo(target).exists() && !QFileInfo(target).isSymLink())
        return false;
    // Both sides are normalised as text, so a trailing slash makes no difference: /p/Bridge/ and
    // /p/Bridge compare equal. Links are not resolved.
    const QString cleanTarget = QDir::cleanPath(target);
    const int count = m_localProjectSource->projectCount();
    for (int i = 0; i < count; ++i) {
        if (QDir::cleanPath(m_localProjectSource->projectPath(i)) == cleanTarget)
            return m_localProjectSource->projectId(i) != projectId;
    }
    // Not a project the unit lists (a damaged one, or no project at all): not ours to replace.
    return true;
}

void TavrinWebApiController::reportErrorLater(CErrorCode error)
{
    // As the facade's own errors: after the call, on this thread. The screen shows it; the
    // downloads started with it go on.
    QMetaObject::invokeMethod(
            this,
            [this, error] {
                // The slot runs directly inside the emit, so the flag is up exactly while it
                // looks. Without it one refused row would cancel the downloads that did start.
                m_reportingRefusal = true;
                emit errorOccurred(error);
                m_reportingRefusal = false;
            },
            Qt::QueuedConnection);
}

int TavrinWebApiController::uploadProject(DisplayMode displayMode, int maxSimultaneousUploads)
{
    const QList<ProjectListItem *> items = selectedProjects(displayMode);
    for (ProjectListItem *item : items) {
        const unsigned int id =
                uploadProject(item->projectId(), item->projectName(), item->projectPath(),
                              item->creationDate(), maxSimultaneousUploads);
        m_activeUploads.insert(id, item);
        item->setUploadId(id);
        item->setUploadActive(true);
        item->setProjectSelected(false);
    }
    setUploadInProgress(true);
    return items.size();
}

int TavrinWebApiController::downloadProject(DisplayMode displayMode, int maxSimultaneousDownloads)
{
    const QList<ProjectListItem *> items = selectedProjects(displayMode);
    const QString root = m_localProjectSource->projectsRootPath();
    int handled = 0;
    // Starts with the folders still being filled by earlier calls and grows with each start below,
    // so both kinds of clash meet in one lookup.
    QSet<QString> taken;
    for (const QString &target : qAsConst(m_downloadTargets))
        taken.insert(target);
    for (ProjectListItem *item : items) {
        // The service's name becomes a folder: it must stay one folder below the root.
        if (root.isEmpty() || !isUsableFolderName(item->projectName())) {
            CLogger::logMessage(CLogger::Error, QStringLiteral("TavrinWebApiController"),
                                QStringLiteral("Refusing to download a project whose name is no "
                                               "usable folder name: ")
                                        + item->projectName());
            reportErrorLater(createErrorCode(Tavrin::Web::ErrorInvalidParameter));
            continue;
        }
        // No separator is added, so projectsRootPath must end in a slash: /data/projects/ and
        // Bridge give /data/projects/Bridge/, and folder is the same without the last slash.
        const QString target = root + item->projectName() + QLatin1Char('/');
        const QString folder = QDir::cleanPath(target);
        // Two cloud projects of one name, in this selection or one still arriving: the second
        // to arrive would swap the first out of the folder and delete it.
        if (taken.contains(folder)) {
            CLogger::logMessage(CLogger::Error, QStringLiteral("TavrinWebApiController"),
                                QStringLiteral("Refusing a second download into one folder: ")
                                        + item->projectName());
            reportErrorLater(createErrorCode(Tavrin::Web::ErrorCreatePath));
            continue;
        }
        // Checked after the clash with running downloads, whose target may not exist on disk yet
        // and would then pass here.
        if (targetHoldsAnotherProject(target, item->projectId())) {
            CLogger::logMessage(CLogger::Error, QStringLiteral("TavrinWebApiController"),
                                QStringLiteral("Refusing to download a project into the folder "
                                               "of another project: ")
                                        + item->projectName());
            reportErrorLater(createErrorCode(Tavrin::Web::ErrorCreatePath));
            continue;
        }
        const unsigned int id =
                downloadProject(item->projectId(), item->webProjectId(),
                                item->projectFolderNameWeb(), target, maxSimultaneousDownloads);
        // Of two ticked rows named Bridge the first puts its folder here, the second is refused
        // above, and the call returns 1.
        taken.insert(folder);
        if (id != 0)
            m_downloadTargets.insert(id, folder);
        m_activeDownloads.insert(id, item);
        item->setDownloadActive(true);
        item->setProjectSelected(false);
        item->setDownloadId(id);
        ++handled;
    }
    setDownloadInProgress(true);
    return handled;
}

void TavrinWebApiController::onUploadTotalProgressChanged(unsigned int uploadId, int value)
{
    // An unknown id or a row deleted meanwhile gives null here, and the report is dropped.
    if (ProjectListItem *item = m_activeUploads.value(uploadId))
        item->setUploadProgress(unsigned(std::max(0, value)));
}

void TavrinWebApiController::onDownloadTotalProgressChanged(unsigned int downloadId, int value)
{
    // A negative value is held at 0, as its conversion to unsigned would give a huge number.
    if (ProjectListItem *item = m_activeDownloads.value(downloadId))
        item->setDownloadProgress(unsigned(std::max(0, value)));
}

void TavrinWebApiController::onUploadFinished(unsigned int uploadId)
{
    if (!m_activeUploads.isEmpty())
        m_activeUploads.remove(uploadId);
    // With three uploads running, the first two finishes stop here and only the third lowers the
    // flag.
    if (!m_activeUploads.isEmpty())
        return;
    setUploadInProgress(false);
}

void TavrinWebApiController::onDownloadFinished(unsigned int downloadId)
{
    // Frees the folder at once, even while other downloads run, so a later start may use it.
    m_downloadTargets.remove(downloadId);
    if (!m_activeDownloads.isEmpty())
        m_activeDownloads.remove(downloadId);
    if (!m_activeDownloads.isEmpty())
        return;
    setDownloadInProgress(false);
    // One rescan after the last arrival instead of one per project. The three lists are not split
    // anew by this; that happens in onProjectInfoReceived.
    m_localProjectSource->buildProjectList();
}

void TavrinWebApiController::cancelUploads()
{
    for (auto it = m_activeUploads.cbegin(); it != m_activeUploads.cend(); ++it) {
        abortUpload(it.key());
        // A list rebuild may have deleted the row while its transfer ran; the transfer is aborted
        // all the same.
        if (ProjectListItem *item = it.value()) {
            item->setUploadActive(false);
            item->setUploadId(0);
            item->setUploadProgress(0);
        }
    }
    m_activeUploads.clear();
    setUploadInProgress(false);
}

void TavrinWebApiController::cancelDownloads()
{
    for (auto it = m_activeDownloads.cbegin(); it != m_activeDownloads.cend(); ++it) {
        abortDownload(it.key());
        if (ProjectListItem *item = it.value()) {
            item->setDownloadActive(false);
            item->setDownloadId(0);
            item->setDownloadProgress(0);
        }
    }
    m_activeDownloads.clear();
    // Without this the cancelled folders would stay taken and a new start into them would be
    // refused.
    m_downloadTargets.clear();
    setDownloadInProgress(false);
}

void TavrinWebApiController::cancelShare()
{
    // Lowered first, so an error raised during the facade's call finds no share in progress and
    // does not enter here again.
    setShareInProgress(false, true);
    CTavrinWebApi::cancelShare();
}

void TavrinWebApiController::onErrorOccured(CErrorCode)
{
    // A start this controller refused ran nothing; what started beside it goes on.
    if (m_reportingRefusal)
        return;
    // The error names no transfer, so everything still running is stopped. Each flag is tested so
    // that idle kinds are left alone.
    if (m_downloadInProgress)
        cancelDownloads();
    if (m_uploadInProgress)
        cancelUploads();
    if (m_shareInProgress)
        cancelShare();
}

void TavrinWebApiController::createLinkToProject(DisplayMode displayMode, bool downloadable,
                                                 const QDate &endDate)
{
    // Raised before the check below, because the errorOccurred emitted there reaches
    // onErrorOccured, which takes a raised flag down again through cancelShare and tells the
    // screens.
    setShareInProgress(true, false);
    const QList<ProjectListItem *> items = selectedProjects(displayMode);
    if (items.size() != 1) {
        emit errorOccurred(CErrorCode(13));
        return;
    }
    createLinkProject(items.first()->projectId(), downloadable, endDate);
}

void TavrinWebApiController::onLoginStatusChanged()
{
    if (loginStatus() == LoginStatusLoggedOut)
        m_webProjects.resetProjectModel();
}

void TavrinWebApiController::refreshProjectsList()
{
    // Local first: the service's reply is matched against this source, and a stale one would sort
    // projects into the wrong list.
    m_localProjectSource->buildProjectList();
    queryRemoteProjects();
}

void TavrinWebApiController::queryClientLogos()
{
    getClientLogos();
}

QStringList TavrinWebApiController::uploadedProjectPaths(DisplayMode displayMode) const
{
    // Reads the ticks as they stand, and uploadProject clears them, so the paths must be fetched
    // before the uploads start. Cloud-only rows yield the service's folder name instead of a path.
    QStringList paths;
    for (const ProjectListItem *item : selectedProjects(displayMode))
        paths << item->projectPath();
    return paths;
}

QStringList TavrinWebApiController::pendingUploadProjects() const
{
    // The ids come in hash order, not in the order of starting; rows deleted since are left out.
    QStringList ids;
    for (const QPointer<ProjectListItem> &item : m_activeUploads) {
        if (item)
            ids << item->projectId();
    }
    return ids;
}

QString TavrinWebApiController::rememberedPassword() const
{
    return Tavrin::Web::CWebAccountSettings::rememberedPassword();
}

void TavrinWebApiController::storeRememberedPassword(const QString &password)
{
    Tavrin::Web::CWebAccountSettings::setRememberedPassword(password);
}

void TavrinWebApiController::setDownloadInProgress(bool value)
{
    if (m_downloadInProgress == value)
        return;
    m_downloadInProgress = value;
    emit downloadInProgressChanged();
}

void TavrinWebApiController::setUploadInProgress(bool value)
{
    if (m_uploadInProgress == value)
        return;
    m_uploadInProgress = value;
    emit uploadInProgressChanged();
}

void TavrinWebApiController::setShareInProgress(bool value, bool notify)
{
    if (m_shareInProgress == value)
        return;
    // notify only decides about the signal; the flag changes either way, so a start can stay
    // silent.
    m_shareInProgress = value;
    if (notify)
        emit shareInProgressChanged();
}
