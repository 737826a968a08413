#pragma once

#include "libqmlbridge/cqmldomainobject.h"
#include "libqmlbridge/libqmlbridge_export.h"

#include "libprojectdb/core/cdomainobjectchangeset.h"
#include "libprojectdb/operations/operationtypes.h"
#include "libprojectdb/schema/objecttype.h"
#include "libprojectdb/sql/databaseerror.h"
#include "libsharedbase/types/cerrorcode.h"

#include <QHash>
#include <QObject>
#include <QSharedPointer>

#include <functional>
#include <memory>

namespace Tavrin::Database {
class CGenericPipeObject;
class CParticipantObject;
class CPipeInspectionObject;
class CProjectDBAccessManager;
class CProjectObject;
} // namespace Tavrin::Database

namespace Tavrin::QmlWrapper {

// The project database as QML sees it: every change starts on the access manager, returns its
// operation id at once and ends in a "Finished" signal with that id, a handle and an error code.
// Results of object-less operations started elsewhere are dropped; results that carry an object
// are passed on whoever started them. Lives on the GUI thread beside the access manager.
class LIBQMLBRIDGE_EXPORT CDatabaseManager : public QObject
{
    Q_OBJECT

public:
    // The values of the database's object types, under names QML can reach.
    enum ObjectType {
        ObjectTypeInvalid = Tavrin::Database::ObjectTypeInvalid,
        ObjectTypeProject = Tavrin::Database::ObjectTypeProject,
        ObjectTypeJob = Tavrin::Database::ObjectTypeJob,
        ObjectTypeSection = Tavrin::Database::ObjectTypeSection,
        ObjectTypeLateral = Tavrin::Database::ObjectTypeLateral,
        ObjectTypePipeInspection = Tavrin::Database::ObjectTypePipeInspection,
        ObjectTypePipeObservation = Tavrin::Database::ObjectTypePipeObservation,
        ObjectTypeNode = Tavrin::Database::ObjectTypeNode,
        ObjectTypeNodeInspection = Tavrin::Database::ObjectTypeNodeInspection,
        ObjectTypeMetaDatabase = Tavrin::Database::ObjectTypeMetaDatabase,
        ObjectTypeParticipant = Tavrin::Database::ObjectTypeParticipant,
        ObjectTypeContact = Tavrin::Database::ObjectTypeContact,
        ObjectTypeOperator = Tavrin::Database::ObjectTypeOperator,
        ObjectTypeEquipment = Tavrin::Database::ObjectTypeEquipment,
        ObjectTypePipeObservationPhoto = Tavrin::Database::ObjectTypePipeObservationPhoto,
        ObjectTypePipeObservationVideo = Tavrin::Database::ObjectTypePipeObservationVideo,
        ObjectTypeLocation = Tavrin::Database::ObjectTypeLocation,
        ObjectTypeInclinationMeasurement = Tavrin::Database::ObjectTypeInclinationMeasurement,
        ObjectTypePipeMeasurementPoint = Tavrin::Database::ObjectTypePipeMeasurementPoint,
        ObjectTypeUserVersion = Tavrin::Database::ObjectTypeUserVersion,
        ObjectTypeJobParticipantLink = Tavrin::Database::ObjectTypeJobParticipantLink,
        ObjectTypeDocumentPhoto = Tavrin::Database::ObjectTypeDocumentPhoto,
        ObjectTypeDocumentVideo = Tavrin::Database::ObjectTypeDocumentVideo,
        ObjectTypeNodeObservation = Tavrin::Database::ObjectTypeNodeObservation,
        ObjectTypeNodeObservationPhoto = Tavrin::Database::ObjectTypeNodeObservationPhoto,
        ObjectTypeNodeObservationVideo = Tavrin::Database::ObjectTypeNodeObservationVideo,
        ObjectTypeNodePart = Tavrin::Database::ObjectTypeNodePart,
        ObjectTypeNodeEntry = Tavrin::Database::ObjectTypeNodeEntry,
    };
    Q_ENUM(ObjectType)

