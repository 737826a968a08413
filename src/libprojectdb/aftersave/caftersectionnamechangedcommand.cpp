#include "libprojectdb/aftersave/caftersectionnamechangedcommand.h"

#include "libprojectdb/inspectionobjects/cobservationphotoobject.h"
#include "libprojectdb/inspectionobjects/cobservationvideoobject.h"
#include "libprojectdb/objects/cdocumentvideoobject.h"
#include "libprojectdb/objects/cgenericpipeobject.h"
#include "libprojectdb/objects/cprojectobject.h"
#include "libprojectdb/objects/documentphotoobject.h"

#include "libsharedbase/files/cdurablefiles.h"
#include "libsharedbase/files/cfilesystemhelper.h"
#include "libsharedbase/files/clipinfohandler.h"

#include <QFile>
#include <QFileInfo>
#include <QPair>

namespace Tavrin::Database {

namespace {

// The file name of a media object and its renaming, by the object's class.
bool mediaFileName(const CDomainObjectPointer &media, QString &fileName)
{
    switch (media->objectType()) {
    case ObjectTypePipeObservationPhoto:
        fileName = static_cast<CObservationPhotoObject *>(media.data())->fileName();
        return true;
    case ObjectTypePipeObservationVideo:
        fileName = static_cast<CObservationVideoObject *>(media.data())->fileName();
        return true;
    case ObjectTypeDocumentPhoto:
        fileName = static_cast<DocumentPhotoObject *>(media.data())->fileName();
        return true;
    case ObjectTypeDocumentVideo:
        fileName = static_cast<CDocumentVideoObject *>(media.data())->fileName();
        return true;
    default:
        return false;
    }
}

bool renameFileOf(const CDomainObjectPointer &media, const QString &newName)
{
    switch (media->objectType()) {
    case ObjectTypePipeObservationPhoto:
        return static_cast<CObservationPhotoObject *>(media.data())->renameFile(newName);
    case ObjectTypePipeObservationVideo:
        return static_cast<CObservationVideoObject *>(media.data())->renameFile(newName);
    case ObjectTypeDocumentPhoto:
        return static_cast<DocumentPhotoObject *>(media.data())->renameFile(newName);
    case ObjectTypeDocumentVideo:
        return static_cast<CDocumentVideoObject *>(media.data())->renameFile(newName);
    default:
        return false;
    }
}

QString videoPath(const CDomainObjectPointer &media)
{
    switch (media->objectType()) {
    case ObjectTypePipeObservationVideo:
        return static_cast<CObservationVideoObject *>(media.data())->fullFileName();
    case ObjectTypeDocumentVideo:
        return static_cast<CDocumentVideoObject *>(media.data())->fullFileName();
    default:
        return QString();
    }
}

// True when both files hold the same bytes: a copy that a kill left behind.
bool sameContents(const QString &first, const QString &second)
{
    QFile a(first);
    QFile b(second);
    if (!a.open(QIODevice::ReadOnly) || !b.open(QIODevice::ReadOnly) || a.size() != b.size())
        return false;
    while (!a.atEnd()) {
        const QByteArray chunk = a.read(64 * 1024);
        if (chunk.isEmpty() || chunk != b.read(chunk.size()))
            return false;
    }
    return true;
}

// A video's clip information file follows the video's name, or playback loses its distances.
// It is copied to the new name first, so a kill at any moment leaves it under the name the row
// holds; the old name goes once the video has left it.
bool renameMediaFile(const CDomainObjectPointer &media, const QString &newName)
{
    const QString video = videoPath(media);
    if (video.isEmpty())
        return renameFileOf(media, newName);
    const QString oldInfo = Shared::ClipInfoHandler::videoPathToFilePath(video);
    const QString newInfo = Shared::ClipInfoHandler::videoPathToFilePath(
            QFileInfo(video).path() + QLatin1Char('/') + newName);
    const bool withInfo = oldInfo != newInfo && QFileInfo::exists(oldInfo);
    // A copy left by an earlier rename that a kill cut short is taken as it is.
    const bool leftCopy = withInfo && QFileInfo::exists(newInfo) && sameContents(oldInfo, newInfo);
    const bool copied = withInfo && !leftCopy;
    if (copied) {
        // Another video's information is never taken over.
        if (QFileInfo::exists(newInfo) || !QFile::copy(oldInfo, newInfo))
            return false;
        if (!Shared::CDurableFiles::syncFile(newInfo)
            || !Shared::CDurableFiles::syncFolder(QFileInfo(newInfo).path())) {
            QFile::remove(newInfo);
            return false;
        }
    }
    if (!renameFileOf(media, newName)) {
        if (copied)
            Shared::CDurableFiles::remove(newInfo);
        return false;
    }
    // A video that another row still names keeps its information under the old name too.
    if (withInfo && !QFileInfo::exists(video))
        Shared::CDurableFiles::remove(oldInfo);
    return true;
}

} // namespace

CAfterSectionNameChangedCommand::CAfterSectionNameChangedCommand(
        CDomainOperation &operation, CommandExecution execution,
        const QSharedPointer<CGenericPipeObject> &pipe, const QString &oldName)
    : CDomainCommand(operation, execution), m_pipe(pipe), m_oldName(oldName)
{ }

CAfterSectionNameChangedCommand::~CAfterSectionNameChangedCommand() = default;

bool CAfterSectionNameChangedCommand::renameMultimediaObject(const CDomainObjectPointer &media,
                                                             bool reverse)
{
    const QString oldName = Shared::CFileSystemHelper::getValidFileSystemName(m_oldName);
    const QString newName = Shared::CFileSystemHelper::getValidFileSystemName(m_pipe->name());
    QString fileName;
    if (!mediaFileName(media, fileName))
        return false;
    // Without an old name the search text would be every "_" of every file.
    if (oldName.isEmpty())
        return true;
    const QString search = (reverse ? newName : oldName) + QLatin1Char('_');
    const QString replacement = (reverse ? oldName : newName) + QLatin1Char('_');
    const QString candidate = QString(fileName).replace(search, replacement, Qt::CaseSensitive);
    if (candidate == fileName)
        return true;
    return renameMediaFile(media, candidate);
}

CDomainObjectList CAfterSectionNameChangedCommand::fetchSectionMultimediaList(
        ObjectListType listType) const
{
    CDomainObjectList result;
    const CDomainObjectListPointer list = m_pipe->requestObjectList(listType);
    if (!list)
        return result;
    for (const CDomainObjectPointer &media : *list) {
        if (CDomainObject::structureObjectFromObject(media.data()) == m_pipe.data())
            result.append(media);
    }
    return result;
}

CDomainObjectList CAfterSectionNameChangedCommand::fetchProjectMultimediaList(
        ObjectListType listType) const
{
    const QSharedPointer<CProjectObject> project =
            CDomainObject::projectFromObject(m_pipe.staticCast<CDomainObject>());
    const CDomainObjectListPointer list =
            project ? project->requestObjectList(listType) : CDomainObjectListPointer();
    return list ? *list : CDomainObjectList();
}

int CAfterSectionNameChangedCommand::execute()
{
    if (!m_pipe)
        return OperationResultFailed;
    const CDomainObjectList media =
            fetchSectionMultimediaList(ObjectListTypePipeObservationPhotos)
            + fetchSectionMultimediaList(ObjectListTypePipeObservationVideos)
            + fetchSectionMultimediaList(ObjectListTypeDocumentVideos)
            + fetchProjectMultimediaList(ObjectListTypeDocumentPhotos);
    // The renamed objects with the names they had. Undoing gives each its own name back: the
    // reverse replacement would also rename a file that held the new name from the start
    // ("B2_x" to "A1_x") and one that held both names ("A1_B2_x" to "A1_A1_x").
    QList<QPair<CDomainObjectPointer, QString>> renamed;
    for (const CDomainObjectPointer &object : media) {
        QString before;
        mediaFileName(object, before);
        if (renameMultimediaObject(object, false)) {
            QString after;
            mediaFileName(object, after);
            if (after != before)
                renamed.append({object, before});
            continue;
        }
        // Best effort: a rename back that fails is not reported.
        for (const auto &done : qAsConst(renamed))
            renameMediaFile(done.first, done.second);
        return OperationResultFailed;
    }
    return OperationResultSuccess;
}

} // namespace Tavrin::Database
