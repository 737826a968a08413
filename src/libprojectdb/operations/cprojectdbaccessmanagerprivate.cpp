/*
 * Turns requests into operations, hands them to the executor and posts one finished event per
 * answered id to the owner. Each operation works on the runtime data of one project: requests on
 * loaded objects look it up in m_loadedProjects, while create, load and fix get new runtime data
 * that waits in m_pendingRuntimeData under the operation id. onOperationFinished moves it to the
 * loaded table after a successful create or load and drops it otherwise. m_tableMutex guards both
 * tables and m_pendingLoads; it is not recursive, so it must be released before calling a method
 * here that locks it.
 */
#include "libprojectdb/operations/cprojectdbaccessmanagerprivate.h"

#include "libprojectdb/commands/cobjectchangesetwritecommand.h"
#include "libprojectdb/commands/cobjectcreatecommand.h"
#include "libprojectdb/commands/cobjectdeletecommand.h"
#include "libprojectdb/commands/cobjectunloadcommand.h"
#include "libprojectdb/models/ccombineinspectionscommand.h"
#include "libprojectdb/models/cregenerateobservationpicturenumberingcommand.h"
#include "libprojectdb/objects/cprojectobject.h"
#include "libprojectdb/operations/cdboperationfinishedevent.h"
#include "libprojectdb/operations/cprojectdbaccessmanager.h"
#include "libprojectdb/project/cdbfilesystemhelper.h"
#include "libprojectdb/project/cprojectcreatecommand.h"
#include "libprojectdb/project/cprojectdatabasefixcommand.h"
#include "libprojectdb/project/cprojectloadcommand.h"
#include "libprojectdb/project/cprojectrenamecommand.h"
#include "libprojectdb/project/cprojectunloadcommand.h"

#include "libsettings/capplicationsettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QThread>

#include <algorithm>
#include <initializer_list>