    explicit CDatabaseManager(Tavrin::Database::CProjectDBAccessManager &accessManager);
    ~CDatabaseManager() override;

    // Values 1 to 27 map onto the same value, everything else onto 0.
    static ObjectType convertObjectType(Tavrin::Database::ObjectType type);
    static Tavrin::Database::ObjectType convertObjectType(ObjectType type);

    Q_INVOKABLE uint createProject(const Tavrin::Database::CDomainObjectChangeSet &changeSet);
    Q_INVOKABLE uint loadProject(const QString &projectPath);
    Q_INVOKABLE uint fixProjectDatabase(const QString &projectPath);
    Q_INVOKABLE uint unloadProject(const Tavrin::QmlWrapper::CQmlDomainObject &object);
    Q_INVOKABLE uint createObject(Tavrin::QmlWrapper::CDatabaseManager::ObjectType objectType,
                                  const Tavrin::QmlWrapper::CQmlDomainObject &parentObject,
                                  const Tavrin::Database::CDomainObjectChangeSet &changeSet);
    Q_INVOKABLE uint deleteObject(const Tavrin::QmlWrapper::CQmlDomainObject &object);
    Q_INVOKABLE uint compactifyObject(const Tavrin::QmlWrapper::CQmlDomainObject &object);
    Q_INVOKABLE uint
    writeChangeSetToObject(const Tavrin::QmlWrapper::CQmlDomainObject &object,
                           const Tavrin::Database::CDomainObjectChangeSet &changeSet);
    Q_INVOKABLE uint renameProject(const QString &projectPath, const QString &oldProjectName,
                                   const QString &newProjectName);
    Q_INVOKABLE uint renameGlenmarProject(const QString &projectPath, const QString &oldPrefix,
                                          const QString &middlePart, const QString &oldSuffix,
                                          const QString &newPrefix, const QString &newMiddle,
                                          const QString &newSuffix);
    // 0, and no signal, for a handle that holds no project.
    Q_INVOKABLE uint regenerateObservationPictureNumbering(
            const Tavrin::QmlWrapper::CQmlDomainObject &projectObject);
    Q_INVOKABLE uint combineInspections(const Tavrin::QmlWrapper::CQmlDomainObject &pipeObject,
                                        const QString &inspectionObject1,
                                        const QString &inspectionObject2);

