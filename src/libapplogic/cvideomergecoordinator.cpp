#include "libapplogic/cvideomergecoordinator.h"

#include "libapplogic/crecordingjournal.h"
#include "liblogging/clogger.h"
#include "libmultimedia/cvideomerger.h"
#include "libmultimedia/cvideorecorder.h"
#include "libprojectdb/inspectionobjects/cinspectionobject.h"
#include "libprojectdb/objects/cprojectobject.h"
#include "libsharedbase/files/cdurablefiles.h"
#include "libsharedbase/files/cfilesystemhelper.h"
#include "libsharedbase/files/clipinfohandler.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <sys/stat.h>

namespace Tavrin::AppLogic {

using Shared::CDurableFiles;
using Shared::CFileSystemHelper;

namespace {

qint64 systemFreeSpace(const QString &path)
{
    return CFileSystemHelper::getDiskFreeSpace(path);
}

bool systemRename(const QString &from, const QString &to, bool replace)
{
    return CDurableFiles::move(from, to, replace);
}

CVideoMergeCoordinator::FreeSpaceFunction freeSpace = systemFreeSpace;
CVideoMergeCoordinator::RenameFunction renameFile = systemRename;

void logMerge(Logging::CLogger::LogLevel level, const QString &text)
{
    Logging::CLogger::logMessage(level, QStringLiteral("Tavrin::AppLogic::CVideoMergeCoordinator"),
                                 text);
}

// Two names of one file: a rename that gives the file its new name as a second link first.
bool sameFile(const QString &first, const QString &second)
{
    struct stat a
    { };
    struct stat b
    { };
    return ::lstat(QFile::encodeName(first).constData(), &a) == 0
           && ::lstat(QFile::encodeName(second).constData(), &b) == 0 && S_ISREG(a.st_mode)
           && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Drops every other name the file has in its folder.
void removeOtherNames(const QString &path)
{
    struct stat file
    { };
    if (::lstat(QFile::encodeName(path).constData(), &file) != 0 || !S_ISREG(file.st_mode)
        || file.st_nlink < 2)
        return;
    const QFileInfo info(path);
    const QDir folder = info.absoluteDir();
    for (const QString &name : folder.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        const QString other = folder.filePath(name);
        if (name != info.fileName() && sameFile(other, path) && CDurableFiles::remove(other))
            logMerge(Logging::CLogger::Warning,
                     QStringLiteral("The old name of a cut-off rename of the joined video went: ")
                             + other);
    }
}

// A regular file of its own, not a link to one elsewhere.
qint64 regularFileSize(const QString &path)
{
    const QFileInfo file(path);
    return file.isFile() && !file.isSymLink() ? file.size() : -1;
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

QString CVideoMergeCoordinator::mergeOutputFileName(const QString &inspectionFile,
                                                    const QString &clipFile)
{
    const QString clip = QFileInfo(clipFile).completeBaseName();
    if (inspectionFile.isEmpty() || clip.isEmpty())
        return QString();
    return QFileInfo(inspectionFile).absolutePath() + QStringLiteral("/.") + clip
           + QStringLiteral(".merge.mp4");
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
    m_mergedFileName = mergeOutputFileName(inspectionFile, m_handler.createdFileName());
    // What an earlier run cut off left of it.
    discardMergeOutput(m_mergedFileName);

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
    // The note names the clip's new place before the move: a crash before its row exists leaves
    // a moved clip that the next opening links.
    const QString clip = m_handler.createdFileName();
    const QSharedPointer<Database::CInspectionObject> inspection = m_handler.inspectionObject();
    if (m_handler.notedClip() == clip && inspection
        && !CRecordingJournal::writeDocument(clip, inspection->id(),
                                             CFileSystemHelper::extractFileName(target))) {
        m_handler.reset();
        m_handler.emitErrorSignal(error);
        return false;
    }
    if (!renameFile(clip, target, false)) {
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
    const QString clip = m_handler.createdFileName();
    const QSharedPointer<Database::CInspectionObject> inspection = m_handler.inspectionObject();
    // The output is on the disk and noted before it replaces the old video: from here on the next
    // opening puts it in place instead of joining the clip a second time.
    const qint64 mergedBytes = regularFileSize(m_mergedFileName);
    if (mergedBytes <= 0 || !CDurableFiles::syncFile(m_mergedFileName)
        || (m_handler.notedClip() == clip && inspection
            && !CRecordingJournal::writeMerged(clip, inspection->id(), mergedBytes))) {
        m_handler.reset();
        m_handler.emitErrorSignal(CVideoCreationHandler::ErrorMergingRename);
        return;
    }
    // One step over the old video: the inspection's file is always the old or the joined one.
    if (!renameFile(m_mergedFileName, inspectionFile, true)) {
        m_handler.reset();
        m_handler.emitErrorSignal(CVideoCreationHandler::ErrorMergingRename);
        return;
    }
    // The merged video is in place: its index takes the new entries after the old clip.
    m_handler.clipInfoHandlerPtr()->commitMergedVideoIndexing();
    finishMerge();
}

bool CVideoMergeCoordinator::finishInterruptedMerge()
{
    const QString clip = m_handler.createdFileName();
    const CRecordingJournal::Entry note = CRecordingJournal::read(clip);
    if (note.mergedBytes <= 0)
        return false;
    m_handler.setInspectionFileName(m_handler.inspectionVideoFileName());
    const QString inspectionFile = m_handler.inspectionFileName();
    m_mergedFileName = mergeOutputFileName(inspectionFile, clip);
    if (m_mergedFileName.isEmpty())
        return false;
    undoCutOffRename(inspectionFile, note.renamedTo, note.mergedBytes);
    if (regularFileSize(m_mergedFileName) == note.mergedBytes) {
        if (!renameFile(m_mergedFileName, inspectionFile, true)) {
            m_handler.reset();
            m_handler.emitErrorSignal(CVideoCreationHandler::ErrorMergingRename);
            return true;
        }
        logMerge(Logging::CLogger::Warning,
                 QStringLiteral("The joined video of a cut-off merge was put in place: ")
                         + inspectionFile);
    } else if (regularFileSize(inspectionFile) != note.mergedBytes) {
        // The output never took the video's place: the clip is joined anew.
        discardMergeOutput(m_mergedFileName);
        return false;
    }
    finishMerge();
    return true;
}

void CVideoMergeCoordinator::finishMerge()
{
    if (!m_handler.finalizeMergedObservationVideoFileName()) {
        m_handler.reset();
        m_handler.emitErrorSignal(CVideoCreationHandler::ErrorMergingRename);
        return;
    }
    m_handler.emitVideoMergeFinishedSignal();
    // The clip goes before its note: a crash between the two leaves a note without a clip,
    // which the next opening only removes.
    const QString clip = m_handler.createdFileName();
    CDurableFiles::remove(clip);
    m_handler.markClipLinked();
    m_handler.reset();
    m_handler.emitObjectCreatedSignal();
}

void CVideoMergeCoordinator::undoCutOffRename(const QString &inspectionFile,
                                              const QString &renamedTo, qint64 mergedBytes)
{
    const QString renamed = CFileSystemHelper::extractPath(inspectionFile) + renamedTo;
    if (renamedTo.isEmpty())
        return;
    if (renamed == inspectionFile) {
        // The row names the new name already: an old name the rename had still to let go of is
        // a second link of the same file beside it.
        removeOtherNames(inspectionFile);
        return;
    }
    // The row still names the old file: what took the new name goes back, and the end of the
    // merge renames it again.
    const QFileInfo video(inspectionFile);
    if (!video.exists() && !video.isSymLink() && regularFileSize(renamed) == mergedBytes
        && renameFile(renamed, inspectionFile, false))
        logMerge(Logging::CLogger::Warning,
                 QStringLiteral("A cut-off rename of the joined video was undone: ")
                         + inspectionFile);
    else if (sameFile(renamed, inspectionFile) && CDurableFiles::remove(renamed))
        logMerge(Logging::CLogger::Warning,
                 QStringLiteral("The second name of a cut-off rename of the joined video went: ")
                         + renamed);
    const QString renamedInfo = Shared::ClipInfoHandler::videoPathToFilePath(renamed);
    const QFileInfo info(Shared::ClipInfoHandler::videoPathToFilePath(inspectionFile));
    if (regularFileSize(renamedInfo) >= 0 && !info.exists() && !info.isSymLink())
        CDurableFiles::move(renamedInfo, info.filePath(), false);
}

void CVideoMergeCoordinator::discardMergeOutput(const QString &output)
{
    if (output.isEmpty())
        return;
    const QFileInfo file(output);
    QFile::remove(output);
    // The merger's own hidden files beside it.
    const QDir folder = file.absoluteDir();
    const QStringList leftovers = folder.entryList({QStringLiteral(".") + file.fileName() + "*"},
                                                   QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &name : leftovers)
        QFile::remove(folder.filePath(name));
}

void CVideoMergeCoordinator::onVideoMergerErrorOccurred(Multimedia::CMediaObject::Error error)
{
    if (!m_handler.trySetMergeError(error))
        return;
    discardMergeOutput(m_mergedFileName);
    if (!moveCreatedVideoToDocumentation(CVideoCreationHandler::ErrorFileMove))
        return;
    m_handler.emitErrorSignal(CVideoCreationHandler::ErrorMergingOperation);
    m_handler.createDocumentVideo();
}

} // namespace Tavrin::AppLogic
