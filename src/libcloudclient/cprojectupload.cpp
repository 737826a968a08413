#include "libcloudclient/cprojectupload.h"

#include "libcloudclient/cbeginuploadprojectrequesthandle.h"
#include "libcloudclient/cbuckethandles.h"
#include "libcloudclient/cuploadfilemultipartrequesthandle.h"
#include "libcloudclient/cuploadfilerequesthandle.h"
#include "libcloudclient/cwebcommunicator.h"
#include "liblogging/clogger.h"
#include "libprojectdb/io/cfilesystemnames.h"

#include <QDir>
#include <QFileInfo>

using Tavrin::Logging::CLogger;

namespace Tavrin::Web {

CProjectUpload::CProjectUpload(CWebCommunicator &communicator, unsigned int uploadId,
                               QObject *parent)
    : QObject(parent), m_webCommunicator(communicator), m_uploadId(uploadId)
{ }

void CProjectUpload::init(const QString &projectId, const QString &projectName,
                          const QString &projectPath, const QDateTime &creationDate,
                          bool astrelionUpload, int maxSimultaneousUploads)
{
    m_projectId = projectId;
    m_projectName = projectName;
    m_projectPath = projectPath;
    m_projectCreationDate = creationDate;
    m_astrelionUpload = astrelionUpload;
    m_maxSimultaneousUploads = maxSimultaneousUploads;
}

void CProjectUpload::fail(Error error)
{
    if (m_ended)
        return;
    m_ended = true;
    emit errorOccurred(m_uploadId, error == ErrorNone ? ErrorUnknown : error);
}

void CProjectUpload::start()
{
    CBeginUploadProjectRequestHandle *begin = m_webCommunicator.beginUploadProject(
            m_projectId, m_projectName, m_projectCreationDate, m_astrelionUpload);
    const CBeginUploadProjectResponse beginResponse =
            begin->sync(CWebCommunicator::TEN_SEC_IN_MILISEC);
    begin->deleteLater();
    // Each wait runs the worker's events, an abort among them: nothing more is sent after it.
    if (m_aborted)
        return;
    if (!beginResponse.successfulRequest() || beginResponse.bucketName().isEmpty()) {
        fail(beginResponse.errorCode());
        return;
    }
    m_bucketName = beginResponse.bucketName();

    CBucketGetRequestHandle *get =
            m_webCommunicator.bucketGetBucket(m_bucketName, CWebCommunicator::Forward::No);
    const CBucketGetResponse bucket = get->sync(CWebCommunicator::TEN_SEC_IN_MILISEC);
    get->deleteLater();
    if (m_aborted)
        return;
    if (!bucket.successfulRequest()) {
        fail(bucket.errorCode());
        return;
    }
    if (!bucket.exists()) {
        CBucketCreateRequestHandle *create =
                m_webCommunicator.bucketCreateBucket(m_bucketName, CWebCommunicator::Forward::No);
        const CBucketCreateResponse created = create->sync(CWebCommunicator::TEN_SEC_IN_MILISEC);
        create->deleteLater();
        if (m_aborted)
            return;
        if (!created.successfulRequest()) {
            fail(created.errorCode());
            return;
        }
    }
    if (m_projectCreationDate.isNull() || !m_projectCreationDate.isValid()) {
        CLogger::logMessage(CLogger::Error, QStringLiteral("Tavrin::Web::ProjectUpload"),
                            QStringLiteral("Project creation date cannot be null."));
        fail(ErrorInvalidProjectData);
        return;
    }
    CListFilesFromLocationsRequestHandle *list = m_webCommunicator.bucketListOfFiles(
            m_bucketName, QString(), QStringList(), CWebCommunicator::Forward::No);
    list->setParent(this);
    connect(list, &CListFilesFromLocationsRequestHandle::requestFinished, this,
            &CProjectUpload::gotListFileResults);
    connect(list, &CRequestHandle::errorOccurred, this, [this, list](Error error) {
        list->deleteLater();
        fail(error);
    });
}

void CProjectUpload::uploadProjectBeginFinished(const CBeginUploadProjectResponse &)
{
    if (sender())
        sender()->deleteLater();
    createNewUploads();
}

void CProjectUpload::gotListFileResults(const CListOfFilesFromLocationResponse &response)
{
    if (sender())
        sender()->deleteLater();
    if (m_aborted || m_ended)
        return;
    for (const CFileData &file : response.fileData())
        m_webFiles.insert(file.key, file);
    addFolder(m_projectPath);
    createNewUploads();
}

// Same key and same size: the bucket holds that very file. Databases always go. Compared by the
// whole path, not the name alone: every inspection has its photos and videos under the same
// names (0001.jpg in Picture/Sec and in Picture/Nod), and a name alone would leave a file out
// whose namesake of the same size stands in another folder.
bool CProjectUpload::isToBeSent(const QString &relativePath, qint64 size) const
{
    if (relativePath.contains(Tavrin::Database::CFileSystemNames::sqLiteDatabaseFileExtension(),
                              Qt::CaseInsensitive))
        return true;
    const auto found = m_webFiles.constFind(relativePath);
    return found == m_webFiles.cend() || found->size != size;
}

void CProjectUpload::addFolder(const QString &folder)
{
    const QDir dir(folder);
    if (!dir.exists())
        return;
    const QFileInfoList entries =
            dir.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Unsorted);
    for (const QFileInfo &entry : entries) {
        if (entry.isSymLink())
            continue; // nothing outside the project folder goes up
        if (entry.isDir()) {
            addFolder(entry.absoluteFilePath());
            continue;
        }
        const QString path = entry.absoluteFilePath();
        const QString relativePath = path.mid(m_projectPath.size());
        if (!isToBeSent(relativePath, entry.size()))
            continue;
        m_uploadQueue.append(CUploadEntry(path, relativePath, entry.size(), entry.lastModified()));
        ++m_filesTotal;
        m_totalBytes += entry.size();
    }
}