namespace Tavrin::Database {

namespace {

// One spelling per folder. The folder of a loaded project comes from its database file, whose
// path is clean; a folder asked for with a doubled "/" or a "./" step is the same folder, and a
// second load of it would put two project objects on one database.
QString folderKey(const QString &projectPath)
{
    // For example, cleanPath turns "/data//a/./b" into "/data/a/b", so cleanProjectPath sees one
    // spelling. Some paths come through here twice, as loadProject hands its key to
    // runtimeDataFromProjectPath, so a key put in again must come out unchanged.
    return CProjectLoadCommand::cleanProjectPath(
            QDir::cleanPath(QDir::fromNativeSeparators(projectPath)));
}

} // namespace

// The data provider is built with a reference to the notification manager, which must therefore
// exist first and be deleted last.
CProjectDBAccessManagerPrivate::CProjectDBAccessManagerPrivate(CProjectDBAccessManager &owner,
                                                               QObject *parent)
    : QObject(parent),
      m_owner(owner),
      m_notificationManager(new CDomainNotificationManager(*this)),
      m_dataProvider(new CDomainDataProvider(*this, *m_notificationManager)),
      m_executor(new CThreadedExecutor)
{
    connect(m_executor, &CAbstractExecutor::operationFinished, this,
            &CProjectDBAccessManagerPrivate::onOperationFinished);
}

CProjectDBAccessManagerPrivate::~CProjectDBAccessManagerPrivate()
{
    // Queued requests still run, while their runtime data exists; their answers go nowhere.
    m_executor->shutDown();
    // Must follow shutDown, since this runs unload operations on the calling thread and a queued
    // operation could otherwise be working on the same project. It also needs the data provider
    // and the notification manager, which are deleted only further down.
    unloadAllProjects();
    {
        // Releases the runtime data of requests whose end was not handled by onOperationFinished,
        // while the data provider and the notification manager still exist.
        std::lock_guard<std::mutex> lock(m_tableMutex);
        m_pendingRuntimeData.clear();
    }
    delete m_executor;
    delete m_dataProvider;
    delete m_notificationManager;
}

CProjectDBAccessManagerPrivate *CProjectDBAccessManagerPrivate::fromProjectDBAccessManager(
        CProjectDBAccessManager *manager)
{
    return manager ? manager->d : nullptr;
}

CDomainNotificationManager &CProjectDBAccessManagerPrivate::notificationManager() const
{
    return *m_notificationManager;
}

CDomainDataProvider &CProjectDBAccessManagerPrivate::dataProvider() const
{
    return *m_dataProvider;
}

CProjectDBAccessManagerPrivate::RuntimeDataPointer CProjectDBAccessManagerPrivate::
        runtimeDataFromObject(const CDomainObject &object) const
{
    return runtimeDataPointerFromObject(object);
}

// The table is keyed by the address of the project object, so the object is first traced to its
// project. The result is null when there is no project or it is not in the table, for example
// after its unload has been handled; enqueue answers such a request as failed.
CProjectDBAccessManagerPrivate::RuntimeDataPointer CProjectDBAccessManagerPrivate::
        runtimeDataPointerFromObject(const CDomainObject &object) const
{
    const CProjectObject *project = CDomainObject::projectFromObject(&object);
    if (!project)
        return {};
    std::lock_guard<std::mutex> lock(m_tableMutex);
    return m_loadedProjects.value(project);
}

// Searches the whole table, because it is keyed by project object and not by folder. The folder of
// each entry is derived from its connection name, and both sides go through folderKey before they
// are compared. Returns null when no loaded project lies in that folder.
CProjectDBAccessManagerPrivate::RuntimeDataPointer CProjectDBAccessManagerPrivate::
        runtimeDataFromProjectPath(const QString &projectPath) const
{
    const QString wanted = folderKey(projectPath);
    std::lock_guard<std::mutex> lock(m_tableMutex);
    for (const RuntimeDataPointer &runtimeData : m_loadedProjects) {
        const QString folder =
                CDBFileSystemHelper::projectPathFromDatabaseFileName(runtimeData->connectionName());
        if (!folder.isEmpty() && folderKey(folder) == wanted)
            return runtimeData;
    }
    return {};
}

// Common path of the requests that need an operation. A givenId of 0 asks for a new id; queueLoad
// passes one that was handed out earlier. With null runtime data no operation is built and
// addCommands is not called: the request still gets an id, and failResult is posted as its answer.
// That is how requests with a null or no longer loaded object end in a failure signal.
OperationId CProjectDBAccessManagerPrivate::enqueue(
        OperationType type, const RuntimeDataPointer &runtimeData, int sourceId, int failResult,
        const std::function<void(CDomainOperation &)> &addCommands, OperationId givenId)
{
    const OperationId id = givenId != 0 ? givenId : m_executor->newOperationId();
    if (!runtimeData) {
        postOperationFinishedEvent(id, type, failResult, {});
        return id;
    }
    CDomainOperationPointer operation(new CDomainOperation(*m_dataProvider, *m_notificationManager,
                                                           runtimeData, id, type, sourceId));
    // Operations that name sections and nodes carry the key formats of the moment they were
    // asked for; the settings store is read on its own thread only.
    CApplicationSettings *settings = CApplicationSettings::instance();
    // A request made on another thread, such as one from a running command, skips this step and
    // its operation keeps default-constructed key formats.
    if ((type == OperationTypeCreateObject || type == OperationTypeWriteChangeSet)
        && QThread::currentThread() == settings->thread())
        operation->setKeyFormats(settings->keyFormats());
    // Commands go in before the operation is queued, because the executor may start it at once.
    // For enqueuePending this call also fills m_pendingRuntimeData, so the entry exists before
    // onOperationFinished looks for it.
    addCommands(*operation);
    m_executor->enqueueOperation(operation);
    return id;
}

// For requests whose project is not loaded yet. The new runtime data is stored under the operation
// id until onOperationFinished takes it out again. A refused request passes null runtime data, so
// enqueue answers it as failed and nothing is left in the table.
OperationId CProjectDBAccessManagerPrivate::enqueuePending(
        OperationType type, bool refused, const std::function<void(CDomainOperation &)> &addCommand,
        OperationId givenId)
{
    const RuntimeDataPointer runtimeData =
            refused ? RuntimeDataPointer() : RuntimeDataPointer::create();
    return enqueue(
            type, runtimeData, -1, OperationResultFailed,
            [this, runtimeData, addCommand](CDomainOperation &operation) {
                {
                    // The inner block frees the mutex before the command is built; a command
                    // constructor that came back to a method locking the table would otherwise
                    // block forever.
                    std::lock_guard<std::mutex> lock(m_tableMutex);
                    m_pendingRuntimeData.insert(operation.operationId(), runtimeData);
                }
                addCommand(operation);
            },
            givenId);
}

OperationId CProjectDBAccessManagerPrivate::createProject(const QString &projectsRootPath,
                                                          const CDomainObjectChangeSet &changeSet,
                                                          DatabaseFormat format)
{
    // Any format other than DatabaseFormatSqlite is refused: the caller gets an id and a failure
    // answer, and no command is created.
    return enqueuePending(OperationTypeCreateProject, format != DatabaseFormatSqlite,
                          [projectsRootPath, changeSet](CDomainOperation &operation) {
                              // The returned pointer can be dropped, as the constructor registers
                              // the command with the operation, which owns it.
                              new CProjectCreateCommand(operation, CommandExecutionMain,
                                                        projectsRootPath, changeSet);
                          });
}

// Makes sure a folder is loaded by one operation at a time. A loaded folder is answered with the
// existing project and OperationResultAlreadyLoaded; a folder whose load is still pending only
// adds the new id to that load's waiting list; otherwise a load is queued.
OperationId CProjectDBAccessManagerPrivate::loadProject(const QString &projectPath)
{
    const QString folder = folderKey(projectPath);
    if (const RuntimeDataPointer loaded = runtimeDataFromProjectPath(folder)) {
        const OperationId id = m_executor->newOperationId();
        postOperationFinishedEvent(id, OperationTypeLoadProject, OperationResultAlreadyLoaded,
                                   loaded->project());
        return id;
    }
    {
        std::lock_guard<std::mutex> lock(m_tableMutex);
        for (PendingLoad &pending : m_pendingLoads) {
            if (pending.folder == folder) {
                const OperationId id = m_executor->newOperationId();
                // No operation is queued for this id. It is answered by answerWaitingLoads once
                // the pending load has finished.
                pending.waiting.append(id);
                return id;
            }
        }
    }
    return queueLoad(folder, m_executor->newOperationId(), {});
}

// Tells renameProject that a load of the folder has been requested but its end not yet handled, a
// time in which m_loadedProjects does not show the project.
bool CProjectDBAccessManagerPrivate::isLoadPending(const QString &projectPath) const
{
    const QString folder = folderKey(projectPath);
    std::lock_guard<std::mutex> lock(m_tableMutex);
    for (const PendingLoad &pending : m_pendingLoads) {
        if (pending.folder == folder)
            return true;
    }
    return false;
}

OperationId CProjectDBAccessManagerPrivate::queueLoad(const QString &folder, OperationId id,
                                                      const QList<OperationId> &waiting)
{
    {
        // The entry is made before the operation is queued, so that answerWaitingLoads finds it
        // however quickly the load ends. The key is the id of the load that runs; the ids in
        // waiting have no operation of their own.
        std::lock_guard<std::mutex> lock(m_tableMutex);
        m_pendingLoads.insert(id, PendingLoad{folder, waiting});
    }
    return enqueuePending(
            OperationTypeLoadProject, false,
            [folder](CDomainOperation &operation) {
                new CProjectLoadCommand(operation, CommandExecutionMain, folder);
            },
            id);
}

// Settles the loads that waited for operation id. Say 7 is loading a folder and 8 and 9 wait. If 7
// succeeds, 8 and 9 are both answered as already loaded, with the same project. If 7 fails, loaded
// is null and 8 is queued as a real load with 9 waiting on it. Each failure thus answers one id,
// and the next one tries again.
void CProjectDBAccessManagerPrivate::answerWaitingLoads(
        OperationId id, const QSharedPointer<CProjectObject> &loaded)
{
    PendingLoad pending;
    {
        std::lock_guard<std::mutex> lock(m_tableMutex);
        // Taking the entry out lets the rest run without the mutex, which queueLoad locks again.
        // An unknown id yields an empty entry and so nothing to answer.
        pending = m_pendingLoads.take(id);
    }
    if (pending.waiting.isEmpty())
        return;
    if (loaded) {
        for (const OperationId waiting : qAsConst(pending.waiting))
            postOperationFinishedEvent(waiting, OperationTypeLoadProject,
                                       OperationResultAlreadyLoaded, loaded);
        return;
    }
    queueLoad(pending.folder, pending.waiting.first(), pending.waiting.mid(1));
}

// The project stays in m_loadedProjects until the operation has finished, so requests made in the
// meantime still find its runtime data and are queued behind the unload.
OperationId CProjectDBAccessManagerPrivate::unloadProject(
        const QSharedPointer<CProjectObject> &project)
{
    return enqueue(OperationTypeUnloadProject,
                   project ? runtimeDataPointerFromObject(*project) : RuntimeDataPointer(), -1,
                   OperationResultFailed, [](CDomainOperation &operation) {
                       new CProjectUnloadCommand(operation, CommandExecutionMain);
                   });
}

// The work is done by CObjectUnloadCommand on the object; the answer is still reported under the
// compactify type, as objectCompactified.
OperationId CProjectDBAccessManagerPrivate::compactifyObject(const CDomainObjectPointer &object)
{
    return enqueue(OperationTypeCompactifyObject,
                   object ? runtimeDataPointerFromObject(*object) : RuntimeDataPointer(), -1,
                   OperationResultFailed, [object](CDomainOperation &operation) {
                       new CObjectUnloadCommand(operation, CommandExecutionMain, object);
                   });
}

// The runtime data made for this operation never enters m_loadedProjects; onOperationFinished
// drops it whether the fix succeeded or not.
OperationId CProjectDBAccessManagerPrivate::fixProjectDatabase(const QString &projectPath)
{
    return enqueuePending(
            OperationTypeFixProjectDatabase, false, [projectPath](CDomainOperation &operation) {
                new CProjectDatabaseFixCommand(operation, CommandExecutionMain, projectPath);
            });
}

OperationId CProjectDBAccessManagerPrivate::renameProject(const QString &projectPath,
                                                          const QString &currentName,
                                                          const QString &newName)
{
    // A load that is merely pending counts as loaded here, because the folder would otherwise
    // change its name before or while the queued load opens it. Both cases reach the caller as
    // ErrorProjectRenamingProjectCurrentlyOpen.
    if (runtimeDataFromProjectPath(projectPath) || isLoadPending(projectPath)) {
        const OperationId id = m_executor->newOperationId();
        postOperationFinishedEvent(id, OperationTypeRenameProject, OperationResultProjectLoaded,
                                   {});
        return id;
    }
    // The operation alone keeps the runtime data of a rename.
    return enqueue(OperationTypeRenameProject, RuntimeDataPointer::create(), -1,
                   OperationResultFailed,
                   [projectPath, currentName, newName](CDomainOperation &operation) {
                       new CProjectRenameCommand(operation, CommandExecutionMain, projectPath,
                                                 currentName, newName);
                   });
}

// The parent decides which project the new object belongs to, so a null parent, or one whose
// project is not loaded, is answered as failed. On success the answer carries the first object the
// operation instantiated.
OperationId CProjectDBAccessManagerPrivate::createObject(ObjectType type,
                                                         const CDomainObjectPointer &parent,
                                                         const CDomainObjectChangeSet &values)
{
    return enqueue(OperationTypeCreateObject,
                   parent ? runtimeDataPointerFromObject(*parent) : RuntimeDataPointer(), -1,
                   OperationResultFailed, [type, parent, values](CDomainOperation &operation) {
                       new CObjectCreateCommand(operation, CommandExecutionMain, type, parent,
                                                values);
                   });
}

OperationId CProjectDBAccessManagerPrivate::deleteObject(const CDomainObjectPointer &object)
{
    return enqueue(OperationTypeDeleteObject,
                   object ? runtimeDataPointerFromObject(*object) : RuntimeDataPointer(), -1,
                   OperationResultFailed, [object](CDomainOperation &operation) {
                       new CObjectDeleteCommand(operation, CommandExecutionMain, object, true);
                   });
}

// sourceId is stored in the operation, where operationSourceId returns it; it plays no part in
// choosing the project or the error.
OperationId CProjectDBAccessManagerPrivate::writeChangeSetToObject(
        const CDomainObjectPointer &object, const CDomainObjectChangeSet &changeSet, int sourceId)
{
    return enqueue(OperationTypeWriteChangeSet,
                   object ? runtimeDataPointerFromObject(*object) : RuntimeDataPointer(), sourceId,
                   OperationResultFailed, [object, changeSet](CDomainOperation &operation) {
                       new CObjectChangeSetWriteCommand(operation, CommandExecutionMain, object,
                                                        changeSet);
                   });
}

OperationId CProjectDBAccessManagerPrivate::combineInspections(
        const QSharedPointer<CGenericPipeObject> &pipe, const QString &firstInspectionId,
        const QString &secondInspectionId)
{
    return enqueue(OperationTypeCombineInspections,
                   pipe ? runtimeDataPointerFromObject(*pipe) : RuntimeDataPointer(), -1,
                   OperationResultFailed,
                   [pipe, firstInspectionId, secondInspectionId](CDomainOperation &operation) {
                       new CCombineInspectionsCommand(operation, CommandExecutionMain, pipe,
                                                      firstInspectionId, secondInspectionId);
                   });
}

OperationId CProjectDBAccessManagerPrivate::regenerateObservationPictureNumbering(
        const QSharedPointer<CProjectObject> &project)
{
    return enqueue(OperationTypeRegeneratePictureNumbering,
                   project ? runtimeDataPointerFromObject(*project) : RuntimeDataPointer(), -1,
                   OperationResultFailed, [](CDomainOperation &operation) {
                       new CRegenerateObservationPictureNumberingCommand(operation,
                                                                         CommandExecutionMain);
                   });
}

// The changes are read at the time of the call, on the calling thread, and not when the operation
// runs. The 0 returned for a null or unmodified object matches no request, so a caller must not
// wait for an answer to it.
OperationId CProjectDBAccessManagerPrivate::updateObject(const CDomainObjectPointer &object,
                                                         int sourceId)
{
    if (!object || !object->isModified())
        return 0;
    return writeChangeSetToObject(object, object->getChanges(), sourceId);
}

// Translates a command's result into the error the caller sees. The type is needed because one
// result has several meanings: OperationResultNameTooLong becomes ErrorProjectCreationNameTooLong
// for a create, ErrorProjectRenamingNameTooLong for a rename and ErrorObjectNameTooLong for an
// object. A result without a line of its own falls to the general error of its type.
Error CProjectDBAccessManagerPrivate::errorFromOperationResult(OperationType type, int result)
{
    if (result == OperationResultSuccess)
        return ErrorNone;
    auto oneOf = [result](std::initializer_list<int> results) {
        return std::find(results.begin(), results.end(), result) != results.end();
    };
    switch (type) {
    case OperationTypeCreateProject:
        // The same numbers stand in the rename case below, so both report the same results as file
        // access errors. They are plain numbers, so the compiler does not notice when a result
        // code changes its value. A result of 5, for example, gives the file access error here but
        // ErrorProjectUnloadingInternal for an unload.
        if (oneOf({3, 4, 5, 6, 8}))
            return ErrorProjectCreationFileAccess;
        if (result == OperationResultInvalidData)
            return ErrorProjectCreationInvalidName;
        if (result == OperationResultTargetExists)
            return ErrorProjectCreationProjectExistsAlready;
        if (result == OperationResultNameTooLong)
            return ErrorProjectCreationNameTooLong;
        return ErrorProjectCreationInternal;
    case OperationTypeLoadProject:
        if (result == OperationResultAlreadyLoaded)
            return ErrorProjectLoadingProjectAlreadyLoaded;
        if (result == OperationResultFileAccessFailed)
            return ErrorProjectLoadingFileAccess;
        return ErrorProjectLoadingInternal;
    case OperationTypeUnloadProject:
        return ErrorProjectUnloadingInternal;
    case OperationTypeCreateObject:
    case OperationTypeWriteChangeSet:
        if (result == OperationResultNameTooLong)
            return ErrorObjectNameTooLong;
        if (result == OperationResultNameEmpty)
            return ErrorObjectNameEmpty;
        if (result == OperationResultExternalObjectsNotSaved)
            return ErrorSaveExternalObjectsFailed;
        // Writes leave here, so only a create can report ErrorHistoryCreationFailed; the same
        // result from a write becomes ErrorObjectChangeSetWritingInternal.
        if (type == OperationTypeWriteChangeSet)
            return ErrorObjectChangeSetWritingInternal;
        if (result == OperationResultHistoryFailed)
            return ErrorHistoryCreationFailed;
        return ErrorObjectCreationInternal;
    case OperationTypeDeleteObject:
        return ErrorObjectDeletionInternal;
    case OperationTypeCompactifyObject:
    case OperationTypeCombineInspections:
        return ErrorOperationInternal;
    case OperationTypeRegeneratePictureNumbering:
        return ErrorObjectChangeSetWritingInternal;
    case OperationTypeRenameProject:
        if (oneOf({3, 4, 5, 6, 8}))
            return ErrorProjectRenamingFileAccess;
        if (result == OperationResultInvalidData)
            return ErrorProjectRenamingInvalidName;
        if (result == OperationResultTargetExists)
            return ErrorProjectRenamingProjectExistsAlready;
        if (result == OperationResultProjectLoaded)
            return ErrorProjectRenamingProjectCurrentlyOpen;
        if (result == OperationResultNameTooLong)
            return ErrorProjectRenamingNameTooLong;
        return ErrorProjectRenamingInternal;
    case OperationTypeFixProjectDatabase:
        if (result == OperationResultWrongConversion)
            return ErrorWrongProjectDatabaseConversion;
        return ErrorInternal;
    default:
        return ErrorInternal;
    }
}

// Posting instead of emitting means that a caller on the owner's thread has its id in hand before
// the signal arrives, even when the request is refused at once. postEvent may be called from any
// thread and takes ownership of the event.
void CProjectDBAccessManagerPrivate::postOperationFinishedEvent(OperationId operationId,
                                                                OperationType type, int result,
                                                                const CDomainObjectPointer &object)
{
    QCoreApplication::postEvent(
            &m_owner,
            new CDBOperationFinishedEvent(object, operationId, type,
                                          errorFromOperationResult(type, result)),
            Qt::NormalEventPriority);
}

void CProjectDBAccessManagerPrivate::postOperationFinishedEvent(const CDomainOperation &operation,
                                                                const CDomainObjectPointer &object)
{
    postOperationFinishedEvent(operation.operationId(), operation.operationType(),
                               operation.operationResult(), object);
}

// Last step of a queued operation: it brings the tables up to date, then posts the answer. The
// tables come first so that a receiver of the signal can use the project at once, or finds it gone
// after an unload. The first instantiated object serves as the result of create, load and combine
// operations.
void CProjectDBAccessManagerPrivate::onOperationFinished(CDomainOperationPointer operation)
{
    const CDomainObjectPointer first = operation->instantiatedObjects().isEmpty()
                                               ? CDomainObjectPointer()
                                               : operation->instantiatedObjects().first();
    const bool succeeded = operation->operationResult() == OperationResultSuccess;
    switch (operation->operationType()) {
    case OperationTypeCreateProject:
    case OperationTypeLoadProject: {
        const QSharedPointer<CProjectObject> project =
                first && first->objectType() == ObjectTypeProject
                        ? first.staticCast<CProjectObject>()
                        : QSharedPointer<CProjectObject>();
        {
            std::lock_guard<std::mutex> lock(m_tableMutex);
            // Taken out whatever the result, so a failed create or load leaves nothing behind in
            // the pending table.
            const RuntimeDataPointer runtimeData =
                    m_pendingRuntimeData.take(operation->operationId());
            if (succeeded && project && runtimeData)
                m_loadedProjects.insert(project.data(), runtimeData);
        }
        postOperationFinishedEvent(*operation, project);
        // A failed load passes a null project on, which makes answerWaitingLoads start the next
        // waiting load instead of reporting one as loaded.
        if (operation->operationType() == OperationTypeLoadProject)
            answerWaitingLoads(operation->operationId(),
                               succeeded ? project : QSharedPointer<CProjectObject>());
        break;
    }
    case OperationTypeUnloadProject:
        if (succeeded) {
            std::lock_guard<std::mutex> lock(m_tableMutex);
            // The operation keeps its runtime data alive; the table lets go of it here.
            for (auto entry = m_loadedProjects.begin(); entry != m_loadedProjects.end(); ++entry) {
                // The operation knows its runtime data but not the table's key, so the entry is
                // found by address. The loop must end after erase, which invalidates the iterator.
                // After a failed unload this is skipped and the project stays in the table.
                if (entry.value().data() == &operation->runtimeData()) {
                    m_loadedProjects.erase(entry);
                    break;
                }
            }
        }
        postOperationFinishedEvent(*operation, {});
        break;
    case OperationTypeCreateObject:
    case OperationTypeCombineInspections:
        postOperationFinishedEvent(*operation, first);
        break;
    case OperationTypeDeleteObject:
    case OperationTypeCompactifyObject:
    case OperationTypeWriteChangeSet:
    case OperationTypeRegeneratePictureNumbering:
    case OperationTypeRenameProject:
    case OperationTypeFixProjectDatabase: {
        std::lock_guard<std::mutex> lock(m_tableMutex);
        // Only a database fix has an entry here; for the other types in this group the call
        // removes nothing. The closing brace frees the mutex before the answer is posted.
        m_pendingRuntimeData.remove(operation->operationId());
    }
        postOperationFinishedEvent(*operation, {});
        break;
    default:
        break;
    }
}

// Used on destruction, when the executor has been shut down. The operations are executed directly
// on the calling thread and bypass onOperationFinished, so the table is emptied here and no answer
// is posted.
void CProjectDBAccessManagerPrivate::unloadAllProjects()
{
    QList<RuntimeDataPointer> loaded;
    {
        std::lock_guard<std::mutex> lock(m_tableMutex);
        // The copied list keeps the runtime data alive after the table is cleared, and lets the
        // unloads run without the mutex, which their commands may need for lookups.
        loaded = m_loadedProjects.values();
        m_loadedProjects.clear();
    }
    for (const RuntimeDataPointer &runtimeData : qAsConst(loaded)) {
        // Id 0 belongs to no request. The operation lives for one pass of the loop and owns the
        // command created for it, so both are gone before the next project is unloaded.
        CDomainOperation operation(*m_dataProvider, *m_notificationManager, runtimeData, 0,
                                   OperationTypeUnloadProject, -1);
        new CProjectUnloadCommand(operation, CommandExecutionMain);
        operation.execute();
    }
}

} // namespace Tavrin::Database
