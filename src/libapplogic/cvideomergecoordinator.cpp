#include "libapplogic/cvideomergecoordinator.h"

#include "liblogging/clogger.h"
#include "libmultimedia/cvideomerger.h"
#include "libmultimedia/cvideorecorder.h"
#include "libprojectdb/io/cfilesystemnames.h"
#include "libprojectdb/objects/cprojectobject.h"
#include "libsharedbase/files/cfilesystemhelper.h"
#include "libsharedbase/files/clipinfohandler.h"

#include <QFile>
#include <QUrl>

namespace Tavrin::AppLogic {

using Shared::CFileSystemHelper;

namespace {

qint64 systemFreeSpace(const QString &path)
{
    return CFileSystemHelper::getDiskFreeSpace(path);
}

bool systemRename(const QString &from, const QString &to)
{
    return QFile::rename(from, to);
}

CVideoMergeCoordinator::FreeSpaceFunction freeSpace = systemFreeSpace;
CVideoMergeCoordinator::RenameFunction renameFile = systemRename;

void logMergeError(const QString &text)
{
    Logging::CLogger::logMessage(Logging::CLogger::Error,
                                 QStringLiteral("Tavrin::AppLogic::CVideoMergeCoordinator"), text);
}

} // namespace

CVideoMergeCoordinator::CVideoMergeCoordinator(CVideoCreationHandler &handler) : m_handler(handler)
{ }

void CVideoMergeCoordinator::setFreeSpaceFunction(FreeSpaceFunction function)
{
    freeSpace = function ? function : systemFreeSpace;
}

void CVideoMergeCoordinator::setRenameFunction(RenameFunction function)
{
    renameFile = function ? function : systemRename;
}

void CVideoMergeCoordinator::createMergeObservationVideo()
{
    if (!m_handler.videoMergerPtr()) {
        m_handler.reset();
        m_handler.emitErrorSignal(CVideoCreationHandler::ErrorInternal);
        return;
    }
    m_handler.setInspectionFileName(m_handler.inspectionVideoFileName());
    const QString inspectionFile = m_handler.inspectionFileName();
    if (inspectionFile.isEmpty()) {
        m_handler.reset();
        m_handler.emitErrorSignal(CVideoCreationHandler::ErrorInternal);
        return;
    }
    const QString folder = CFileSystemHelper::extractPath(inspectionFile);
    m_mergedFileName = CFileSystemHelper::createUniqueFileName(folder, QStringLiteral("mp4"), true);

    const quint64 needed = quint64(CFileSystemHelper::getFileSize(inspectionFile))
                           + quint64(CFileSystemHelper::getFileSize(m_handler.createdFileName()));
    const qint64 available = freeSpace(folder);
    if (available < 0 || quint64(available) < needed) {
        if (!moveCreatedVideoToDocumentation(CVideoCreationHandler::ErrorFileMove))
            return;
        m_handler.emitVideoMergeAbortedSignal();
        m_handler.createDocumentVideo();
        return;
    }
    m_handler.setState(CVideoCreationHandler::StateMergingVideo);
    m_handler.videoMergerPtr()->merge(QUrl(inspectionFile), QUrl(m_handler.createdFileName()),
                                      QUrl(m_mergedFileName));
}

bool CVideoMergeCoordinator::moveCreatedVideoToDocumentation(CVideoCreationHandler::Error error)
{
    const QString target = m_handler.createObservationDocumentationVideoFileName();
    if (target.isEmpty()) {
        m_handler.reset();
        m_handler.emitErrorSignal(CVideoCreationHandler::ErrorInternal);
        return false;
    }
    CFileSystemHelper::createDirectory(CFileSystemHelper::extractPath(target));
    if (!renameFile(m_handler.createdFileName(), target)) {
        m_handler.reset();
        m_handler.emitErrorSignal(error);
        return false;
    }
    m_handler.setCreatedFileName(target);
    return true;
}

void CVideoMergeCoordinator::onVideoMergerStarted()
{
    m_handler.emitVideoMergeStartedSignal();
}

void CVideoMergeCoordinator::onVideoMergerProgress(int percent)
{
    m_handler.emitVideoMergeProgressSignal(percent);
}

void CVideoMergeCoordinator::onVideoMergerFinished()
{
    const QSharedPointer<Database::CProjectObject> project = m_handler.inspectionProject();
    if (!project || !project->isValid()) {
        m_handler.reset();
        m_handler.emitErrorSignal(CVideoCreationHandler::ErrorInternal);
        return;
    }
    const QString inspectionFile = m_handler.inspectionFileName();
    const QString backup = CFileSystemHelper::createUniqueFileName(
            project->projectPath() + Database::CFileSystemNames::documentationPathPart(),
            QStringLiteral("mp4"), true);
    CFileSystemHelper::createDirectory(CFileSystemHelper::extractPath(backup));
    if (backup.isEmpty() || !renameFile(inspectionFile, backup)) {
        m_handler.reset();
        m_handler.emitErrorSignal(CVideoCreationHandler::ErrorMergingRename);
        return;
    }
    if (!renameFile(m_mergedFileName, inspectionFile)) {
        // The record names the inspection file: the old video goes back under that name.
        if (!renameFile(backup, inspectionFile))
            logMergeError(QStringLiteral("The inspection video could not be restored from ")
                          + backup);
        m_handler.reset();
        m_handler.emitErrorSignal(CVideoCreationHandler::ErrorMergingRename);
        return;
    }
    QFile::remove(backup);
    // The merged video is in place: its index takes the new entries after the old clip.
    m_handler.clipInfoHandlerPtr()->commitMergedVideoIndexing();
    if (!m_handler.finalizeMergedObservationVideoFileName()) {
        m_handler.reset();
        m_handler.emitErrorSignal(CVideoCreationHandler::ErrorMergingRename);
        return;
    }
    m_handler.emitVideoMergeFinishedSignal();
    QFile::remove(m_handler.createdFileName());
    m_handler.reset();
    m_handler.emitObjectCreatedSignal();
}

void CVideoMergeCoordinator::onVideoMergerErrorOccurred(Multimedia::CMediaObject::Error error)
{
    if (!m_handler.trySetMergeError(error))
        return;
    QFile::remove(m_mergedFileName);
    if (!moveCreatedVideoToDocumentation(CVideoCreationHandler::ErrorFileMove))
        return;
    m_handler.emitErrorSignal(CVideoCreationHandler::ErrorMergingOperation);
    m_handler.createDocumentVideo();
}

} // namespace Tavrin::AppLogic
