/*
 * Passes requests on to the private object and turns its finished events back into signals. A
 * request returns its id first; the answer comes later as a CDBOperationFinishedEvent posted to
 * this object, and customEvent picks the signal by the operation type stored in it. The id in the
 * signal is the one the request returned, which is how a caller matches the two.
 */
#include "libprojectdb/operations/cprojectdbaccessmanager.h"

#include "libprojectdb/core/castobject.h"
#include "libprojectdb/operations/cdboperationfinishedevent.h"
#include "libprojectdb/operations/cprojectdbaccessmanagerprivate.h"

namespace Tavrin::Database {

CProjectDBAccessManager::CProjectDBAccessManager(QObject *parent)
    : QObject(parent), d(new CProjectDBAccessManagerPrivate(*this))
{ }

// The private object is deleted in the destructor body, while the QObject base still exists,
// because its shutdown may still post finished events to this object. Qt discards events that are
// undelivered when the QObject goes, so they raise no signal.
CProjectDBAccessManager::~CProjectDBAccessManager()
{
    delete d;
}

IDomainNotificationManager &CProjectDBAccessManager::notificationManager() const
{
    return d->notificationManager();
}

// The error fills the low bits and the constant is merged in with a bitwise or: an error of value
// 3 gives 0x50103. Error values must stay below 0x100, or their bits would run into those of the
// constant.
Tavrin::Base::CErrorCode CProjectDBAccessManager::createErrorCode(Error error)
{
    return Tavrin::Base::CErrorCode(static_cast<unsigned int>(error) | 0x50100u);
}

OperationId CProjectDBAccessManager::createProject(const QString &projectsRootPath,
                                                   const CDomainObjectChangeSet &changeSet,
                                                   DatabaseFormat format)
{
    return d->createProject(projectsRootPath, changeSet, format);
}

OperationId CProjectDBAccessManager::loadProject(const QString &projectPath)
{
    return d->loadProject(projectPath);
}

OperationId CProjectDBAccessManager::unloadProject(const QSharedPointer<CProjectObject> &project)
{
    return d->unloadProject(project);
}

OperationId CProjectDBAccessManager::compactifyObject(const CDomainObjectPointer &object)
{
    return d->compactifyObject(object);
}

OperationId CProjectDBAccessManager::createObject(ObjectType type,
                                                  const CDomainObjectPointer &parent,
                                                  const CDomainObjectChangeSet &values)
{
    return d->createObject(type, parent, values);
}

OperationId CProjectDBAccessManager::deleteObject(const CDomainObjectPointer &object)
{
    return d->deleteObject(object);
}

// Sends -1 as the source id, the same value used for requests that have no source; updateObject is
// the variant that passes on a source chosen by the caller.
OperationId CProjectDBAccessManager::writeChangeSetToObject(const CDomainObjectPointer &object,
                                                            const CDomainObjectChangeSet &changeSet)
{
    return d->writeChangeSetToObject(object, changeSet, -1);
}

OperationId CProjectDBAccessManager::updateObject(const CDomainObjectPointer &object, int sourceId)
{
    return d->updateObject(object, sourceId);
}

OperationId CProjectDBAccessManager::fixProjectDatabase(const QString &projectPath)
{
    return d->fixProjectDatabase(projectPath);
}

OperationId CProjectDBAccessManager::combineInspections(
        const QSharedPointer<CGenericPipeObject> &pipe, const QString &firstInspectionId,
        const QString &secondInspectionId)
{
    return d->combineInspections(pipe, firstInspectionId, secondInspectionId);
}

OperationId CProjectDBAccessManager::regenerateObservationPictureNumbering(
        const QSharedPointer<CProjectObject> &project)
{
    return d->regenerateObservationPictureNumbering(project);
}

OperationId CProjectDBAccessManager::renameProject(const QString &projectPath,
                                                   const QString &currentName,
                                                   const QString &newName)
{
    return d->renameProject(projectPath, currentName, newName);
}

// Runs from the event loop of this object's thread, so receivers connected directly are called
// there too, not on the executor thread. The error was already translated when the event was
// posted. Only create, load and combine answers carry an object; for the others the signal has
// just the id and the error.
void CProjectDBAccessManager::customEvent(QEvent *event)
{
    if (event->type() != CDBOperationFinishedEvent::EventType)
        return;
    const auto *finished = static_cast<CDBOperationFinishedEvent *>(event);
    const OperationId id = finished->operationId();
    const Error error = finished->error();
    switch (finished->operationType()) {
    case OperationTypeCreateProject:
        emit projectCreated(id, error,
                            CastObject<CProjectObject>(finished->object(), ObjectTypeProject));
        break;
    case OperationTypeLoadProject:
        emit projectLoaded(id, error,
                           CastObject<CProjectObject>(finished->object(), ObjectTypeProject));
        break;
    case OperationTypeUnloadProject:
        emit projectUnloaded(id, error);
        break;
    case OperationTypeCreateObject:
        emit objectCreated(id, error, finished->object());
        break;
    case OperationTypeDeleteObject:
        emit objectDeleted(id, error);
        break;
    case OperationTypeCompactifyObject:
        emit objectCompactified(id, error);
        break;
    case OperationTypeWriteChangeSet:
        emit objectChangeSetWritten(id, error);
        break;
    case OperationTypeRegeneratePictureNumbering:
        emit observationPictureNumberingRegenerated(id, error);
        break;
    case OperationTypeCombineInspections:
        emit inspectionsCombined(
                id, error,
                CastObject<CPipeInspectionObject>(finished->object(), ObjectTypePipeInspection));
        break;
    case OperationTypeRenameProject:
        emit projectRenamed(id, error);
        break;
    case OperationTypeFixProjectDatabase:
        emit projectDataBaseFixed(id, error);
        break;
    // A new operation type needs a case here as well as in errorFromOperationResult and
    // onOperationFinished; without one its event is dropped and the caller gets no signal.
    default:
        break;
    }
}

} // namespace Tavrin::Database