    // Whether a pipe of the object's project starts or ends at the object; true without project.
    Q_INVOKABLE bool hasDependencies(const Tavrin::QmlWrapper::CQmlDomainObject &object);
    Q_INVOKABLE Tavrin::Database::ProjectType detectProjectType(const QString &projectPath);
    Q_INVOKABLE bool validateGlenmarField(const QString &fieldName, const QString &value,
                                          const QString &rootProjectPath,
                                          const QString &currentProjectName, const QString &prefix,
                                          const QString &middle, const QString &suffix);
    // Reads the object's children of that type, with their rows, on a pool thread and ends in
    // childObjectsReadingFinished once they are in memory, so that the screens' thread then asks
    // the database nothing for them; 0, and no signal, for an invalid handle or type.
    Q_INVOKABLE uint readChildObjects(const Tavrin::QmlWrapper::CQmlDomainObject &object,
                                      int objectType);

signals:
    void projectCreationFinished(uint operationId, Tavrin::QmlWrapper::CQmlDomainObject object,
                                 Tavrin::Base::CErrorCode errorCode);
    void projectLoadingFinished(uint operationId, Tavrin::QmlWrapper::CQmlDomainObject object,
                                Tavrin::Base::CErrorCode errorCode);
    void projectUnloading(QSharedPointer<Tavrin::Database::CProjectObject> project);
    void projectUnloadingFinished(uint operationId, Tavrin::QmlWrapper::CQmlDomainObject object,
                                  Tavrin::Base::CErrorCode errorCode);
    void objectCreationFinished(uint operationId, Tavrin::QmlWrapper::CQmlDomainObject object,
                                Tavrin::Base::CErrorCode errorCode);
    void objectDeletionFinished(uint operationId, Tavrin::QmlWrapper::CQmlDomainObject object,
                                Tavrin::Base::CErrorCode errorCode);
    void objectCompactificationFinished(uint operationId,
                                        Tavrin::QmlWrapper::CQmlDomainObject object,
                                        Tavrin::Base::CErrorCode errorCode);
    void objectChangeSetWritingFinished(uint operationId,
                                        Tavrin::QmlWrapper::CQmlDomainObject object,
                                        Tavrin::Base::CErrorCode errorCode);
    void projectRenamingFinished(uint operationId, Tavrin::Base::CErrorCode errorCode);
    void observationPictureNumberingGenerationFinished(uint operationId,
                                                       Tavrin::Base::CErrorCode errorCode);
    void inspectionCombiningFinished(uint operationId, Tavrin::QmlWrapper::CQmlDomainObject object,
                                     Tavrin::Base::CErrorCode errorCode);
    void projectDatabaseFixed(uint operationId, Tavrin::Base::CErrorCode errorCode);
    // The handle given to readChildObjects; an error when the children could not be read.
    void childObjectsReadingFinished(uint operationId, Tavrin::QmlWrapper::CQmlDomainObject object,
                                     Tavrin::Base::CErrorCode errorCode);

private slots:
    void onProjectCreated(Tavrin::Database::OperationId operationId, Tavrin::Database::Error error,
                          QSharedPointer<Tavrin::Database::CProjectObject> project);
    void onProjectLoaded(Tavrin::Database::OperationId operationId, Tavrin::Database::Error error,
                         QSharedPointer<Tavrin::Database::CProjectObject> project);
    void onProjectUnloaded(Tavrin::Database::OperationId operationId,
                           Tavrin::Database::Error error);
    void onObjectCreated(Tavrin::Database::OperationId operationId, Tavrin::Database::Error error,
                         Tavrin::Database::CDomainObjectPointer object);
    void onObjectDeleted(Tavrin::Database::OperationId operationId, Tavrin::Database::Error error);
    void onObjectCompactified(Tavrin::Database::OperationId operationId,
                              Tavrin::Database::Error error);
    void onObjectChangeSetWritten(Tavrin::Database::OperationId operationId,
                                  Tavrin::Database::Error error);
    void onProjectRenamed(Tavrin::Database::OperationId operationId, Tavrin::Database::Error error);
    void onObservationPictureNumberingRegenerated(Tavrin::Database::OperationId operationId,
                                                  Tavrin::Database::Error error);
    void onInspectionsCombined(Tavrin::Database::OperationId operationId,
                               Tavrin::Database::Error error,
                               QSharedPointer<Tavrin::Database::CPipeInspectionObject> inspection);
    void onProjectDatabaseFixed(Tavrin::Database::OperationId operationId,
                                Tavrin::Database::Error error);

private:
    struct ReadAhead;

    void announceAfterReadAhead(QSharedPointer<Tavrin::Database::CProjectObject> project,
                                std::function<void()> announce);

    void handleParticipantUpdate(
            const QSharedPointer<Tavrin::Database::CParticipantObject> &participant);
    void handleParticipantDeletion();
    void processNewOrModifiedObject(const Tavrin::Database::CDomainObjectPointer &object);
    void processDeletedObject(const CQmlDomainObject &object);
    uint keepPending(Tavrin::Database::OperationId operationId, const CQmlDomainObject &object);
    // The handle stored for the id, removed; false when the id was not started here.
    bool takePending(Tavrin::Database::OperationId operationId, CQmlDomainObject &object);

    Tavrin::Database::CProjectDBAccessManager &m_accessManager;
    QHash<uint, CQmlDomainObject> m_pendingObjects;
    // The loaded projects' reads ahead and the reads of children that are still running; their
    // answers come to this object only while it is their owner.
    QList<std::shared_ptr<ReadAhead>> m_readsAhead;
    // The last id of readChildObjects; its ids are its own, as its signal is.
    uint m_lastChildRead = 0;
};

} // namespace Tavrin::QmlWrapper
