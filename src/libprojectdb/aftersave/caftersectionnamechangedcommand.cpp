#include "libprojectdb/aftersave/caftersectionnamechangedcommand.h"

#include "libprojectdb/inspectionobjects/cobservationphotoobject.h"
#include "libprojectdb/inspectionobjects/cobservationvideoobject.h"
#include "libprojectdb/objects/cdocumentvideoobject.h"
#include "libprojectdb/objects/cgenericpipeobject.h"
#include "libprojectdb/objects/cprojectobject.h"
#include "libprojectdb/objects/documentphotoobject.h"

#include "libsharedbase/files/cfilesystemhelper.h"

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

bool renameMediaFile(const CDomainObjectPointer &media, const QString &newName)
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
