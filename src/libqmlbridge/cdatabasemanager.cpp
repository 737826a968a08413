/*
 * Turns requests made with QML object handles into operations of the database access manager, and
 * turns the access manager's answers back into signals that carry handles and error codes. A
 * request returns an operation id at once, and its result arrives later under the same id. Where
 * an answer brings no object, the handle is kept from request to answer in a table of pending
 * objects. Created and loaded projects, and child lists, are first read on a pool thread, whose
 * result is posted back to the manager's own thread. Changes to participants also update the logo
 * and header text of the active project.
 */
#include "libqmlbridge/cdatabasemanager.h"

#include "libapplogic/cglenmarprojectvalidationcontext.h"
#include "libapplogic/coreapplication.h"
#include "libapplogic/cpropertyinputtype.h"
#include "libapplogic/cvalidator.h"
#include "libprojectdb/core/castobject.h"
#include "libprojectdb/inspectionobjects/cpipeinspectionobject.h"
#include "libprojectdb/io/cparticipanthelper.h"
#include "libprojectdb/models/cdomainobjecthelper.h"
#include "libprojectdb/objects/cgenericpipeobject.h"
#include "libprojectdb/objects/cjobobject.h"
#include "libprojectdb/objects/clateralobject.h"
#include "libprojectdb/objects/cmetadatabaseobject.h"
#include "libprojectdb/objects/cnodeobject.h"
#include "libprojectdb/objects/cparticipantobject.h"
#include "libprojectdb/objects/cprojectobject.h"
#include "libprojectdb/objects/csectionobject.h"
#include "libprojectdb/operations/cprojectdbaccessmanager.h"
#include "libprojectdb/project/projecttypedetection.h"
#include "libprojectdb/sql/poolreads.h"
#include "libsettings/appstate.h"

#include <functional>
#include <mutex>

using namespace Tavrin::Database;
using Tavrin::AppLogic::CoreApplication;
using Tavrin::Base::CErrorCode;