void CProjectUpload::completeIfDone()
{
    if (!m_uploadQueue.isEmpty() || !m_runningUploads.isEmpty() || m_aborted || m_ended)
        return;
    m_ended = true; // before the wait, which runs other events
    // From here every file is in the bucket: an abort, also after a finish that got no answer
    // in time, must not cancel the project there.
    m_finishSent = true;
    // Finished only once the service has taken the end of the upload.
    const Error finish = m_webCommunicator.finishUploadProject(m_projectId, m_astrelionUpload);
    if (m_aborted)
        return;
    if (finish != ErrorNone) {
        emit errorOccurred(m_uploadId, finish);
        return;
    }
    m_completed = true;
    emit uploadCompleted(m_uploadId);
}

void CProjectUpload::createNewUploads()
{
    // A pause that came while the upload began holds its first files as well.
    while (!m_paused && m_runningUploads.size() < m_maxSimultaneousUploads && !m_ended) {
        if (m_uploadQueue.isEmpty()) {
            completeIfDone();
            return;
        }
        upload(m_uploadQueue.takeFirst());
    }
}

void CProjectUpload::upload(const CUploadEntry &entry)
{
    const CUploadFileRequestParameter parameter(m_bucketName, entry.path(), m_projectFolderName,
                                                entry.relativePath(), entry.mediaFlag());
    // The way a file goes follows its size now, not when the list was made: a file that grew
    // meanwhile is sent whole, in parts when it must.
    const qint64 size = QFileInfo(entry.path()).size();
    m_totalBytes += size - entry.size();
    CAbstractUploadFileRequestHandle *handle = nullptr;
    if (size > CWebCommunicator::MAXIMUM_SINGLE_UPLOADSIZE) {
        auto *multipart = m_webCommunicator.bucketUploadMultiPartFile(parameter);
        connect(multipart, &CUploadFileMultiPartRequestHandle::requestFinished, this,
                &CProjectUpload::handleMultiPartErrors);
        connect(multipart, &CUploadFileMultiPartRequestHandle::requestFinished, this,
                &CProjectUpload::fileUploadFinished);
        handle = multipart;
    } else {
        auto *single = m_webCommunicator.bucketUploadFile(parameter, CWebCommunicator::Forward::No);
        if (!single) {
            // The file cannot be read or changed while read; the communicator has logged it.
            fail(ErrorFileAccess);
            return;
        }
        connect(single, &CUploadFileRequestHandle::requestFinished, this,
                &CProjectUpload::handleSinglePartErrors);
        connect(single, &CUploadFileRequestHandle::requestFinished, this,
                &CProjectUpload::fileUploadFinished);
        handle = single;
    }
    connect(handle, &CAbstractUploadFileRequestHandle::uploadedBytes, this,
            &CProjectUpload::updateBytes);
    handle->setParent(this);
    handle->initUploadState();
    m_runningUploads.insert(entry.path(), handle);
}

void CProjectUpload::handleMultiPartErrors(const CUploadFileMultiPartFinishedResponse &response)
{
    // The answer to our own abort is no failure of the upload.
    if (m_aborted)
        return;
    if (!response.successfulRequest() || !response.successful())
        fail(response.errorCode());
}

