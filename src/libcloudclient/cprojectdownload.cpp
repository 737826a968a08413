#include "libcloudclient/cprojectdownload.h"

#include "libcloudclient/cbuckethandles.h"
#include "libcloudclient/cdownloadfilehandle.h"
#include "libcloudclient/cprojecthandles.h"
#include "libcloudclient/cwebcommunicator.h"
#include "liblogging/clogger.h"
#include "libprojectdb/io/cfilesystemnames.h"
#include "libprojectdb/project/cdbfilesystemutils.h"

#include <QDir>
#include <QFileInfo>
#include <QTimer>

#include <cstdio>
#include <fcntl.h>

using Tavrin::Database::CDBFileSystemUtils;
using Tavrin::Database::CFileSystemNames;
using Tavrin::Logging::CLogger;

namespace Tavrin::Web {

namespace {

const QString downloadLogSource = QStringLiteral("Tavrin::Web::ProjectDownload");

} // namespace

CProjectDownload::CProjectDownload(CWebCommunicator &communicator, unsigned int downloadId,
                                   QObject *parent)
    : QObject(parent), m_webCommunicator(communicator), m_downloadId(downloadId)
{ }

CProjectDownload::~CProjectDownload() = default;

void CProjectDownload::setPreparationPolling(int intervalMs, int maximumPolls)
{
    m_pollIntervalMs = intervalMs;
    m_maximumPolls = maximumPolls;
}

bool CProjectDownload::init(const QString &downloadPath, const QString &projectId,
                            const QString &webProjectId, const QString &bucketName,
                            int maxSimultaneousDownloads)
{
    m_downloadPath = downloadPath;
    m_projectId = projectId;
    m_webProjectId = webProjectId;
    m_bucketName = bucketName;
    m_maxSimultaneousDownloads = maxSimultaneousDownloads;
    const QFileInfo target(QDir::cleanPath(downloadPath));
    m_stagingPath = target.absolutePath() + QStringLiteral("/.") + target.fileName()
                    + QStringLiteral(".download-") + QString::number(m_downloadId)
                    + QLatin1Char('/');
    QDir(m_stagingPath).removeRecursively(); // a leftover of an interrupted run
    if (target.fileName().isEmpty() || !QDir().mkpath(m_stagingPath)
        || !CDBFileSystemUtils::createProjectStructure(m_stagingPath)) {
        CLogger::logMessage(CLogger::Error, downloadLogSource,
                            QStringLiteral("Couldn't create download path: \"") + downloadPath
                                    + QStringLiteral("\"\nFor bucket: ") + bucketName);
        QDir(m_stagingPath).removeRecursively();
        m_ended = true;
        emit errorOccurred(m_downloadId, ErrorCreatePath);
        return false;
    }
    return true;
}

void CProjectDownload::fail(Error error)
{
    if (m_ended || m_aborted)
        return;
    m_ended = true;
    emit errorOccurred(m_downloadId, error == ErrorNone ? ErrorUnknown : error);
}

void CProjectDownload::handleError(Error errorCode)
{
    fail(errorCode);
}

void CProjectDownload::start()
{
    ProjectReadyToDownloadRequestHandle *handle =
            m_webCommunicator.isProjectReadyToDownload(m_projectId, m_webProjectId);
    handle->setParent(this);
    connect(handle, &CRequestHandle::errorOccurred, this, &CProjectDownload::handleError);
    connect(handle, &ProjectReadyToDownloadRequestHandle::requestFinished, this,
            &CProjectDownload::onCheckIfProjectReadyToDownloadResponse);
}

void CProjectDownload::onCheckIfProjectReadyToDownloadResponse(
        const ProjectReadyToDownloadResponse &response)
{
    if (m_aborted || m_ended)
        return;
    if (!response.successfulRequest()) {
        fail(response.errorCode());
        return;
    }
    if (response.isBrevantProject()) {
        fail(ErrorBrevantProject);
        return;
    }
    if (response.ready()) {
        downloadFiles();
        return;
    }
    PrepareProjectToDownloadRequestHandle *handle =
            m_webCommunicator.prepareProjectToDownload(m_projectId, m_webProjectId);
    handle->setParent(this);
    connect(handle, &CRequestHandle::errorOccurred, this, &CProjectDownload::handleError);
    connect(handle, &PrepareProjectToDownloadRequestHandle::requestFinished, this,
            &CProjectDownload::onPrepareProjectToDownloadResponse);
}

void CProjectDownload::onPrepareProjectToDownloadResponse(const PrepareProjectToDownloadResponse &)
{
    if (!m_aborted && !m_ended)
        askPreparationStatus();
}

void CProjectDownload::askPreparationStatus()
{
    ++m_polls;
    ProjectPreparationToDownloadStatusRequestHandle *handle =
            m_webCommunicator.projectPreparationStatus(m_projectId, m_webProjectId);
    handle->setParent(this);
    connect(handle, &CRequestHandle::errorOccurred, this, &CProjectDownload::handleError);
    connect(handle, &ProjectPreparationToDownloadStatusRequestHandle::requestFinished, this,
            &CProjectDownload::onProjectPreparationStatusResponse);
}

void CProjectDownload::onProjectPreparationStatusResponse(
        const ProjectPreparationToDownloadStatusResponse &response)
{
    if (m_aborted || m_ended)
        return;
    if (response.isJobRunning()) {
        if (m_polls >= m_maximumPolls) {
            CLogger::logMessage(CLogger::Error, downloadLogSource,
                                QStringLiteral("The service did not prepare the project in time."));
            fail(ErrorPreparationFailed);
            return;
        }
        // Polled at a steady pace, never in a tight loop.
        QTimer::singleShot(m_pollIntervalMs, this, [this] {
            if (!m_aborted && !m_ended)
                askPreparationStatus();
        });
    } else if (response.isReadyToDownload()) {
        downloadFiles();
    } else {
        fail(ErrorPreparationFailed);
    }
}

void CProjectDownload::downloadFiles()
{
    CListFilesFromLocationsRequestHandle *handle = m_webCommunicator.bucketListOfFiles(
            m_bucketName, QString(), QStringList(), CWebCommunicator::Forward::No);
    handle->setParent(this);
    connect(handle, &CRequestHandle::errorOccurred, this, [this, handle](Error error) {
        handle->deleteLater();
        fail(error);
    });
    connect(handle, &CListFilesFromLocationsRequestHandle::requestFinished, this,
            &CProjectDownload::gotListFileResults);
}

QString CProjectDownload::getLocalPicturePath(const QString &key)
{
    QString path = key;
    if (path.contains(QLatin1String("/Web/")))
        return path.replace(QLatin1String("/Web/"), QLatin1String("/"));
    return path.replace(QLatin1String("/web/"), QLatin1String("/"));
}

bool CProjectDownload::isInIgnoredPath(const QString &key)
{
    return key.contains(QLatin1String("video/sec/web"));
}

bool CProjectDownload::isPicture(const QString &key)
{
    return key.contains(QLatin1String("picture/nod/web"), Qt::CaseInsensitive)
           || key.contains(QLatin1String("picture/sec/web"), Qt::CaseInsensitive);
}

bool CProjectDownload::fileAlreadyExists(const CFileData &file) const
{
    // A key that would leave the folder names no local file.
    if (safeLocalPath(m_downloadPath, file.key).isEmpty())
        return false;
    const QString key = isPicture(file.key) ? getLocalPicturePath(file.key) : file.key;
    const QFileInfo local(QDir::cleanPath(m_downloadPath + QLatin1Char('/') + key));
    return local.isFile() && local.size() == file.size;
}

void CProjectDownload::addFileToDownloadQueue(const CFileData &file)
{
    const QString key = isPicture(file.key) ? getLocalPicturePath(file.key) : file.key;
    m_totalBytes += file.size;
    m_downloadQueue.append(CDownloadEntry(file.fileName, key, file.size));
}

QString CProjectDownload::safeLocalPath(const QString &folder, const QString &key)
{
    if (key.isEmpty() || key.startsWith(QLatin1Char('/')) || key.contains(QLatin1Char('\\'))
        || key.contains(QChar(0)))
        return QString();
    const QStringList segments = key.split(QLatin1Char('/'));
    for (const QString &segment : segments) {
        if (segment == QLatin1String(".") || segment == QLatin1String(".."))
            return QString();
    }
    const QString root = QDir::cleanPath(folder);
    const QString joined = QDir::cleanPath(root + QLatin1Char('/') + getLocalPicturePath(key));
    if (!joined.startsWith(root + QLatin1Char('/')))
        return QString();
    return joined;
}

void CProjectDownload::gotListFileResults(const CListOfFilesFromLocationResponse &response)
{
    if (sender())
        sender()->deleteLater();
    if (m_aborted || m_ended)
        return;
    const QList<CFileData> files = response.fileData();
    const bool hasProjectFile = std::any_of(files.cbegin(), files.cend(), [](const CFileData &f) {
        return f.fileName == CFileSystemNames::projectXMLFileName();
    });
    if (!hasProjectFile) {
        fail(ErrorFileAccess);
        return;
    }
    QList<CDownloadEntry> queue;
    QHash<QString, int> queuedLocalPaths;
    qint64 totalBytes = 0;
    for (const CFileData &file : files) {
        if (!file.isFile || isInIgnoredPath(file.key) || file.size <= 0)
            continue;
        const QString localPath = safeLocalPath(m_stagingPath, file.key);
        if (localPath.isEmpty()) {
            CLogger::logMessage(CLogger::Error, downloadLogSource,
                                QStringLiteral("Refusing a file key that leaves the project "
                                               "folder: ")
                                        + file.key);
            fail(ErrorFileAccess);
            return;
        }
        // Two keys for one local file (a "Web" copy and its original) would write it at the
        // same time; the later key in the listing wins, as it would one after the other.
        const auto earlier = queuedLocalPaths.constFind(localPath);
        if (earlier != queuedLocalPaths.cend()) {
            totalBytes -= queue.at(*earlier).size();
            queue[*earlier] = CDownloadEntry(file.fileName, file.key, file.size);
        } else {
            queuedLocalPaths.insert(localPath, queue.size());
            queue.append(CDownloadEntry(file.fileName, file.key, file.size));
        }
        totalBytes += file.size;
    }
    // The files counted are those queued; the listing's own count is not relied on.
    m_downloadQueue = queue;
    m_filesTotal = unsigned(queue.size());
    m_totalBytes = totalBytes;
    createNewDownloads();
}

void CProjectDownload::createNewDownloads()
{
    // A pause asked while the project was still checked, prepared or listed holds the queue
    // until resume.
    if (m_paused)
        return;
    while (m_runningDownloads.size() < m_maxSimultaneousDownloads) {
        if (m_ended || m_aborted)
            return;
        if (m_downloadQueue.isEmpty()) {
            if (m_runningDownloads.isEmpty()) {
                reportTotalProgress();
                if (!moveIntoPlace()) {
                    fail(ErrorCreatePath);
                    return;
                }
                m_ended = true;
                emit downloadCompleted(m_downloadId);
            }
            return;
        }
        const CDownloadEntry entry = m_downloadQueue.takeFirst();
        CDownloadFileHandle *handle = m_webCommunicator.bucketDownloadFile(
                m_bucketName, entry.key(), safeLocalPath(m_stagingPath, entry.key()), entry.size());
        handle->setParent(this);
        connect(handle, &CDownloadFileHandle::requestFinished, this,
                &CProjectDownload::fileDownloadFinished);
        connect(handle, &CRequestHandle::errorOccurred, this, &CProjectDownload::handleError);
        connect(handle, &CDownloadFileHandle::downloadedBytesChanged, this,
                &CProjectDownload::updateBytes);
        m_runningDownloads.insert(entry.key(), handle);
    }
}

// A file counts once its response has been checked; a failed one ends the download.
void CProjectDownload::fileDownloadFinished(const CDownloadFileResponse &response)
{
    auto *handle = qobject_cast<CDownloadFileHandle *>(sender());
    if (!handle)
        return;
    if (!response.successfulRequest() && !m_aborted)
        fail(response.errorCode());
    ++m_filesCompleted;
    m_runningDownloads.remove(handle->downloadFileRemotePath());
    handle->deleteLater();
    reportTotalProgress();
    if (!m_paused)
        createNewDownloads();
}

void CProjectDownload::updateBytes(qint64 downloadedBytes, qint64 lastStepUploadedBytes,
                                   qint64 totalFileBytes, const QString &downloadFile)
{
    m_downloadedBytes += lastStepUploadedBytes;
    const int progress =
            totalFileBytes == 0
                    ? 0
                    : int(float(double(downloadedBytes) * 100.0 / double(totalFileBytes)));
    // Reported when a percentage changes, not for every chunk that arrives.
    if (progress == m_lastFileProgress.value(downloadFile, -1) && lastStepUploadedBytes >= 0
        && totalProgress() == m_lastTotalProgress)
        return;
    m_lastFileProgress.insert(downloadFile, progress);
    emit fileDownloadProgressChanged(m_downloadId, downloadFile, progress);
    reportTotalProgress();
}

int CProjectDownload::totalProgress() const
{
    return m_totalBytes == 0 ? 100
                             : int(float(double(m_downloadedBytes) * 100.0 / double(m_totalBytes)));
}

void CProjectDownload::reportTotalProgress()
{
    m_lastTotalProgress = totalProgress();
    emit totalDownloadProgressChanged(m_downloadId, int(m_filesCompleted), int(m_filesTotal),
                                      m_lastTotalProgress, m_runningDownloads.keys());
}

void CProjectDownload::createDownloadEntryFromRequestData(const QString &key, const QString &name,
                                                          qint64 size)
{
    m_downloadQueue.prepend(CDownloadEntry(name, key, size));
}

void CProjectDownload::pause()
{
    m_paused = true;
    const auto running = m_runningDownloads;
    for (auto it = running.cbegin(); it != running.cend(); ++it) {
        CDownloadFileHandle *handle = it.value();
        handle->abortDownload();
        m_downloadedBytes -= handle->bytesRead();
        m_runningDownloads.remove(it.key());
        handle->deleteLater();
        createDownloadEntryFromRequestData(it.key(), QFileInfo(it.key()).fileName(),
                                           handle->listedSize());
    }
}

void CProjectDownload::resume()
{
    m_paused = false;
    createNewDownloads();
}

// The target takes the staging folder's place; a local copy is swapped out.
bool CProjectDownload::moveIntoPlace()
{
    const QString target = QDir::cleanPath(m_downloadPath);
    const QFileInfo targetInfo(target);
    const QString previous = targetInfo.absolutePath() + QStringLiteral("/.")
                             + targetInfo.fileName() + QStringLiteral(".previous-")
                             + QString::number(m_downloadId);
    return replaceFolder(QDir::cleanPath(m_stagingPath), target, previous);
}

bool CProjectDownload::replaceFolder(const QString &staging, const QString &target,
                                     const QString &previous)
{
    if (!QFileInfo::exists(target))
        return QDir().rename(staging, target);
    // One exchange: a kill at any moment leaves the old or the new project in place, never none.
    const QByteArray from = QFile::encodeName(staging);
    const QByteArray to = QFile::encodeName(target);
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_EXCHANGE) == 0) {
        QDir(staging).removeRecursively(); // now the old copy
        return true;
    }
    // A file system without the exchange: out and in, and back on failure.
    QDir().rename(previous, previous + QStringLiteral(".stale"));
    QDir(previous + QStringLiteral(".stale")).removeRecursively();
    if (!QDir().rename(target, previous))
        return false;
    if (!QDir().rename(staging, target)) {
        QDir().rename(previous, target);
        return false;
    }
    QDir(previous).removeRecursively();
    return true;
}

void CProjectDownload::abort()
{
    if (m_aborted)
        return;
    m_paused = true;
    m_aborted = true;
    m_downloadQueue.clear();
    for (CDownloadFileHandle *handle : qAsConst(m_runningDownloads))
        handle->abortDownload();
    if (m_stagingPath.isEmpty() || !QFileInfo::exists(m_stagingPath))
        return;
    if (!QDir(m_stagingPath).removeRecursively()) {
        CLogger::logMessage(CLogger::Error, downloadLogSource,
                            QStringLiteral("Error while trying to abort download. Couldn't remove "
                                           "download path."));
    }
}

} // namespace Tavrin::Web