namespace Tavrin::QmlWrapper {

namespace {

// Success passes through here as well: ErrorNone becomes a code like the failures do, so a
// signal's receiver has one type to check.
CErrorCode finishedCode(Error error)
{
    return CProjectDBAccessManager::createErrorCode(error);
}

QSharedPointer<CProjectObject> activeProjectObject()
{
    // The unqualified enumerator is the database's here. Inside the class's member functions the
    // same name means the class's own enumerator, which is why those write Database:: in front.
    return CastObject<CProjectObject>(AppState::instance()->getActiveProject(), ObjectTypeProject);
}

// What the screens ask of a project as soon as it is loaded and made active: the header's
// contractor, the catalog and template of the project, its type, the first job's defaults and
// the meta lists that new inspections take their inspector and vehicle from.
void readAhead(const QSharedPointer<CProjectObject> &loaded)
{
    // The results of the calls below are dropped on purpose. They are made so that the values are
    // in memory when the screens ask for the same ones; removing a call that looks idle moves its
    // read back to the screens' thread.
    CProjectObject &project = *loaded;
    project.readValue(QStringLiteral("PRJ_Type"));
    CDomainObjectHelper::templateIdFromObject(loaded);
    CDomainObjectHelper::catalogIdFromProject(project);
    if (project.hasContractor() && project.jobCount() > 0) {
        // Only the first job is looked at, the one handleParticipantUpdate also takes the
        // contractor from. A project without jobs skips this and the catalog default below.
        if (const QSharedPointer<CJobObject> job = project.job(0)) {
            if (const QSharedPointer<CParticipantObject> contractor = job->contractor())
                contractor->readValue(QStringLiteral("P_Display"));
        }
    }
    if (project.jobCount() > 0) {
        if (const QSharedPointer<CJobObject> job = project.job(0))
            job->defaultManholeCatalogId();
    }
    if (const QSharedPointer<CMetaDatabaseObject> meta = project.metaDatabaseObject()) {
        meta->getOperatorFromOperatorKey(QString());
        meta->getEquipmentFromEquipmentKey(QString());
    }
}

} // namespace

// One read ahead of a loaded project, or of an object's children. The owner is cleared when the
// manager goes, under the mutex the pool thread posts its answer under.
struct CDatabaseManager::ReadAhead
{
    // Guards owner once the pool thread has the record. The first assignment of owner needs no
    // lock, because it is made before the read is started.
    std::mutex mutex;
    // Null means that nobody is left to receive the answer: the pool thread then finishes its read
    // and posts nothing.
    CDatabaseManager *owner = nullptr;
};

// The access manager is held by reference and not owned, so it has to outlive this object. The
// connections are made once here, and they are how the answers to the requests below come back.
CDatabaseManager::CDatabaseManager(CProjectDBAccessManager &accessManager)
    : m_accessManager(accessManager)
{
    connect(&m_accessManager, &CProjectDBAccessManager::projectCreated, this,
            &CDatabaseManager::onProjectCreated);
    connect(&m_accessManager, &CProjectDBAccessManager::projectLoaded, this,
            &CDatabaseManager::onProjectLoaded);
    // This connection runs the other way: the manager emits and the access manager listens. It is
    // how the announcement made in unloadProject reaches the database side.
    connect(this, &CDatabaseManager::projectUnloading, &m_accessManager,
            &CProjectDBAccessManager::projectUnloading);
    connect(&m_accessManager, &CProjectDBAccessManager::projectUnloaded, this,
            &CDatabaseManager::onProjectUnloaded);
    connect(&m_accessManager, &CProjectDBAccessManager::objectCreated, this,
            &CDatabaseManager::onObjectCreated);
    connect(&m_accessManager, &CProjectDBAccessManager::objectDeleted, this,
            &CDatabaseManager::onObjectDeleted);
    connect(&m_accessManager, &CProjectDBAccessManager::objectCompactified, this,
            &CDatabaseManager::onObjectCompactified);
    connect(&m_accessManager, &CProjectDBAccessManager::objectChangeSetWritten, this,
            &CDatabaseManager::onObjectChangeSetWritten);
    connect(&m_accessManager, &CProjectDBAccessManager::projectRenamed, this,
            &CDatabaseManager::onProjectRenamed);
    connect(&m_accessManager, &CProjectDBAccessManager::observationPictureNumberingRegenerated,
            this, &CDatabaseManager::onObservationPictureNumberingRegenerated);
    connect(&m_accessManager, &CProjectDBAccessManager::inspectionsCombined, this,
            &CDatabaseManager::onInspectionsCombined);
    connect(&m_accessManager, &CProjectDBAccessManager::projectDataBaseFixed, this,
            &CDatabaseManager::onProjectDatabaseFixed);
}

CDatabaseManager::~CDatabaseManager()
{
    // Reads still running are cut off, not waited for. Each record is shared with its pool thread,
    // so it outlives this object, and taking the mutex waits out a thread that is just posting to
    // the manager.
    for (const std::shared_ptr<ReadAhead> &read : qAsConst(m_readsAhead)) {
        std::lock_guard<std::mutex> lock(read->mutex);
        read->owner = nullptr;
    }
}

CDatabaseManager::ObjectType CDatabaseManager::convertObjectType(Database::ObjectType type)
{
    // The number is carried over unchanged, so both enumerations have to give the same value to
    // the same type, from project to node entry. Both ends of the range are included, and a value
    // outside it becomes the invalid type. A type inserted in one enumeration alone would shift
    // the meaning of those after it.
    return type >= Database::ObjectTypeProject && type <= Database::ObjectTypeNodeEntry
                   ? ObjectType(int(type))
                   : ObjectTypeInvalid;
}

Database::ObjectType CDatabaseManager::convertObjectType(ObjectType type)
{
    return type >= ObjectTypeProject && type <= ObjectTypeNodeEntry
                   ? Database::ObjectType(int(type))
                   : Database::ObjectTypeInvalid;
}

uint CDatabaseManager::keepPending(OperationId operationId, const CQmlDomainObject &object)
{
    // The entry has to be in the table before the answer is handled: takePending would otherwise
    // find nothing and the result would go unreported. The stored handle also keeps the object
    // alive until then.
    m_pendingObjects.insert(operationId, object);
    return operationId;
}

bool CDatabaseManager::takePending(OperationId operationId, CQmlDomainObject &object)
{
    // An id that is not in the table belongs to an operation that was not started through
    // keepPending. The caller then gets false, its handle is left untouched, and it emits nothing.
    const auto it = m_pendingObjects.find(operationId);
    if (it == m_pendingObjects.end())
        return false;
    object = it.value();
    // Removed on the first answer, so an operation is reported once and the table lets go of the
    // object.
    m_pendingObjects.erase(it);
    return true;
}

uint CDatabaseManager::createProject(const CDomainObjectChangeSet &changeSet)
{
    const CoreApplication *application = CoreApplication::instance();
    // Without an application instance the root path is an empty string, and the request is still
    // passed on.
    return m_accessManager.createProject(application ? application->projectsRootPath() : QString(),
                                         changeSet, DatabaseFormatSqlite);
}

uint CDatabaseManager::loadProject(const QString &projectPath)
{
    return m_accessManager.loadProject(projectPath);
}

uint CDatabaseManager::fixProjectDatabase(const QString &projectPath)
{
    return m_accessManager.fixProjectDatabase(projectPath);
}

uint CDatabaseManager::unloadProject(const CQmlDomainObject &object)
{
    const QSharedPointer<CProjectObject> project =
            CastObject<CProjectObject>(object.object(), Database::ObjectTypeProject);
    // Sent before the unload is requested, so that directly connected listeners can let go of the
    // project while it is still loaded.
    emit projectUnloading(project);
    // The operation is started first, as its id is the key the handle is stored under.
    // onProjectUnloaded gets only that id and an error, so the handle for the finished signal has
    // to come from the table.
    return keepPending(m_accessManager.unloadProject(project), object);
}

uint CDatabaseManager::createObject(ObjectType objectType, const CQmlDomainObject &parentObject,
                                    const CDomainObjectChangeSet &changeSet)
{
    return m_accessManager.createObject(convertObjectType(objectType), parentObject.object(),
                                        changeSet);
}

uint CDatabaseManager::deleteObject(const CQmlDomainObject &object)
{
    return keepPending(m_accessManager.deleteObject(object.object()), object);
}

uint CDatabaseManager::compactifyObject(const CQmlDomainObject &object)
{
    return keepPending(m_accessManager.compactifyObject(object.object()), object);
}

uint CDatabaseManager::writeChangeSetToObject(const CQmlDomainObject &object,
                                              const CDomainObjectChangeSet &changeSet)
{
    return keepPending(m_accessManager.writeChangeSetToObject(object.object(), changeSet), object);
}

uint CDatabaseManager::renameProject(const QString &projectPath, const QString &oldProjectName,
                                     const QString &newProjectName)
{
    return m_accessManager.renameProject(projectPath, oldProjectName, newProjectName);
}

uint CDatabaseManager::renameGlenmarProject(const QString &projectPath, const QString &oldPrefix,
                                            const QString &middlePart, const QString &oldSuffix,
                                            const QString &newPrefix, const QString &newMiddle,
                                            const QString &newSuffix)
{
    // The three parts are joined with underscores: prefix "A", middle "B" and suffix "C" give
    // "A_B_C". An empty part keeps its separators, so without the middle the name is "A__C".
    const QChar separator = QLatin1Char('_');
    return m_accessManager.renameProject(projectPath,
                                         oldPrefix + separator + middlePart + separator + oldSuffix,
                                         newPrefix + separator + newMiddle + separator + newSuffix);
}

uint CDatabaseManager::regenerateObservationPictureNumbering(const CQmlDomainObject &projectObject)
{
    const QSharedPointer<CProjectObject> project =
            CastObject<CProjectObject>(projectObject.object(), Database::ObjectTypeProject);
    // Zero tells the caller that nothing was started; no finished signal follows.
    if (!project)
        return 0;
    return m_accessManager.regenerateObservationPictureNumbering(project);
}

uint CDatabaseManager::combineInspections(const CQmlDomainObject &pipeObject,
                                          const QString &inspectionObject1,
                                          const QString &inspectionObject2)
{
    // A pipe is either a section or a lateral, and the cast checks for one type at a time, so the
    // second is tried when the first gives null.
    QSharedPointer<CGenericPipeObject> pipe =
            CastObject<CGenericPipeObject>(pipeObject.object(), Database::ObjectTypeSection);
    if (!pipe)
        pipe = CastObject<CGenericPipeObject>(pipeObject.object(), Database::ObjectTypeLateral);
    return m_accessManager.combineInspections(pipe, inspectionObject1, inspectionObject2);
}

bool CDatabaseManager::hasDependencies(const CQmlDomainObject &object)
{
    const QSharedPointer<CProjectObject> project =
            CDomainObject::projectFromObject(object.object());
    // Without a project the uses cannot be checked, so the object counts as in use rather than as
    // free.
    if (!project)
        return true;
    const QString id = object.id();
    // A pipe uses the object when it starts or ends at it. Ids are compared, not pointers, so
    // another instance of the same node is recognised too. A pipe with neither node set matches
    // nothing.
    const auto uses = [&id](const QSharedPointer<CGenericPipeObject> &pipe) {
        if (!pipe)
            return false;
        const QSharedPointer<CNodeObject> from = pipe->fromNode();
        if (from && from->id() == id)
            return true;
        const QSharedPointer<CNodeObject> to = pipe->toNode();
        return to && to->id() == id;
    };
    // Sections are searched before laterals and the first match ends the search. If a node is the
    // end of the second section, for example, the laterals are not looked at.
    for (int i = 0; i < project->sectionCount(); ++i) {
        if (uses(project->section(i)))
            return true;
    }
    for (int i = 0; i < project->lateralCount(); ++i) {
        if (uses(project->lateral(i)))
            return true;
    }
    return false;
}

ProjectType CDatabaseManager::detectProjectType(const QString &projectPath)
{
    // The namespace is needed: the bare name would find this method itself and call it without
    // end.
    return Database::detectProjectType(projectPath);
}

bool CDatabaseManager::validateGlenmarField(const QString &fieldName, const QString &value,
                                            const QString &rootProjectPath,
                                            const QString &currentProjectName,
                                            const QString &prefix, const QString &middle,
                                            const QString &suffix)
{
    AppLogic::CValidator validator;
    validator.setContext(AppLogic::CGlenmarProjectValidationContext(
            rootProjectPath, currentProjectName, prefix, middle, suffix));
    const AppLogic::CPropertyInputType inputType(Shared::CInputType::InputTypeText, nullptr);
    // Anything other than success becomes false, so the caller learns that the value was refused
    // but not why.
    return validator.validateField(&inputType, fieldName, value)
           == AppLogic::CValidator::ValidationSuccess;
}

uint CDatabaseManager::readChildObjects(const CQmlDomainObject &object, int objectType)
{
    // objectType is a plain int from the caller, so it goes through the range check first; a
    // number outside the range ends as an invalid list type and starts no read.
    const Database::ObjectType type = convertObjectType(ObjectType(objectType));
    const ObjectListType listType = type == Database::ObjectTypeInvalid
                                            ? ObjectListTypeInvalid
                                            : CDomainObject::listTypeFromObjectType(type);
    if (!object.isValid() || listType == ObjectListTypeInvalid)
        return 0;
    // These ids come from a counter of their own and can equal an id of the access manager.
    // Compare them only with those in childObjectsReadingFinished.
    const uint operationId = ++m_lastChildRead;
    auto read = std::make_shared<ReadAhead>();
    read->owner = this;
    m_readsAhead.append(read);
    // The read outlives this call, so it works on its own copy of the handle and not on the
    // caller's reference.
    CQmlDomainObject handle = object;
    PoolReads::start([read, handle, objectType, listType, operationId]() mutable {
        handle.object()->loadListContents(listType);
        // A list or row that could not be read would be read again on the screens' thread.
        const bool whole = handle.childObjectsInMemory(objectType);
        {
            // The lock is held from the check until the call is posted, so the manager's
            // destructor cannot run to its end in between. Once posted, the call is safe from that
            // as well: Qt drops queued calls whose receiver is destroyed.
            std::lock_guard<std::mutex> lock(read->mutex);
            if (CDatabaseManager *owner = read->owner) {
                QMetaObject::invokeMethod(
                        owner,
                        [owner, read, handle, operationId, whole] {
                            // Runs on the manager's thread, like the append above, so the list
                            // itself needs no lock. A failed read takes its record out too.
                            owner->m_readsAhead.removeOne(read);
                            emit owner->childObjectsReadingFinished(
                                    operationId, handle,
                                    finishedCode(whole ? ErrorNone : ErrorOperationInternal));
                        },
                        Qt::QueuedConnection);
            }
        }
        // This copy holds the object too: it goes before the program's wait can end.
        handle = CQmlDomainObject();
        read.reset();
    });
    return operationId;
}

void CDatabaseManager::onProjectCreated(OperationId operationId, Error error,
                                        QSharedPointer<CProjectObject> project)
{
    // The error and the project are captured together and sent unchanged after the read; a
    // creation that failed without a project is announced at once. The lambda uses this, which
    // holds because it runs only while the manager exists.
    announceAfterReadAhead(project, [this, operationId, error, project] {
        emit projectCreationFinished(operationId, CQmlDomainObject(project), finishedCode(error));
    });
}

void CDatabaseManager::onProjectLoaded(OperationId operationId, Error error,
                                       QSharedPointer<CProjectObject> project)
{
    announceAfterReadAhead(project, [this, operationId, error, project] {
        emit projectLoadingFinished(operationId, CQmlDomainObject(project), finishedCode(error));
    });
}

// A project is announced once what the screens ask of it first is read, on a pool thread: the
// screens' thread then finds it in memory.
void CDatabaseManager::announceAfterReadAhead(QSharedPointer<CProjectObject> project,
                                              std::function<void()> announce)
{
    // With no project there is nothing to read, so the announcement is made inside this call.
    // Otherwise it comes later through the event loop, which means a failed load can be announced
    // ahead of a successful one that finished before it.
    if (!project) {
        announce();
        return;
    }
    auto read = std::make_shared<ReadAhead>();
    read->owner = this;
    m_readsAhead.append(read);
    // The pool read closes its thread's connections and is waited for before the program ends.
    PoolReads::start([read, project, announce]() mutable {
        readAhead(project);
        // The read's own reference goes as soon as it is no longer needed. The one inside announce
        // remains, and its copy in the queued call keeps the project alive until the signal is
        // sent.
        project.reset();
        {
            std::lock_guard<std::mutex> lock(read->mutex);
            if (CDatabaseManager *owner = read->owner) {
                // Queued, so that the signal is emitted on the manager's thread, where its
                // receivers expect to find the values already read.
                QMetaObject::invokeMethod(
                        owner,
                        [owner, read, announce] {
                            owner->m_readsAhead.removeOne(read);
                            announce();
                        },
                        Qt::QueuedConnection);
            }
        }
        // This copy holds the project too: it goes before the program's wait can end.
        announce = nullptr;
        read.reset();
    });
}

void CDatabaseManager::onProjectUnloaded(OperationId operationId, Error error)
{
    CQmlDomainObject object;
    if (takePending(operationId, object))
        emit projectUnloadingFinished(operationId, object, finishedCode(error));
}

void CDatabaseManager::onObjectCreated(OperationId operationId, Error error,
                                       CDomainObjectPointer object)
{
    // Done before the signal, so that receivers find the new logo and header text in place.
    // Objects that are not participants pass through without effect.
    processNewOrModifiedObject(object);
    emit objectCreationFinished(operationId, CQmlDomainObject(object), finishedCode(error));
}

void CDatabaseManager::onObjectDeleted(OperationId operationId, Error error)
{
    CQmlDomainObject object;
    // Deletions not requested through this object stop here, before the header is touched.
    if (!takePending(operationId, object))
        return;
    processDeletedObject(object);
    emit objectDeletionFinished(operationId, object, finishedCode(error));
}

void CDatabaseManager::onObjectCompactified(OperationId operationId, Error error)
{
    CQmlDomainObject object;
    if (takePending(operationId, object))
        emit objectCompactificationFinished(operationId, object, finishedCode(error));
}

void CDatabaseManager::onObjectChangeSetWritten(OperationId operationId, Error error)
{
    CQmlDomainObject object;
    if (!takePending(operationId, object))
        return;
    // The answer names no object, so the handle taken from the table also tells whether a
    // participant was changed.
    processNewOrModifiedObject(object.object());
    emit objectChangeSetWritingFinished(operationId, object, finishedCode(error));
}

void CDatabaseManager::onProjectRenamed(OperationId operationId, Error error)
{
    emit projectRenamingFinished(operationId, finishedCode(error));
}

void CDatabaseManager::onObservationPictureNumberingRegenerated(OperationId operationId,
                                                                Error error)
{
    emit observationPictureNumberingGenerationFinished(operationId, finishedCode(error));
}

void CDatabaseManager::onInspectionsCombined(OperationId operationId, Error error,
                                             QSharedPointer<CPipeInspectionObject> inspection)
{
    emit inspectionCombiningFinished(operationId, CQmlDomainObject(inspection),
                                     finishedCode(error));
}

void CDatabaseManager::onProjectDatabaseFixed(OperationId operationId, Error error)
{
    emit projectDatabaseFixed(operationId, finishedCode(error));
}

void CDatabaseManager::processNewOrModifiedObject(const CDomainObjectPointer &object)
{
    const auto participant =
            CastObject<CParticipantObject>(object, Database::ObjectTypeParticipant);
    if (participant)
        handleParticipantUpdate(participant);
}

void CDatabaseManager::processDeletedObject(const CQmlDomainObject &object)
{
    if (object.objectType() == ObjectTypeParticipant)
        handleParticipantDeletion();
}

void CDatabaseManager::handleParticipantUpdate(
        const QSharedPointer<CParticipantObject> &participant)
{
    if (!participant)
        return;
    const QSharedPointer<CProjectObject> project = activeProjectObject();
    if (!project)
        return;
    // Done for a participant in any role, ahead of the contractor checks below, since those only
    // decide about the header.
    CParticipantHelper::copyGlobalLogoToProject(participant->logoFileName(),
                                                project->projectPath());
    // The header shows the contractor of the first job. A client or manager, or a project without
    // contractor or jobs, therefore leaves it as it is.
    if (!project->hasContractor() || !participant->isContractor() || project->jobCount() <= 0)
        return;
    const QSharedPointer<CJobObject> job = project->job(0);
    const QSharedPointer<CParticipantObject> contractor = job ? job->contractor() : nullptr;
    // Another contractor may have been edited than the one this project uses. Ids decide, because
    // the edited object and the job's contractor can be separate instances.
    if (!contractor || contractor->id() != participant->id())
        return;
    if (CoreApplication *application = CoreApplication::instance())
        application->setContractorLogoAndHeaderText(participant, project->projectPath());
}

void CDatabaseManager::handleParticipantDeletion()
{
    const QSharedPointer<CProjectObject> project = activeProjectObject();
    // The header is reset only when the active project has no contractor left. If some other
    // participant was deleted, hasContractor() is still true and the header stays.
    if (!project || project->hasContractor())
        return;
    if (CoreApplication *application = CoreApplication::instance())
        application->resetCompanyHeaderTextAndLogo();
}

} // namespace Tavrin::QmlWrapper