void CProjectUpload::handleSinglePartErrors(const CUploadFileResponse &response)
{
    if (!response.successfulRequest() && !m_aborted)
        fail(response.errorCode());
}

void CProjectUpload::fileUploadFinished()
{
    auto *handle = qobject_cast<CAbstractUploadFileRequestHandle *>(sender());
    if (!handle)
        return;
    ++m_filesCompleted;
    reportTotalProgress();
    const CUploadFileRequestParameter parameter = handle->requestParameter();
    if (parameter.mediaFlag && !parameter.isInDocuments() && !m_aborted)
        m_webCommunicator.startTranscoding(parameter);
    m_runningUploads.remove(parameter.uploadFileUrl());
    handle->deleteLater();
    if (m_uploadQueue.isEmpty() && m_runningUploads.isEmpty() && !m_aborted)
        completeIfDone();
    else if (!m_paused)
        createNewUploads();
}

void CProjectUpload::updateBytes(qint64 uploadedBytes, qint64 lastStepUploadedBytes,
                                 qint64 totalFileBytes, const QString &uploadFile)
{
    m_uploadedBytes += lastStepUploadedBytes;
    const int progress =
            totalFileBytes == 0
                    ? 0
                    : int(float(double(uploadedBytes) * 100.0 / double(totalFileBytes)));
    // Reported when a percentage changes, not for every chunk that leaves: each report crosses
    // to the GUI thread as four queued signals, a chunk leaves every few kilobytes, and the
    // screens show whole percentages only.
    if (progress == m_lastFileProgress.value(uploadFile, -1) && lastStepUploadedBytes > 0
        && totalProgress() == m_lastTotalProgress)
        return;
    m_lastFileProgress.insert(uploadFile, progress);
    emit fileUploadProgressChanged(m_uploadId, uploadFile, progress);
    reportTotalProgress();
}

void CProjectUpload::reportTotalProgress()
{
    m_lastTotalProgress = totalProgress();
    emit totalUploadProgressChanged(m_uploadId, int(m_filesCompleted), int(m_filesTotal),
                                    m_lastTotalProgress, m_runningUploads.keys());
}

int CProjectUpload::totalProgress() const
{
    return m_totalBytes == 0 ? 0 : int(double(m_uploadedBytes) * 100.0 / double(m_totalBytes));
}

void CProjectUpload::pause()
{
    m_paused = true;
    for (CAbstractUploadFileRequestHandle *handle : qAsConst(m_runningUploads)) {
        if (auto *multipart = qobject_cast<CUploadFileMultiPartRequestHandle *>(handle))
            multipart->triggerPauseUpload();
    }
}

void CProjectUpload::resume()
{
    m_paused = false;
    const QDateTime now = QDateTime::currentDateTimeUtc();
    QList<CUploadFileMultiPartRequestHandle *> dropped;
    for (CAbstractUploadFileRequestHandle *handle : qAsConst(m_runningUploads)) {
        auto *multipart = qobject_cast<CUploadFileMultiPartRequestHandle *>(handle);
        if (!multipart)
            continue;
        if (multipart->uploadBeginTimeUtc().secsTo(now) < ResumeLimitSeconds)
            multipart->triggerResumeUpload();
        else
            dropped.append(multipart);
    }
    for (CUploadFileMultiPartRequestHandle *multipart : qAsConst(dropped)) {
        const CUploadFileRequestParameter parameter = multipart->requestParameter();
        m_runningUploads.remove(parameter.uploadFileUrl());
        m_uploadedBytes -= multipart->totalUploadedBytes();
        disconnect(multipart, nullptr, this, nullptr);
        const QFileInfo file(parameter.uploadFileUrl());
        m_uploadQueue.prepend(CUploadEntry(parameter.uploadFileUrl(), parameter.outputFilePath(),
                                           file.size(), file.lastModified()));
    }
    createNewUploads();
}

// An abort that comes once every file is sent (a cancel tapped while the completion was on its
// way, or the failure of a finish without an answer in time) must not cancel the project
// there: its files have all arrived, and the service may have taken the end.
void CProjectUpload::abort()
{
    if (m_aborted || m_completed || m_finishSent)
        return;
    m_paused = true;
    m_aborted = true;
    m_uploadQueue.clear();
    const auto running = m_runningUploads.values();
    for (CAbstractUploadFileRequestHandle *handle : running) {
        if (auto *multipart = qobject_cast<CUploadFileMultiPartRequestHandle *>(handle))
            multipart->triggerAbortUpload();
    }
    m_webCommunicator.abortUploadProject(m_projectId);
}

} // namespace Tavrin::Web
